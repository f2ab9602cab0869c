/*
 * Runs a modal dialog that edits two rule lists, one per tab page, each shown in a grid view over
 * a RuleList model, with six buttons below: OK, Cancel, and delete, insert, copy and paste row.
 * The grid has a custom header that shrinks a caption or breaks it into two lines to fit its
 * column, and a delegate that tints cells and draws centred check boxes. The window's calls count
 * grid rows from 1 while model rows start at 0; column 0 holds the row numbers. exec runs
 * FormShow, which prepares the table, resets the grids, loads the section file and resets the
 * change watch; OK checks the rules and then saves. Whether Enter jumps to the next cell and
 * whether a header double-click auto-sizes a column are asked of the context each time.
 */
#include "common/rule_table_window.h"

#include "common/messages.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

namespace swz {

namespace {

constexpr int kTitleHeight = 69;
constexpr int kButtonBandHeight = 40;
constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 28;
// Left edges of the six buttons, 118 px apart: the 110 px width plus an 8 px gap, so 16 + 118 =
// 134.
constexpr int kButtonLefts[6] = {16, 134, 252, 370, 488, 606};
constexpr int kRowNumberWidth = 40;

// Row-buffer messages shared by every rule table.
constexpr int kTextOverwriteRow = 1100;
constexpr int kTextPasteWrongSize = 1101;
constexpr int kTextPasteNotCopied = 1102;

// Same order as kButtonLefts and as the button indexes the constructor connects: 0 is OK, 5 is
// paste.
const char *const kButtonNames[6] = {"Btn_OK",     "Btn_Cancel",  "Btn_DelRow",
                                     "Btn_InsRow", "Btn_CopyRow", "Btn_PasteRow"};

// Tints the cells by column and draws check boxes centred; a click on the box toggles it.
class RuleCellDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Only cells whose KindRole is 1 are drawn here; every other cell is painted normally, still
    // tinted through initStyleOption. A check cell gets its background drawn without text, then
    // the indicator alone in the rect checkRect gives.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        if (index.data(RuleList::KindRole).toInt() != 1) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem panel = option;
        initStyleOption(&panel, index);
        // Without this, the style would draw its own left-aligned box beside the centred one.
        panel.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        panel.text.clear();
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, widget);

        QStyleOptionViewItem box = option;
        box.rect = checkRect(option, index);
        box.state &= ~QStyle::State_HasFocus;
        // Anything but Checked, PartiallyChecked included, is drawn as off.
        box.state |= index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On
                                                                           : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
    }

    // For check cells, a left press or double-click on the box is consumed unchanged, and only the
    // release on the box toggles it. Space or Select toggles it from the keyboard. Anything else
    // returns false, so the view goes on handling it.
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        if (index.data(RuleList::KindRole).toInt() != 1)
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        bool toggle = false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            // Swallowed on the box so that a double-click does not toggle twice.
            auto *mouse = static_cast<QMouseEvent *>(event);
            // A press outside the box returns false, so the view can still select the cell.
            return mouse->button() == Qt::LeftButton
                   && checkRect(option, index).contains(mouse->position().toPoint());
        }
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            toggle = mouse->button() == Qt::LeftButton
                     && checkRect(option, index).contains(mouse->position().toPoint());
            break;
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            toggle = key == Qt::Key_Space || key == Qt::Key_Select;
            break;
        }
        default:
            break;
        }
        if (!toggle)
            return false;
        const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        // The result is whatever the model's setData reports; a partially checked box becomes
        // Checked.
        return model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }

protected:
    // Uses the tint from TintRole; kNoTint leaves the style's background in place.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const quint32 rgb = index.data(RuleList::TintRole).toUInt();
        if (rgb != tint::kNoTint)
            option->backgroundBrush = QColor::fromRgb(rgb);
    }

private:
    // Both paint and the hit tests use this rect, so a click lands where the box is drawn. Its
    // size comes from the style's indicator metrics, centred in the cell; the index is not used.
    static QRect checkRect(const QStyleOptionViewItem &option, const QModelIndex &)
    {
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, widget);
        const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, &option, widget);
        return QStyle::alignedRect(option.direction, Qt::AlignCenter, QSize(w, h), option.rect);
    }
};

// The narrowest type a header caption may shrink to.
constexpr double kSmallestHeaderPoints = 6.0;

