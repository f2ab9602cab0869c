#pragma once

#include "core/files/failure.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "core/params/regional_rules.h"

#include <optional>
#include <variant>

namespace swz {

struct XmlLoad;

inline constexpr const char *kActivationAbp = "Activation by Personalization [ABP]";
inline constexpr const char *kActivationOtaa = "Over-the-Air Activation [OTAA]";

// The communication parameters of one project, as the parameter window holds them and as
// ParGen.xml stores them. Members carry the names of their XML elements. List values hold the
// text of the chosen entry, empty when no entry is chosen; CANopen_BAUDRATE holds the position
// of the chosen bit rate (-1 when none); switches are bools; everything else is the field text.
struct ParGen
{
    QString ethConnDeviceName;
    bool ethConnDhcpCable = false;
    bool ethConnDhcpWiFi = false;
    bool ethConnEnableDns = false;
    QString ethConnPrimaryDns1 = QStringLiteral("8");
    QString ethConnPrimaryDns2 = QStringLiteral("8");
    QString ethConnPrimaryDns3 = QStringLiteral("8");
    QString ethConnPrimaryDns4 = QStringLiteral("8");
    QString ethConnSecondaryDns1 = QStringLiteral("8");
    QString ethConnSecondaryDns2 = QStringLiteral("8");
    QString ethConnSecondaryDns3 = QStringLiteral("4");
    QString ethConnSecondaryDns4 = QStringLiteral("4");
    QString loraRfBand = QStringLiteral("AS923");
    QString loraNetworkType = QStringLiteral("Private");
    bool loraAdaptiveDataRate = false;
    QString loraDataRate = loRaDataRateTexts(QStringLiteral("AS923")).value(0);
    QString loraTransmissionType = QStringLiteral("Unconfirmed");
    QString loraPayloadSize = QStringLiteral("0");
    QString loraActivationMethod = QString::fromLatin1(kActivationAbp);
    QString loraDeviceAddress;
    QString loraJoinEui;
    QString loraNetworkSessionKey;
    QString loraApplicationSessionKey;
    QString loraApplicationKey;
    QString loraFPort = QStringLiteral("Fixed");
    QString loraFrequencySubBand = QStringLiteral("1");
    QString ethernetIp1 = QStringLiteral("192");
    QString ethernetIp2 = QStringLiteral("168");
    QString ethernetIp3 = QStringLiteral("0");
    QString ethernetIp4 = QStringLiteral("10");
    QString ethernetSm1 = QStringLiteral("255");
    QString ethernetSm2 = QStringLiteral("255");
    QString ethernetSm3 = QStringLiteral("255");
    QString ethernetSm4 = QStringLiteral("0");
    QString ethernetGat1 = QStringLiteral("192");
    QString ethernetGat2 = QStringLiteral("168");
    QString ethernetGat3 = QStringLiteral("0");
    QString ethernetGat4 = QStringLiteral("1");
    bool ethernetEnGat = false;
    QString canopenIdDev = QStringLiteral("1");
    int canopenBitRate = 5;
    bool canopenSetOperational = false;
    bool canopenNetworkStart = false;
    QString canopenDelay = QStringLiteral("0");
    QString canopenSdoTimeOut = QStringLiteral("10000");

    // The values of a project without ParGen.xml: the defaults, with the default band's data
    // rate at position 6 (SF7/250kHz) and its payload.
    static ParGen noFileDefaults();

    // Rebuilds the data rate for the current band: its first entry, or empty for an unknown band.
    void changeDataRate();
    // The largest payload for the current band and data rate; 0 when the pair is unknown.
    quint8 maxPayloadSize() const;
    // Puts maxPayloadSize into LoRa_Payload_Size.
    void applyMaxPayloadSize();

