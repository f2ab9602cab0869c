#include "ui/editors/rule_grid_view.h"

#include "ui/editors/rule_cell_delegate.h"
#include "ui/editors/rule_header_view.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace swz {

namespace {

constexpr int kRowNumberWidth = 40;

} // namespace

RuleGridView::RuleGridView(RuleList &list, QWidget *parent)
    : QTableView(parent)
    , m_list(list)
{
    setObjectName(list.definition().gridName);
    setHorizontalHeader(new RuleHeaderView(this));
    setModel(&list);
    setItemDelegate(new RuleCellDelegate(this));
    // Tab leaves the grid for the buttons; the arrow keys move from cell to cell.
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
    applyColumns();
}

void RuleGridView::applyColumns()
{
    setColumnWidth(0, kRowNumberWidth);
    for (int c = 1; c <= m_list.dataColumnCount(); ++c) {
        setColumnWidth(c, m_list.definition().columns[c - 1].width);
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

void RuleGridView::selectGridRow(int gridRow)
{
    const QModelIndex first = m_list.index(gridRow - 1, 1);
    const QModelIndex last = m_list.index(gridRow - 1, m_list.dataColumnCount());
    if (!first.isValid())
        return;
    selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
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

void RuleGridView::selectGridRows(int first, int last)
{
    const QModelIndex from = m_list.index(qMin(first, last) - 1, 1);
    const QModelIndex to = m_list.index(qMax(first, last) - 1, m_list.dataColumnCount());
    if (!from.isValid() || !to.isValid())
        return;
    selectionModel()->setCurrentIndex(m_list.index(first - 1, 1), QItemSelectionModel::NoUpdate);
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
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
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

void RuleGridView::keyPressEvent(QKeyEvent *event)
{
    if (handleGridEnterKey(event) || (commandKey && commandKey(event))) {
        event->accept();
        return;
    }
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
    const bool editing = QTableView::edit(index, trigger, event);
    // Enter in an open cell editor jumps too; our filter runs before the delegate's.
    if (editing) {
        if (QWidget *editor = indexWidget(index))
            editor->installEventFilter(this);
    }
    return editing;
}

bool RuleGridView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched != this && watched->isWidgetType()) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && jumpOnEnter
            && jumpOnEnter()) {
            auto *editor = static_cast<QWidget *>(watched);
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
            handleGridEnterKey(key);
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

} // namespace swz
