/*
 * Checks the communication parameters before a save and brings the hexadecimal address, EUI and
 * keys into one written form. A Checker is bound to the values and to a fault list. Each check
 * reads one text member and, when the check fails, appends a fault that names the window control
 * showing that member, found through the field table. checkParGen runs its checks in a fixed
 * order, so the faults come out in that order. keyDigits and firstNonHexPlace both go through
 * keptPositions, so the place a fault reports is counted in the text as it was typed.
 */
#include "core/params/par_gen_check.h"

#include "core/params/par_gen_form.h"

#include "core/text/text_values.h"
#include "core/text/text_table.h"

#include <array>

namespace swz {

namespace {

using TextMember = QString ParGen::*;

bool isHexDigit(QChar c)
{
    // Only ASCII digits and letters count, so a full-width or other Unicode digit fails the check.
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool isKeySeparator(QChar c)
{
    // Codes 0 to 32 cover the space, the tab, line breaks and the other control characters.
    return c.unicode() <= 32 || c == u'-' || c == u':';
}

// The characters of text that a key keeps, each with its position in text: the separators
// left out, then a leading 0x.
QList<qsizetype> keptPositions(QStringView text)
{
    QList<qsizetype> kept;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isKeySeparator(text[i]))
            kept.append(i);
    }
    // The prefix is tested after the separators are dropped, so the separators don't shield it.
    // For " 0x-01" the kept positions are 1, 2, 4 and 5; dropping the first two leaves 4 and 5,
    // the digits "01".
    if (kept.size() >= 2 && text[kept[0]] == u'0'
        && (text[kept[1]] == u'x' || text[kept[1]] == u'X'))
        kept.remove(0, 2);
    return kept;
}

// The object name of the parameter window's control that shows a value.
QString controlOf(TextMember member)
{
    // A linear walk over the field table; a member that has no field gives an empty control name.
    for (const ParGenField &field : parGenFields()) {
        if (field.member == ParGenMember(member))
            return QString::fromLatin1(field.control);
    }
    return {};
}

class Checker
{
public:
    // Only references are kept, so the values and the fault list must outlive the Checker.
    Checker(const ParGen &values, Faults &faults) : m_values(values), m_faults(faults) {}

    // A field's number: a whole integer, else -1 so that it fails every range.
    void range(TextMember member, int low, int high, TextId message)
    {
        const qint32 number = readIntegerOr(m_values.*member, -1);
        if (number < low || number > high)
            fail(member, uiText(message));
    }

    void notEmpty(TextMember member, TextId message)
    {
        if (trimBlanks(m_values.*member).isEmpty())
            fail(member, uiText(message));
    }

    // The four bytes of an address, each with its own message.
    void octets(const std::array<TextMember, 4> &bytes, const std::array<TextId, 4> &messages)
    {
        // Each octet is checked on its own, so one bad address can add up to four faults.
        for (std::size_t i = 0; i < 4; ++i)
            range(bytes[i], 0, 255, messages[i]);
    }

    void fail(TextMember member, const QString &message)
    {
        Fault fault{QString(), 0, message};
        // The control is filled in after construction; it is empty when the member has no field.
        fault.control = controlOf(member);
        m_faults.append(fault);
    }

private:
    const ParGen &m_values;
    Faults &m_faults;
};

} // namespace

