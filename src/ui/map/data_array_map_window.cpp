/*
 * Shows a project's data array as a grid of byte cells coloured by category, next to a legend, a
 * list of findings and the rules on the current byte. ByteGridModel lays the map out in rows of
 * kMapBytesPerLine bytes and answers colour, tooltip, highlight and position roles, which
 * ByteCellDelegate paints. exec calls prepareToShow, which builds a DataArrayMap from the project
 * files, refuses to open on read failures, then sets the model, the findings and the texts. Moving
 * the current cell refills the byte-rule list through showPosition; choosing a finding highlights
 * its bytes; double-click or Return on a rule emits ruleRequested. The model keeps a pointer to
 * m_map, which is refilled by move assignment.
 */
#include "ui/map/data_array_map_window.h"

#include "core/files/file_io.h"
#include "core/text/messages.h"
#include "core/text/text_table.h"
#include "core/map/map_report.h"
#include "core/project/project_model.h"
#include "ui/widgets/file_dialogs.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeWidget>

#include <algorithm>

namespace swz {

namespace {

// Cell size in pixels; also used as the header sections' minimum size, so the style cannot widen
// them.
constexpr int kCellWidth = 16;
constexpr int kCellHeight = 13;
// Where the lists beside the grid start and where the grid and lists end, above the buttons.
constexpr int kSideLeft = 608;
// 46 pixels above the client bottom leaves room for the 28-pixel buttons placed at kClientHeight -
// 38.
constexpr int kListBottom = DataArrayMapWindow::kClientHeight - 46;
constexpr int kSaveImageWidth = 140; // wider when a language's caption needs it
// A tree entry that carries kRuleRole is a rule child; a top-level entry carries kFindingRole,
// which is -1 on the no-findings entry.
constexpr int kRuleRole = Qt::UserRole + 1;    // rule index of a list entry
constexpr int kFindingRole = Qt::UserRole + 2; // finding index of a top-level entry

// Builds an opaque colour from a 0xRRGGBB value by setting the alpha byte to full; e.g. 0x606060
// becomes solid grey.
QColor rgb(quint32 value)
{
    return QColor::fromRgb(QRgb(0xFF000000u | value));
}

// A byte cell: its category's colour in a thin border, a dark frame when highlighted, and a
// clear mark on the current cell so that a keyboard user sees where the arrows are.
class ByteCellDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Paints only cells that have a background, so positions past the map's end stay blank.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QVariant fill = index.data(Qt::BackgroundRole);
        if (!fill.isValid())
            return;
        painter->save();
        // The fill is inset by one pixel, which leaves a gap between neighbouring cells.
        const QRect cell = option.rect.adjusted(1, 1, -1, -1);
        painter->fillRect(cell, fill.value<QColor>());
        // A highlighted cell gets a 2-pixel frame in the highlight colour, drawn one pixel further
        // in; other cells get a 1-pixel border.
        const bool highlighted = index.data(ByteGridModel::HighlightRole).toBool();
        painter->setPen(QPen(highlighted ? rgb(kHighlightColour) : rgb(kCellBorderColour),
                             highlighted ? 2 : 1));
        painter->drawRect(highlighted ? cell.adjusted(1, 1, -1, -1) : cell.adjusted(0, 0, -1, -1));
        // The focus mark is a dashed frame on the full, un-inset rectangle, so it stays visible on
        // any fill colour.
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(Qt::black, 1, Qt::DashLine));
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }
};

// Indexes the text table by the category's numeric value, so the category order must match the
// order of kMapByteCategories.
QString categoryName(ByteCategory category)
{
    return uiText(text::kMapByteCategories[std::size_t(category)]);
}

