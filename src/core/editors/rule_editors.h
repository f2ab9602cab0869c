#pragma once

#include "core/files/faults.h"
#include "core/rules/rule_table.h"
#include "core/lorawan/lora_access.h"
#include "core/project/project.h"

#include <QString>

#include <span>

namespace swz {

// One rule-table editor of a project: its declaration, its section file, and how its window
// prepares and checks the grids. Everything that walks "the rule files of a project" (the
// project check, the table command, the data-array map, the main window's steps) walks this
// list, so another editor is its declaration, its checks and one more row here.
struct RuleEditor
{
    QString ProjectFiles::*file;           // the section file's path in a project
    const RuleTableDefinition &(*definition)();
    // The grids as the window prepares them before loading the file. The LoRaWAN lists take
    // their size and FPort mode from the parameter file.
    void (*prepare)(RuleTable &table, const LoRaAccessLimits &limits);
    // The checks the window runs at OK, in check order.
    Faults (*check)(const RuleTable &table, const LoRaAccessLimits &limits);
    // The window does not open while the parameter file cannot be read.
    bool needsParameterLimits = false;
};

// In the order of the main window's steps.
std::span<const RuleEditor> ruleEditors();

// The editor of a section file, or null.
const RuleEditor *ruleEditorOf(QString ProjectFiles::*file);

// The section file's name, as the project folder holds it.
QString sectionFileName(const RuleEditor &editor);

} // namespace swz
