/*
 * Holds the cells of the two grids of a rule-table editor as an item model, shapes typed and
 * pasted text for hexadecimal columns, and reads and writes the section file. Each RuleList keeps
 * one string list per data row whose entry 0 is the row number and entries 1 to n the data
 * columns, so a grid row r is m_rows[r - 1] and grid column c is entry c. RuleTable owns both
 * lists, prepares them at the definition's row count, and moves single rows through a row buffer
 * that the caller owns and that must outlive the table. RuleChecker walks the rules of one list
 * and turns refused cells into faults that carry the list's element, the row and the column's
 * attribute.
 */
#include "core/rules/rule_table.h"

#include "core/text/text_values.h"
#include "core/files/xml_file.h"
#include "core/project/model_profile.h"
#include "core/text/text_table.h"

#include <QXmlStreamWriter>

namespace swz {

// Blanks around the flag are ignored, so " Y " counts as set.
bool flagSet(const QString &text)
{
    return trimBlanks(text) == kFlagYes;
}

namespace {

bool allOf(QStringView text, bool (*test)(char16_t))
{
    // An empty text fails every test, so an empty cell is never taken as all digits.
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!test(c.unicode()))
            return false;
    }
    return true;
}

bool isHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool isDecimalDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The digits of "2000h" or "2000H"; empty for any other text.
QString suffixedHexDigits(const QString &trimmed)
{
    // A lone "h" (size 1) gives nothing, since there would be no digits before the suffix.
    if (trimmed.size() < 2 || (trimmed.back() != u'h' && trimmed.back() != u'H'))
        return {};
    // Example: "20G0h" gives no digits because G fails isHexDigit; "ffh" gives "FF".
    const QStringView digits = QStringView(trimmed).chopped(1);
    return allOf(digits, isHexDigit) ? digits.toString().toUpper() : QString();
}

// A value of the column to show how it is written: its low end, or its high end when that is 0.
QString hexExample(const RuleColumn &column)
{
    // Example: a range 0x1000..0x1FFF shows "1000"; a range 0..0x7FF shows "7FF", since a low end
    // of 0 would say nothing of the form.
    const qint64 value = column.range.low > 0 ? column.range.low : column.range.high;
    // A negative end is shown as 0.
    return QString::number(qMax<qint64>(value, 0), 16).toUpper();
}

} // namespace

QString enteredCellText(const RuleColumn &column, const QString &text)
{
    if (!column.hexadecimal)
        return text;
    // Example: " 2000h " trims to "2000h" and becomes "0x2000"; a text that does not match is kept
    // with its blanks, untrimmed.
    const QString digits = suffixedHexDigits(trimBlanks(text));
    return digits.isEmpty() ? text : QStringLiteral("0x") + digits;
}

QString columnHint(const RuleColumn &column, const std::function<QString(TextId)> &text)
{
    // The hexadecimal hint takes the column's example value as its argument.
    QString hint = text(column.hintText);
    if (column.hexadecimal)
        hint += u' ' + text(text::kHexColumnHint).arg(hexExample(column));
    return hint;
}

QString hexadecimalReadingNote(const RuleColumn &column, const QString &cellText,
                               const std::function<QString(TextId)> &text)
{
    if (!column.hexadecimal)
        return {};
    const QString shown = trimBlanks(cellText);
    if (shown.isEmpty())
        return {};
    // readInteger is given the cell as stored, not the trimmed copy; the notes quote the trimmed
    // one.
    if (const std::optional<qint32> read = readInteger(cellText)) {
        // Plain digits are decimal, which is rarely what a CANopen index means.
        if (allOf(shown, isDecimalDigit))
            return text(text::kHexReadAsDecimal).arg(shown).arg(*read);
        // A value read in another form (a "0x" prefix or a sign) needs no note beyond the range
        // message.
        return {};
    }
    // The cell holds "2000h" as it was read from a file, where enteredCellText never ran.
    if (const QString digits = suffixedHexDigits(shown); !digits.isEmpty())
        return text(text::kHexSuffixInFile).arg(shown, digits);
    return text(text::kHexNotRead).arg(shown, hexExample(column));
}

ValueRange columnRange(const RuleListDefinition &list, QStringView attribute)
{
    // The first column with the attribute wins; without one the undeclared range (0..-1) is
    // returned.
    for (const RuleColumn &column : list.columns) {
        if (column.attribute == attribute)
            return column.range;
    }
    return {};
}