// The widest of the lines in the font's metrics.
int widestLine(const QFontMetrics &metrics, const QStringList &lines)
{
    int widest = 0;
    for (const QString &line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The two-line break of text at one of its blanks with the narrowest wider line; the text as
// one line when it has no blank.
QStringList bestTwoLines(const QFontMetrics &metrics, const QString &text)
{
    // The one-line text is the starting candidate, so a break is taken only when its wider line is
    // strictly narrower. For "Max time out", the candidates are "Max"/"time out" and "Max
    // time"/"out".
    QStringList best{text};
    int bestWidth = metrics.horizontalAdvance(text);
    for (qsizetype at = text.indexOf(u' '); at > 0; at = text.indexOf(u' ', at + 1)) {
        const QStringList lines{text.left(at).trimmed(), text.mid(at + 1).trimmed()};
        // A blank at the end of the text would leave an empty second line; such breaks are
        // skipped.
        if (lines.first().isEmpty() || lines.last().isEmpty())
            continue;
        const int width = widestLine(metrics, lines);
        if (width < bestWidth) {
            best = lines;
            bestWidth = width;
        }
    }
    return best;
}

} // namespace

// Steps down from the font's size in 0.5-point steps to the smallest, which is the larger of 6
// points and three quarters of the base. At each size it tries one line, then the best two-line
// break, and returns the first that fits. For a base of 8 the sizes are 8, 7.5, 7, 6.5 and 6; for
// a base of 10 they run down to 7.5.
HeaderTextFit fitHeaderText(const QFont &font, const QString &text, int width)
{
    // A font sized in pixels reports a point size of -1, so 8 points is assumed then.
    const double basePoints = font.pointSizeF() > 0 ? font.pointSizeF() : 8.0;
    const double smallest = qMax(kSmallestHeaderPoints, basePoints * 0.75);
    HeaderTextFit fit{font, {text}};
    // The 0.01 slack keeps the smallest size in the loop despite rounding in the repeated
    // subtraction.
    for (double points = basePoints; points >= smallest - 0.01; points -= 0.5) {
        QFont trial = font;
        trial.setPointSizeF(points);
        const QFontMetrics metrics(trial);
        if (metrics.horizontalAdvance(text) <= width)
            return {trial, {text}};
        const QStringList lines = bestTwoLines(metrics, text);
        // The last attempt is kept, so the elision below works on the smallest size and its break.
        fit = {trial, lines};
        if (widestLine(metrics, lines) <= width)
            return fit;
    }
    // Too long even in the smallest type: what does not fit is elided, visibly.
    const QFontMetrics metrics(fit.font);
    for (QString &line : fit.lines)
        line = metrics.elidedText(line, Qt::ElideRight, width);
    return fit;
}

// Captions are elided by fitHeaderText itself, not by the header. Every section resize refits, so
// the header's height follows the column widths.
RuleHeaderView::RuleHeaderView(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setTextElideMode(Qt::ElideNone);
    connect(this, &QHeaderView::sectionResized, this, &RuleHeaderView::refit);
}

// For example, a 100 px section with a style margin of 4 leaves 100 - 8 - 1 = 91 px for text.
int RuleHeaderView::textWidth(int logicalIndex) const
{
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    // The margins on both sides and the grid line between two sections.
    return sectionSize(logicalIndex) - 2 * margin - 1;
}

HeaderTextFit RuleHeaderView::fittedText(int logicalIndex) const
{
    // Without a model, the caption is empty.
    const QString text = model() ? model()->headerData(logicalIndex, orientation()).toString()
                                 : QString();
    return fitHeaderText(font(), text, textWidth(logicalIndex));
}

// Setting the same model returns at once so the connection is not made twice. Before the base
// switches models, every slot of this header on the old model's headerDataChanged is dropped.
void RuleHeaderView::setModel(QAbstractItemModel *model)
{
    if (model == this->model())
        return;
    if (this->model())
        disconnect(this->model(), &QAbstractItemModel::headerDataChanged, this, nullptr);
    QHeaderView::setModel(model);
    // New captions (another language) may need another height.
    if (model)
        connect(model, &QAbstractItemModel::headerDataChanged, this, &RuleHeaderView::refit);
}

// Reports every section as changed so that its size from contents is measured again with the new
// fit.
void RuleHeaderView::refit()
{
    // The tallest caption may have changed: the grid asks the header for its height again.
    if (count() > 0)
        headerDataChanged(orientation(), 0, count() - 1);
    updateGeometry();
    emit geometriesChanged();
}

// The painter gets the fitted font, so the lines from initStyleOptionForIndex are drawn at the
// size they were fitted for. save and restore keep that font from reaching the next section.
void RuleHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    painter->setFont(fittedText(logicalIndex).font);
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
}

