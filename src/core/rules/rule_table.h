#pragma once

#include "core/files/failure.h"
#include "core/files/faults.h"
#include "core/text/text_ids.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QXmlStreamAttributes;
class QXmlStreamWriter;

namespace swz {

struct XmlSection;

// Column tints by role, as 0xRRGGBB; kNoTint leaves the window's own colour.
namespace tint {
inline constexpr quint32 kNoTint = 0xFF000000u;
inline constexpr quint32 kEnable = 0xFFD8B0;   // enable column
inline constexpr quint32 kIdentity = 0xE0FAFE; // start byte, sizes, index, device id, COB-ID
inline constexpr quint32 kTrigger = 0xA8FFA8;  // on change, on command, on timer, times
inline constexpr quint32 kAddress = 0xFCD6F4;  // array addresses and the FPort
inline constexpr quint32 kWhite = 0xFFFFFF;    // mnemonic
} // namespace tint

// The whole numbers a cell may hold, both ends included. A column without one (flags, names)
// takes any text.
struct ValueRange
{
    qint64 low = 0;
    qint64 high = -1;

    bool declared() const { return low <= high; }
    bool contains(qint64 value) const { return value >= low && value <= high; }
};

// One data column of a rule list: how it is shown, where its texts come from, the attribute it
// is stored in and the values it takes. The window's check, the readers of the section file and
// the data-array map all take the column's range from here.
struct RuleColumn
{
    enum class Kind { Text, CheckBox };

    Kind kind = Kind::Text;
    int width = 64;
    quint32 tint = tint::kNoTint;
    TextId headerText{}; // UI text of the header cell
    TextId hintText{};   // UI text of the header hint
    QString attribute;
    QString missingValue; // the cell text when a loaded rule lacks the attribute
    ValueRange range;     // the values the check takes; none for a free or flag column
    // The windows give the range in hexadecimal (CANopen indexes, sub-indexes, COB-IDs): a
    // value entered as "2000h", as CANopen documents write it, is kept as "0x2000", which every
    // reader of the section file takes.
    bool hexadecimal = false;
};

// The text a cell keeps of one typed, pasted or imported: in a hexadecimal column, hexadecimal
// digits followed by "h" or "H" become "0x" and the digits (upper case); anything else stays as
// it is. Files are read as they are: "2000h" stored in a file is no number to any reader.
QString enteredCellText(const RuleColumn &column, const QString &text);

// The column's hint; in a hexadecimal column followed by the forms it takes.
QString columnHint(const RuleColumn &column, const std::function<QString(TextId)> &text);

// What a range message of a hexadecimal column adds about a refused cell: how the text was read
// and how hexadecimal is written. Empty for other columns, an empty cell, and a value read in
// hexadecimal or with a sign (the range message says all there is).
QString hexadecimalReadingNote(const RuleColumn &column, const QString &cellText,
                               const std::function<QString(TextId)> &text);

// One of the two lists of a rule-table editor (one tab page, one grid).
struct RuleListDefinition
{
    QString gridName;        // object name of the grid
    QString pageName;        // object name of its tab page
    TextId tabText{};
    TextId rowNumberHeaderText{};
    QString element;         // list element of the section file
    QList<RuleColumn> columns; // data columns 1 to n
    int keyColumn = 1;       // grid column whose empty cell ends the list
};

// The values the column of an attribute takes; none when the list has no such column or the
// column takes any text.
ValueRange columnRange(const RuleListDefinition &list, QStringView attribute);

// Everything that makes one rule-table editor different from the others, except its checks.
struct RuleTableDefinition
{
    QString windowName;
    QString pageControlName;
    int clientWidth = 749;
    TextId captionText{};
    TextId descriptionText{};
    std::array<TextId, 6> buttonTexts{};     // OK, Cancel, Delete Row, Insert Row, Copy Row, Paste Row
    std::array<TextId, 6> buttonHintTexts{}; // their hints, same order
    TextId deleteQuestionText{};
    TextId rowPrefixText{};
    QString rootElement;
    std::array<RuleListDefinition, 2> lists;
    int rowCount = 257;        // grid rows, the header row included
    bool newRowsEnabled = false; // new and prepared rows get "Y" in column 1
};

inline const QString kFlagYes = QStringLiteral("Y");
inline const QString kFlagNo = QStringLiteral("N");

// True when a flag cell is set: its text, trimmed, is "Y".
bool flagSet(const QString &text);

// The cells of one grid. Grid rows count as the window shows them: row 0 is the header,
// rows 1 to rowCount() - 1 hold rules; column 0 is the row number, columns 1 to n the data.
// As an item model, model row r is grid row r + 1.
class RuleList final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role { TintRole = Qt::UserRole + 1, KindRole };

    explicit RuleList(const RuleListDefinition &definition, QObject *parent = nullptr);

    const RuleListDefinition &definition() const { return m_definition; }
    int gridRowCount() const { return int(m_rows.size()) + 1; }
    int dataColumnCount() const { return int(m_definition.columns.size()); }
    int lastRow() const { return gridRowCount() - 1; }

    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    QStringList rowTexts(int row) const; // data columns 1 to n

    bool isCheckBoxColumn(int column) const;
    bool isColumnHidden(int column) const;
    void setColumnHidden(int column, bool hidden);

    // Resizes the grid and gives every data row its number and empty cells (column 1 gets
    // "Y" when fillEnable is set). Every grid numbers its rows from 1, so that the number
    // shown is the row every message and the delete question name.
    void prepare(int gridRows, bool fillEnable);

