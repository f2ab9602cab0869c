#pragma once

#include "core/update/device_check.h"
#include "core/update/update_job.h"
#include "core/update/updater_launch.h"
#include "core/update/wait_clock.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>

#include <functional>

namespace testing_support {

// A file of one byte, made where it is missing. False when it cannot be made.
inline bool putFileOnce(const QString &path)
{
    QFile file(path);
    return file.exists() || (file.open(QIODevice::WriteOnly) && file.write("x", 1) == 1);
}

// The firmware a real install has in its MASTER folder.
inline bool putFirmware(const QString &masterFolder)
{
    return QDir().mkpath(masterFolder) && putFileOnce(masterFolder + "/SimZ8K20.sim");
}

// The files an update job names: the firmware and the two bank files of the project, so that
// the update goes past its file check.
inline bool putJobFiles(const QString &masterFolder, const QString &projectFolder)
{
    return putFirmware(masterFolder) && QDir().mkpath(projectFolder + "/bin")
           && putFileOnce(projectFolder + "/bin/bank1.bin")
           && putFileOnce(projectFolder + "/bin/bank2.bin");
}

// Time passes only when someone sleeps or a fake says so.
class FakeClock final : public swz::WaitClock
{
public:
    qint64 nowMs() override { return now; }
    void sleepMs(int ms) override { now += ms; }
    qint64 now = 1000;
};

// Answers echo requests from a script; the last entry repeats. Each answer advances the clock
// by the time the echo took.
class FakeEchoClient final : public swz::EchoClient
{
public:
    struct Answer
    {
        swz::EchoReply reply;
        int takesMs = 0;
    };

    explicit FakeEchoClient(FakeClock &clock) : m_clock(clock) {}

    static Answer data(int bytes = 13, int takesMs = 1)
    {
        return {{swz::EchoReply::Kind::Reply, bytes, {}}, takesMs};
    }
    static Answer timeout(int takesMs = 400) { return {{swz::EchoReply::Kind::Reply, 0, {}}, takesMs}; }
    static Answer noEvent() { return {{swz::EchoReply::Kind::NoEvent, 0, {}}, 0}; }
    static Answer error(const QString &why) { return {{swz::EchoReply::Kind::Error, 0, why}, 0}; }
    static Answer cannotRun(const QString &why)
    {
        return {{swz::EchoReply::Kind::CannotRun, 0, why}, 0};
    }

    swz::EchoReply ping(const QString &target, const QByteArray &data, int timeoutMs) override
    {
        targets.append(target);
        payloads.append(data);
        timeouts.append(timeoutMs);
        if (onPing)
            onPing();
        const Answer answer = script.isEmpty() ? timeout()
                                               : script.at(qMin(targets.size() - 1,
                                                                script.size() - 1));
        m_clock.now += answer.takesMs;
        return answer.reply;
    }

    QList<Answer> script;
    QStringList targets;
    QList<QByteArray> payloads;
    QList<int> timeouts;
    // Runs inside each echo, while the check waits; targets already holds this echo's target.
    std::function<void()> onPing;

private:
    FakeClock &m_clock;
};

// Records the programs it was asked to start. With a clock it also waits like the real launcher:
// waitsMs of fake time in 10 ms steps.
class FakeLauncher final : public swz::ProgramLauncher
{
public:
    swz::LaunchResult startProgram(const QString &programPath, const QString &parameters,
                                    int showMode) override
    {
        calls.append({programPath, parameters, showMode, limit()});
        if (onStart)
            onStart();
        for (qint64 waited = 0; clock && waited < waitsMs; waited += 10) {
            clock->now += 10;
            idle();
        }
        if (afterWait)
            afterWait();
        return result;
    }

    struct Call
    {
        QString program;
        QString parameter;
        int showMode;
        qint64 limitMs; // the waiting limit the launcher had when it was called
    };
    QList<Call> calls;
    swz::LaunchResult result{swz::LaunchResult::Status::Ended, {}, 1};
    std::function<void()> onStart;   // when the program has been started
    std::function<void()> afterWait; // when the wait is over, before startProgram returns
    FakeClock *clock = nullptr;
    qint64 waitsMs = 0;
};

#ifdef SWZ_STANDIN_UPDATER
// Puts the stand-in updater into folder under the updater's name.
inline bool installStandInUpdater(const QString &folder)
{
    const QString target = swz::updaterPath(QDir::toNativeSeparators(folder));
    QFile::remove(target);
    return QFile::copy(QStringLiteral(SWZ_STANDIN_UPDATER), target);
}
#endif

} // namespace testing_support

Q_DECLARE_METATYPE(testing_support::FakeEchoClient::Answer)