void RuleHeaderView::initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    const HeaderTextFit fit = fittedText(logicalIndex);
    // Joined with a newline, the two lines are drawn one above the other.
    option->text = fit.lines.join(u'\n');
    option->fontMetrics = QFontMetrics(fit.font);
}

// The base measures a single line in the header's own font. Example: two lines with a line height
// of 12 in the smaller font, and 13 for the header font, add 2 * 12 - 13 = 11 px.
QSize RuleHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    const HeaderTextFit fit = fittedText(logicalIndex);
    if (fit.lines.size() > 1) {
        // One line of the header's own font is already counted.
        const QFontMetrics metrics(fit.font);
        size.rheight() += int(fit.lines.size()) * metrics.height() - fontMetrics().height();
    }
    return size;
}

RuleGridView::RuleGridView(RuleList &list, QWidget *parent)
    : QTableView(parent)
    , m_list(list)
{
    setObjectName(list.definition().gridName);
    // The header is installed before the model, so setModel hands it the model and its own
    // setModel connects headerDataChanged.
    setHorizontalHeader(new RuleHeaderView(this));
    setModel(&list);
    setItemDelegate(new RuleCellDelegate(this));
    // Tab leaves the grid for the buttons; the arrow keys move from cell to cell.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The view's own auto-size on a double-click of a header border runs regardless of the
    // settings switch; the window decides instead.
    disconnect(horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this, nullptr);
    // Double-clicks on a border and on a caption both reach the same window callback with the
    // logical column; nothing happens when no callback is set.
    auto onHeader = [this](int column) {
        if (headerDoubleClicked)
            headerDoubleClicked(column);
    };
    connect(horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this, onHeader);
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, onHeader);
    applyColumns();
}

// Column 0 is always 40 px wide. Data columns 1 to dataColumnCount take their width from the
// definition's column c - 1 and their visibility from the list.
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
    // With no current cell, grid row 1 is reported.
    return current.isValid() ? current.row() + 1 : 1;
}

void RuleGridView::setCurrentCell(int gridRow, int column)
{
    const QModelIndex target = m_list.index(gridRow - 1, column);
    setCurrentIndex(target);
    scrollTo(target);
}

// Selects only the data columns of the row, not the row-number cell. NoUpdate moves the current
// index without touching the selection, and ClearAndSelect then replaces any earlier selection. A
// row outside the list does nothing.
void RuleGridView::selectGridRow(int gridRow)
{
    const QModelIndex first = m_list.index(gridRow - 1, 1);
    const QModelIndex last = m_list.index(gridRow - 1, m_list.dataColumnCount());
    if (!first.isValid())
        return;
    selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
}