// True only for a key press of Return or Enter; every other event, including the release, gives
// false.
bool isActivationKey(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// The reset drops the highlight, since highlighted positions belong to the old map.
void ByteGridModel::setMap(const DataArrayMap *map)
{
    beginResetModel();
    m_map = map;
    m_highlighted.clear();
    endResetModel();
}

// Duplicate positions collapse in the set.
void ByteGridModel::setHighlighted(const QList<int> &positions)
{
    m_highlighted = QSet<int>(positions.cbegin(), positions.cend());
    // The whole grid is reported as changed, for the highlight role only, because old and new
    // positions may lie anywhere. With no rows nothing is emitted.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {HighlightRole});
}

// e.g. at 32 bytes per line, position 70 is row 2, column 6.
QModelIndex ByteGridModel::indexOf(int position) const
{
    return index(position / kMapBytesPerLine, position % kMapBytesPerLine);
}

// Rounds up so a partial last line still gets a row: 70 bytes at 32 per line give 3 rows.
int ByteGridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_map)
        return 0;
    return (m_map->size() + kMapBytesPerLine - 1) / kMapBytesPerLine;
}

int ByteGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kMapBytesPerLine;
}

// Gives -1 for an invalid index, for a model without a map, and for cells of the last row past the
// map's size, e.g. column 10 of row 2 when the map has 70 bytes.
int ByteGridModel::positionAt(const QModelIndex &index) const
{
    if (!m_map || !index.isValid())
        return -1;
    const int position = index.row() * kMapBytesPerLine + index.column();
    return position < m_map->size() ? position : -1;
}

// A position of -1 answers nothing for every role; that is how the delegate recognises a blank
// cell.
QVariant ByteGridModel::data(const QModelIndex &index, int role) const
{
    const int position = positionAt(index);
    if (position < 0)
        return {};
    switch (role) {
    case Qt::BackgroundRole:
        return rgb(categoryColour(m_map->category(position)));
    case Qt::ToolTipRole:
        return mapPositionText(*m_map, position);
    case Qt::AccessibleTextRole:
        return uiText(text::kMapByte).arg(position) + QStringLiteral(": ")
               + categoryName(m_map->category(position));
    // HighlightRole is read by the delegate; PositionRole is read by the grid's current-cell
    // handler.
    case HighlightRole:
        return m_highlighted.contains(position);
    case PositionRole:
        return position;
    default:
        return {};
    }
}

// Only display text is given; other roles fall back to the view's defaults.
QVariant ByteGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Every fourth column is numbered: two digits do not fit a byte's narrow column.
    if (orientation == Qt::Horizontal)
        return section % 4 == 0 ? QVariant(section) : QVariant(QString());
    // Each row is labelled with its first position, e.g. row 2 with 64 at 32 bytes per line.
    return section * kMapBytesPerLine;
}

