/*
 * Checks the LoRaWAN uplink entries against the payload size stored in the general parameter file.
 * If either file fails to read, the function returns at once with readError set and passed left
 * false. An enabled entry faults if its NumByte is negative or above the payload size minus two;
 * -1 is the fallback for a missing value. Each fault records the list name and the row.
 */
#include "lorawan/payload_gate.h"

#include "common/text_values.h"
#include "common/xml_file.h"
#include "lang/text_table.h"

namespace swz {

namespace {

constexpr int kTextPayloadTooLarge = 30;

QString readFailure(const QString &path, const XmlLoad &xml)
{
    return path + QStringLiteral(": ") + xml.error;
}

} // namespace

PayloadGateResult Check_Config_LoraWAN(const ProjectFiles &files)
{
    PayloadGateResult result;

    // This stays 0 when the file is not loaded or has no usable size element. The bound is then
    // -2, so every enabled entry faults.
    qint64 maxPayload = 0;
    const XmlLoad parGen = loadXmlFile(files.parGen);
    if (parGen.failed()) {
        result.readError = readFailure(files.parGen, parGen);
        return result;
    }
    if (parGen.loaded()) {
        const QDomElement size = childElement(parGen.root(), QStringLiteral("LoRa_Payload_Size"));
        if (!size.isNull())
            maxPayload = readIntegerOr(size.text(), 0);
    }

    const XmlLoad access = loadXmlFile(files.loRaWanAccess);
    if (access.failed()) {
        result.readError = readFailure(files.loRaWanAccess, access);
        return result;
    }
    // An access file that is not loaded, but did not fail, has nothing to check and passes.
    result.passed = true;
    if (!access.loaded())
        return result;

    const QString list = QStringLiteral("LoRaWAN_Uplink");
    const QDomElement uplink = childElement(access.root(), list);
    // Every child is counted, enabled or not, so a fault's row is its 1-based position in the
    // list.
    int row = 0;
    for (QDomElement rule = uplink.firstChildElement(); !rule.isNull();
         rule = rule.nextSiblingElement()) {
        ++row;
        if (rule.attribute(QStringLiteral("Enable")) != QStringLiteral("Y"))
            continue;
        // Worked example: with a payload size of 51 the limit is 49, so NumByte 49 passes and 50
        // faults.
        const qint64 numByte = readIntegerOr(rule.attribute(QStringLiteral("NumByte")), -1);
        // 64-bit arithmetic: a huge stored payload size must not wrap the bound.
        if (numByte < 0 || numByte > maxPayload - 2)
            result.faults.append({list, row, uiText(kTextPayloadTooLarge)});
    }
    result.passed = result.faults.isEmpty();
    return result;
}

} // namespace swz