Faults checkParGen(const ParGen &values)
{
    using P = ParGen;
    Faults faults;
    Checker check(values, faults);

    // With DNS off, the DNS octets are not checked at all and are saved as typed.
    if (values.ethConnEnableDns) {
        check.octets({&P::ethConnPrimaryDns1, &P::ethConnPrimaryDns2, &P::ethConnPrimaryDns3,
                      &P::ethConnPrimaryDns4},
                     text::kParamsErrorPrimaryDnsBytes);
        check.octets({&P::ethConnSecondaryDns1, &P::ethConnSecondaryDns2,
                      &P::ethConnSecondaryDns3, &P::ethConnSecondaryDns4},
                     text::kParamsErrorSecondaryDnsBytes);
    }

    check.notEmpty(&P::loraRfBand, text::kParamsErrorRfBand);
    check.notEmpty(&P::loraNetworkType, text::kParamsErrorNetworkType);
    check.notEmpty(&P::loraDataRate, text::kParamsErrorDataRate);
    check.notEmpty(&P::loraTransmissionType, text::kParamsErrorTransmissionType);
    // maxPayloadSize is 0 for an unknown band and data rate pair, so every payload fails then,
    // because the lower bound is 1. With a maximum of 51, "52" fails and the message shows 51 in
    // place of %d.
    const int maxPayload = values.maxPayloadSize();
    const qint32 payload = readIntegerOr(values.loraPayloadSize, -1);
    if (payload < 1 || payload > maxPayload)
        check.fail(&P::loraPayloadSize, uiText(text::kParamsErrorPayloadSize)
                                            .replace(QLatin1String("%d"),
                                                     QString::number(maxPayload)));
    check.notEmpty(&P::loraActivationMethod, text::kParamsErrorActivationMethod);

    // The address, EUI and keys the activation method sends: a character that is no
    // hexadecimal digit would reach the device as 00 in its place.
    for (const ParGenField &field : parGenFields()) {
        // Fields hidden by the activation method are skipped. Under OTAA the stale device address
        // and session keys don't block a save.
        if (field.kind != FieldKind::Hex || !parGenFieldState(field, values).shown)
            continue;
        const auto member = std::get<TextMember>(field.member);
        const QString &typed = values.*member;
        // place counts from 1 in the typed text. For "00 0G" the kept positions are 0, 1, 3 and 4;
        // the 'G' at index 4 gives place 5, and the message names 'G' and 5.
        if (const qsizetype place = firstNonHexPlace(typed); place > 0)
            check.fail(member, uiText(text::kKeyNotHexFault)
                                   .arg(uiText(field.caption).trimmed(), typed.at(place - 1))
                                   .arg(place));
    }

    // The IP address and subnet mask are checked even when DHCP leaves them disabled in the
    // window.
    check.octets({&P::ethernetIp1, &P::ethernetIp2, &P::ethernetIp3, &P::ethernetIp4},
                 text::kParamsErrorIpAddressBytes);
    check.octets({&P::ethernetSm1, &P::ethernetSm2, &P::ethernetSm3, &P::ethernetSm4},
                 text::kParamsErrorSubnetMaskBytes);

    if (values.ethernetEnGat) {
        check.octets({&P::ethernetGat1, &P::ethernetGat2, &P::ethernetGat3, &P::ethernetGat4},
                     text::kParamsErrorGatewayBytes);
    }

    // The node id is always checked; the network start delay is checked only when network start is
    // on.
    check.range(&P::canopenIdDev, 1, 127, text::kParamsErrorNodeId);
    if (values.canopenNetworkStart)
        check.range(&P::canopenDelay, 0, 255, text::kParamsErrorNetworkStartDelay);
    check.range(&P::canopenSdoTimeOut, 0, 100000, text::kParamsErrorSdoClientTimeout);
    return faults;
}

QString keyDigits(QStringView text)
{
    QString digits;
    const QList<qsizetype> kept = keptPositions(text);
    digits.reserve(kept.size());
    for (const qsizetype i : kept) {
        const QChar c = text[i];
        // Subtracting 32 maps 'a' (97) to 'A' (65). Upper-case letters, digits and characters that
        // are no hexadecimal digit stay as they are.
        digits.append(c >= u'a' && c <= u'f' ? QChar(c.unicode() - 32) : c);
    }
    return digits;
}

qsizetype firstNonHexPlace(QStringView text)
{
    for (const qsizetype i : keptPositions(text)) {
        // Returns the index in the original text plus one, so separators and a dropped 0x are
        // counted in the place.
        if (!isHexDigit(text[i]))
            return i + 1;
    }
    return 0;
}

void normaliseKeys(ParGen &values)
{
    // Every Hex field is normalised, hidden ones included, unlike the check, which looks only at
    // shown fields.
    for (const ParGenField &field : parGenFields()) {
        if (field.kind == FieldKind::Hex) {
            QString &text = values.*std::get<TextMember>(field.member);
            text = keyDigits(text);
        }
    }
}

} // namespace swz
