/*
 * RowsChange stores row snapshots from before and after a change. Undo and redo write one snapshot
 * back through setRows. The free functions take those snapshots and push the command;
 * QUndoStack::push runs redo once.
 */
#include "ui/editors/rule_commands.h"

#include <QUndoStack>

namespace swz {

RowsChange::RowsChange(RuleList &list, int firstRow, QList<QStringList> before,
                       QList<QStringList> after, bool applied)
    : m_list(list)
    , m_first(firstRow)
    , m_before(std::move(before))
    , m_after(std::move(after))
    , m_skipRedo(applied)
{
    // Equal rows are trimmed from both ends. With firstRow 10 and four rows differing only at
    // offsets 1 and 2, m_changed is (11, 12). When no row differs, it is (10, 10).
    const int count = int(qMin(m_before.size(), m_after.size()));
    int first = 0;
    while (first < count && m_before[first] == m_after[first])
        ++first;
    int last = count - 1;
    while (last > first && m_before[last] == m_after[last])
        --last;
    m_changed = first < count ? std::pair{m_first + first, m_first + last}
                              : std::pair{m_first, m_first};
}

void RowsChange::undo()
{
    m_list.setRows(m_first, m_before);
}

void RowsChange::redo()
{
    // The push's own redo is skipped when the list already holds the new rows.
    if (m_skipRedo) {
        m_skipRedo = false;
        return;
    }
    m_list.setRows(m_first, m_after);
}

void pushRowsChange(QUndoStack &stack, RuleList &list, int firstRow,
                    const QList<QStringList> &after)
{
    // The before snapshot covers exactly as many rows as after.
    QList<QStringList> before = list.rowsTexts(firstRow, int(after.size()));
    if (before == after)
        return;
    stack.push(new RowsChange(list, firstRow, std::move(before), after));
}

void recordRowsChange(QUndoStack &stack, RuleList &list, int first, int last,
                      const std::function<void()> &change)
{
    // Rows 3 to 5 give a count of 3.
    const int count = last - first + 1;
    QList<QStringList> before = list.rowsTexts(first, count);
    change();
    QList<QStringList> after = list.rowsTexts(first, count);
    if (before == after)
        return;
    stack.push(new RowsChange(list, first, std::move(before), std::move(after), true));
}

void pushListReplacement(QUndoStack &stack, RuleList &list, const QList<QStringList> &rules)
{
    // Rules past lastRow are dropped. With lastRow 100 and 3 rules, the list gets 3 rules and 97
    // prepared rows, starting at row 1.
    QList<QStringList> rows = rules.mid(0, list.lastRow());
    const QStringList empty = list.preparedRow();
    while (rows.size() < list.lastRow())
        rows.append(empty);
    pushRowsChange(stack, list, 1, rows);
}

} // namespace swz
