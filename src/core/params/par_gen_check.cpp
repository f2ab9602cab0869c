#include "core/params/par_gen_check.h"

#include "core/text/text_values.h"
#include "core/text/text_table.h"

namespace swz {

namespace {

class Checker
{
public:
    explicit Checker(Faults &faults) : m_faults(faults) {}

    // A field's number: a whole integer, else -1 so that it fails every range.
    void range(const QString &text, int low, int high, int messageIndex)
    {
        const qint32 number = readIntegerOr(text, -1);
        if (number < low || number > high)
            fail(uiText(messageIndex));
    }

    void notEmpty(const QString &listText, int messageIndex)
    {
        if (trimBlanks(listText).isEmpty())
            fail(uiText(messageIndex));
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
        const QString *dns[] = {&v.ethConnPrimaryDns1,   &v.ethConnPrimaryDns2,
                                &v.ethConnPrimaryDns3,   &v.ethConnPrimaryDns4,
                                &v.ethConnSecondaryDns1, &v.ethConnSecondaryDns2,
                                &v.ethConnSecondaryDns3, &v.ethConnSecondaryDns4};
        for (int i = 0; i < 8; ++i)
            check.range(*dns[i], 0, 255, 2925 + i);
    }

    check.notEmpty(v.loraRfBand, 493);
    check.notEmpty(v.loraNetworkType, 494);
    check.notEmpty(v.loraDataRate, 495);
    check.notEmpty(v.loraTransmissionType, 496);
    const int maxPayload = v.maxPayloadSize();
    const qint32 payload = readIntegerOr(v.loraPayloadSize, -1);
    if (payload < 1 || payload > maxPayload)
        check.fail(uiText(497).replace(QLatin1String("%d"), QString::number(maxPayload)));
    check.notEmpty(v.loraActivationMethod, 499);

    const QString *ethernet[] = {&v.ethernetIp1, &v.ethernetIp2, &v.ethernetIp3,
                                 &v.ethernetIp4, &v.ethernetSm1, &v.ethernetSm2,
                                 &v.ethernetSm3, &v.ethernetSm4};
    for (int i = 0; i < 8; ++i)
        check.range(*ethernet[i], 0, 255, 465 + i);

    if (v.ethernetEnGat) {
        const QString *gateway[] = {&v.ethernetGat1, &v.ethernetGat2, &v.ethernetGat3,
                                    &v.ethernetGat4};
        for (int i = 0; i < 4; ++i)
            check.range(*gateway[i], 0, 255, 473 + i);
    }

    check.range(v.canopenIdDev, 1, 127, 766);
    if (v.canopenNetworkStart)
        check.range(v.canopenDelay, 0, 255, 767);
    check.range(v.canopenSdoTimeOut, 0, 100000, 768);
    return faults;
}

} // namespace swz
