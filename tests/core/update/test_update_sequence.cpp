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
    QTest::addColumn<QStringList>("events"); // waits, messages and the start, in order
    QTest::addColumn<bool>("started");

    const QList<FakeEchoClient::Answer> answers{FakeEchoClient::data()};
    QTest::newRow("all goes well")
        << answers << "" << QStringList{"wait DeviceCheck", "wait Updater", "start"} << true;
    QTest::newRow("silent device: a warning, nothing stored")
        << QList{FakeEchoClient::timeout()} << ""
        << QStringList{"wait DeviceCheck", "warning Device Not Found!"} << false;
    QTest::newRow("echo error")
        << QList{FakeEchoClient::error("no route")} << ""
        << QStringList{"wait DeviceCheck", "error Error!!! Check the Ip Address"} << false;
    QTest::newRow("no ICMP")
        << QList{FakeEchoClient::cannotRun("no socket")} << ""
        << QStringList{"wait DeviceCheck", "error Error! The device check cannot run: no socket"}
        << false;
    // The settings are reported before the updater starts, and the update goes on.
    QTest::newRow("settings cannot be written")
        << answers << "Corvane.xml"
        << QStringList{"wait DeviceCheck", "error Error! Cannot write the file", "wait Updater", "start"}
        << true;
    QTest::newRow("job file cannot be written")
        << answers << "Ethernet_Update.xml"
        << QStringList{"wait DeviceCheck", "error Error! Cannot write the file"} << false;
}

void TestUpdateSequence::stepsAndMessages()
{
    QFETCH(QList<FakeEchoClient::Answer>, echo);
    QFETCH(QString, blocked);
    QFETCH(QStringList, events);
    QFETCH(bool, started);

    QTemporaryDir dir;
    Shell shell;
    shell.workspace = Workspace::beside(dir.path());
    QVERIFY(QDir().mkpath(shell.workspace.masterFolder));
    shell.state.projectFolder = dir.filePath("PROJECTS/Plant");
    QVERIFY(QDir().mkpath(shell.state.projectFolder));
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
    parts.aroundWait = [&](UpdateWait which, const std::function<void()> &wait) {
        seen.append(which == UpdateWait::DeviceCheck ? "wait DeviceCheck" : "wait Updater");
        wait();
    };
    parts.report = [&](const UpdateMessage &message) {
        const QString kind = message.kind == MessageService::Kind::Warning ? "warning" : "error";
        // The file messages name a temporary path; their first line is enough here.
        seen.append(kind + " "
                    + message.text.section(u'\n', 0, 0)
                          .section(QDir::toNativeSeparators(dir.path()), 0, 0)
                          .trimmed());
    };

    UpdateRequest request{{"127", "0", "0", "1"}, UpdateOption::FirmwareAndConfiguration, true};
    const UpdateOutcome outcome = runUpdateSequence(shell, request, parts);
    QCOMPARE(seen, events);
    QCOMPARE(outcome.started(), started);
    QCOMPARE(outcome.messages.size(), qsizetype(events.filter(QRegularExpression("^(error|warning) ")).size()));
    QCOMPARE(launcher.calls.size(), started ? 1 : 0);
    const bool passed = echo.first().reply.kind == EchoReply::Kind::Reply && echo.first().reply.bytes > 0;
    QCOMPARE(outcome.checkPassed, passed);
    QCOMPARE(shell.state.deviceAddress == "127.0.0.1", passed);
    QCOMPARE(QFileInfo(updateJobPath(dir.path())).isFile(), passed && blocked != "Ethernet_Update.xml");
}

QTEST_GUILESS_MAIN(TestUpdateSequence)
#include "test_update_sequence.moc"
