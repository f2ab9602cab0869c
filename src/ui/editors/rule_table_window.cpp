/*
 * Builds the rule-table dialog: a title band, two tab pages that each hold a RuleGridView on one
 * of the table's two lists, and a band of six buttons, with the grids' callbacks wired back into
 * this window. Every change to the lists, whether a typed cell, a row button, a paste or a CSV
 * import, is pushed onto one undo stack as a rows change, and after an undo or redo showChange
 * selects the rows it touched. Each exec variant first runs prepareToShow, which prepares and
 * loads the table and then clears the undo stack and the change watch. OK checks the rules, jumps
 * to the first fault if there is one, and saves before accepting.
 */
#include "ui/editors/rule_table_window.h"

#include "core/rules/csv.h"
#include "core/files/file_io.h"
#include "core/text/messages.h"
#include "core/text/text_table.h"
#include "ui/editors/rule_commands.h"
#include "ui/widgets/file_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QUndoStack>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace swz {

namespace {

constexpr int kTitleHeight = 69;
constexpr int kButtonBandHeight = 40;
constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 28;
// The lefts are 118 apart: the 110-pixel button width plus an 8-pixel gap. Index b is the same
// button in kButtonNames, m_buttons and the definition's text arrays.
constexpr int kButtonLefts[6] = {16, 134, 252, 370, 488, 606};

// Rows of tab-separated text as a spreadsheet puts them on the clipboard. Cells with tabs, line
// ends or quotes come quoted; an empty line is a row whose one cell is empty. Text typed
// elsewhere may hold a lone quote, so what does not read as quoted text is split plainly at
// line ends and tabs.
QList<QStringList> clipboardRows(const QString &text)
{
    // When the text does not parse as separated text, the result is false and the plain split
    // below is used instead.
    const Result<CsvTable> table = parseSeparated(text.toUtf8(), u'\t', true);
    if (table)
        return table->records;
    QList<QStringList> rows;
    QString normalised = text;
    // Windows line ends are turned into single line ends first, so that no line keeps a trailing
    // carriage return in its last cell.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = normalised.split(u'\n');
    // A final line end would leave an empty last item, so "a\tb\n" gives one row {"a","b"} and not
    // a second row; an empty line in the middle still gives a row of one empty cell.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const QString &line : lines)
        rows.append(line.split(u'\t'));
    return rows;
}

// The connections in addButtonBand rely on this order: 0 OK, 1 Cancel, 2 delete row, 3 insert row,
// 4 copy row, 5 paste row.
const char *const kButtonNames[6] = {"Btn_OK",     "Btn_Cancel",  "Btn_DelRow",
                                     "Btn_InsRow", "Btn_CopyRow", "Btn_PasteRow"};

} // namespace

// m_table reads the row buffer through m_context after it has been moved in, so m_context must
// stay declared before m_table.
RuleTableWindow::RuleTableWindow(const RuleTableDefinition &definition, RuleTableContext context,
                                 QWidget *parent)
    : QDialog(parent)
    , m_definition(definition)
    , m_context(std::move(context))
    , m_table(definition, *m_context.rowBuffer)
{
    // The designed size is the first and the smallest; a larger or maximised window gives
    // the room to the grids, while the bands keep their height and the buttons their place.
    setUpResizableDialog(this, definition.windowName, definition.clientWidth, kClientHeight);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_title = makeTitleBand(this, definition.clientWidth, kTitleHeight);
    m_title.panel->setFixedHeight(kTitleHeight);
    column->addWidget(m_title.panel);

    // The order matters. watchChanges creates m_undo, which addCommands connects to. applyLanguage
    // sets texts on the buttons, grids and actions that the three calls before it create.
    addPages(column);
    addButtonBand(column);
    watchChanges();
    addCommands();

    applyLanguage();
    // Everything in place at the designed size before the window is first shown.
    column->activate();
}