RuleList::RuleList(const RuleListDefinition &definition, QObject *parent)
    : QAbstractTableModel(parent)
    , m_definition(definition)
    , m_hidden(definition.columns.size() + 1, false)
{
}

QString RuleList::cell(int row, int column) const
{
    // Column 0 is readable here and gives the row number; setCell refuses it.
    if (!validRow(row) || column < 0 || column > dataColumnCount())
        return {};
    return m_rows[row - 1][column];
}

void RuleList::setCell(int row, int column, const QString &text)
{
    if (!validRow(row) || column < 1 || column > dataColumnCount())
        return;
    m_rows[row - 1][column] = text;
    const QModelIndex changed = index(row - 1, column);
    // Model row is grid row minus one, as for every index built here.
    emit dataChanged(changed, changed);
}

QStringList RuleList::rowTexts(int row) const
{
    if (!validRow(row))
        return {};
    return m_rows[row - 1].mid(1);
}

bool RuleList::isCheckBoxColumn(int column) const
{
    return column >= 1 && column <= dataColumnCount()
           && m_definition.columns[column - 1].kind == RuleColumn::Kind::CheckBox;
}

bool RuleList::isColumnHidden(int column) const
{
    // Columns out of range read as shown.
    return m_hidden.value(column, false);
}

void RuleList::setColumnHidden(int column, bool hidden)
{
    if (column >= 1 && column < m_hidden.size())
        m_hidden[column] = hidden;
}

void RuleList::prepare(int gridRows, bool fillEnable)
{
    beginResetModel();
    m_fillEnable = fillEnable;
    m_rows.clear();
    // gridRows counts the header row: the default 257 gives 256 data rows; 0 or 1 gives none.
    const int dataRows = qMax(0, gridRows - 1);
    m_rows.reserve(dataRows);
    for (int r = 1; r <= dataRows; ++r) {
        // One entry per grid column, column 0 included.
        QStringList texts(dataColumnCount() + 1);
        texts[0] = QString::number(r);
        if (fillEnable && dataColumnCount() >= 1)
            texts[1] = kFlagYes;
        m_rows.append(texts);
    }
    endResetModel();
}

int RuleList::ruleCount() const
{
    int count = 0;
    // Rules after the first blank key cell are not counted, so rows below a gap are neither
    // written nor checked; value() reads a key column out of range as empty.
    while (count < m_rows.size()
           && !trimBlanks(m_rows[count].value(m_definition.keyColumn)).isEmpty())
        ++count;
    return count;
}

void RuleList::rowsChanged(int first, int last)
{
    if (first <= last)
        emit dataChanged(index(first - 1, 1), index(last - 1, dataColumnCount()));
}

void RuleList::deleteRow(int row)
{
    if (!validRow(row))
        return;
    // Only data columns move; column 0 keeps each row's own number.
    for (int r = row; r < lastRow(); ++r) {
        for (int c = 1; c <= dataColumnCount(); ++c)
            m_rows[r - 1][c] = m_rows[r][c];
    }
    for (int c = 1; c <= dataColumnCount(); ++c)
        m_rows[lastRow() - 1][c].clear();
    rowsChanged(row, lastRow());
}

void RuleList::insertRow(int row, bool enable)
{
    if (!validRow(row))
        return;
    // Rows shift down from the bottom; the last row's content is dropped. Example: inserting at
    // row 3 of 256 rows moves rows 3..255 to 4..256, and the old row 256 is lost.
    for (int r = lastRow() - 1; r >= row; --r) {
        for (int c = 1; c <= dataColumnCount(); ++c)
            m_rows[r][c] = m_rows[r - 1][c];
    }
    for (int c = 1; c <= dataColumnCount(); ++c)
        m_rows[row - 1][c].clear();
    if (enable && dataColumnCount() >= 1)
        m_rows[row - 1][1] = kFlagYes;
    rowsChanged(row, lastRow());
}

bool RuleList::rowInUse(int row) const
{
    for (int c = 1; c <= dataColumnCount(); ++c) {
        // Tick boxes are ignored, so a row holding only a prepared "Y" is not in use.
        if (!isCheckBoxColumn(c) && !trimBlanks(cell(row, c)).isEmpty())
            return true;
    }
    return false;
}

