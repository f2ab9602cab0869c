/*
 * Tests the version check: reading version text as a number, deciding whether a reply names a
 * newer version, building the GET request, splitting HTTP replies, and the blocking HTTP/1.0
 * client. The pure functions are driven by QTest data tables. checkForNewVersion runs against
 * FakeHttpClient, which records each request and returns a canned body, or fails when given none.
 * The client tests talk to LocalServer over a real socket on 127.0.0.1. Its constructor returns
 * only once the port is known, and its received bytes are read through finish(), after its thread
 * has ended.
 */
#include "core/workflows/version_check.h"
#include "core/workflows/fake_http_client.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <future>
#include <thread>

using namespace swz;

namespace {

// A one-shot HTTP server on 127.0.0.1 in its own thread, because the client under test blocks
// the thread that calls it. It records the request bytes and then either sends its reply and
// closes, or stays silent until the client gives up.
class LocalServer
{
public:
    // With a reply, the server sends it once the request's header has ended. With std::nullopt, it
    // reads the request and then stays silent until the client closes or 10 s pass.
    explicit LocalServer(std::optional<QByteArray> reply)
    {
        std::promise<quint16> portPromise;
        std::future<quint16> portFuture = portPromise.get_future();
        // portPromise is captured by reference. This works because the constructor blocks on
        // portFuture until set_value has run, and the thread never touches the promise after that.
        m_thread = std::thread([this, reply, &portPromise] {
            QTcpServer server;
            const bool listening = server.listen(QHostAddress::LocalHost, 0);
            // Port 0 reports a failed listen, which the tests check for through port() before they
            // go on.
            portPromise.set_value(listening ? server.serverPort() : 0);
            if (!listening || !server.waitForNewConnection(10000))
                return;
            QTcpSocket *socket = server.nextPendingConnection();
            // Reads until the blank line that ends the header. The client's GET carries no body,
            // so that blank line ends the whole request.
            while (!m_received.contains("\r\n\r\n") && socket->waitForReadyRead(10000))
                m_received += socket->readAll();
            if (reply) {
                socket->write(*reply);
                socket->waitForBytesWritten(5000);
                socket->disconnectFromHost();
                // The wait is skipped when the socket has already closed on its own.
                if (socket->state() != QAbstractSocket::UnconnectedState)
                    socket->waitForDisconnected(5000);
            } else {
                // In the silent case the thread ends as soon as the client drops the connection,
                // so finish() returns shortly after the client gives up.
                socket->waitForDisconnected(10000);
            }
        });
        // Blocks until the thread has bound its socket, so port() is ready when the constructor
        // returns.
        m_port = portFuture.get();
    }
    ~LocalServer() { finish(); }

    quint16 port() const { return m_port; }
    // Waits for the server to end and gives the bytes it received.
    QByteArray finish()
    {
        // The joinable check lets finish() run twice: once from a test and again from the
        // destructor.
        if (m_thread.joinable())
            m_thread.join();
        // m_received is read only after join, so every write from the thread is complete.
        return m_received;
    }

private:
    std::thread m_thread;
    quint16 m_port = 0;
    QByteArray m_received;
};

// Uses the same target as the real query, so the bytes the server receives can be compared with
// httpGetRequestBytes.
HttpRequest localRequest(quint16 port, int timeoutMs = 5000)
{
    HttpRequest request;
    request.host = QStringLiteral("127.0.0.1");
    request.port = port;
    request.target = QStringLiteral("/home/download/GetversionSW.asp?nomesw=SWZ8K20");
    request.timeoutMs = timeoutMs;
    return request;
}

} // namespace

class TestVersionCheck : public QObject
{
    Q_OBJECT

private slots:
    void convVersion_data();
    void convVersion();
    void checkVersion_data();
    void checkVersion();
    void queryAsksForThisSoftware();
    void replyBody_data();
    void replyBody();
    void clientSendsHttp10GetAndReadsReply();
    void clientFailsOnErrorStatus();
    void clientGivesUpOnSilentServer();
    void clientFailsWhenNothingListens();
};