    // Number of rules: data rows from row 1 down to the first empty key cell.
    int ruleCount() const;

    // Row commands; rows out of range change nothing.
    void deleteRow(int row);
    void insertRow(int row, bool enable);
    bool rowInUse(int row) const;
    void pasteRow(int row, const QStringList &texts);

    // The data cells of count rows from first on (fewer at the end of the grid).
    QList<QStringList> rowsTexts(int first, int count) const;
    // Sets the data cells of consecutive rows from first on, with one change notice; rows past
    // the grid are ignored. The undo commands go through this.
    void setRows(int first, const QList<QStringList> &rows);
    // The data cells of a row as prepare() leaves it.
    QStringList preparedRow() const;

    // When set, an edit through the item model (a cell typed into, a box ticked) goes here
    // instead of into the cell, so that the window can make it undoable.
    std::function<void(int row, int column, const QString &text)> editHook;

    // The cell the Enter key moves to from (row, column).
    std::pair<int, int> nextCell(int row, int column) const;

    // Fills rows from the rows of a list as the section reader gives them; extra rows are
    // ignored.
    void load(const QList<QXmlStreamAttributes> &rules);
    // Writes the list element with one row element per rule.
    void write(QXmlStreamWriter &xml) const;

    void setHeaderTexts(const QStringList &headers, const QStringList &hints);
    const QStringList &hints() const { return m_hints; }
    QString headerText(int column) const { return m_headers.value(column); }

    // Item model.
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    bool validRow(int row) const { return row >= 1 && row < gridRowCount(); }
    void rowsChanged(int first, int last);

    RuleListDefinition m_definition;
    QList<QStringList> m_rows; // one entry per data row, column 0 included
    bool m_fillEnable = false; // prepared rows get "Y" in column 1
    QList<bool> m_hidden;      // by grid column
    QStringList m_headers;     // by grid column
    QStringList m_hints;       // entry k: data column k + 1
};

// Cells from the clipboard placed into a list: rows from row on, the cells of each row into the
// shown columns from column on. Nothing is changed until the caller applies `after`.
struct RowPastePlan
{
    enum class Outcome { Ready, Nothing, TooManyRows, TooManyCells };

    Outcome outcome = Outcome::Nothing;
    int firstRow = 0;
    QList<QStringList> before; // the target rows now
    QList<QStringList> after;  // the target rows pasted
    bool overwrites = false;   // a target row is in use
    int rowsNotFitting = 0;    // TooManyRows
    int wideRow = 0;           // TooManyCells: the pasted row (from 1), its cells, the room
    int cells = 0;
    int room = 0;
};
RowPastePlan planRowPaste(const RuleList &list, int row, int column,
                          const QList<QStringList> &cells);

// The two lists of an editor, their copy flags, the shared row buffer and the section file.
class RuleTable final
{
public:
    enum class PasteResult { Pasted, NotCopied, WrongSize, Declined };

    RuleTable(const RuleTableDefinition &definition, QStringList &rowBuffer);
    RuleTable(const RuleTable &) = delete;
    RuleTable &operator=(const RuleTable &) = delete;

    const RuleTableDefinition &definition() const { return m_definition; }
    RuleList &list(int index) { return *m_lists[std::size_t(index)]; }
    const RuleList &list(int index) const { return *m_lists[std::size_t(index)]; }
    bool copied(int index) const { return m_copied[std::size_t(index)]; }
    const QStringList &rowBuffer() const { return m_rowBuffer; }

    // Prepares both grids at gridRows rows and clears the copy flags.
    void prepare(int gridRows);
    void prepare() { prepare(m_definition.rowCount); }

    void copyRow(int listIndex, int row);
    // askOverwrite is asked only when the target row is in use.
    PasteResult pasteRow(int listIndex, int row, const std::function<bool()> &askOverwrite);

    // Reads the section file into the prepared grids. A missing file leaves them as they are;
    // a file that cannot be read fails with the reason and leaves them as they are too.
    Result<void> load(const QString &path);
    // From a section file read already; a section that failed leaves the grids as they are.
    void load(const XmlSection &section);

    QByteArray document() const;
    // Replaces the section file through the write path.
    Result<void> save(const QString &path) const;

private:
    RuleTableDefinition m_definition;
    QStringList &m_rowBuffer;
    std::array<std::unique_ptr<RuleList>, 2> m_lists;
    std::array<bool, 2> m_copied{false, false};
};

// Collects the faults of one list in check order, each with "prefix" + grid row + text.
class RuleChecker final
{
public:
    RuleChecker(const RuleList &list, const QString &rowPrefix, Faults &faults);

    // Calls check for every rule of the list (rows 1 to ruleCount()).
    void forEachRule(const std::function<void(int row)> &check);
    // The cell read as an integer, -1 when it is none.
    qint32 value(int row, int column) const;
    // A fault with text when the cell does not read lo..hi; true when it passed.
    bool range(int row, int column, qint64 lo, qint64 hi, const QString &text);
    // The same with the range the column declares.
    bool range(int row, int column, const QString &text);
    // The range the column declares (grid column, from 1).
    ValueRange declaredRange(int column) const;
    // A fault of the cell (row, column) with "prefix" + row + text.
    void fail(int row, int column, const QString &text);

private:
    const RuleList &m_list;
    QString m_prefix;
    Faults &m_faults;
};

} // namespace swz
