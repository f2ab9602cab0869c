// The system's ICMP echo client.
#include "core/update/device_check.h"

#include <QElapsedTimer>

#ifdef Q_OS_WIN
#  include <winsock2.h>
#  include <ws2tcpip.h>
#  include <iphlpapi.h>
#  include <icmpapi.h>
#else
#  include <arpa/inet.h>
#  include <cerrno>
#  include <netinet/in.h>
#  include <poll.h>
#  include <sys/socket.h>
#  include <unistd.h>
#endif

namespace swz {

#ifdef Q_OS_WIN

// Echo through the system's ICMP service. A time-out or an unreachable host or network comes back
// as a Reply without data, so the device check treats it as silence and paces its attempts rather
// than stopping.
EchoReply IcmpEchoClient::ping(const QString &target, const QByteArray &data, int timeoutMs)
{
    EchoReply reply;
    const std::optional<quint32> address = parseDottedIPv4(target);
    if (!address) {
        reply.kind = EchoReply::Kind::Error;
        reply.error = QStringLiteral("not a valid IPv4 address: ") + target;
        return reply;
    }
    // Each ping opens and closes its own service handle, so nothing is held between calls.
    HANDLE icmp = IcmpCreateFile();
    if (icmp == INVALID_HANDLE_VALUE) {
        reply.kind = EchoReply::Kind::CannotRun;
        reply.error = QStringLiteral("the system's ICMP echo service: ")
                      + qt_error_string(int(GetLastError()));
        return reply;
    }
    // The reply buffer has room for one reply structure and the echoed data, with spare bytes.
    QByteArray buffer(int(sizeof(ICMP_ECHO_REPLY)) + data.size() + 8 + 64, '\0');
    const DWORD count = IcmpSendEcho(icmp, htonl(*address), const_cast<char *>(data.constData()),
                                     WORD(data.size()), nullptr, buffer.data(),
                                     DWORD(buffer.size()), DWORD(timeoutMs));
    // The error is read before IcmpCloseHandle, which may overwrite the thread's last error.
    const DWORD lastError = GetLastError();
    IcmpCloseHandle(icmp);
    reply.kind = EchoReply::Kind::Reply;
    if (count > 0) {
        const auto *echo = reinterpret_cast<const ICMP_ECHO_REPLY *>(buffer.constData());
        // A reply whose status is not IP_SUCCESS counts as a reply without data.
        reply.bytes = echo->Status == IP_SUCCESS ? int(echo->DataSize) : 0;
    } else if (lastError != IP_REQ_TIMED_OUT && lastError != IP_DEST_HOST_UNREACHABLE
               && lastError != IP_DEST_NET_UNREACHABLE) {
        reply.kind = EchoReply::Kind::Error;
        reply.error = qt_error_string(int(lastError));
    }
    return reply;
}

#else

namespace {

// The Internet checksum is the one's-complement sum of big-endian 16-bit words. An odd last byte
// is padded with a zero low byte, and carries are folded back until the sum fits 16 bits.
quint16 checksum(const QByteArray &packet)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i + 1 < packet.size(); i += 2)
        sum += quint32(quint8(packet[i]) << 8 | quint8(packet[i + 1]));
    if (packet.size() % 2)
        sum += quint32(quint8(packet.back()) << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return quint16(~sum);
}

// Closes the descriptor when the ping returns on any path. raw tells later steps whether received
// datagrams start with an IP header.
struct Socket
{
    int fd = -1;
    bool raw = false;
    ~Socket()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

constexpr quint8 kEchoRequest = 8;
constexpr quint8 kEchoReply = 0;
constexpr int kIcmpHeader = 8;
// poll waits at most this long, so the idle call runs about this often while a reply is awaited.
constexpr int kIdleSliceMs = 20;

// The datagram socket needs no privilege where net.ipv4.ping_group_range admits our group;
// a raw socket needs CAP_NET_RAW. The reason when neither opens.
std::optional<QString> openIcmpSocket(Socket &sock)
{
    sock.fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (sock.fd >= 0)
        return std::nullopt;
    const int datagramError = errno;
    sock.fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    // raw is set before the second attempt is known to succeed. It only matters when fd is open.
    sock.raw = true;
    if (sock.fd >= 0)
        return std::nullopt;
    const int rawError = errno;
    return QStringLiteral("no ICMP socket can be opened (datagram socket: %1, "
                          "see net.ipv4.ping_group_range; raw socket: %2)")
        .arg(qt_error_string(datagramError), qt_error_string(rawError));
}

// An echo request with its checksum. On a datagram socket the kernel puts its own identifier
// in and matches replies by it.
QByteArray echoRequest(quint16 identifier, quint16 sequence, const QByteArray &data)
{
    QByteArray packet(kIcmpHeader, '\0');
    packet[0] = char(kEchoRequest);
    packet[4] = char(identifier >> 8);
    packet[5] = char(identifier & 0xFF);
    packet[6] = char(sequence >> 8);
    packet[7] = char(sequence & 0xFF);
    packet += data;
    const quint16 sum = checksum(packet);
    packet[2] = char(sum >> 8);
    packet[3] = char(sum & 0xFF);
    return packet;
}

// The data bytes of a received datagram when it is the reply to our request; nothing for
// other ICMP traffic (our own request on the loopback, other programs' echoes on a raw socket).
std::optional<int> replyDataBytes(const QByteArray &buffer, qsizetype got, bool raw,
                                  quint16 identifier, quint16 sequence)
{
    qsizetype offset = 0;
    if (raw) {
        if (got < 20)
            return std::nullopt;
        // A raw socket receives the IP header too. Its length is the low nibble of the first byte
        // in 4-byte words, so 0x45 gives 20.
        offset = qsizetype(quint8(buffer[0]) & 0x0F) * 4;
    }
    if (got < offset + kIcmpHeader)
        return std::nullopt;
    const auto byte = [&buffer, offset](int i) { return quint8(buffer[offset + i]); };
    // Only an echo reply with our sequence counts. This also skips our own request, type 8, when
    // the target is the loopback.
    if (byte(0) != kEchoReply || (quint16(byte(6) << 8 | byte(7))) != sequence)
        return std::nullopt;
    // The identifier is compared only on a raw socket, because a datagram socket's kernel replaces
    // it with its own.
    if (raw && quint16(byte(4) << 8 | byte(5)) != identifier)
        return std::nullopt;
    return int(got - offset - kIcmpHeader);
}

} // namespace

EchoReply IcmpEchoClient::ping(const QString &target, const QByteArray &data, int timeoutMs)
{
    EchoReply reply;
    const std::optional<quint32> address = parseDottedIPv4(target);
    if (!address) {
        reply.kind = EchoReply::Kind::Error;
        reply.error = QStringLiteral("not a valid IPv4 address: ") + target;
        return reply;
    }
    Socket sock;
    if (const std::optional<QString> reason = openIcmpSocket(sock)) {
        reply.kind = EchoReply::Kind::CannotRun;
        reply.error = *reason;
        return reply;
    }

    // The process id is truncated to 16 bits.
    const quint16 identifier = quint16(::getpid());
    // The sequence grows per ping of this client, starting at 1 and wrapping after 65535, so a
    // late reply to an earlier ping is not taken for this one.
    const quint16 sequence = ++m_sequence;
    const QByteArray packet = echoRequest(identifier, sequence, data);
    sockaddr_in to = {};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(*address);
    if (::sendto(sock.fd, packet.constData(), size_t(packet.size()), 0,
                 reinterpret_cast<const sockaddr *>(&to), sizeof(to))
        < 0) {
        reply.kind = EchoReply::Kind::Error;
        reply.error = qt_error_string(errno);
        return reply;
    }

    // Other traffic is skipped until our reply comes or the time is over.
    QElapsedTimer timer;
    timer.start();
    reply.kind = EchoReply::Kind::Reply;
    // The buffer holds the largest IPv4 datagram, so no reply is cut short.
    QByteArray buffer(65536, '\0');
    for (;;) {
        // The remaining time is worked out anew on each pass, so skipped traffic and interrupted
        // waits never stretch the total time-out.
        const qint64 left = timeoutMs - timer.elapsed();
        if (left <= 0)
            return reply; // a time-out: a reply event without data
        pollfd waitFor = {sock.fd, POLLIN, 0};
        const int ready = ::poll(&waitFor, 1, int(qMin<qint64>(left, kIdleSliceMs)));
        if (ready < 0 && errno == EINTR)
            continue;
        // A poll failure other than an interruption ends the wait as a time-out, with no data.
        if (ready < 0)
            return reply;
        if (ready == 0) {
            if (m_idle)
                m_idle();
            continue;
        }
        sockaddr_in from = {};
        socklen_t fromSize = sizeof(from);
        const ssize_t got = ::recvfrom(sock.fd, buffer.data(), size_t(buffer.size()), 0,
                                       reinterpret_cast<sockaddr *>(&from), &fromSize);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            reply.kind = EchoReply::Kind::Error;
            reply.error = qt_error_string(errno);
            return reply;
        }
        // Replies from any other host than the target are skipped.
        if (from.sin_addr.s_addr != to.sin_addr.s_addr)
            continue;
        if (const std::optional<int> bytes =
                replyDataBytes(buffer, qsizetype(got), sock.raw, identifier, sequence)) {
            reply.bytes = *bytes;
            return reply;
        }
    }
}

#endif

} // namespace swz