void TestVersionCheck::convVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("word and version") << "VER. 1.001" << 1001;
    QTest::newRow("local version") << "1.000" << 1000;
    QTest::newRow("no word") << "1.200" << 1200;
    QTest::newRow("control characters around") << "VER.\t 2.345\r\n" << 2345;
    // The character between the digits is skipped, so 3x456 reads as 3456.
    QTest::newRow("any separator") << "VER. 3x456" << 3456;
    // Only five characters count, so 1.0019 reads as 1.001, that is 1001.
    QTest::newRow("only the first five count") << "VER. 1.0019" << 1001;
    QTest::newRow("text after the version") << "VER. 1.001 extra" << 1001;
    // 2.5 has three characters, fewer than the five needed, so the result is -1.
    QTest::newRow("too short") << "VER. 2.5" << -1;
    QTest::newRow("four characters") << "1.00" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("letters") << "VER. a.bcd" << -1;
    // A leading $ makes the table expect the digits read as hexadecimal, giving 0xabc.
    QTest::newRow("hexadecimal prefix") << "$.abc" << 0xabc;
    QTest::newRow("html") << "<!DOCTYPE html><html></html>" << -1;
}

void TestVersionCheck::convVersion()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(versionNumber(text), value);
}

void TestVersionCheck::checkVersion_data()
{
    QTest::addColumn<std::optional<QByteArray>>("reply");
    QTest::addColumn<bool>("newer");
    using Reply = std::optional<QByteArray>;
    // The local version is 1.000, as the User-Agent line below shows, so only values above 1000
    // count as newer. For example, 1.200 gives 1200, which is more than 1000, while 1.000 is equal
    // and gives false.
    QTest::newRow("newer") << Reply("VER. 1.001") << true;
    QTest::newRow("newer with line end") << Reply("\r\nVER. 1.001\r\n") << true;
    QTest::newRow("same") << Reply("VER. 1.000") << false;
    QTest::newRow("zero in lower case") << Reply("ver. 0.000") << false;
    QTest::newRow("zero padded") << Reply("  VER. 0.000\r\n") << false;
    QTest::newRow("no word, newer") << Reply("1.200") << true;
    QTest::newRow("older") << Reply("VER. 0.999") << false;
    QTest::newRow("too short") << Reply("VER. 2.5") << false;
    // The 2.000 inside the page must not be taken for a version.
    QTest::newRow("html page")
        << Reply("<!DOCTYPE html>\r\n<html><head><title>404 Not Found</title></head>"
                 "<body>The page 2.000 is missing</body></html>")
        << false;
    QTest::newRow("empty reply") << Reply("") << false;
    QTest::newRow("blanks only") << Reply(" \r\n ") << false;
    // Reply() makes the fake client fail, and a failed query reads as no newer version.
    QTest::newRow("client failed") << Reply() << false;
}

void TestVersionCheck::checkVersion()
{
    QFETCH(std::optional<QByteArray>, reply);
    QFETCH(bool, newer);
    FakeHttpClient client(reply);
    QCOMPARE(checkForNewVersion(client), newer);
    // Exactly one request is made per check, whatever the outcome.
    QCOMPARE(client.requests.size(), 1);
}

void TestVersionCheck::queryAsksForThisSoftware()
{
    FakeHttpClient client(QByteArray("VER. 1.001"));
    checkForNewVersion(client);
    QCOMPARE(client.requests.size(), 1);
    const HttpRequest &request = client.requests.first();
    QCOMPARE(request.host, QString("www.corvane.example"));
    QCOMPARE(request.port, quint16(80));
    QCOMPARE(request.target, QString("/home/download/GetversionSW.asp?nomesw=SWZ8K20"));
    QVERIFY(request.timeoutMs > 0 && request.timeoutMs <= 10000);

    // Each header line ends in CRLF and a blank line ends the request. Host has no port here
    // because the port is 80.
    QCOMPARE(httpGetRequestBytes(request),
             QByteArray("GET /home/download/GetversionSW.asp?nomesw=SWZ8K20 HTTP/1.0\r\n"
                        "Host: www.corvane.example\r\n"
                        "User-Agent: SWZ8K20/1.000\r\n"
                        "Accept: */*\r\n"
                        "\r\n"));
}

