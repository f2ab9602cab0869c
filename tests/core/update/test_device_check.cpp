/*
 * Tests checkDeviceReachable with a scripted echo client on a fake clock, so the 5 s limit and the
 * pauses between attempts pass in fake time and each row ends at once. Each row's script gives the
 * answers in order, and the last one repeats. The row then states the expected verdict, last echo
 * status, request count and failure. Further tests check that a malformed target stops the check
 * before any echo is sent, that parseDottedIPv4 takes only four decimal parts, and that a real
 * echo to the loopback address works where the platform allows ICMP.
 */
#include "core/update/device_check.h"

#include "core/update/update_test_support.h"

#include <QTest>

using namespace swz;
using testing_support::FakeClock;
using testing_support::FakeEchoClient;
using Answer = FakeEchoClient::Answer;

class TestDeviceCheck : public QObject
{
    Q_OBJECT

private slots:
    void check_data();
    void check();
    void malformedTargetSendsNothing_data();
    void malformedTargetSendsNothing();
    void strictDottedAddress();
    void realEchoToLoopback();
};

void TestDeviceCheck::check_data()
{
    // Going by the rows, lastEchoStatus is expected to be 1 after an answer with data, 2 after an
    // empty answer, and 0 when no reply event came or an error ended the check.
    QTest::addColumn<QList<Answer>>("script");
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<int>("lastEchoStatus");
    QTest::addColumn<int>("requests");  // -1: not checked exactly
    QTest::addColumn<bool>("fullTime"); // the check ran past the 5 s limit
    QTest::addColumn<bool>("error");
    QTest::addColumn<bool>("cannotRun");

    // Two answered echoes are expected to make the device reachable; after two silences (a later
    // row) it takes four requests, with the third and fourth answered.
    QTest::newRow("answers every echo")
        << QList<Answer>{FakeEchoClient::data()} << true << 1 << 2 << false << false << false;
    // Each silent echo takes its full 400 ms, so 13 of them make 5200 ms, past the limit, and the
    // check is expected not to sleep between them.
    QTest::newRow("never answers") << QList<Answer>{FakeEchoClient::timeout()} << false << 2 << 13
                                   << true << false << false;
    QTest::newRow("answers once then stops")
        << QList<Answer>{FakeEchoClient::data(), FakeEchoClient::timeout()} << false << 2 << -1
        << true << false << false;
    QTest::newRow("answers after two silences")
        << QList<Answer>{FakeEchoClient::timeout(), FakeEchoClient::timeout(),
                         FakeEchoClient::data()}
        << true << 1 << 4 << false << false << false;
    // Answers that take 0 ms still give 13 requests over more than 5000 ms, so the check is
    // expected to pace its attempts by sleeping on the clock.
    QTest::newRow("no reply event at all") << QList<Answer>{FakeEchoClient::noEvent()} << false << 0
                                           << 13 << true << false << false;
    QTest::newRow("error at once") << QList<Answer>{FakeEchoClient::error("send failed")} << false
                                   << 0 << 1 << false << true << false;
    QTest::newRow("error after a reply")
        << QList<Answer>{FakeEchoClient::data(), FakeEchoClient::error("send failed")} << false << 1
        << 2 << false << true << false;
    QTest::newRow("no ICMP on this machine")
        << QList<Answer>{FakeEchoClient::cannotRun("no socket")} << false << 0 << 1 << false
        << false << true;
    // An empty reply that comes back at once must not turn into a flood of requests.
    QTest::newRow("empty replies at once") << QList<Answer>{FakeEchoClient::timeout(0)} << false
                                           << 2 << 13 << true << false << false;
}

