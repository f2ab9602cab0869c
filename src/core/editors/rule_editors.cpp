#include "core/editors/rule_editors.h"

#include "core/canopen/canopen_rules.h"

#include <QFileInfo>

namespace swz {

namespace {

void prepareLoRa(RuleTable &table, const LoRaWanLimits &limits)
{
    applyLoRaLimits(table, limits);
}

void prepareFull(RuleTable &table, const LoRaWanLimits &)
{
    table.prepare();
}

// The CANopen checks, with both areas of the data array at their full size.
template <Faults (*Check)(const RuleTable &, qint32, qint32)>
Faults checkCanopen(const RuleTable &table, const LoRaWanLimits &)
{
    return Check(table, kCanopenArrayBytes, kCanopenArrayBytes);
}

constexpr auto kRead = ArrayAccess::Read;
constexpr auto kWrite = ArrayAccess::Write;

// Which way each list moves data, so that every value travels from one network to the other:
// a LoRaWAN downlink, an SDO server "SDO in Write", an SDO client "SDO Read" (the answer of
// another device) and a received PDO put bytes into the array; an uplink, an "SDO in Read"
// (answered to a client), an SDO client "SDO Write" (the value sent to another device) and a
// transmitted PDO take them out.
const RuleEditor kEditors[] = {
    {&ProjectFiles::loRaWanRules, &loRaWanRulesDefinition, &prepareLoRa, &checkLoRaWanRules,
     {kRead, kWrite}, ArrayPlacement::StartAndCount, text::kMapSourceLoRaWan, true},
    {&ProjectFiles::sdoServer, &sdoServerDefinition, &prepareFull, &checkCanopen<&checkSdoServer>,
     {kRead, kWrite}, ArrayPlacement::SdoObject, text::kMapSourceSdoServer},
    {&ProjectFiles::sdoClient, &sdoClientDefinition, &prepareFull, &checkCanopen<&checkSdoClient>,
     {kWrite, kRead}, ArrayPlacement::SdoValue, text::kMapSourceSdoClient},
    {&ProjectFiles::pdo, &pdoDefinition, &prepareFull, &checkCanopen<&checkPdo>,
     {kWrite, kRead}, ArrayPlacement::Pdo, text::kMapSourcePdo},
};

} // namespace

std::span<const RuleEditor> ruleEditors()
{
    return kEditors;
}

QString sectionFileName(const RuleEditor &editor)
{
    static const std::array<QString, std::size(kEditors)> names = [] {
        const ProjectFiles files = ProjectFiles::of(QString());
        std::array<QString, std::size(kEditors)> result;
        for (std::size_t i = 0; i < std::size(kEditors); ++i)
            result[i] = QFileInfo(files.*kEditors[i].file).fileName();
        return result;
    }();
    for (std::size_t i = 0; i < std::size(kEditors); ++i) {
        if (kEditors[i].file == editor.file)
            return names[i];
    }
    return QFileInfo(ProjectFiles::of(QString()).*editor.file).fileName();
}

} // namespace swz
