// The update sequence itself, without a window or a command line: the order of its steps and
// messages, and where it stops.

#include "core/project/shell.h"
#include "core/text/text_table.h"
#include "core/update/update_sequence.h"
#include "core/update/update_test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace swz;
using testing_support::FakeClock;
using testing_support::FakeEchoClient;
using testing_support::FakeLauncher;

// Runs runUpdateSequence with a fake echo client, clock and launcher, and with hooks that record
// each wait, message, question and start in one list, so a row can state the exact order of
// events.
class TestUpdateSequence final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { uiTexts().loadBuiltin(); }
    void stepsAndMessages_data();
    void stepsAndMessages();
};

void TestUpdateSequence::stepsAndMessages_data()
{
    QTest::addColumn<QList<FakeEchoClient::Answer>>("echo");
    QTest::addColumn<QString>("blocked"); // a file name made unwritable by a folder in its place
    QTest::addColumn<QString>("missing"); // a file of the job removed before the update
    QTest::addColumn<int>("answer");      // to the question about it; -1: nobody to ask
    QTest::addColumn<QStringList>("events"); // waits, messages and the start, in order
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("firmwareInJob");

    // One data answer, repeated for every echo, so the device check passes.
    const QList<FakeEchoClient::Answer> answers{FakeEchoClient::data()};
    // An empty script: these rows stop before the device check, which the check on client.targets
    // below confirms.
    const QList<FakeEchoClient::Answer> noEcho; // never asked
    // The start is recorded inside the Updater wait, because aroundWait wraps the launcher call
    // and onStart fires within it.
    QTest::newRow("all goes well")
        << answers << "" << "" << -1 << QStringList{"wait DeviceCheck", "wait Updater", "start"}
        << true << true;
    QTest::newRow("silent device: a warning, nothing stored")
        << QList{FakeEchoClient::timeout()} << "" << "" << -1
        << QStringList{"wait DeviceCheck", "warning Device Not Found!"} << false << false;
    QTest::newRow("echo error")
        << QList{FakeEchoClient::error("no route")} << "" << "" << -1
        << QStringList{"wait DeviceCheck", "error Error!!! Check the Ip Address"} << false << false;
    QTest::newRow("no ICMP")
        << QList{FakeEchoClient::cannotRun("no socket")} << "" << "" << -1
        << QStringList{"wait DeviceCheck", "error Error! The device check cannot run: no socket"}
        << false << false;
    // The settings are reported before the updater starts, and the update goes on.
    QTest::newRow("settings cannot be written")
        << answers << "Corvane.xml" << "" << -1
        << QStringList{"wait DeviceCheck", "error Error! Cannot write the file", "wait Updater", "start"}
        << true << true;
    // Unlike the settings, a job file that cannot be written stops the update before the updater
    // is started.
    QTest::newRow("job file cannot be written")
        << answers << "Ethernet_Update.xml" << "" << -1
        << QStringList{"wait DeviceCheck", "error Error! Cannot write the file"} << false << false;
    // Nothing is sent before every file the job names is there.
    QTest::newRow("firmware missing: the configuration alone")
        << answers << "" << "MASTER/SimZ8K20.sim" << 1
        << QStringList{"ask The firmware file", "wait DeviceCheck", "wait Updater", "start"}
        << true << false;
    // Answering no stops the update right after the question, before any echo is sent.
    QTest::newRow("firmware missing: stopped")
        << noEcho << "" << "MASTER/SimZ8K20.sim" << 0
        << QStringList{"ask The firmware file"} << false << false;
    // Without an askConfigurationOnly hook, a missing firmware file becomes an error instead of a
    // question.
    QTest::newRow("firmware missing: nobody to ask")
        << noEcho << "" << "MASTER/SimZ8K20.sim" << -1
        << QStringList{"error Error! The firmware file"} << false << false;
    // A missing bank file is an error without a question, even though a yes would be given; only
    // the firmware may be left out.
    QTest::newRow("bank file missing")
        << noEcho << "" << "PROJECTS/Plant/bin/bank2.bin" << 1
        << QStringList{"error Error! The configuration file"} << false << false;
}