void TestDeviceCheck::check()
{
    QFETCH(QList<Answer>, script);
    QFETCH(bool, reachable);
    QFETCH(int, lastEchoStatus);
    QFETCH(int, requests);
    QFETCH(bool, fullTime);
    QFETCH(bool, error);
    QFETCH(bool, cannotRun);

    FakeClock clock;
    FakeEchoClient echo(clock);
    echo.script = script;
    int idleCalls = 0;
    const qint64 start = clock.now;
    const DeviceCheck check = checkDeviceReachable(echo, "127.0.0.1", clock, {}, [&idleCalls] { ++idleCalls; });
    const qint64 took = clock.now - start;

    QCOMPARE(check.reachable, reachable);
    QCOMPARE(check.lastEchoStatus, lastEchoStatus);
    if (requests >= 0)
        QCOMPARE(echo.targets.size(), requests);
    QCOMPARE(took > 5000, fullTime);
    // The limit may be passed by at most one 400 ms echo plus 10 ms, so 13 × 400 = 5200 ms fits
    // under the bound of 5410.
    QVERIFY2(took <= 5000 + 400 + 10, qPrintable(QString::number(took)));
    // A silent device is only unreachable, not a failure; failure is expected only for an echo
    // error or a check that cannot run.
    QCOMPARE(check.failure.has_value(), error || cannotRun);
    QCOMPARE(check.cannotRun, cannotRun);
    if (check.failure)
        QVERIFY(!check.failure->reason.isEmpty());
    // While it sleeps between attempts the windows are kept painted.
    const bool sleeps = script.last().takesMs < 400 && !check.failure && !reachable;
    // For example, the no-event row (0 ms) sleeps and calls the idle hook, while the never-answers
    // row (400 ms) and every row with a failure do not.
    QCOMPARE(idleCalls > 0, sleeps);
    for (int i = 0; i < echo.targets.size(); ++i) {
        QCOMPARE(echo.targets[i], QString("127.0.0.1"));
        QCOMPARE(echo.payloads[i], QByteArray("127.0.0.1")); // the echo data is the target
        // Every echo waits at most 400 ms for its reply.
        QCOMPARE(echo.timeouts[i], 400);
    }
}

void TestDeviceCheck::malformedTargetSendsNothing_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("letters") << "192.168.a.1";
    QTest::newRow("blanks") << "127.0.0. 1";
    QTest::newRow("empty field") << "127.0..1";
    QTest::newRow("all empty") << "...";
    QTest::newRow("five parts") << "127.0.0.1.5";
    QTest::newRow("over 255") << "127.0.0.256";
    QTest::newRow("host name") << "localhost";
    QTest::newRow("hexadecimal") << "0x7f.0.0.1";
}

void TestDeviceCheck::malformedTargetSendsNothing()
{
    QFETCH(QString, target);
    FakeClock clock;
    FakeEchoClient echo(clock);
    echo.script = {FakeEchoClient::data()};
    // The script would answer with data, so an echo sent to any of these targets would make it
    // reachable; none may be sent.
    const DeviceCheck check = checkDeviceReachable(echo, target, clock);
    QVERIFY(!check.reachable);
    QCOMPARE(check.lastEchoStatus, 0);
    QVERIFY(check.failure && !check.failure->reason.isEmpty());
    QVERIFY(echo.targets.isEmpty());
}

void TestDeviceCheck::strictDottedAddress()
{
    QCOMPARE(parseDottedIPv4("127.0.0.1"), std::optional<quint32>(0x7F000001));
    // Leading zeros are read as decimal, so 010 gives 10 (0x0A), not octal 8.
    QCOMPARE(parseDottedIPv4("010.001.0.255"), std::optional<quint32>(0x0A0100FF));
    QCOMPARE(parseDottedIPv4("127.1"), std::nullopt);
    QCOMPARE(parseDottedIPv4("1.2.3.4 "), std::nullopt);
    // Four digits are refused even though the value, 1, is in range.
    QCOMPARE(parseDottedIPv4("1.2.3.0001"), std::nullopt);
    QCOMPARE(parseDottedIPv4("+1.2.3.4"), std::nullopt);
}

void TestDeviceCheck::realEchoToLoopback()
{
    // Only ever the loopback address.
    IcmpEchoClient icmp;
    // bytes counts the echoed data: five for the payload probe.
    const EchoReply probe = icmp.ping("127.0.0.1", "probe", 400);
    if (probe.kind == EchoReply::Kind::CannotRun)
        QSKIP(qPrintable("ICMP echo cannot run here: " + probe.error));
    if (probe.kind == EchoReply::Kind::Error) // e.g. a sandbox without a loopback interface
        QSKIP(qPrintable("cannot send to 127.0.0.1 here: " + probe.error));
    QCOMPARE(probe.kind, EchoReply::Kind::Reply);
    QCOMPARE(probe.bytes, 5);

    const DeviceCheck check = checkDeviceReachable(icmp, "127.0.0.1", steadyClock());
    QVERIFY2(!check.failure, qPrintable(check.failure ? check.failure->reason : QString()));
    QVERIFY(check.reachable);
    QCOMPARE(check.lastEchoStatus, 1);

    // ping itself reports Error for an incomplete address.
    const EchoReply bad = icmp.ping("127.0.0", "x", 400);
    QCOMPARE(bad.kind, EchoReply::Kind::Error);
}

QTEST_GUILESS_MAIN(TestDeviceCheck)
#include "test_device_check.moc"