// Returns true, and so consumes Enter, whenever jumping is on, even when no data cell is current.
// The view's own Enter handling then never runs. nextCell gets the 1-based row; for model row 2
// and column 4 it is asked for (3, 4).
bool RuleGridView::Grid_Enter_Key(QKeyEvent *event)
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
    if (Grid_Enter_Key(event)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void RuleGridView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // The base handler is skipped for a click on a row number, so focus is given here.
    if (event->button() == Qt::LeftButton && index.isValid() && index.column() == 0) {
        selectGridRow(index.row() + 1);
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

// indexWidget returns the editor just opened; the filter lets Enter inside it jump as well.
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
    // Only key presses in child widgets, the open editors, are handled here.
    if (event->type() == QEvent::KeyPress && watched != this && watched->isWidgetType()) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && jumpOnEnter
            && jumpOnEnter()) {
            auto *editor = static_cast<QWidget *>(watched);
            // The typed value is committed and the editor closed before moving. NoHint keeps the
            // view from moving on its own as well.
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
            Grid_Enter_Key(key);
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

// m_table reads the row buffer through m_context, so m_context must already be constructed and its
// rowBuffer must not be null.
RuleTableWindow::RuleTableWindow(const RuleTableDefinition &definition, RuleTableContext context,
                                 QWidget *parent)
    : QDialog(parent)
    , m_definition(definition)
    , m_context(std::move(context))
    , m_table(definition, *m_context.rowBuffer)
{
    setUpFixedDialog(this, definition.windowName, definition.clientWidth, kClientHeight);

    m_title = makeTitleBand(this, definition.clientWidth, kTitleHeight);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(definition.pageControlName);
    // The tab widget fills the space between the title band and the button band.
    m_pages->setGeometry(0, kTitleHeight, definition.clientWidth,
                         kClientHeight - kTitleHeight - kButtonBandHeight);
    // There are always two pages, and grid i shows list i.
    for (int i = 0; i < 2; ++i) {
        auto *page = new QWidget;
        page->setObjectName(definition.lists[std::size_t(i)].pageName);
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *grid = new RuleGridView(m_table.list(i), page);
        // The context is asked on every Enter, so a change of the setting takes effect while the
        // window is open.
        grid->jumpOnEnter = [this] {
            return m_context.jumpOnEnter && m_context.jumpOnEnter();
        };
        grid->headerDoubleClicked = [this, i](int column) { Grid_Header_DblClick(i, column); };
        layout->addWidget(grid);
        m_grids[std::size_t(i)] = grid;
        // Tab captions stay empty until Set_Lang.
        m_pages->addTab(page, QString());
    }

    auto *band = new QFrame(this);
    band->setObjectName(QStringLiteral("P_Buttons"));
    band->setGeometry(0, kClientHeight - kButtonBandHeight, definition.clientWidth,
                      kButtonBandHeight);
    // Buttons sit 6 px down in the 40 px band: 6 + 28 leaves 6 px below.
    for (int b = 0; b < 6; ++b) {
        m_buttons[std::size_t(b)] = makeButton(band, QString::fromLatin1(kButtonNames[b]),
                                               kButtonLefts[b], 6, kButtonWidth, kButtonHeight);
    }
    setDialogButtonIcon(m_buttons[0], DialogButton::Ok);
    setDialogButtonIcon(m_buttons[1], DialogButton::Cancel);
    connect(m_buttons[0], &QPushButton::clicked, this, &RuleTableWindow::okClicked);
    connect(m_buttons[1], &QPushButton::clicked, this, &QDialog::reject);
    connect(m_buttons[2], &QPushButton::clicked, this, &RuleTableWindow::deleteRowClicked);
    connect(m_buttons[3], &QPushButton::clicked, this, &RuleTableWindow::Btn_InsRowClick);
    connect(m_buttons[4], &QPushButton::clicked, this, &RuleTableWindow::Btn_CopyRowClick);
    connect(m_buttons[5], &QPushButton::clicked, this, &RuleTableWindow::Btn_PasteRowClick);

    // Escape closes like Cancel until a cell is typed into or a row command changes a list.
    m_changes = new ChangeWatch(this);
    // Watches both lists, so a change on either page counts.
    m_changes->watchModel(&m_table.list(0));
    m_changes->watchModel(&m_table.list(1));

    // Called last because it needs the buttons, pages and grids built above.
    Set_Lang();
}

// Button texts are consecutive text ids in kButtonNames order: with firstButtonText 500, OK is 500
// and paste is 505. Hints follow the same scheme, and a negative firstButtonHintText means no
// tooltips. Headers start with the row-number caption, so there is one more header than there are
// hints.
void RuleTableWindow::Set_Lang()
{
    setWindowTitle(text(m_definition.captionText));
    setLabelText(m_title.L_SW_Desc, text(m_definition.descriptionText));
    for (int b = 0; b < 6; ++b) {
        QPushButton *button = m_buttons[std::size_t(b)];
        button->setText(text(m_definition.firstButtonText + b));
        button->setAccessibleName(button->text());
        if (m_definition.firstButtonHintText >= 0)
            button->setToolTip(text(m_definition.firstButtonHintText + b));
    }
    for (int i = 0; i < 2; ++i) {
        const RuleListDefinition &list = m_definition.lists[std::size_t(i)];
        m_pages->setTabText(i, text(list.tabText));
        // A grid is named after its page, so a screen reader says which list it is in.
        m_grids[std::size_t(i)]->setAccessibleName(text(list.tabText));
        QStringList headers{text(list.rowNumberHeaderText)};
        QStringList hints;
        for (const RuleColumn &column : list.columns) {
            headers.append(text(column.headerText));
            hints.append(text(column.hintText));
        }
        m_table.list(i).setHeaderTexts(headers, hints);
    }
}

int RuleTableWindow::exec()
{
    // If loading fails, the dialog returns Rejected without being shown.
    if (!FormShow())
        return QDialog::Rejected;
    centreOnScreen(this);
    return QDialog::exec();
}

bool RuleTableWindow::prepareGrids()
{
    m_table.prepare();
    return true;
}

// First page, prepared table, then each grid reset to its widths, no selection and cell (1, 1).
// Only then is the file loaded. The change watch is reset last, so loaded data does not count as a
// change. Without a sectionFile callback, load gets an empty path.
bool RuleTableWindow::FormShow()
{
    m_pages->setCurrentIndex(0);
    if (!prepareGrids())
        return false;
    for (RuleGridView *grid : m_grids) {
        grid->applyColumns();
        grid->clearSelection();
        grid->setCurrentCell(1, 1);
    }
    const QString path = m_context.sectionFile ? m_context.sectionFile() : QString();
    if (const std::optional<QString> failure = m_table.load(path)) {
        messages().showError(text(kTextCannotReadFile) + *failure);
        return false;
    }
    m_changes->reset();
    return true;
}

int RuleTableWindow::activeList() const
{
    // Any page index other than 1, including -1, means list 0.
    return m_pages->currentIndex() == 1 ? 1 : 0;
}

bool RuleTableWindow::Controllo_dati()
{
    const Faults faults = checkRules();
    if (faults.isEmpty())
        return true;
    // Only the first fault is shown.
    messages().showError(faults.first().message);
    return false;
}

// On a rule fault or a save failure, the dialog stays open and the lists keep their edits.
void RuleTableWindow::okClicked()
{
    if (!Controllo_dati())
        return;
    const QString path = m_context.sectionFile ? m_context.sectionFile() : QString();
    if (const std::optional<QString> failure = m_table.save(path)) {
        messages().showError(text(kTextCannotWriteFile) + path + QStringLiteral("\n") + *failure);
        return;
    }
    accept();
}

void RuleTableWindow::deleteRowClicked()
{
    const int listIndex = activeList();
    const int row = grid(listIndex)->currentGridRow();
    // The question text is followed by the 1-based row number; No leaves the list as it is.
    if (!messages().askYesNo(text(m_definition.deleteQuestionText) + QString::number(row)))
        return;
    m_table.list(listIndex).deleteRow(row);
}

void RuleTableWindow::Btn_InsRowClick()
{
    const int listIndex = activeList();
    m_table.list(listIndex).insertRow(grid(listIndex)->currentGridRow(),
                                      m_definition.newRowsEnabled);
}

void RuleTableWindow::Btn_CopyRowClick()
{
    const int listIndex = activeList();
    m_table.copyRow(listIndex, grid(listIndex)->currentGridRow());
}

// The overwrite question is passed to pasteRow as a callback for it to ask. Any result other than
// NotCopied or WrongSize shows no message.
void RuleTableWindow::Btn_PasteRowClick()
{
    const int listIndex = activeList();
    const RuleTable::PasteResult result = m_table.pasteRow(
        listIndex, grid(listIndex)->currentGridRow(),
        [this] { return messages().askYesNo(text(kTextOverwriteRow)); });
    if (result == RuleTable::PasteResult::NotCopied)
        messages().showError(text(kTextPasteNotCopied));
    else if (result == RuleTable::PasteResult::WrongSize)
        messages().showError(text(kTextPasteWrongSize));
}

// The width becomes the widest of the caption, measured as one line in the header font, and every
// cell from row 1 to lastRow in the grid font. No margin is added.
void RuleTableWindow::Grid_Header_DblClick(int listIndex, int column)
{
    if (!m_context.autoSizeOnDoubleClick || !m_context.autoSizeOnDoubleClick())
        return;
    RuleGridView *view = grid(listIndex);
    const RuleList &list = m_table.list(listIndex);
    int widest = view->horizontalHeader()->fontMetrics().horizontalAdvance(list.headerText(column));
    const QFontMetrics cells = view->fontMetrics();
    for (int row = 1; row <= list.lastRow(); ++row)
        widest = qMax(widest, cells.horizontalAdvance(list.cell(row, column)));
    view->setColumnWidth(column, widest);
}

} // namespace swz