void RuleList::pasteRow(int row, const QStringList &texts)
{
    if (!validRow(row))
        return;
    // Extra texts are ignored; with fewer texts the remaining cells keep their content.
    for (int c = 1; c <= dataColumnCount() && c <= texts.size(); ++c)
        m_rows[row - 1][c] = texts[c - 1];
    rowsChanged(row, row);
}

QList<QStringList> RuleList::rowsTexts(int first, int count) const
{
    QList<QStringList> rows;
    // Starts at row 1 even when first is lower, but still stops at first + count, so rows before 1
    // shorten the result.
    for (int r = qMax(first, 1); r < first + count && validRow(r); ++r)
        rows.append(m_rows[r - 1].mid(1));
    return rows;
}

void RuleList::setRows(int first, const QList<QStringList> &rows)
{
    // With no row applied last stays below first, and rowsChanged then emits nothing.
    int last = first - 1;
    for (qsizetype i = 0; i < rows.size() && validRow(first + int(i)); ++i) {
        QStringList &target = m_rows[first + int(i) - 1];
        const QStringList &texts = rows[i];
        for (int c = 1; c <= dataColumnCount() && c <= texts.size(); ++c)
            target[c] = texts[c - 1];
        last = first + int(i);
    }
    if (validRow(first))
        rowsChanged(first, last);
}

QStringList RuleList::preparedRow() const
{
    // Entry 0 here is data column 1, unlike m_rows, whose entry 0 is the row number.
    QStringList texts(dataColumnCount());
    if (m_fillEnable && !texts.isEmpty())
        texts[0] = kFlagYes;
    return texts;
}

RowPastePlan planRowPaste(const RuleList &list, int row, int column,
                          const QList<QStringList> &cells)
{
    RowPastePlan plan;
    // firstRow is filled in even when the plan ends as Nothing.
    plan.firstRow = row;
    if (cells.isEmpty() || row < 1 || row > list.lastRow())
        return plan;
    const int rows = int(cells.size());
    // Example: 10 rows pasted at row 250 of a list whose last row is 256 end at 259, so 3 rows do
    // not fit.
    if (row + rows - 1 > list.lastRow()) {
        plan.outcome = RowPastePlan::Outcome::TooManyRows;
        plan.rowsNotFitting = row + rows - 1 - list.lastRow();
        return plan;
    }
    // Hidden columns are skipped, as a spreadsheet skips hidden columns when it copies.
    QList<int> shown;
    // Example: pasting from column 2 with five data columns and column 3 hidden gives shown = {2,
    // 4, 5}; a row of four cells then exceeds the room of 3.
    for (int c = qMax(column, 1); c <= list.dataColumnCount(); ++c) {
        if (!list.isColumnHidden(c))
            shown.append(c);
    }
    for (int i = 0; i < rows; ++i) {
        if (cells[i].size() > shown.size()) {
            plan.outcome = RowPastePlan::Outcome::TooManyCells;
            plan.wideRow = i + 1;
            plan.cells = int(cells[i].size());
            plan.room = int(shown.size());
            return plan;
        }
    }
    // before and after hold data columns only, so grid column c is entry c - 1.
    plan.before = list.rowsTexts(row, rows);
    plan.after = plan.before;
    for (int i = 0; i < rows; ++i) {
        if (list.rowInUse(row + i))
            plan.overwrites = true;
        for (qsizetype k = 0; k < cells[i].size(); ++k) {
            // k never reaches shown.size(), since wider rows were refused above.
            const int c = shown[k];
            plan.after[i][c - 1] =
                enteredCellText(list.definition().columns[c - 1], cells[i][k]);
        }
    }
    plan.outcome = RowPastePlan::Outcome::Ready;
    return plan;
}

std::pair<int, int> RuleList::nextCell(int row, int column) const
{
    for (int c = column + 1; c <= dataColumnCount(); ++c) {
        if (!isColumnHidden(c))
            return {row, c};
    }
    // Past the last shown column the move goes to column 1 of the next row, and from the last row
    // back to row 1.
    return {row >= lastRow() ? 1 : row + 1, 1};
}

void RuleList::load(const QList<QXmlStreamAttributes> &rules)
{
    int row = 1;
    for (const QXmlStreamAttributes &rule : rules) {
        // Rules beyond the grid are dropped; grid rows after the last loaded rule keep what
        // prepare left in them.
        if (row > lastRow())
            break;
        for (int c = 1; c <= dataColumnCount(); ++c) {
            const RuleColumn &column = m_definition.columns[c - 1];
            const QXmlStreamAttribute *found = attributeOf(rule, column.attribute);
            // A rule without the attribute takes the column's missingValue, not an empty text.
            m_rows[row - 1][c] = found ? found->value().toString() : column.missingValue;
        }
        ++row;
    }
    // One change notice covers the whole grid.
    rowsChanged(1, lastRow());
}