// Blank cells are disabled, so the current cell can only rest on real bytes.
Qt::ItemFlags ByteGridModel::flags(const QModelIndex &index) const
{
    return positionAt(index) < 0 ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// Draws a 17 by 17 icon: a grey ground with a 4 by 4 pattern of 3-pixel squares, one pixel apart.
// Each kPattern entry indexes kCategoryColours.
QIcon dataArrayMapIcon()
{
    constexpr int kCells = 4;
    constexpr int kPixels = 4;
    QPixmap pixmap(kCells * kPixels + 1, kCells * kPixels + 1);
    pixmap.fill(rgb(0x606060));
    QPainter painter(&pixmap);
    constexpr int kPattern[kCells * kCells] = {2, 2, 2, 0, 2, 4, 4, 0, 1, 0, 3, 3, 2, 2, 0, 1};
    for (int i = 0; i < kCells * kCells; ++i)
        painter.fillRect((i % kCells) * kPixels + 1, (i / kCells) * kPixels + 1, kPixels - 1,
                         kPixels - 1, rgb(kCategoryColours[std::size_t(kPattern[i])]));
    return QIcon(pixmap);
}

DataArrayMapWindow::DataArrayMapWindow(std::function<ProjectFiles()> files,
                                       std::function<QString()> name, QWidget *parent)
    : QDialog(parent)
    , m_files(std::move(files))
    , m_name(std::move(name))
{
    setUpFixedDialog(this, QStringLiteral("DataArrayMapWindow"), kClientWidth, kClientHeight);
    m_title = makeTitleBand(this, kClientWidth);

    layOutByteGrid();
    layOutLegend();
    layOutFindings();
    layOutByteRules();
    layOutButtons();

    // The Tab order runs grid, findings, byte rules, Save Image, Close.
    setTabOrder(m_grid, m_findingList);
    setTabOrder(m_findingList, m_byteRules);
    setTabOrder(m_byteRules, m_saveImage);
    setTabOrder(m_saveImage, m_close);

    // The model points at m_map from the start; the map stays empty until prepareToShow fills it.
    m_model.setMap(&m_map);
    applyLanguage();
}

void DataArrayMapWindow::layOutByteGrid()
{
    m_gridLabel = makeLabel(this, QStringLiteral("L_Data_Array"), 16, 78);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("ByteGrid"));
    m_grid->setModel(&m_model);
    m_grid->setItemDelegate(new ByteCellDelegate(m_grid));
    // There is no selection; the current cell (the delegate's dashed mark) and the highlight are
    // the only marks on cells.
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setShowGrid(false);
    // The arrows walk the bytes; Tab goes on to the findings.
    m_grid->setTabKeyNavigation(false);
    m_grid->setMouseTracking(true);
    // Small cells, so that all 32 bytes of a line are in view; the minimum first, since the
    // style's would hold the sections wider.
    QFont small = m_grid->font();
    // The font is 1.5 points smaller than the grid's, but never below 6 points.
    small.setPointSizeF(std::max(6.0, small.pointSizeF() - 1.5));
    for (QHeaderView *header : {m_grid->horizontalHeader(), m_grid->verticalHeader()}) {
        const int size = header == m_grid->horizontalHeader() ? kCellWidth : kCellHeight;
        header->setFont(small);
        header->setMinimumSectionSize(size);
        header->setDefaultSectionSize(size);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    m_grid->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // There is no horizontal scroll bar, because prepareToShow fits the grid's width to all
    // columns.
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid ends at kListBottom, level with the byte-rule list beside it.
    m_grid->setGeometry(16, 96, 572, kListBottom - 96);
    m_gridLabel->setBuddy(m_grid);
    // Only real byte cells carry PositionRole, so a current index without a position leaves the
    // byte list as it was.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                const QVariant position = current.data(ByteGridModel::PositionRole);
                if (position.isValid())
                    showPosition(position.toInt());
            });
}

void DataArrayMapWindow::layOutLegend()
{
    // The legend: a swatch and a name for every colour.
    for (int category = 0; category < 5; ++category) {
        auto *swatch = new QLabel(this);
        swatch->setObjectName(QStringLiteral("L_Swatch%1").arg(category));
        // The legend rows are 20 pixels apart from y 80, e.g. category 3 at y 140; each swatch is
        // 14 by 14.
        swatch->setGeometry(kSideLeft, 80 + category * 20, 14, 14);
        swatch->setAutoFillBackground(true);
        QPalette colour = swatch->palette();
        colour.setColor(QPalette::Window, rgb(kCategoryColours[std::size_t(category)]));
        swatch->setPalette(colour);
        swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
        // Each name sits 22 pixels right of its swatch, on the same row.
        m_legendLabels[category] = makeLabel(this, QStringLiteral("L_Legend%1").arg(category),
                                             kSideLeft + 22, 80 + category * 20);
    }
    // The summary starts at y 184, just below the fifth legend row at y 160.
    m_summary = makeLabel(this, QStringLiteral("L_Summary"), kSideLeft, 184);
    m_summary->setWordWrap(true);
    // A fixed width that reaches 16 pixels from the right edge, so wrapped lines stay inside the
    // window.
    m_summary->setFixedWidth(kClientWidth - kSideLeft - 16);
}

