#include "ui/editors/rule_grid_view.h"

#include "ui/editors/rule_cell_delegate.h"
#include "ui/editors/rule_header_view.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>

namespace swz {

namespace {

constexpr int kRowNumberWidth = 40;

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Tab without Ctrl or Alt (which belong to the page tabs and the window); Shift+Tab arrives
// as Backtab.
bool isTab(const QKeyEvent *event, bool *next)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (event->key() == Qt::Key_Backtab
        || (event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ShiftModifier))) {
        *next = false;
        return true;
    }
    *next = true;
    return event->key() == Qt::Key_Tab;
}

bool isPlainArrow(const QKeyEvent *event)
{
    const int key = event->key();
    return (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left
            || key == Qt::Key_Right)
           && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

RuleGridView::RuleGridView(RuleList &list, QWidget *parent)
    : QTableView(parent)
    , m_list(list)
{
    setObjectName(list.definition().gridName);
    setHorizontalHeader(new RuleHeaderView(this));
    setModel(&list);
    setItemDelegate(new RuleCellDelegate(this));
    // Tab moves along the row and leaves the grid at its ends (focusNextPrevChild), rather
    // than walk hundreds of rows; the arrow keys move from cell to cell.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Several rows at once for the clipboard: Shift and Ctrl with the mouse, Shift with the
    // arrow keys.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The view's own auto-size on a double-click of a header border runs regardless of the
    // settings switch; the window decides instead.
    disconnect(horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this, nullptr);
    auto onHeader = [this](int column) {
        if (headerDoubleClicked)
            headerDoubleClicked(column);
    };
    connect(horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this, onHeader);
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, onHeader);
    // Captions of another language may need wider columns.
    connect(&list, &QAbstractItemModel::headerDataChanged, this, [this] { applyColumns(); });
    applyColumns();
}

void RuleGridView::applyColumns()
{
    // Each column as designed, or as wide as its caption needs in the header's own type,
    // when a language's caption does not fit it on one line or two.
    const auto *header = static_cast<const RuleHeaderView *>(horizontalHeader());
    setColumnWidth(0, qMax(kRowNumberWidth, header->sectionWidthNeeded(0)));
    for (int c = 1; c <= m_list.dataColumnCount(); ++c) {
        setColumnWidth(c, qMax(m_list.definition().columns[c - 1].width,
                               header->sectionWidthNeeded(c)));
        setColumnHidden(c, m_list.isColumnHidden(c));
    }
}

int RuleGridView::currentGridRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 1;
}

void RuleGridView::setCurrentCell(int gridRow, int column)
{
    const QModelIndex target = m_list.index(gridRow - 1, column);
    setCurrentIndex(target);
    scrollTo(target);
}

void RuleGridView::selectCell(int gridRow, int column)
{
    const QModelIndex target = m_list.index(gridRow - 1, column);
    if (!target.isValid())
        return;
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    scrollTo(target);
}

void RuleGridView::selectGridRow(int gridRow)
{
    const QModelIndex first = m_list.index(gridRow - 1, 1);
    const QModelIndex last = m_list.index(gridRow - 1, m_list.dataColumnCount());
    if (!first.isValid())
        return;
    selectionModel()->setCurrentIndex(m_list.index(gridRow - 1, firstTypedColumn()),
                                      QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
}

bool RuleGridView::showCell(int gridRow, int column)
{
    const QModelIndex target = m_list.index(gridRow - 1, column);
    if (!target.isValid() || column < 1)
        return false;
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    scrollTo(target, QAbstractItemView::PositionAtCenter);
    // Again once the window is on screen, where the grid's size is final.
    QMetaObject::invokeMethod(this, [this, target] {
        if (currentIndex() == target)
            scrollTo(target, QAbstractItemView::PositionAtCenter);
    }, Qt::QueuedConnection);
    return true;
}

int RuleGridView::firstVisibleColumn() const
{
    for (int c = 1; c <= m_list.dataColumnCount(); ++c) {
        if (!m_list.isColumnHidden(c))
            return c;
    }
    return 1;
}

int RuleGridView::firstTypedColumn() const
{
    for (int c = 1; c <= m_list.dataColumnCount(); ++c) {
        if (!m_list.isColumnHidden(c) && !m_list.isCheckBoxColumn(c))
            return c;
    }
    return firstVisibleColumn();
}

void RuleGridView::selectGridRows(int first, int last)
{
    const QModelIndex from = m_list.index(qMin(first, last) - 1, 1);
    const QModelIndex to = m_list.index(qMax(first, last) - 1, m_list.dataColumnCount());
    if (!from.isValid() || !to.isValid())
        return;
    selectionModel()->setCurrentIndex(m_list.index(first - 1, firstTypedColumn()),
                                      QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(from, to), QItemSelectionModel::ClearAndSelect);
}

QList<int> RuleGridView::selectedGridRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedIndexes()) {
        if (index.column() >= 1)
            rows.append(index.row() + 1);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.isEmpty())
        rows.append(currentGridRow());
    return rows;
}