// The two pages of the tab control, a grid on each.
void RuleTableWindow::addPages(QVBoxLayout *windowColumn)
{
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(m_definition.pageControlName);
    // Stretch 1 gives any extra height to the grids; the title and button bands have fixed
    // heights.
    windowColumn->addWidget(m_pages, 1);
    // i is the list index throughout: page i, tab i, m_grids[i] and m_table.list(i) all belong
    // together.
    for (int i = 0; i < 2; ++i) {
        auto *page = new QWidget;
        page->setObjectName(m_definition.lists[std::size_t(i)].pageName);
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *grid = new RuleGridView(m_table.list(i), page);
        // Without a jumpOnEnter in the context this is false, so Enter always moves down.
        grid->jumpOnEnter = [this] {
            return m_context.jumpOnEnter && m_context.jumpOnEnter();
        };
        grid->headerDoubleClicked = [this, i](int column) { columnHeaderDoubleClicked(i, column); };
        grid->commandKey = [this](QKeyEvent *event) { return runCommandKey(event); };
        // m_menu is created later, in addCommands; the lambda reads it only when a menu is
        // requested.
        grid->menuRequested = [this](const QPoint &at) { m_menu->exec(at); };
        layout->addWidget(grid);
        m_grids[std::size_t(i)] = grid;
        // The tab text starts empty; applyLanguage fills it in.
        m_pages->addTab(page, QString());
    }
}

// The band of the six buttons below the grids.
void RuleTableWindow::addButtonBand(QVBoxLayout *windowColumn)
{
    auto *band = new QFrame(this);
    band->setObjectName(QStringLiteral("P_Buttons"));
    band->setFixedHeight(kButtonBandHeight);
    windowColumn->addWidget(band);
    for (int b = 0; b < 6; ++b) {
        // The top offset of 6 inside the 40-pixel band, with a 28-pixel button, leaves 6 pixels
        // below as well.
        m_buttons[std::size_t(b)] = makeButton(band, QString::fromLatin1(kButtonNames[b]),
                                               kButtonLefts[b], 6, kButtonWidth, kButtonHeight);
    }
    setDialogButtonIcon(m_buttons[0], DialogButton::Ok);
    setDialogButtonIcon(m_buttons[1], DialogButton::Cancel);
    connect(m_buttons[0], &QPushButton::clicked, this, &RuleTableWindow::okClicked);
    // The pointer to the virtual QDialog::reject still calls the override below, so Cancel asks
    // before throwing away changes.
    connect(m_buttons[1], &QPushButton::clicked, this, &QDialog::reject);
    connect(m_buttons[2], &QPushButton::clicked, this, &RuleTableWindow::deleteRowClicked);
    connect(m_buttons[3], &QPushButton::clicked, this, &RuleTableWindow::insertRowClicked);
    connect(m_buttons[4], &QPushButton::clicked, this, &RuleTableWindow::copyRowClicked);
    connect(m_buttons[5], &QPushButton::clicked, this, &RuleTableWindow::pasteRowClicked);
}

void RuleTableWindow::watchChanges()
{
    // What the lists show against what this opening loaded, for the question before Cancel,
    // Escape or the close box throw changes away.
    m_changes = new ChangeWatch(this);
    m_changes->watchModel(&m_table.list(0));
    m_changes->watchModel(&m_table.list(1));

    // Typed cells and ticked boxes become undoable steps; so do the row commands, pastes and
    // imports below, each as the rows it replaced.
    m_undo = new QUndoStack(this);
    for (int i = 0; i < 2; ++i) {
        RuleList &list = m_table.list(i);
        // The hook turns one cell edit into a whole-row replacement. Data columns count from 1 and
        // rowTexts is indexed from 0, so an edit in column 3 replaces after[2]. The hook captures
        // the list by reference, which holds because the lists live in m_table, a member of this
        // window.
        list.editHook = [this, &list](int row, int column, const QString &cellText) {
            QStringList after = list.rowTexts(row);
            after[column - 1] = cellText;
            pushRowsChange(*m_undo, list, row, {after});
        };
    }
}