void DataArrayMapWindow::layOutFindings()
{
    m_findingsLabel = makeLabel(this, QStringLiteral("L_Findings"), kSideLeft, 232);
    m_findingList = new QTreeWidget(this);
    m_findingList->setObjectName(QStringLiteral("FindingList"));
    m_findingList->setHeaderHidden(true);
    m_findingList->setColumnCount(1);
    m_findingList->setGeometry(kSideLeft, 250, kClientWidth - kSideLeft - 16, 200);
    m_findingsLabel->setBuddy(m_findingList);
    m_findingList->installEventFilter(this);
    // No current item clears the highlight. A rule child highlights that rule's positions and
    // scrolls to the first of them without moving the current cell. A finding goes through
    // chooseFinding, which also moves the current cell.
    connect(m_findingList, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) {
                if (!current) {
                    chooseFinding(-1);
                } else if (const std::optional<int> rule = ruleOfTreeItem(current)) {
                    const std::span<const int> positions = m_map.positionsOf(*rule);
                    m_model.setHighlighted(QList<int>(positions.begin(), positions.end()));
                    if (!positions.empty())
                        m_grid->scrollTo(m_model.indexOf(positions.front()));
                } else {
                    chooseFinding(current->data(0, kFindingRole).toInt());
                }
            });
    // A finding's rules are added the first time it is expanded; listRulesOf ignores later
    // expansions.
    connect(m_findingList, &QTreeWidget::itemExpanded, this, &DataArrayMapWindow::listRulesOf);
    // Only rule children open an editor; for a finding, ruleOfTreeItem gives nothing and the
    // handler does nothing.
    connect(m_findingList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (const std::optional<int> rule = ruleOfTreeItem(item))
            requestRule(*rule);
    });
}

void DataArrayMapWindow::layOutByteRules()
{
    m_byteRulesLabel = makeLabel(this, QStringLiteral("L_Byte_Rules"), kSideLeft, 460);
    m_byteRules = new QListWidget(this);
    m_byteRules->setObjectName(QStringLiteral("ByteRuleList"));
    m_byteRules->setGeometry(kSideLeft, 478, kClientWidth - kSideLeft - 16, kListBottom - 478);
    m_byteRulesLabel->setBuddy(m_byteRules);
    m_byteRules->installEventFilter(this);
    // Every entry of this list carries a rule index, set by showPosition.
    connect(m_byteRules, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        requestRule(item->data(kRuleRole).toInt());
    });
}

void DataArrayMapWindow::layOutButtons()
{
    // Close sits 16 pixels from the right edge and 10 pixels above the bottom.
    m_close = makeButton(this, QStringLiteral("Btn_Cancel"), kClientWidth - 16 - 110,
                         kClientHeight - 38, 110, 28);
    setDialogButtonIcon(m_close, DialogButton::Cancel);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    // Save Image ends 8 pixels left of Close; kSaveImageWidth is its starting width, which
    // applyLanguage adjusts to the caption.
    m_saveImage = makeButton(this, QStringLiteral("Btn_Save_Image"),
                             kClientWidth - 16 - 110 - 8 - kSaveImageWidth, kClientHeight - 38,
                             kSaveImageWidth, 28);
    m_saveImage->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    connect(m_saveImage, &QPushButton::clicked, this, &DataArrayMapWindow::saveImageClicked);
}

