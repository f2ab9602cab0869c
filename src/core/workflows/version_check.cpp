/*
 * Asks a web server for the newest program version and compares it with the running one.
 * checkForNewVersion builds the request from a VersionQuery, lets an HttpClient fetch it, and
 * reads the body as UTF-8. Any failure becomes an empty text, which means no newer version.
 * Http10Client uses one deadline for name lookup, connecting, writing and reading, and collects
 * the reply until its Content-Length is met or the server closes. httpReplyBody then checks the
 * status line and cuts the body to that length. Versions are compared as the four digits of
 * "d.ddd".
 */
#include "core/workflows/version_check.h"

#include "core/text/text_values.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QHostInfo>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace swz {

namespace {

// A version reply is a few bytes; anything far larger is not one.
constexpr qsizetype kMaxReplyBytes = 1 << 20;

int remainingMs(const QDeadlineTimer &deadline)
{
    // A negative remaining time becomes 0 and a long one is capped at a day, so the result always
    // fits the int that Qt's wait calls take.
    return int(std::clamp<qint64>(deadline.remainingTime(), 0, 24 * 3600 * 1000));
}

qsizetype headerEnd(const QByteArray &reply, qsizetype *bodyStart)
{
    const qsizetype crlf = reply.indexOf("\r\n\r\n");
    const qsizetype lf = reply.indexOf("\n\n");
    // Whichever blank line comes first ends the header; for example, "HTTP/1.0 200 OK\r\n\r\nabc"
    // gives end 15 and body start 19.
    if (crlf >= 0 && (lf < 0 || crlf < lf)) {
        *bodyStart = crlf + 4;
        return crlf;
    }
    if (lf >= 0) {
        *bodyStart = lf + 2;
        return lf;
    }
    return -1;
}

// The Content-Length of a complete header, or -1 when it names none.
qsizetype contentLength(const QByteArray &header)
{
    for (const QByteArray &line : header.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // Header names are compared after trimming and lowercasing, so " content-length" matches
        // too; the first matching line decides.
        if (colon < 0 || line.left(colon).trimmed().toLower() != "content-length")
            continue;
        bool ok = false;
        const qsizetype length = line.mid(colon + 1).trimmed().toLongLong(&ok);
        // A value that is not a whole number, or is negative, counts as no length.
        return ok && length >= 0 ? length : -1;
    }
    return -1;
}

bool replyComplete(const QByteArray &reply)
{
    qsizetype bodyStart = 0;
    const qsizetype end = headerEnd(reply, &bodyStart);
    if (end < 0)
        return false;
    const qsizetype length = contentLength(reply.left(end));
    // Without a Content-Length the reply is never complete here, so the read loop waits for the
    // server to close.
    return length >= 0 && reply.size() - bodyStart >= length;
}

// The address of a host, found before the deadline. The socket's own blocking lookup has no
// time limit, and a resolver without network can take far longer than the query may; so the
// name is looked up in the background while only this wait (not the user's input) is served.
std::optional<QHostAddress> lookUpHost(const QString &host, const QDeadlineTimer &deadline)
{
    QHostAddress literal;
    if (literal.setAddress(host))
        return literal;
    QEventLoop loop;
    QObject context;
    bool done = false;
    std::optional<QHostAddress> found;
    // The callback is tied to context, so once this function returns and context is destroyed, a
    // late answer is no longer delivered into these locals.
    const int lookup = QHostInfo::lookupHost(host, &context, [&](const QHostInfo &info) {
        done = true;
        const QList<QHostAddress> addresses = info.addresses();
        if (info.error() == QHostInfo::NoError && !addresses.isEmpty()) {
            // An IPv4 address is preferred; otherwise the first address found is used.
            const auto ipv4 = std::find_if(addresses.begin(), addresses.end(), [](const QHostAddress &a) {
                return a.protocol() == QAbstractSocket::IPv4Protocol;
            });
            found = ipv4 != addresses.end() ? *ipv4 : addresses.first();
        }
        loop.quit();
    });
    // The timer ends the wait at the deadline; done is tested before the wait and again after it,
    // since the callback may already have run.
    QTimer::singleShot(remainingMs(deadline), &loop, &QEventLoop::quit);
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // On timeout the lookup is abandoned and found stays empty.
    if (!done)
        QHostInfo::abortHostLookup(lookup);
    return found;
}

} // namespace

QByteArray httpGetRequestBytes(const HttpRequest &request)
{
    QByteArray host = request.host.toUtf8();
    // Port 80 is left out of the Host header; any other port is appended, as in "host:8080".
    if (request.port != 80)
        host += ':' + QByteArray::number(request.port);
    // An HTTP/1.0 request without keep-alive, so the server closes the connection after replying;
    // the read loop relies on this when no Content-Length comes.
    return "GET " + request.target.toUtf8() + " HTTP/1.0\r\n"
           "Host: " + host + "\r\n"
           "User-Agent: " + profile::softwareCode.toUtf8() + '/'
           + profile::softwareVersion.toUtf8() + "\r\n"
           "Accept: */*\r\n"
           "\r\n";
}

