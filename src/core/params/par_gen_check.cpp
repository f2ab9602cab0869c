#include "core/params/par_gen_check.h"

#include "core/text/text_values.h"
#include "core/text/text_table.h"

#include <array>

namespace swz {

namespace {

class Checker
{
public:
    explicit Checker(Faults &faults) : m_faults(faults) {}

    // A field's number: a whole integer, else -1 so that it fails every range.
    void range(const QString &text, int low, int high, TextId message)
    {
        const qint32 number = readIntegerOr(text, -1);
        if (number < low || number > high)
            fail(uiText(message));
    }

    void notEmpty(const QString &listText, TextId message)
    {
        if (trimBlanks(listText).isEmpty())
            fail(uiText(message));
    }

    // The four bytes of an address, each with its own message.
    void octets(const std::array<const QString *, 4> &bytes, const std::array<TextId, 4> &messages)
    {
        for (std::size_t i = 0; i < 4; ++i)
            range(*bytes[i], 0, 255, messages[i]);
    }

    void fail(const QString &message) { m_faults.append(Fault{QString(), 0, message}); }

private:
    Faults &m_faults;
};

} // namespace

Faults checkParameters(const ParGen &v)
{
    Faults faults;
    Checker check(faults);

    if (v.ethConnEnableDns) {
        check.octets({&v.ethConnPrimaryDns1, &v.ethConnPrimaryDns2, &v.ethConnPrimaryDns3,
                      &v.ethConnPrimaryDns4},
                     text::kParamsErrorPrimaryDnsBytes);
        check.octets({&v.ethConnSecondaryDns1, &v.ethConnSecondaryDns2, &v.ethConnSecondaryDns3,
                      &v.ethConnSecondaryDns4},
                     text::kParamsErrorSecondaryDnsBytes);
    }

    check.notEmpty(v.loraRfBand, text::kParamsErrorRfBand);
    check.notEmpty(v.loraNetworkType, text::kParamsErrorNetworkType);
    check.notEmpty(v.loraDataRate, text::kParamsErrorDataRate);
    check.notEmpty(v.loraTransmissionType, text::kParamsErrorTransmissionType);
    const int maxPayload = v.maxPayloadSize();
    const qint32 payload = readIntegerOr(v.loraPayloadSize, -1);
    if (payload < 1 || payload > maxPayload)
        check.fail(uiText(text::kParamsErrorPayloadSize)
                       .replace(QLatin1String("%d"), QString::number(maxPayload)));
    check.notEmpty(v.loraActivationMethod, text::kParamsErrorActivationMethod);

    check.octets({&v.ethernetIp1, &v.ethernetIp2, &v.ethernetIp3, &v.ethernetIp4},
                 text::kParamsErrorIpAddressBytes);
    check.octets({&v.ethernetSm1, &v.ethernetSm2, &v.ethernetSm3, &v.ethernetSm4},
                 text::kParamsErrorSubnetMaskBytes);

    if (v.ethernetEnGat) {
        check.octets({&v.ethernetGat1, &v.ethernetGat2, &v.ethernetGat3, &v.ethernetGat4},
                     text::kParamsErrorGatewayBytes);
    }

    check.range(v.canopenIdDev, 1, 127, text::kParamsErrorNodeId);
    if (v.canopenNetworkStart)
        check.range(v.canopenDelay, 0, 255, text::kParamsErrorNetworkStartDelay);
    check.range(v.canopenSdoTimeOut, 0, 100000, text::kParamsErrorSdoClientTimeout);
    return faults;
}

} // namespace swz