void DataArrayMapWindow::applyLanguage()
{
    setWindowTitle(uiText(text::kMapCaption));
    setLabelText(m_title.descriptionLabel, uiText(text::kMapDescription));
    setLabelText(m_gridLabel, uiText(text::kMapDataArray));
    for (int category = 0; category < 5; ++category)
        setLabelText(m_legendLabels[category],
                     uiText(text::kMapByteCategories[std::size_t(category)]));
    m_grid->setAccessibleName(uiText(text::kMapDataArray));
    m_grid->setAccessibleDescription(uiText(text::kMapDataArrayHint));
    setLabelText(m_findingsLabel, uiText(text::kMapFindings));
    m_findingList->setAccessibleName(uiText(text::kMapFindings));
    m_findingList->setToolTip(uiText(text::kMapFindingsHint));
    // The byte-rule captions name m_shownPosition, the byte whose rules are listed.
    m_byteRules->setAccessibleName(uiText(text::kMapRulesOnByte).arg(m_shownPosition));
    m_byteRules->setToolTip(uiText(text::kMapRulesOnByteHint));
    setLabelText(m_byteRulesLabel, uiText(text::kMapRulesOnByte).arg(m_shownPosition));
    m_saveImage->setText(uiText(text::kMapSaveImage));
    // Fitting follows setting the text, because the width depends on the caption of the current
    // language.
    fitButtonToText(m_saveImage, kSaveImageWidth, ButtonEdge::Right);
    m_saveImage->setToolTip(uiText(text::kMapSaveImageHint));
    m_close->setText(uiText(text::kMapClose));
    m_close->setToolTip(uiText(text::kMapCloseHint));
    m_summary->setText(uiText(text::kMapSummary)
                           .arg(m_map.size())
                           .arg(m_map.rules().size())
                           .arg(m_map.notMapped()));
    // The findings are rebuilt because their texts depend on the language. This collapses every
    // entry and clears the highlight.
    fillFindings();
}

bool DataArrayMapWindow::prepareToShow()
{
    // Without a files callback an empty ProjectFiles is used.
    const ProjectModel project(m_files ? m_files() : ProjectFiles());
    DataArrayMap map = DataArrayMap::of(project);
    // On any read failure every failure is shown, one per line, the window does not open and m_map
    // keeps what it held.
    if (!map.readFailures().isEmpty()) {
        QStringList lines;
        for (const Failure &failure : map.readFailures())
            lines.append(fileFailureMessage(failure));
        messages().showError(lines.join(u'\n'));
        return false;
    }
    // Moved into the member the model points to, then the model is reset so the view drops the old
    // rows.
    m_map = std::move(map);
    m_findings = findFindings(m_map);
    m_model.setMap(&m_map);
    // The grid as wide as its 32 columns, its line numbers and its scroll bar.
    m_grid->resize(2 * m_grid->frameWidth() + m_grid->verticalHeader()->sizeHint().width()
                       + kMapBytesPerLine * kCellWidth
                       + m_grid->verticalScrollBar()->sizeHint().width(),
                   m_grid->height());
    // Everything starts at byte 0: the captions, the byte-rule list and the current cell all refer
    // to it.
    m_shownPosition = 0;
    applyLanguage();
    showPosition(0);
    // Setting the current index after showPosition(0) still calls showPosition again, through
    // currentChanged, with the same byte.
    m_grid->setCurrentIndex(m_model.indexOf(0));
    m_grid->scrollToTop();
    m_grid->setFocus();
    return true;
}

// The dialog only opens when prepareToShow succeeded; otherwise exec gives Rejected without
// showing it.
int DataArrayMapWindow::exec()
{
    if (!prepareToShow())
        return QDialog::Rejected;
    centreOnScreen(this);
    return QDialog::exec();
}