// Copy, Paste, Undo, Redo, Import CSV and Export CSV: their keys and the grids' context menu.
void RuleTableWindow::addCommands()
{
    auto makeAction = [this](const QList<QKeySequence> &keys, void (RuleTableWindow::*run)()) {
        auto *action = new QAction(this);
        action->setShortcuts(keys);
        // The keys are taken by the grid and the window; a cell being typed into keeps its own.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    m_copyAction = makeAction({QKeySequence::Copy}, &RuleTableWindow::copySelection);
    m_pasteAction = makeAction({QKeySequence::Paste}, &RuleTableWindow::pasteClipboard);
    m_undoAction = makeAction({QKeySequence::Undo}, &RuleTableWindow::undo);
    // Ctrl+Y comes first, then the platform's Redo keys without duplicates, so Ctrl+Y redoes on
    // every platform and runCommandKey finds it.
    QList<QKeySequence> redoKeys{QKeySequence(Qt::CTRL | Qt::Key_Y)};
    for (const QKeySequence &key : QKeySequence::keyBindings(QKeySequence::Redo)) {
        if (!redoKeys.contains(key))
            redoKeys.append(key);
    }
    m_redoAction = makeAction(redoKeys, &RuleTableWindow::redo);
    // Import and Export have no keys; they are reached only through the context menu.
    m_importAction = makeAction({}, &RuleTableWindow::importCsv);
    m_exportAction = makeAction({}, &RuleTableWindow::exportCsv);
    // Only the four keyed actions are added to the window, which is what makes their shortcuts
    // live.
    for (QAction *action : {m_copyAction, m_pasteAction, m_undoAction, m_redoAction})
        addAction(action);
    // The can-undo and can-redo signals fire only on a change, so without this the actions would
    // start enabled over an empty stack.
    m_undoAction->setEnabled(false);
    m_redoAction->setEnabled(false);
    connect(m_undo, &QUndoStack::canUndoChanged, m_undoAction, &QAction::setEnabled);
    connect(m_undo, &QUndoStack::canRedoChanged, m_redoAction, &QAction::setEnabled);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PM_Grid"));
    m_menu->addActions({m_copyAction, m_pasteAction});
    m_menu->addSeparator();
    m_menu->addActions({m_undoAction, m_redoAction});
    m_menu->addSeparator();
    m_menu->addActions({m_importAction, m_exportAction});
}

void RuleTableWindow::undo()
{
    if (!m_undo->canUndo())
        return;
    // The command at index() - 1 is the one undo reverts. It is read before undo() runs; a command
    // that is not a RowsChange casts to null, and showChange ignores it.
    const auto *change = dynamic_cast<const RowsChange *>(m_undo->command(m_undo->index() - 1));
    m_undo->undo();
    showChange(change);
}

void RuleTableWindow::redo()
{
    if (!m_undo->canRedo())
        return;
    // index() is the command that redo applies next.
    const auto *change = dynamic_cast<const RowsChange *>(m_undo->command(m_undo->index()));
    m_undo->redo();
    showChange(change);
}

void RuleTableWindow::showChange(const RowsChange *change)
{
    // What was undone or redone may be on the other page or scrolled away; it is selected and
    // shown, as the rows of a paste are.
    if (!change)
        return;
    for (int i = 0; i < 2; ++i) {
        if (&m_table.list(i) != &change->list())
            continue;
        m_pages->setCurrentIndex(i);
        // changedRows are grid rows counted from 1, so model row first - 1 at column 1 is the
        // first data cell of the first changed row.
        const auto [first, last] = change->changedRows();
        grid(i)->selectGridRows(first, last);
        grid(i)->scrollTo(m_table.list(i).index(first - 1, 1));
    }
}

bool RuleTableWindow::runCommandKey(QKeyEvent *event)
{
    const QKeyCombination pressed = event->keyCombination();
    for (QAction *action : {m_copyAction, m_pasteAction, m_undoAction, m_redoAction}) {
        // A matching key is consumed even when its action is disabled, so Ctrl+Z on an empty stack
        // does not go on into the grid.
        if (action->shortcuts().contains(QKeySequence(pressed))) {
            if (action->isEnabled())
                action->trigger();
            return true;
        }
    }
    return false;
}

QString RuleTableWindow::askCsvFile(bool save)
{
    FileRequest request;
    request.mode = save ? FileRequest::Mode::Save : FileRequest::Mode::Open;
    request.objectName = save ? QStringLiteral("SaveCSV") : QStringLiteral("OpenCSV");
    request.title = text(save ? text::kGridExportCsvTitle : text::kGridImportCsvTitle);
    request.filters = {text(text::kGridCsvFilter)};
    request.defaultSuffix = QStringLiteral("csv");
    request.startPath = suggestedCsvPath();
    // When the user cancels, the path is empty; importCsv and exportCsv then do nothing.
    return chooseFile(this, request).path();
}

void RuleTableWindow::applyLanguage()
{
    setWindowTitle(text(m_definition.captionText));
    setLabelText(m_title.descriptionLabel, text(m_definition.descriptionText));
    for (int b = 0; b < 6; ++b) {
        QPushButton *button = m_buttons[std::size_t(b)];
        button->setText(text(m_definition.buttonTexts[std::size_t(b)]));
        button->setAccessibleName(button->text());
        button->setToolTip(text(m_definition.buttonHintTexts[std::size_t(b)]));
    }
    m_copyAction->setText(text(text::kGridCopy));
    m_pasteAction->setText(text(text::kGridPaste));
    m_undoAction->setText(text(text::kGridUndo));
    m_redoAction->setText(text(text::kGridRedo));
    m_importAction->setText(text(text::kGridImportCsv));
    m_exportAction->setText(text(text::kGridExportCsv));
    for (int i = 0; i < 2; ++i) {
        const RuleListDefinition &list = m_definition.lists[std::size_t(i)];
        m_pages->setTabText(i, text(list.tabText));
        // A grid is named after its page, so a screen reader says which list it is in.
        m_grids[std::size_t(i)]->setAccessibleName(text(list.tabText));
        // headers has one more entry than hints: entry 0 is the row-number column's caption, and
        // entry c is data column c's caption.
        QStringList headers{text(list.rowNumberHeaderText)};
        QStringList hints;
        for (const RuleColumn &column : list.columns) {
            headers.append(text(column.headerText));
            hints.append(columnHint(column, [this](TextId id) { return text(id); }));
        }
        m_table.list(i).setHeaderTexts(headers, hints);
    }
}

void RuleTableWindow::reject()
{
    // The dialog closes only when confirmDiscard allows it; otherwise it stays open with its
    // edits.
    if (m_changes->confirmDiscard())
        QDialog::reject();
}

int RuleTableWindow::exec()
{
    // A failed load has already shown its error, so Rejected is returned without showing the
    // window.
    if (!prepareToShow())
        return QDialog::Rejected;
    centreOnScreen(this);
    return QDialog::exec();
}

int RuleTableWindow::execAt(int listIndex, int gridRow)
{
    if (!prepareToShow())
        return QDialog::Rejected;
    // Any listIndex other than 1 falls back to the first list.
    const int list = listIndex == 1 ? 1 : 0;
    m_pages->setCurrentIndex(list);
    RuleGridView *grid = m_grids[std::size_t(list)];
    // A row outside 1..lastRow keeps the selection that prepareToShow made at the first typed
    // cell.
    if (gridRow >= 1 && gridRow <= grid->list().lastRow()) {
        grid->selectGridRow(gridRow);
        grid->scrollTo(grid->currentIndex(), QAbstractItemView::PositionAtCenter);
        // Again once the window is laid out on screen, where the grid's height is final.
        QMetaObject::invokeMethod(grid, [grid] {
            grid->scrollTo(grid->currentIndex(), QAbstractItemView::PositionAtCenter);
        }, Qt::QueuedConnection);
    }
    grid->setFocus();
    centreOnScreen(this);
    return QDialog::exec();
}

int RuleTableWindow::execAtFault(const Fault &fault)
{
    if (!prepareToShow())
        return QDialog::Rejected;
    goToFault(fault);
    centreOnScreen(this);
    return QDialog::exec();
}

bool RuleTableWindow::goToFault(const Fault &fault)
{
    int listIndex = -1;
    for (int i = 0; i < 2; ++i) {
        if (m_definition.lists[std::size_t(i)].element == fault.list)
            listIndex = i;
    }
    // A fault whose list element matches neither list cannot be shown, and false is returned.
    if (listIndex < 0)
        return false;
    RuleGridView *view = grid(listIndex);
    const RuleList &list = view->list();
    if (fault.row < 1 || fault.row > list.lastRow())
        return false;
    // The fault's row is the grid row its message names, whatever the row-number column shows.
    int column = view->firstVisibleColumn();
    const QList<RuleColumn> &columns = list.definition().columns;
    // The column whose attribute matches the fault is chosen unless it is hidden; an empty
    // attribute or a hidden match keeps the first visible column.
    for (int c = 1; c <= columns.size(); ++c) {
        if (!fault.attribute.isEmpty() && columns[c - 1].attribute == fault.attribute
            && !list.isColumnHidden(c))
            column = c;
    }
    m_pages->setCurrentIndex(listIndex);
    view->showCell(fault.row, column);
    view->setFocus(Qt::OtherFocusReason);
    return true;
}

bool RuleTableWindow::prepareGrids()
{
    // Preparing the table cannot fail here, so prepareToShow continues whenever this returns.
    m_table.prepare();
    return true;
}

bool RuleTableWindow::prepareToShow()
{
    // The first page is current at every opening, whatever page was left open last time.
    m_pages->setCurrentIndex(0);
    if (!prepareGrids())
        return false;
    // Each grid starts at the first cell that takes typing (Start Byte rather than the
    // Enable box), the first page's with the focus, so that the first value typed lands.
    for (RuleGridView *grid : m_grids) {
        // Columns are applied before the selection, so that firstTypedColumn sees the final hidden
        // columns.
        grid->applyColumns();
        grid->clearSelection();
        grid->selectCell(1, grid->firstTypedColumn());
    }
    m_grids[0]->setFocus(Qt::OtherFocusReason);
    const QString path = m_context.sectionFile ? m_context.sectionFile() : QString();
    if (const Result<void> loaded = m_table.load(path); !loaded) {
        messages().showError(fileFailureMessage(loaded.error()));
        return false;
    }
    // Undo reaches back to what this opening loaded, never into an earlier one.
    m_undo->clear();
    // The freshly loaded contents become the baseline that confirmDiscard compares against.
    m_changes->reset();
    return true;
}

int RuleTableWindow::activeList() const
{
    // Any index other than 1, including -1 when there are no pages, counts as the first list.
    return m_pages->currentIndex() == 1 ? 1 : 0;
}

bool RuleTableWindow::checkAndReport()
{
    const Faults faults = checkRules();
    if (faults.isEmpty())
        return true;
    // Only the first fault is reported and shown; the user fixes the faults one at a time with OK.
    messages().showError(faults.first().message);
    goToFault(faults.first());
    return false;
}

void RuleTableWindow::okClicked()
{
    if (!checkAndReport())
        return;
    // A failed save shows its error and leaves the window open with its edits.
    const QString path = m_context.sectionFile ? m_context.sectionFile() : QString();
    if (const Result<void> saved = m_table.save(path); !saved) {
        messages().showError(fileFailureMessage(saved.error()));
        return;
    }
    accept();
}

void RuleTableWindow::deleteRowClicked()
{
    const int listIndex = activeList();
    const int row = grid(listIndex)->currentGridRow();
    // The question text is followed by the row number, so row 5 asks the question ending in "5".
    if (!messages().askYesNo(text(m_definition.deleteQuestionText) + QString::number(row)))
        return;
    RuleList &list = m_table.list(listIndex);
    // Deleting shifts every later row up, so the recorded range runs from the row to the last row.
    // lastRow is read before the deletion runs.
    recordRowsChange(*m_undo, list, row, list.lastRow(), [&] { list.deleteRow(row); });
}

void RuleTableWindow::insertRowClicked()
{
    const int listIndex = activeList();
    RuleList &list = m_table.list(listIndex);
    const int row = grid(listIndex)->currentGridRow();
    // Inserting pushes later rows down, so the range from the row to the last row is recorded, as
    // for delete.
    recordRowsChange(*m_undo, list, row, list.lastRow(),
                     [&] { list.insertRow(row, m_definition.newRowsEnabled); });
}

void RuleTableWindow::copyRowClicked()
{
    const int listIndex = activeList();
    m_table.copyRow(listIndex, grid(listIndex)->currentGridRow());
}

void RuleTableWindow::pasteRowClicked()
{
    const int listIndex = activeList();
    const int row = grid(listIndex)->currentGridRow();
    RuleTable::PasteResult result = RuleTable::PasteResult::NotCopied;
    // Only the current row is recorded. result is set inside the recorded step; NotCopied and
    // WrongSize show a message, and every other result is silent.
    recordRowsChange(*m_undo, m_table.list(listIndex), row, row, [&] {
        result = m_table.pasteRow(listIndex, row,
                                  [this] { return messages().askYesNo(text(text::kRowOverwrite)); });
    });
    if (result == RuleTable::PasteResult::NotCopied)
        messages().showError(text(text::kRowPasteNotCopied));
    else if (result == RuleTable::PasteResult::WrongSize)
        messages().showError(text(text::kRowPasteWrongSize));
}

void RuleTableWindow::columnHeaderDoubleClicked(int listIndex, int column)
{
    if (!m_context.autoSizeOnDoubleClick || !m_context.autoSizeOnDoubleClick())
        return;
    RuleGridView *view = grid(listIndex);
    const RuleList &list = m_table.list(listIndex);
    // The header caption is measured in the header's font and the cells in the grid's font, and
    // the widest of these becomes the width, with nothing added for margins.
    int widest = view->horizontalHeader()->fontMetrics().horizontalAdvance(list.headerText(column));
    const QFontMetrics cells = view->fontMetrics();
    for (int row = 1; row <= list.lastRow(); ++row)
        widest = qMax(widest, cells.horizontalAdvance(list.cell(row, column)));
    view->setColumnWidth(column, widest);
}

void RuleTableWindow::copySelection()
{
    RuleGridView *view = grid(activeList());
    const RuleList &list = view->list();
    // The columns from the leftmost to the rightmost selected one, as far as they are shown.
    int first = list.dataColumnCount();
    int last = 1;
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    for (const QModelIndex &index : selected) {
        if (index.column() >= 1) {
            first = qMin(first, index.column());
            last = qMax(last, index.column());
        }
    }
    if (selected.isEmpty()) {
        // With nothing selected, the current cell's column is copied, or column 1 when the current
        // cell is a row number.
        const int column = qMax(1, view->currentIndex().column());
        first = column;
        last = column;
    }
    QString out;
    for (int row : view->selectedGridRows()) {
        QStringList cells;
        for (int c = first; c <= last; ++c) {
            if (!list.isColumnHidden(c))
                cells.append(list.cell(row, c));
        }
        // Each row ends with a line end, which clipboardRows drops again on paste, so a copy
        // pasted back gives the same number of rows.
        out += joinSeparated(cells, u'\t') + u'\n';
    }
    QGuiApplication::clipboard()->setText(out);
}

void RuleTableWindow::pasteClipboard()
{
    pasteText(QGuiApplication::clipboard()->text());
}

bool RuleTableWindow::pasteText(const QString &clipboard)
{
    RuleGridView *view = grid(activeList());
    RuleList &list = view->list();
    const QModelIndex current = view->currentIndex();
    const int row = view->currentGridRow();
    // With no current cell, or the current cell in the row-number column, the paste starts at
    // column 1.
    const int column = current.isValid() ? qMax(1, current.column()) : 1;
    const RowPastePlan plan = planRowPaste(list, row, column, clipboardRows(clipboard));
    switch (plan.outcome) {
    case RowPastePlan::Outcome::Nothing:
        return false;
    case RowPastePlan::Outcome::TooManyRows:
        messages().showError(
            text(text::kGridPasteTooManyRows).arg(plan.rowsNotFitting).arg(list.lastRow()));
        return false;
    case RowPastePlan::Outcome::TooManyCells:
        messages().showError(
            text(text::kGridPasteTooManyCells).arg(plan.wideRow).arg(plan.cells).arg(plan.room));
        return false;
    case RowPastePlan::Outcome::Ready:
        break;
    }
    // One question for all rows, the one the row buffer's Paste Row asks for one.
    if (plan.overwrites && !messages().askYesNo(text(text::kRowOverwrite)))
        return false;
    // The whole paste is one undo step.
    pushRowsChange(*m_undo, list, row, plan.after);
    // For example, a paste at row 4 of three rows gives lastPasted 6; the selection runs from
    // model row 3 at the paste column to model row 5 at the last data column.
    const int lastPasted = row + int(plan.after.size()) - 1;
    const QItemSelection pasted(list.index(row - 1, column),
                                list.index(lastPasted - 1, list.dataColumnCount()));
    view->selectionModel()->select(pasted, QItemSelectionModel::ClearAndSelect);
    return true;
}

QString RuleTableWindow::suggestedCsvPath() const
{
    // Beside the section file, named after the list, so that a list exported and edited in a
    // spreadsheet is found again where it was written.
    const QString section = m_context.sectionFile ? m_context.sectionFile() : QString();
    // The CSV is named after the active list's element, so the two lists get separate files in the
    // same folder.
    return QFileInfo(section).absoluteDir().filePath(
        m_table.list(activeList()).definition().element + QStringLiteral(".csv"));
}

void RuleTableWindow::importCsv()
{
    const QString path = askCsvFile(false);
    if (!path.isEmpty())
        importCsvFile(path);
}

void RuleTableWindow::exportCsv()
{
    const QString path = askCsvFile(true);
    if (!path.isEmpty())
        exportCsvFile(path);
}

bool RuleTableWindow::importCsvFile(const QString &path)
{
    const Result<QByteArray> file = readCsvFile(path);
    if (!file) {
        messages().showError(fileFailureMessage(file.error()));
        return false;
    }
    RuleList &list = m_table.list(activeList());
    const Result<QList<QStringList>> read =
        readRuleListCsv(list, *file, [this](TextId id) { return text(id); });
    if (!read) {
        messages().showError(read.error().text);
        return false;
    }
    // The file is read and checked first, so a bad file reports its error before this question;
    // the question is asked only when the list already holds rules.
    if (list.ruleCount() > 0 && !messages().askYesNo(text(text::kGridReplaceRules)))
        return false;
    // The whole list is replaced as one undo step.
    pushListReplacement(*m_undo, list, *read);
    return true;
}

bool RuleTableWindow::exportCsvFile(const QString &path)
{
    // The separator follows the locale, so a spreadsheet in the user's locale splits the columns
    // correctly.
    const QByteArray csv = ruleListCsv(m_table.list(activeList()), localeListSeparator());
    if (Result<void> saved = saveFileAtomically(path, csv); !saved) {
        // The error is given the file's native path, so the message names the file that could not
        // be written.
        saved.error().file = QDir::toNativeSeparators(path);
        messages().showError(fileFailureMessage(saved.error()));
        return false;
    }
    return true;
}

} // namespace swz
