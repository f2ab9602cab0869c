#pragma once

#include "core/rules/rule_table.h"

#include <QPointer>
#include <QTableView>

#include <functional>

namespace swz {

// One grid of a rule table: the row-number click, the Enter-key jump and the header
// double-click; the window decides through the callbacks.
//
// The keyboard works as in a spreadsheet: typing on a cell replaces its text, F2 or a
// double-click edits inside it; Enter takes the text in and moves down (or on, by the Enter-key
// jump when that setting is on); Tab and Shift+Tab move along the row and leave the grid at its
// ends; the arrow keys move from cell to cell, and take a typed text in first, except in a
// cell opened with F2 or a double-click, where they move in the text.
class RuleGridView final : public QTableView
{
    Q_OBJECT

public:
    RuleGridView(RuleList &list, QWidget *parent);

    RuleList &list() const { return m_list; }
    // The grid row of the focused cell, 1 for the first data row; 1 when nothing is focused.
    int currentGridRow() const;
    void setCurrentCell(int gridRow, int column);
    // Selects the data columns of a row and makes it the current row, at its first typed
    // column.
    void selectGridRow(int gridRow);
    // Makes a cell current and its only selected cell, scrolled into view.
    void selectCell(int gridRow, int column);
    // Makes a cell current and its only selected cell, and scrolls it to the middle of the
    // grid, now and again once the window is laid out; false for a cell the list lacks.
    bool showCell(int gridRow, int column);
    // The first data column that is shown, 1 when none is hidden.
    int firstVisibleColumn() const;
    // The first shown column that takes typing (a text column, not a tick box): where the
    // cursor goes at opening and when a row is picked, so that a typed value is never lost.
    int firstTypedColumn() const;
    // Re-applies widths and hidden columns after the list was prepared or its captions changed:
    // the designed width, or more where a caption needs it.
    void applyColumns();

    std::function<bool()> jumpOnEnter;
    std::function<void(int column)> headerDoubleClicked;
    // A key of the window's commands (copy, paste, undo, redo); true when it ran one.
    std::function<bool(QKeyEvent *)> commandKey;
    // The context menu, at a global position.
    std::function<void(const QPoint &)> menuRequested;

    // Selects the data columns of rows first to last and makes first the current row, at its
    // first typed column.
    void selectGridRows(int first, int last);
    // The grid rows with a selected cell, in order; the current row when none is selected.
    QList<int> selectedGridRows() const;

    // The Enter-key rule; true when the key was consumed.
    bool handleGridEnterKey(QKeyEvent *event);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // How the open cell editor was opened: by typing over the cell, or to edit inside it.
    enum class EditMode { Typing, InCell };

    // The shown data column next to column in direction step (+1, -1); 0 when none.
    int shownColumnBeside(int column, int step) const;
    // Enter: the next row (at the column a run of Tabs began in), or the Enter-key jump.
    void enterMove(QKeyEvent *event);
    // Tab (next) or Shift+Tab along the row; false at its end.
    bool tabMove(bool next);
    // Takes the text of the open editor in and closes it, the focus back in the grid.
    void commitEditor(QWidget *editor);

    RuleList &m_list;
    QPointer<QWidget> m_editor; // the open cell editor
    EditMode m_editMode = EditMode::Typing;
    int m_tabStart = 0;      // the column a run of Tabs began in; 0 outside one
    int m_anchorRow = 1;     // where a Shift-click on the row numbers extends from
    bool m_rowMode = false;  // rows were picked by their numbers: Shift+arrows extend rows
};

} // namespace swz
