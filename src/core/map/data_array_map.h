#pragma once

#include "core/editors/rule_editors.h"
#include "core/project/project.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <span>

namespace swz {

class ProjectModel;

// Every rule of the configuration ties bytes to positions of the gateway's data array. The
// map gathers, for each position, the rules that touch it, so that what no single window can
// see shows: two rules writing one byte, bytes sent that nothing fills, and so on. It advises;
// nothing in it stops a save or an update.

// Positions every project's map shows at least: those the LoRaWAN start bytes may name.
inline constexpr int kMapMinimumSize = lora::kLastStartByte + 1;

// One rule on the map.
struct MapRule
{
    const RuleEditor *editor = nullptr; // a row of ruleEditors()
    int list = 0;     // 0 the editor's first list, 1 its second
    int gridRow = 0;  // the rule's row in its grid, 1 for the first rule
    int row = 0;      // the row as the window's messages count it ("Error row 1" for the first rule)
    ArrayAccess access = ArrayAccess::Write;
    QString mnemonic;
    qint32 key = 0;   // SDO server: index * 256 + sub-index; PDO: COB-ID; otherwise 0
    int firstPosition = 0; // where its positions start in DataArrayMap::positions()
    int bytes = 0;         // how many bytes it has

    // Its list, as its editor declares it.
    const RuleListDefinition &listDefinition() const
    {
        return editor->definition().lists[std::size_t(list)];
    }
};

// One byte of a rule at a position.
struct ByteUse
{
    int rule = 0; // index into DataArrayMap::rules()
    int byte = 0; // the rule's byte number, from 1
};

// What touches one position, as the map's colours tell it.
enum class ByteCategory { Unused, WrittenNotRead, WrittenAndRead, ReadNotWritten, WrittenTwice };

class DataArrayMap final
{
public:
    // Positions shown: the largest any rule uses plus one, at least kMapMinimumSize.
    int size() const { return m_size; }
    // The rules in the order of the steps, each file's first list first, rows in grid order.
    const QList<MapRule> &rules() const { return m_rules; }
    // The rules on a position, in rule order (a rule twice when two of its bytes are there).
    std::span<const ByteUse> uses(int position) const;
    // The array position of each byte of a rule, byte 1 first.
    std::span<const int> positionsOf(int rule) const;
    // Rules the windows take whose cells do not place them on the array (not integers, out of
    // range): left out of the map; the check names their faults.
    int notMapped() const { return m_notMapped; }
    // Files that could not be read at all, one failure each (its message through
    // fileFailureMessage).
    const QList<Failure> &readFailures() const { return m_readFailures; }

    ByteCategory category(int position) const;

    // The map of the project's section files as they are on disk.
    static DataArrayMap of(const ProjectModel &project);

private:
    // Adds a rule whose positions are those appended since firstPosition.
    void addRule(const MapRule &rule, qsizetype firstPosition);
    void index();

    int m_size = kMapMinimumSize;
    QList<MapRule> m_rules;
    QList<int> m_positions;    // every rule's positions, rule after rule
    QList<int> m_useStart;     // per position, where its uses start; one entry more than size
    QList<ByteUse> m_uses;     // by position, then rule order
    int m_notMapped = 0;
    QList<Failure> m_readFailures;
};

// What the map points out, in the order listed here.
enum class FindingKind {
    WrittenTwice,     // a byte written by two rules (or twice by one): one value is lost
    DuplicateObject,  // one index and sub-index twice in one SDO server list
    DuplicateCobId,   // one COB-ID on two PDOs, whether received or transmitted
    ReadNeverWritten, // bytes read by a rule that no rule writes
    WrittenNeverRead, // bytes written that no rule reads (information)
};

struct MapFinding
{
    FindingKind kind = FindingKind::WrittenTwice;
    int first = 0; // the byte range: for the two duplicate kinds, from the lowest to the
    int last = 0;  // highest position of the rules involved
    QList<int> rules; // indexes into DataArrayMap::rules(), each once, in rule order

    bool operator==(const MapFinding &) const = default;
};

// Every finding of a map: by kind in the order of FindingKind, then by byte range, then by the
// rules involved. The byte kinds come as runs of consecutive positions with the same rules.
QList<MapFinding> findFindings(const DataArrayMap &map);

// The name a finding kind has in the command-line tool's output ("written-twice").
QString findingKindName(FindingKind kind);
// True for the kinds that mean a configuration that cannot work as meant.
bool isConflict(FindingKind kind);
// The positions a finding stands for: its range, or for the duplicate kinds the bytes of its
// rules; ascending, each once.
QList<int> findingPositions(const DataArrayMap &map, const MapFinding &finding);

} // namespace swz