void TestVersionCheck::replyBody_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<std::optional<QByteArray>>("body");
    using Body = std::optional<QByteArray>;
    QTest::newRow("ok") << QByteArray("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nVER. 1.001")
                        << Body("VER. 1.001");
    // Content-Length 5 cuts the body to its first five bytes, so the bytes after 1.200 are
    // dropped.
    QTest::newRow("ok, HTTP/1.1, length")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n1.200trailing") << Body("1.200");
    QTest::newRow("bare line feeds") << QByteArray("HTTP/1.0 200 OK\nServer: x\n\nVER. 1.001")
                                     << Body("VER. 1.001");
    QTest::newRow("empty body") << QByteArray("HTTP/1.0 204 No Content\r\n\r\n") << Body("");
    // Only the 200 and 204 rows give a body. The error and redirect statuses give nothing, even
    // when a body follows the header.
    QTest::newRow("not found") << QByteArray("HTTP/1.0 404 Not Found\r\n\r\nVER. 9.999") << Body();
    QTest::newRow("server error") << QByteArray("HTTP/1.1 500 Error\r\n\r\n") << Body();
    QTest::newRow("redirect") << QByteArray("HTTP/1.0 302 Found\r\nLocation: /x\r\n\r\n") << Body();
    // Content-Length 50 with only four body bytes is a short reply, so it gives nothing rather
    // than the partial text.
    QTest::newRow("cut short") << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 50\r\n\r\nVER.")
                               << Body();
    QTest::newRow("no header end") << QByteArray("HTTP/1.0 200 OK\r\n") << Body();
    // Without a status line the reply is rejected, even though it holds a version.
    QTest::newRow("not http") << QByteArray("VER. 1.001\r\n\r\n") << Body();
    QTest::newRow("nothing") << QByteArray() << Body();
}

void TestVersionCheck::replyBody()
{
    QFETCH(QByteArray, reply);
    QFETCH(std::optional<QByteArray>, body);
    QCOMPARE(httpReplyBody(reply), body);
}

void TestVersionCheck::clientSendsHttp10GetAndReadsReply()
{
    LocalServer server(QByteArray("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nVER. 1.001\r\n"));
    QVERIFY(server.port() != 0);
    Http10Client client;
    const std::optional<QByteArray> body = client.get(localRequest(server.port()));
    // The body keeps its trailing CRLF, because trimming is left to the version parsing.
    QCOMPARE(body, std::optional<QByteArray>("VER. 1.001\r\n"));
    const QByteArray received = server.finish();
    // With a port other than 80, the Host header carries a colon and the port, as the prefix check
    // below shows.
    QCOMPARE(received, httpGetRequestBytes(localRequest(server.port())));
    QVERIFY(received.startsWith(
        "GET /home/download/GetversionSW.asp?nomesw=SWZ8K20 HTTP/1.0\r\nHost: 127.0.0.1:"));
    QVERIFY(!received.toLower().contains("cookie"));

    // The whole version query over the real client, against the local server.
    LocalServer second(QByteArray("HTTP/1.0 200 OK\r\n\r\nVER. 1.001"));
    // The same client makes a second connection. The query's host and port replace the defaults,
    // so the whole check runs against the second server.
    VersionQuery query;
    query.host = QStringLiteral("127.0.0.1");
    query.port = second.port();
    QVERIFY(checkForNewVersion(client, query));
}

void TestVersionCheck::clientFailsOnErrorStatus()
{
    LocalServer server(QByteArray("HTTP/1.0 404 Not Found\r\n\r\nVER. 9.999"));
    Http10Client client;
    QCOMPARE(client.get(localRequest(server.port())), std::nullopt);
    QVERIFY(server.finish().startsWith("GET "));
}

void TestVersionCheck::clientGivesUpOnSilentServer()
{
    LocalServer server(std::nullopt);
    Http10Client client;
    QElapsedTimer clock;
    clock.start();
    // The timeout is 300 ms, while the silent server would hold the connection for 10 s.
    QCOMPARE(client.get(localRequest(server.port(), 300)), std::nullopt);
    const qint64 elapsed = clock.elapsed();
    // The lower bound leaves room for timer granularity. The upper bound shows the client stopped
    // near its own timeout instead of waiting on the server.
    QVERIFY2(elapsed >= 250 && elapsed < 3000, qPrintable(QString::number(elapsed)));
    // The request was still sent in full before the client began waiting.
    QVERIFY(server.finish().startsWith("GET "));
}

void TestVersionCheck::clientFailsWhenNothingListens()
{
    quint16 port = 0;
    {
        // Listening on port 0 gets a free port from the system. The listener closes at the end of
        // the block, so nothing listens on that port afterwards.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    Http10Client client;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(client.get(localRequest(port, 2000)), std::nullopt);
    // A refused connection fails at once, well before the 2000 ms timeout.
    QVERIFY(clock.elapsed() < 2000);
}

QTEST_GUILESS_MAIN(TestVersionCheck)
#include "test_version_check.moc"
