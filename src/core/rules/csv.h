#pragma once

#include "core/files/failure.h"
#include "core/text/text_ids.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace swz {

class RuleList;

// Why a text could not be read as separated values, with the line it was found on (from 1).
struct CsvError
{
    enum class Reason {
        Empty,          // no header line
        NotUtf8,        // bytes that are not UTF-8, or a NUL
        OpenQuote,      // a quoted cell runs to the end of the text
        StrayQuote,     // a quote inside a cell that does not begin with one, or after its end
        CellCount,      // a line with another number of cells than the header
        NoSeparator,    // a header of one cell where several columns are expected
    };

    Reason reason = Reason::Empty;
    int line = 0;
    int cells = 0;    // CellCount: the cells of that line
    int expected = 0; // CellCount: the cells of the header
};

struct CsvTable
{
    QList<QStringList> records;
    QChar separator;
};

// Reads RFC 4180 text: records end with CR LF or LF, a cell in double quotes may hold the
// separator, quotes (doubled) and line ends. A UTF-8 byte order mark is skipped. A last line
// end makes no record. Lines that are entirely empty are skipped, so blank lines between blocks
// of a file are harmless; with keepEmptyLines they are records of one empty cell, as a column of
// cells copied from a spreadsheet has them for its empty cells.
// Every record must have as many cells as the first one. A text that is none is refused with
// the message of csvErrorText in the texts in use and the line as the failure's row (0 when
// the whole text is at fault).
Result<CsvTable> parseSeparated(const QByteArray &bytes, QChar separator, bool keepEmptyLines = false);

// The separator of a CSV file, decided on its first line outside quotes: a semicolon when the
// line holds more semicolons than commas, else a comma.
QChar detectCsvSeparator(const QByteArray &bytes);

// One record as text, cells quoted where they hold the separator, a quote, CR or LF, or begin
// or end with a blank (which a spreadsheet would otherwise trim).
QString joinSeparated(const QStringList &cells, QChar separator);

// The list separator spreadsheets expect on this system: where the decimal separator is a comma,
// lists use semicolons.
QChar localeListSeparator();

// Texts of the UI text table by name, given by the caller: the table itself sits in a layer
// above this one.
using CsvTexts = std::function<QString(TextId)>;

// The text of a reading fault, from the UI text table.
QString csvErrorText(const CsvError &error, const CsvTexts &text);

// A list as CSV: the UTF-8 byte order mark (spreadsheet programs read the file as UTF-8 only
// with it), a header of the attribute names in column order, then one record per rule, all
// ending in CR LF.
QByteArray ruleListCsv(const RuleList &list, QChar separator);

// The rows a CSV file gives a list, each in the list's column order; or refused with the
// message why it gives none. Columns may come in any order but must be exactly the list's
// columns, each named by its attribute or by its caption in the grid, in the language in use
// (text) or in any shipped language (blanks and case aside); the unknown names are refused
// together, in one message with the names the list takes. A column the list hides may be
// left out and stays empty. Cells of hexadecimal columns are taken as typed ones
// (enteredCellText). The file may hold at most capacity rows (records that are entirely empty
// at its end are not counted).
Result<QList<QStringList>> readRuleListCsv(const RuleList &list, const QByteArray &bytes,
                                           const CsvTexts &text);

// The bytes of a CSV file to import, within input_limits::kCsvFileBytes; a failure is one of
// opening a file the user chose (Failure::Action::Open), as fileFailureMessage words it.
Result<QByteArray> readCsvFile(const QString &path);

} // namespace swz