    bool operator==(const ParGen &) const = default;
};

// The fixed lists the window offers. Stored list texts are matched against these.
QStringList parGenNetworkTypes();       // "Private", "Public"
QStringList parGenTransmissionTypes();  // "Unconfirmed", "Confirmed"
QStringList parGenActivationMethods();  // ABP, OTAA
QStringList parGenPortFields();         // "Fixed", "Variable"
QStringList canopenBitRates();         // "10K" ... "1000K" and a tenth, empty entry

// The elements of ParGen.xml, in the file's order. Every reader names an element through this
// list and parGenElementName(); the names themselves are written once, in par_gen.cpp.
namespace pargen {
enum Element : int {
    EthConnDeviceName, EthConnDhcpCable, EthConnDhcpWiFi, EthConnEnableDns,
    EthConnPrimaryDns1, EthConnPrimaryDns2, EthConnPrimaryDns3, EthConnPrimaryDns4,
    EthConnSecondaryDns1, EthConnSecondaryDns2, EthConnSecondaryDns3, EthConnSecondaryDns4,
    LoRaRfBand, LoRaNetworkType, LoRaAdaptiveDataRate, LoRaDataRate, LoRaTransmissionType,
    LoRaPayloadSize, LoRaActivationMethod, LoRaDeviceAddress, LoRaJoinEui,
    LoRaNetworkSessionKey, LoRaApplicationSessionKey, LoRaApplicationKey, LoRaFPort,
    LoRaFrequencySubBand, EthernetIp1, EthernetIp2, EthernetIp3, EthernetIp4, EthernetSm1,
    EthernetSm2, EthernetSm3, EthernetSm4, EthernetGat1, EthernetGat2, EthernetGat3,
    EthernetGat4, EthernetEnGat, CanopenIdDev, CanopenBitRate, CanopenSetOperational,
    CanopenNetworkStart, CanopenDelay, CanopenSdoTimeOut,
    WrittenCount, // the 45 elements the window writes
    // Read by the compiler, written by no window: the file never holds it.
    LoRaTransmitInterval = WrittenCount,
    Count
};

// The element n places after first: the four octets of an address follow each other.
constexpr Element operator+(Element first, int n)
{
    return Element(int(first) + n);
}
} // namespace pargen

QString parGenElementName(pargen::Element element);

// The number the compiler takes for a numeric element the file lacks or holds no number in: the
// window's default (what a file without the element loads as), except where the element table
// states the compiler's own.
qint64 parGenCompileDefault(pargen::Element element);

// The 45 element names in written order.
QStringList parGenElementNames();

// The member an element of ParGen.xml is read into; none for a name the file does not have.
std::optional<std::variant<QString ParGen::*, bool ParGen::*, int ParGen::*>>
parGenElementMember(QStringView element);

// The member an element is read into, and the entries a list element offers for values (none
// for an element that is not a list). Elements the file does not hold have no member.
std::optional<std::variant<QString ParGen::*, bool ParGen::*, int ParGen::*>>
parGenElementMember(pargen::Element element);
QStringList parGenElementEntries(pargen::Element element, const ParGen &values);

// The entry of list equal to text without regard to case, or an empty text when none is.
QString matchListEntry(const QStringList &list, const QString &text);

// ParGen.xml as read: its values, or the no-file defaults when there is no file.
struct ParGenLoad
{
    ParGen values;        // no-file defaults when the file is missing
    bool missing = false; // no ParGen.xml: the project's parameters were never confirmed
};

// Reads ParGen.xml value by value; each element that is missing falls back to its own default.
// A file that cannot be read or parsed loads nothing and fails with the reader's Failure.
Result<ParGenLoad> loadParGen(const QString &path);
// The same from the document as the project model read it; path names the file in a failure.
Result<ParGenLoad> loadParGen(const XmlLoad &xml, const QString &path);

// The whole document as it is written: root Par_Gen, the version comment after it, the 45
// elements in table order, no XML declaration.
QByteArray parGenDocument(const ParGen &values);

// Replaces ParGen.xml atomically; returns the reason when writing failed (the old file is kept).
Result<void> saveParGen(const QString &path, const ParGen &values);

} // namespace swz