// Replaces the tree with one top-level entry per finding, in the order of m_findings. Each entry's
// index is stored in kFindingRole.
void DataArrayMapWindow::fillFindings()
{
    // Blocks signals so clearing and refilling do not emit currentItemChanged, which would change
    // the highlight and the current cell.
    const QSignalBlocker blocker(m_findingList);
    m_findingList->clear();
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    const QIcon information = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    QList<QTreeWidgetItem *> items;
    items.reserve(m_findings.size());
    for (int i = 0; i < m_findings.size(); ++i) {
        const MapFinding &finding = m_findings[i];
        auto *item = new QTreeWidgetItem({mapFindingText(m_map, finding)});
        item->setData(0, kFindingRole, i);
        item->setToolTip(0, item->text(0));
        // Conflicts and bytes read but never written get the warning icon; every other kind gets
        // the information icon.
        const bool serious = isConflict(finding.kind) || finding.kind == FindingKind::ReadNeverWritten;
        item->setIcon(0, serious ? warning : information);
        // Its rules are listed when it is opened: a full project has over a thousand findings.
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        items.append(item);
    }
    // With no findings, one entry says so. Its index -1 makes chooseFinding clear the highlight
    // and makes listRulesOf ignore it.
    if (items.isEmpty()) {
        auto *none = new QTreeWidgetItem({uiText(text::kMapNoFindings)});
        none->setData(0, kFindingRole, -1);
        items.append(none);
    }
    m_findingList->addTopLevelItems(items);
    m_model.setHighlighted({});
}

// Runs on each expansion but fills an entry only once. An entry that already has children, the
// no-findings entry (-1) or an index outside m_findings is left alone.
void DataArrayMapWindow::listRulesOf(QTreeWidgetItem *item)
{
    const QVariant index = item->data(0, kFindingRole);
    if (item->childCount() > 0 || !index.isValid() || index.toInt() < 0
        || index.toInt() >= m_findings.size())
        return;
    // Each child shows the rule's text, with ": " and the mnemonic added when there is one. It
    // keeps the rule index for opening.
    for (const int rule : m_findings[index.toInt()].rules) {
        const MapRule &r = m_map.rules()[rule];
        QString text = mapRuleText(m_map, rule);
        if (!r.mnemonic.isEmpty())
            text += QStringLiteral(": ") + r.mnemonic;
        auto *child = new QTreeWidgetItem(item, {text});
        child->setData(0, kRuleRole, rule);
        child->setToolTip(0, text);
    }
}

// Records the byte for the captions, which applyLanguage rebuilds, and refills the list with every
// use of that byte.
void DataArrayMapWindow::showPosition(int position)
{
    m_shownPosition = position;
    const QString caption = uiText(text::kMapRulesOnByte).arg(position);
    setLabelText(m_byteRulesLabel, caption);
    m_byteRules->setAccessibleName(caption);
    m_byteRules->clear();
    for (const ByteUse &use : m_map.uses(position)) {
        // Each use is marked as a write or a read by the access of its rule, not of the use.
        const bool writes = m_map.rules()[use.rule].access == ArrayAccess::Write;
        auto *item = new QListWidgetItem(
            uiText(writes ? text::kMapWrites : text::kMapReads).arg(mapUseText(m_map, use)),
            m_byteRules);
        item->setData(kRuleRole, use.rule);
        item->setToolTip(item->text());
    }
}

// An index outside m_findings, such as -1, only clears the highlight.
void DataArrayMapWindow::chooseFinding(int finding)
{
    if (finding < 0 || finding >= m_findings.size()) {
        m_model.setHighlighted({});
        return;
    }
    // The current cell moves to the finding's first position, which through currentChanged refills
    // the byte-rule list for that byte.
    const QList<int> positions = findingPositions(m_map, m_findings[finding]);
    m_model.setHighlighted(positions);
    if (!positions.isEmpty()) {
        // The grid follows, so that the rules of the finding's first byte show beside it.
        m_grid->setCurrentIndex(m_model.indexOf(positions.first()));
        m_grid->scrollTo(m_model.indexOf(positions.first()));
    }
}

// Only rule children carry kRuleRole; findings and a null item give nullopt.
std::optional<int> DataArrayMapWindow::ruleOfTreeItem(const QTreeWidgetItem *item) const
{
    if (!item)
        return std::nullopt;
    const QVariant rule = item->data(0, kRuleRole);
    if (!rule.isValid())
        return std::nullopt;
    return rule.toInt();
}

