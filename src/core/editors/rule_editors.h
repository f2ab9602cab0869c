#pragma once

#include "core/files/faults.h"
#include "core/rules/rule_table.h"
#include "core/lorawan/lorawan_rules.h"
#include "core/project/project.h"

#include <QString>

#include <array>
#include <span>

namespace swz {

// Whether a rule puts bytes into the gateway's data array or takes them from it.
enum class ArrayAccess { Write, Read };

// How the cells of a rule place its bytes on the data array, and what tells two rules apart.
enum class ArrayPlacement {
    StartAndCount, // StartByte and NumByte: consecutive positions
    SdoObject,     // NByte bytes at their addresses; an object (Index, SubIndex) per list
    SdoValue,      // NByte bytes at their addresses
    Pdo,           // Dimension bytes at their addresses; one COB-ID across both lists
};

// One rule-table editor of a project: its declaration, its section file, how its window
// prepares and checks the grids, and how its rules use the data array. Everything that walks
// "the rule files of a project" (the project check, the table command, the data-array map, the
// main window's steps) walks this list, so another editor is its declaration, its checks and
// one more row here.
struct RuleEditor
{
    QString ProjectFiles::*file;           // the section file's path in a project
    const RuleTableDefinition &(*definition)();
    // The grids as the window prepares them before loading the file. The LoRaWAN lists take
    // their size and FPort mode from the parameter file.
    void (*prepare)(RuleTable &table, const LoRaWanLimits &limits);
    // The checks the window runs at OK, in check order.
    Faults (*check)(const RuleTable &table, const LoRaWanLimits &limits);
    // Which way the first and the second list move data.
    std::array<ArrayAccess, 2> access;
    ArrayPlacement placement;
    TextId nameText; // the editor's short name, as the map's texts give it
    // The window does not open while the parameter file cannot be read.
    bool needsParameterLimits = false;
};

// In the order of the main window's steps.
std::span<const RuleEditor> ruleEditors();

// The section file's name, as the project folder holds it.
QString sectionFileName(const RuleEditor &editor);

} // namespace swz