void RuleList::write(QXmlStreamWriter &xml) const
{
    xml.writeStartElement(m_definition.element);
    const int rules = ruleCount();
    // Only the counted rules are written, each with every data column as an attribute, empty ones
    // included.
    for (int r = 1; r <= rules; ++r) {
        xml.writeStartElement(QStringLiteral("row"));
        for (int c = 1; c <= dataColumnCount(); ++c)
            xml.writeAttribute(m_definition.columns[c - 1].attribute, cell(r, c));
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

void RuleList::setHeaderTexts(const QStringList &headers, const QStringList &hints)
{
    m_headers = headers;
    m_hints = hints;
    // Headers are indexed by grid column (0 is the row number header), hints by data column minus
    // one.
    emit headerDataChanged(Qt::Horizontal, 0, dataColumnCount());
}

int RuleList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RuleList::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : dataColumnCount() + 1;
}

QVariant RuleList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row() + 1;
    const int column = index.column();
    const bool checkBox = isCheckBoxColumn(column);
    switch (role) {
    case Qt::DisplayRole:
        // A tick box shows no text, so its "Y" or "N" does not appear beside the box.
        return checkBox ? QVariant() : QVariant(cell(row, column));
    case Qt::EditRole:
        return cell(row, column);
    case Qt::CheckStateRole:
        // Only "Y" ticks the box; any other text shows unticked and stays until clicked.
        if (checkBox)
            return cell(row, column) == kFlagYes ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::AccessibleTextRole:
        // A tick box has no text of its own: a screen reader names it by its column.
        return checkBox ? QVariant(headerText(column)) : QVariant();
    case Qt::TextAlignmentRole:
        return checkBox ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    case TintRole:
        // Column 0 has no definition entry and so no tint.
        return column >= 1 ? m_definition.columns[column - 1].tint : tint::kNoTint;
    case KindRole:
        return checkBox ? 1 : 0;
    default:
        return {};
    }
}

bool RuleList::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() < 1)
        return false;
    const int row = index.row() + 1;
    // With editHook set, the cell changes only if the hook writes it; setCell's change notice is
    // skipped too.
    auto edit = [&](const QString &text) {
        if (editHook)
            editHook(row, index.column(), text);
        else
            setCell(row, index.column(), text);
    };
    if (role == Qt::CheckStateRole && isCheckBoxColumn(index.column())) {
        const bool ticked = value.toInt() == Qt::Checked;
        // Unticking stores "N", not an empty text.
        edit(ticked ? kFlagYes : kFlagNo);
        return true;
    }
    if (role == Qt::EditRole && !isCheckBoxColumn(index.column())) {
        // A typed "2000h" in a hexadecimal column is stored as "0x2000".
        edit(enteredCellText(m_definition.columns[index.column() - 1], value.toString()));
        return true;
    }
    return false;
}

QVariant RuleList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_headers.value(section);
    if (role == Qt::ToolTipRole && section >= 1) {
        // An empty hint gives no tooltip at all rather than an empty one.
        const QString hint = m_hints.value(section - 1);
        return hint.isEmpty() ? QVariant() : QVariant(hint);
    }
    return {};
}

Qt::ItemFlags RuleList::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() == 0)
        return Qt::ItemIsEnabled;
    if (isCheckBoxColumn(index.column()))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

RuleTable::RuleTable(const RuleTableDefinition &definition, QStringList &rowBuffer)
    : m_definition(definition)
    , m_rowBuffer(rowBuffer)
{
    // Both lists are built from their definitions and prepared at definition.rowCount grid rows.
    for (std::size_t i = 0; i < m_lists.size(); ++i)
        m_lists[i] = std::make_unique<RuleList>(definition.lists[i]);
    prepare();
}

void RuleTable::prepare(int gridRows)
{
    for (auto &list : m_lists)
        list->prepare(gridRows, m_definition.newRowsEnabled);
    m_copied = {false, false};
}