bool RuleGridView::handleGridEnterKey(QKeyEvent *event)
{
    if (!isEnter(event))
        return false;
    if (!jumpOnEnter || !jumpOnEnter())
        return false;
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.column() >= 1) {
        const auto [row, column] = m_list.nextCell(current.row() + 1, current.column());
        setCurrentCell(row, column);
    }
    return true;
}

int RuleGridView::shownColumnBeside(int column, int step) const
{
    for (int c = column + step; c >= 1 && c <= m_list.dataColumnCount(); c += step) {
        if (!m_list.isColumnHidden(c))
            return c;
    }
    return 0;
}

void RuleGridView::enterMove(QKeyEvent *event)
{
    const int tabStart = m_tabStart;
    m_tabStart = 0;
    if (handleGridEnterKey(event))
        return;
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    const int row = qMin(current.row() + 2, m_list.lastRow());
    selectCell(row, tabStart > 0 ? tabStart : qMax(1, current.column()));
}

bool RuleGridView::tabMove(bool next)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return false;
    const int column = shownColumnBeside(qMax(current.column(), next ? 0 : 1), next ? 1 : -1);
    if (column == 0) {
        m_tabStart = 0;
        return false;
    }
    if (m_tabStart == 0)
        m_tabStart = qMax(1, current.column());
    selectCell(current.row() + 1, column);
    return true;
}

void RuleGridView::commitEditor(QWidget *editor)
{
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    setFocus(Qt::OtherFocusReason);
}

bool RuleGridView::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab move along the row of the focused cell; past its ends they leave the
    // grid, so the buttons stay one key away.
    if (state() != EditingState && tabMove(next))
        return true;
    return QTableView::focusNextPrevChild(next);
}

QModelIndex RuleGridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex target = QTableView::moveCursor(cursorAction, modifiers);
    // The row numbers are no cells to move to.
    if (target.isValid() && target.column() == 0)
        return m_list.index(target.row(), qMax(1, shownColumnBeside(0, 1)));
    return target;
}

