#include "core/editors/rule_editors.h"

#include "core/canopen/canopen_rules.h"

#include <QFileInfo>

namespace swz {

namespace {

void prepareLoRa(RuleTable &table, const LoRaAccessLimits &limits)
{
    applyLoRaLimits(table, limits);
}

void prepareFull(RuleTable &table, const LoRaAccessLimits &)
{
    table.prepare();
}

// The CANopen checks, with both areas of the data array at their full size.
template <Faults (*Check)(const RuleTable &, qint32, qint32)>
Faults checkCanopen(const RuleTable &table, const LoRaAccessLimits &)
{
    return Check(table, kCanopenArrayBytes, kCanopenArrayBytes);
}

const RuleEditor kEditors[] = {
    {&ProjectFiles::loRaWanAccess, &loRaAccessDefinition, &prepareLoRa, &checkLoRaAccess, true},
    {&ProjectFiles::sdoServer, &sdoServerDefinition, &prepareFull, &checkCanopen<&checkSdoServer>},
    {&ProjectFiles::sdoClient, &sdoClientDefinition, &prepareFull, &checkCanopen<&checkSdoClient>},
    {&ProjectFiles::pdo, &pdoDefinition, &prepareFull, &checkCanopen<&checkPdo>},
};

} // namespace

std::span<const RuleEditor> ruleEditors()
{
    return kEditors;
}

const RuleEditor *ruleEditorOf(QString ProjectFiles::*file)
{
    for (const RuleEditor &editor : kEditors) {
        if (editor.file == file)
            return &editor;
    }
    return nullptr;
}

QString sectionFileName(const RuleEditor &editor)
{
    return QFileInfo(ProjectFiles::of(QString()).*editor.file).fileName();
}

} // namespace swz