std::optional<QByteArray> httpReplyBody(const QByteArray &reply)
{
    qsizetype bodyStart = 0;
    const qsizetype end = headerEnd(reply, &bodyStart);
    if (end < 0)
        return std::nullopt;
    const QByteArray header = reply.left(end);
    const qsizetype lineEnd = header.indexOf('\n');
    // Only the first header line is parsed: "HTTP/1.1 204 No Content" gives 204 and is accepted,
    // while "HTTP/1.0 302 Found" is refused.
    const QByteArray statusLine = (lineEnd < 0 ? header : header.left(lineEnd)).trimmed();
    const QList<QByteArray> parts = statusLine.split(' ');
    if (parts.size() < 2 || !parts[0].startsWith("HTTP/1."))
        return std::nullopt;
    bool ok = false;
    const int status = parts[1].toInt(&ok);
    if (!ok || status < 200 || status > 299)
        return std::nullopt;
    QByteArray body = reply.mid(bodyStart);
    const qsizetype length = contentLength(header);
    // Without a Content-Length every byte after the header is body; with one, any extra bytes are
    // dropped.
    if (length >= 0) {
        if (body.size() < length)
            return std::nullopt; // cut short
        body.truncate(length);
    }
    return body;
}

std::optional<QByteArray> Http10Client::get(const HttpRequest &request)
{
    // A negative timeout becomes 0, which is a deadline that has already expired.
    const QDeadlineTimer deadline(std::max(0, request.timeoutMs));
    const std::optional<QHostAddress> address = lookUpHost(request.host, deadline);
    if (!address)
        return std::nullopt;
    QTcpSocket socket;
    socket.connectToHost(*address, request.port);
    if (!socket.waitForConnected(remainingMs(deadline)))
        return std::nullopt;
    socket.write(httpGetRequestBytes(request));
    // Loops until every byte has been written, each wait limited to what is left of the deadline.
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remainingMs(deadline)))
            return std::nullopt;
    }
    QByteArray reply;
    for (;;) {
        reply += socket.readAll();
        // The size cap is checked after each read, so a reply is dropped as soon as it passes 1 <<
        // 20 bytes.
        if (reply.size() > kMaxReplyBytes)
            return std::nullopt;
        // A socket that is no longer connected also ends reading; httpReplyBody then judges
        // whatever arrived.
        if (replyComplete(reply) || socket.state() != QAbstractSocket::ConnectedState)
            break;
        if (deadline.hasExpired())
            return std::nullopt;
        if (!socket.waitForReadyRead(remainingMs(deadline))) {
            // An HTTP/1.0 server ends its reply by closing the connection.
            if (socket.error() != QAbstractSocket::RemoteHostClosedError)
                return std::nullopt;
            // Bytes that arrived with the close are read before the reply is parsed.
            reply += socket.readAll();
            break;
        }
    }
    // abort drops the connection at once instead of waiting for a graceful close.
    socket.abort();
    return httpReplyBody(reply);
}

HttpRequest VersionQuery::request() const
{
    HttpRequest request;
    request.host = host;
    request.port = port;
    request.target = QStringLiteral("/home/download/GetversionSW.asp?nomesw=") + profile::softwareCode;
    request.timeoutMs = timeoutMs;
    return request;
}

int versionNumber(const QString &text)
{
    // The text after the first blank is the version, so "Ver. 1.234" and "1.234" both give 1234.
    const qsizetype blank = text.indexOf(u' ');
    const QString version = trimBlanks(blank < 0 ? QStringView(text) : QStringView(text).mid(blank + 1));
    if (version.size() < 5)
        return -1;
    // Characters 0, 2, 3 and 4 are joined, and the one at 1 is skipped without a check: "2.105"
    // gives "2105".
    const QString digits = QString(version[0]) + version[2] + version[3] + version[4];
    return readIntegerOr(digits, -1);
}

bool replyOffersNewerVersion(const QString &reply, const QString &localVersion)
{
    const QString trimmed = trimBlanks(reply);
    const QString upper = trimmed.toUpper();
    // "VER. 0.000", in any letter case, means the server offers no version.
    if (upper.isEmpty() || upper == QStringLiteral("VER. 0.000"))
        return false;
    const int local = versionNumber(localVersion);
    const int remote = versionNumber(trimmed);
    // A side that gives -1 never counts as newer. Reply "Ver. 2.105" against local "2.100" gives
    // 2105 > 2100, so the result is true.
    return local != -1 && remote != -1 && remote > local;
}

bool checkForNewVersion(HttpClient &client, const VersionQuery &query)
{
    const std::optional<QByteArray> body = client.get(query.request());
    // A failed request becomes an empty text, which is answered false; by default the local
    // version is the program's own.
    return replyOffersNewerVersion(body ? QString::fromUtf8(*body) : QString());
}

} // namespace swz