void TestUpdateSequence::stepsAndMessages()
{
    QFETCH(QList<FakeEchoClient::Answer>, echo);
    QFETCH(QString, blocked);
    QFETCH(QString, missing);
    QFETCH(int, answer);
    QFETCH(QStringList, events);
    QFETCH(bool, started);
    QFETCH(bool, firmwareInJob);

    QTemporaryDir dir;
    Shell shell;
    // The missing paths are relative to dir, so the master folder is expected at dir/MASTER.
    shell.workspace = Workspace::beside(dir.path());
    QVERIFY(QDir().mkpath(shell.workspace.masterFolder));
    shell.state.projectFolder = dir.filePath("PROJECTS/Plant");
    QVERIFY(testing_support::putJobFiles(shell.workspace.masterFolder, shell.state.projectFolder));
    if (!missing.isEmpty())
        QVERIFY(QFile::remove(dir.filePath(missing)));
    // A folder under the file's name makes writing that file fail.
    if (!blocked.isEmpty())
        QVERIFY(QDir().mkpath(dir.filePath(blocked)));

    FakeClock clock;
    FakeEchoClient client(clock);
    client.script = echo;
    FakeLauncher launcher;
    QStringList seen;
    launcher.onStart = [&] { seen.append("start"); };
    UpdateSequenceParts parts;
    parts.echo = &client;
    parts.clock = &clock;
    parts.launcher = &launcher;
    // The wait runs inside the hook, so events recorded during it, such as the start, come after
    // its name.
    parts.aroundWait = [&](UpdateWait which, const std::function<void()> &wait) {
        seen.append(which == UpdateWait::DeviceCheck ? "wait DeviceCheck" : "wait Updater");
        wait();
    };
    // Only the kind and the first line up to the temporary path are kept, so rows can match fixed
    // text.
    parts.report = [&](const UpdateMessage &message) {
        const QString kind = message.kind == MessageService::Kind::Warning ? "warning" : "error";
        // The file messages name a temporary path; their first line is enough here.
        seen.append(kind + " "
                    + message.text.section(u'\n', 0, 0)
                          .section(QDir::toNativeSeparators(dir.path()), 0, 0)
                          .trimmed());
    };

    // Without this hook the sequence has nobody to ask, which is what the -1 rows test.
    if (answer >= 0) {
        parts.askConfigurationOnly = [&](const QString &question) {
            seen.append("ask " + question.section(QDir::toNativeSeparators(dir.path()), 0, 0)
                                     .trimmed());
            // The question names the file the job would have named.
            if (!question.contains(QDir::toNativeSeparators(dir.filePath(missing))))
                seen.append("question without the path: " + question);
            // True accepts going on with the configuration alone.
            return answer == 1;
        };
    }

    UpdateRequest request{{"127", "0", "0", "1"}, UpdateOption::FirmwareAndConfiguration, true};
    const UpdateOutcome outcome = runUpdateSequence(shell, request, parts);
    QCOMPARE(seen, events);
    QCOMPARE(outcome.started(), started);
    // Questions are not messages: only the error and warning events count.
    QCOMPARE(outcome.messages.size(), qsizetype(events.filter(QRegularExpression("^(error|warning) ")).size()));
    QCOMPARE(launcher.calls.size(), started ? 1 : 0);
    QCOMPARE(client.targets.isEmpty(), echo.isEmpty()); // stopped before the device check
    // The check is expected to pass exactly when the first answer is a reply that carries data.
    const bool passed = !echo.isEmpty() && echo.first().reply.kind == EchoReply::Kind::Reply
                        && echo.first().reply.bytes > 0;
    QCOMPARE(outcome.checkPassed, passed);
    // The device address is stored only after a passed check.
    QCOMPARE(shell.state.deviceAddress == "127.0.0.1", passed);
    // The job file exists only after a passed check, and not where a folder blocks its name.
    QCOMPARE(QFileInfo(updateJobPath(dir.path())).isFile(), passed && blocked != "Ethernet_Update.xml");
    if (started) {
        QFile job(updateJobPath(dir.path()));
        QVERIFY(job.open(QIODevice::ReadOnly));
        // After a yes to the question, the job leaves out the firmware and the outcome reports the
        // configuration option.
        QCOMPARE(job.readAll().contains("SimZ8K20.sim"), firmwareInJob);
        QCOMPARE(outcome.option, firmwareInJob ? UpdateOption::FirmwareAndConfiguration
                                               : UpdateOption::Configuration);
    }
}

QTEST_GUILESS_MAIN(TestUpdateSequence)
#include "test_update_sequence.moc"