void RuleGridView::keyPressEvent(QKeyEvent *event)
{
    if (commandKey && commandKey(event)) {
        event->accept();
        return;
    }
    if (isEnter(event)) {
        enterMove(event);
        event->accept();
        return;
    }
    // Moving ends a run of Tabs; typing into the cells along it does not.
    const bool modifierOnly = event->key() == Qt::Key_Shift || event->key() == Qt::Key_Control
                              || event->key() == Qt::Key_Alt;
    if (!modifierOnly && event->text().isEmpty() && event->key() != Qt::Key_F2)
        m_tabStart = 0;
    // After rows were picked by their numbers, Shift with Up or Down extends the rows, where
    // the view on its own would extend only the cells of the current column.
    const bool upOrDown = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (m_rowMode && upOrDown && event->modifiers() == Qt::ShiftModifier) {
        const int row = qBound(1, currentGridRow() + (event->key() == Qt::Key_Up ? -1 : 1),
                               m_list.lastRow());
        selectionModel()->setCurrentIndex(m_list.index(row - 1, 1), QItemSelectionModel::NoUpdate);
        selectionModel()->select(QItemSelection(m_list.index(qMin(m_anchorRow, row) - 1, 1),
                                                m_list.index(qMax(m_anchorRow, row) - 1,
                                                             m_list.dataColumnCount())),
                                 QItemSelectionModel::ClearAndSelect);
        scrollTo(m_list.index(row - 1, 1));
        event->accept();
        return;
    }
    if (event->key() != Qt::Key_Shift && event->key() != Qt::Key_Control)
        m_rowMode = false;
    // The menu of the grid from the keyboard, as in other programs (the menu key itself
    // arrives as a context menu event).
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier && menuRequested) {
        const QRect cell = visualRect(currentIndex());
        menuRequested(viewport()->mapToGlobal(cell.isValid() ? cell.center() : QPoint()));
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void RuleGridView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid() && index.column() == 0) {
        const int row = index.row() + 1;
        const Qt::KeyboardModifiers modifiers = event->modifiers();
        if (modifiers & Qt::ShiftModifier) {
            const QItemSelection rows(m_list.index(qMin(m_anchorRow, row) - 1, 1),
                                      m_list.index(qMax(m_anchorRow, row) - 1,
                                                   m_list.dataColumnCount()));
            selectionModel()->setCurrentIndex(m_list.index(row - 1, 1),
                                              QItemSelectionModel::NoUpdate);
            selectionModel()->select(rows, (modifiers & Qt::ControlModifier)
                                               ? QItemSelectionModel::Select
                                               : QItemSelectionModel::ClearAndSelect);
        } else if (modifiers & Qt::ControlModifier) {
            const QItemSelection one(m_list.index(row - 1, 1),
                                     m_list.index(row - 1, m_list.dataColumnCount()));
            selectionModel()->setCurrentIndex(m_list.index(row - 1, 1),
                                              QItemSelectionModel::NoUpdate);
            selectionModel()->select(one, QItemSelectionModel::Toggle);
            m_anchorRow = row;
        } else {
            selectGridRow(row);
            m_anchorRow = row;
        }
        setFocus(Qt::MouseFocusReason);
        m_rowMode = true;
        event->accept();
        return;
    }
    m_rowMode = false;
    m_tabStart = 0;
    // A click on a tick box makes its cell current, as a click anywhere else in a cell does:
    // the box's own handling takes the press before the view would move there, and the row
    // commands that follow must act on the row that was clicked.
    if (event->button() == Qt::LeftButton && index.isValid() && index.column() >= 1
        && m_list.isCheckBoxColumn(index.column())) {
        const bool extend = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
        selectionModel()->setCurrentIndex(index, extend ? QItemSelectionModel::NoUpdate
                                                        : QItemSelectionModel::ClearAndSelect);
    }
    QTableView::mousePressEvent(event);
}

void RuleGridView::contextMenuEvent(QContextMenuEvent *event)
{
    if (!menuRequested) {
        QTableView::contextMenuEvent(event);
        return;
    }
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        const QRect cell = visualRect(currentIndex());
        if (cell.isValid())
            at = viewport()->mapToGlobal(cell.center());
    }
    menuRequested(at);
    event->accept();
}

bool RuleGridView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    QWidget *before = indexWidget(index);
    const bool editing = QTableView::edit(index, trigger, event);
    QWidget *editor = editing ? indexWidget(index) : nullptr;
    if (editor && editor != before) {
        // Our filter runs before the delegate's, so that Enter, Tab and the arrow keys in the
        // editor move as the grid does.
        editor->installEventFilter(this);
        m_editor = editor;
        // Typing replaces the cell (the view selects the editor's text before the typed key
        // arrives); F2 and a double-click edit inside it, from the end of its text.
        m_editMode = trigger == AnyKeyPressed ? EditMode::Typing : EditMode::InCell;
        if (m_editMode == EditMode::InCell) {
            if (auto *line = qobject_cast<QLineEdit *>(editor))
                line->end(false);
        }
    }
    return editing;
}

bool RuleGridView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched != this && watched->isWidgetType()) {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *editor = static_cast<QWidget *>(watched);
        bool next = true;
        if (isEnter(key)) {
            const int tabStart = m_tabStart;
            commitEditor(editor);
            m_tabStart = tabStart;
            enterMove(key);
            return true;
        }
        if (isTab(key, &next)) {
            commitEditor(editor);
            if (!tabMove(next))
                QTableView::focusNextPrevChild(next);
            return true;
        }
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            // The cell keeps its text; the focus comes back to the grid, active window or not.
            closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (key->key() == Qt::Key_F2 && editor == m_editor) {
            // As in a spreadsheet, F2 turns typing over a cell into editing inside it.
            m_editMode = EditMode::InCell;
            return true;
        }
        if (isPlainArrow(key) && editor == m_editor && m_editMode == EditMode::Typing) {
            commitEditor(editor);
            m_tabStart = 0;
            const CursorAction action = key->key() == Qt::Key_Up     ? MoveUp
                                        : key->key() == Qt::Key_Down ? MoveDown
                                        : key->key() == Qt::Key_Left ? MoveLeft
                                                                     : MoveRight;
            const QModelIndex target = moveCursor(action, Qt::NoModifier);
            if (target.isValid())
                selectCell(target.row() + 1, target.column());
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

} // namespace swz
