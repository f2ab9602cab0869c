#pragma once

#include "core/rules/rule_table.h"

#include <QUndoCommand>

#include <functional>
#include <utility>

class QUndoStack;

namespace swz {

// A change of consecutive rows of one list, kept as the rows before and after it. Every change
// a rule window makes (a cell, a row command, a paste, an import) is one of these, so undo and
// redo restore exactly the cells they replaced however the change was made.
class RowsChange final : public QUndoCommand
{
public:
    // applied: the list already holds `after` (a row command that has run); the first redo,
    // which the undo stack makes on push, then does nothing.
    RowsChange(RuleList &list, int firstRow, QList<QStringList> before, QList<QStringList> after,
               bool applied = false);

    void undo() override;
    void redo() override;

    RuleList &list() const { return m_list; }
    // The rows whose cells differ before and after, so that undo and redo can show them.
    std::pair<int, int> changedRows() const { return m_changed; }

private:
    RuleList &m_list;
    int m_first;
    std::pair<int, int> m_changed;
    QList<QStringList> m_before;
    QList<QStringList> m_after;
    bool m_skipRedo;
};

// Pushes a change of rows from firstRow on to `after` and applies it; nothing when it changes
// no cell.
void pushRowsChange(QUndoStack &stack, RuleList &list, int firstRow,
                    const QList<QStringList> &after);

// Runs a change that the list makes itself (the row commands) and records rows first to last
// around it, so that it can be undone; nothing is recorded when no cell changed.
void recordRowsChange(QUndoStack &stack, RuleList &list, int first, int last,
                      const std::function<void()> &change);

// Replaces all rows of a list with the given rules, the rows below them as prepared.
void pushListReplacement(QUndoStack &stack, RuleList &list, const QList<QStringList> &rules);

} // namespace swz