void RuleTable::copyRow(int listIndex, int row)
{
    m_rowBuffer = list(listIndex).rowTexts(row);
    m_copied[std::size_t(listIndex)] = true;
    // listIndex must be 0 or 1; clearing the other flag keeps the buffer pasteable only into the
    // list it was copied from.
    m_copied[std::size_t(1 - listIndex)] = false;
}

RuleTable::PasteResult RuleTable::pasteRow(int listIndex, int row,
                                           const std::function<bool()> &askOverwrite)
{
    RuleList &target = list(listIndex);
    if (!copied(listIndex))
        return PasteResult::NotCopied;
    // The buffer must have exactly the target's data column count.
    if (m_rowBuffer.size() != target.dataColumnCount())
        return PasteResult::WrongSize;
    // askOverwrite runs only when the row is in use; a refusal leaves the row untouched.
    if (target.rowInUse(row) && !askOverwrite())
        return PasteResult::Declined;
    target.pasteRow(row, m_rowBuffer);
    return PasteResult::Pasted;
}

Result<void> RuleTable::load(const QString &path)
{
    const XmlSection section = loadXmlSection(path);
    // On failure the grids keep their content.
    if (section.failed())
        return *section.failure;
    load(section);
    return {};
}

void RuleTable::load(const XmlSection &section)
{
    if (!section.loaded())
        return;
    // A missing list element leaves its grid as prepared, the same as an empty list.
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        const XmlSection::List *list = nullptr;
        for (const XmlSection::List &candidate : section.lists) {
            // The first list of the section with the element's name is used.
            if (candidate.name == m_definition.lists[i].element) {
                list = &candidate;
                break;
            }
        }
        if (list)
            m_lists[i]->load(list->rows);
    }
}

QByteArray RuleTable::document() const
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartElement(m_definition.rootElement);
    for (const auto &list : m_lists)
        list->write(xml);
    xml.writeEndElement();
    // The version comment follows the root element, after it has been closed.
    xml.writeComment(QStringLiteral("SW_VERSION = ") + profile::softwareVersion);
    xml.writeEndDocument();
    // Auto-formatting opens with a line break when there is no XML declaration; the root is
    // the first thing in the file.
    if (out.startsWith('\n'))
        out.remove(0, 1);
    return out;
}

Result<void> RuleTable::save(const QString &path) const
{
    // The document is built in full before the file is replaced.
    return saveFileAtomically(path, document());
}

RuleChecker::RuleChecker(const RuleList &list, const QString &rowPrefix, Faults &faults)
    : m_list(list)
    , m_prefix(rowPrefix)
    , m_faults(faults)
{
}

void RuleChecker::forEachRule(const std::function<void(int)> &check)
{
    const int rules = m_list.ruleCount();
    for (int row = 1; row <= rules; ++row)
        check(row);
}

qint32 RuleChecker::value(int row, int column) const
{
    // A cell that reads as no integer gives -1.
    return readIntegerOr(m_list.cell(row, column), -1);
}

bool RuleChecker::range(int row, int column, qint64 lo, qint64 hi, const QString &text)
{
    // An unreadable cell (-1) fails any range whose low end is 0 or more.
    const qint64 read = value(row, column);
    if (read >= lo && read <= hi)
        return true;
    const QList<RuleColumn> &columns = m_list.definition().columns;
    QString message = text;
    // A column outside the definition gets no hexadecimal note.
    if (column >= 1 && column <= columns.size()) {
        const QString note =
            hexadecimalReadingNote(columns[column - 1], m_list.cell(row, column), uiText);
        if (!note.isEmpty())
            message += u' ' + note;
    }
    fail(row, column, message);
    return false;
}

bool RuleChecker::range(int row, int column, const QString &text)
{
    // An undeclared range (0..-1) passes no value, so every call for such a column adds a fault.
    const ValueRange declared = declaredRange(column);
    return range(row, column, declared.low, declared.high, text);
}

ValueRange RuleChecker::declaredRange(int column) const
{
    const QList<RuleColumn> &columns = m_list.definition().columns;
    return column >= 1 && column <= columns.size() ? columns[column - 1].range : ValueRange{};
}

void RuleChecker::fail(int row, int column, const QString &text)
{
    const QList<RuleColumn> &columns = m_list.definition().columns;
    // A column outside the definition gives the fault an empty attribute.
    const QString attribute =
        column >= 1 && column <= columns.size() ? columns[column - 1].attribute : QString();
    m_faults.append(
        {m_list.definition().element, row, m_prefix + QString::number(row) + text, attribute});
}

} // namespace swz