void DataArrayMapWindow::requestRule(int rule)
{
    // Indexes outside the rule list are ignored, so no signal is sent.
    if (rule < 0 || rule >= m_map.rules().size())
        return;
    const MapRule &r = m_map.rules()[rule];
    // The receiver gets the section file of the rule's editor, the list within it and the rule's
    // row in the grid.
    emit ruleRequested(sectionFileName(*r.editor), r.list, r.gridRow);
}

// Handles Return and Enter on the finding tree and on the byte-rule list; every other event and
// widget goes to the base filter.
bool DataArrayMapWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Return on a rule opens it, as a double-click does; it never closes the map.
    if (isActivationKey(event)) {
        // A rule opens; a finding toggles between expanded and collapsed.
        if (watched == m_findingList) {
            QTreeWidgetItem *item = m_findingList->currentItem();
            if (const std::optional<int> rule = ruleOfTreeItem(item))
                requestRule(*rule);
            else if (item)
                item->setExpanded(!item->isExpanded());
            // The key is consumed even when no item is current, so it never reaches the dialog's
            // buttons.
            return true;
        }
        if (watched == m_byteRules) {
            if (QListWidgetItem *item = m_byteRules->currentItem())
                requestRule(item->data(kRuleRole).toInt());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Builds the picture from the current map, the findings and the highlighted bytes, with the
// project's name in its title.
MapPicture DataArrayMapWindow::picture() const
{
    const QString name = m_name ? m_name() : QString();
    // The highlight is a set with no order, so it is sorted to give the picture its positions in
    // ascending order.
    QList<int> highlighted(m_model.highlighted().cbegin(), m_model.highlighted().cend());
    std::sort(highlighted.begin(), highlighted.end());
    return drawMapPicture(m_map, m_findings, uiText(text::kMapPictureTitle).arg(name), highlighted);
}

// Writes the picture to path and returns whether that succeeded; a write failure is shown as a
// message.
bool DataArrayMapWindow::saveImage(const QString &path)
{
    const MapPicture drawn = picture();
    QByteArray bytes;
    // The suffix picks the format, in any case: map.SVG is written as SVG, and any other suffix,
    // e.g. map.jpg, as PNG.
    if (QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
        bytes = mapPictureSvg(drawn);
    } else {
        // The PNG is encoded into memory first, so the file is written in one atomic save.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        mapPictureImage(drawn).save(&buffer, "PNG");
    }
    // The message shows the path with native separators.
    if (const Result<void> saved = saveFileAtomically(path, bytes); !saved) {
        messages().showError(
            fileFailureMessage(Failure::writing(QDir::toNativeSeparators(path), saved.error().reason)));
        return false;
    }
    return true;
}

void DataArrayMapWindow::saveImageClicked()
{
    const ProjectFiles files = m_files ? m_files() : ProjectFiles();
    // The image is suggested in the folder of the parGen file.
    const QString folder = QFileInfo(files.parGen).absolutePath();
    const QString name = m_name ? m_name() : QString();
    // Suggests "<name>-map.png", e.g. "Plant-map.png" for a project named Plant, or "map.png" when
    // there is no name.
    const QString suggested = QDir(folder).filePath(
        (name.isEmpty() ? QStringLiteral("map") : name + QStringLiteral("-map")) + QStringLiteral(".png"));
    FileRequest request;
    request.mode = FileRequest::Mode::Save;
    request.objectName = QStringLiteral("SaveImage");
    request.title = uiText(text::kMapSaveImageTitle);
    // A name typed without an extension gets the one of the type chosen.
    request.filters = {uiText(text::kMapPngFilter), uiText(text::kMapSvgFilter)};
    request.defaultSuffix = QStringLiteral("png");
    request.startPath = suggested;
    // A cancelled choice gives an empty path, and nothing is saved.
    const QString path = chooseFile(this, request).path();
    if (!path.isEmpty())
        saveImage(path);
}

} // namespace swz
