#include "core/rules/csv.h"

#include "core/files/file_io.h"
#include "core/rules/rule_table.h"
#include "core/text/language_files.h"
#include "core/text/text_table.h"
#include "core/text/text_values.h"

#include <QDir>
#include <QLocale>
#include <QStringDecoder>

#include <algorithm>

namespace swz {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

std::optional<QString> decodeUtf8(const QByteArray &bytes)
{
    if (bytes.contains('\0'))
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool allEmpty(const QStringList &cells)
{
    for (const QString &cell : cells) {
        if (!cell.isEmpty())
            return false;
    }
    return true;
}

// A caption as typed in a spreadsheet: blanks and case aside.
bool sameCaption(const QString &caption, const QString &name)
{
    return !caption.isEmpty()
           && caption.simplified().compare(name.simplified(), Qt::CaseInsensitive) == 0;
}

// The header a column may have: its attribute, or its caption in the language in use or in any
// language shipped with the program (a file made by a colleague with another language).
bool namesColumn(const RuleColumn &column, const QString &name, const CsvTexts &text)
{
    if (column.attribute.compare(name, Qt::CaseInsensitive) == 0)
        return true;
    if (sameCaption(text(column.headerText), name))
        return true;
    for (const TextTable &table : shippedTextTables()) {
        if (sameCaption(table.text(column.headerText), name))
            return true;
    }
    return false;
}

// The names a list's columns take, in column order: each caption, with the attribute in
// brackets where it differs.
QString acceptedColumns(const QList<RuleColumn> &columns, const CsvTexts &text)
{
    QStringList names;
    for (const RuleColumn &column : columns) {
        const QString caption = text(column.headerText);
        names.append(caption.isEmpty() || caption == column.attribute
                         ? column.attribute
                         : caption + QStringLiteral(" (") + column.attribute + u')');
    }
    return names.join(QStringLiteral(", "));
}

// The records, or why the text is none: the reason kept apart from its text, so that each
// caller words it with its own texts.
struct ParsedCsv : CsvTable
{
    std::optional<CsvError> error;
};

ParsedCsv parseCsv(const QByteArray &bytes, QChar separator, bool keepEmptyLines)
{
    ParsedCsv table;
    table.separator = separator;
    const QByteArray body = bytes.startsWith(kUtf8Bom) ? bytes.mid(kUtf8Bom.size()) : bytes;
    const std::optional<QString> decoded = decodeUtf8(body);
    if (!decoded) {
        table.error = CsvError{CsvError::Reason::NotUtf8, 0};
        return table;
    }
    const QString &text = *decoded;
    const qsizetype size = text.size();

    int line = 1;
    qsizetype at = 0;
    while (at < size) {
        const int recordLine = line;
        QStringList cells;
        QString cell;
        bool recordDone = false;
        bool emptyLine = true;
        while (!recordDone) {
            // One cell.
            cell.clear();
            if (at < size && text[at] == u'"') {
                emptyLine = false;
                ++at;
                for (;;) {
                    if (at >= size) {
                        table.error = CsvError{CsvError::Reason::OpenQuote, recordLine};
                        return table;
                    }
                    const QChar c = text[at++];
                    if (c == u'"') {
                        if (at < size && text[at] == u'"') {
                            cell += u'"';
                            ++at;
                            continue;
                        }
                        break;
                    }
                    if (c == u'\n')
                        ++line;
                    cell += c;
                }
                // After the closing quote only a separator or the line end may follow.
                if (at < size && text[at] != separator && text[at] != u'\r' && text[at] != u'\n') {
                    table.error = CsvError{CsvError::Reason::StrayQuote, line};
                    return table;
                }
            } else {
                while (at < size && text[at] != separator && text[at] != u'\r'
                       && text[at] != u'\n') {
                    if (text[at] == u'"') {
                        table.error = CsvError{CsvError::Reason::StrayQuote, line};
                        return table;
                    }
                    cell += text[at++];
                }
                if (!cell.isEmpty())
                    emptyLine = false;
            }
            cells.append(cell);
            if (at >= size) {
                recordDone = true;
            } else if (text[at] == separator) {
                emptyLine = false;
                ++at;
            } else {
                // CR LF or LF ends the record; a CR alone does too.
                if (text[at] == u'\r')
                    ++at;
                if (at < size && text[at] == u'\n')
                    ++at;
                ++line;
                recordDone = true;
            }
        }
        if (emptyLine && !keepEmptyLines)
            continue;
        if (!table.records.isEmpty() && cells.size() != table.records.first().size()) {
            table.error = CsvError{CsvError::Reason::CellCount, recordLine, int(cells.size()),
                                   int(table.records.first().size())};
            return table;
        }
        table.records.append(cells);
    }
    if (table.records.isEmpty())
        table.error = CsvError{CsvError::Reason::Empty, 1};
    return table;
}

} // namespace

Result<CsvTable> parseSeparated(const QByteArray &bytes, QChar separator, bool keepEmptyLines)
{
    ParsedCsv parsed = parseCsv(bytes, separator, keepEmptyLines);
    if (parsed.error) {
        return Failure::refused(csvErrorText(*parsed.error, [](TextId id) { return uiText(id); }),
                                {}, {}, parsed.error->line);
    }
    return static_cast<CsvTable &&>(std::move(parsed));
}

QChar detectCsvSeparator(const QByteArray &bytes)
{
    int commas = 0;
    int semicolons = 0;
    bool quoted = false;
    const qsizetype start = bytes.startsWith(kUtf8Bom) ? kUtf8Bom.size() : 0;
    for (qsizetype i = start; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == ';')
            ++semicolons;
    }
    return semicolons > commas ? QChar(u';') : QChar(u',');
}

QString joinSeparated(const QStringList &cells, QChar separator)
{
    QString out;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += separator;
        const QString &cell = cells[i];
        const bool quote = cell.contains(separator) || cell.contains(u'"') || cell.contains(u'\r')
                           || cell.contains(u'\n')
                           || (!cell.isEmpty() && (cell.front() == u' ' || cell.back() == u' '));
        if (quote) {
            QString doubled = cell;
            doubled.replace(u'"', QStringLiteral("\"\""));
            out += u'"' + doubled + u'"';
        } else {
            out += cell;
        }
    }
    return out;
}

QChar localeListSeparator()
{
    return QLocale().decimalPoint() == QStringLiteral(",") ? QChar(u';') : QChar(u',');
}

QString csvErrorText(const CsvError &error, const CsvTexts &text)
{
    switch (error.reason) {
    case CsvError::Reason::Empty:
        return text(text::kGridCsvEmpty);
    case CsvError::Reason::NotUtf8:
        return text(text::kGridCsvNotUtf8);
    case CsvError::Reason::OpenQuote:
        return text(text::kGridCsvOpenQuote).arg(error.line);
    case CsvError::Reason::StrayQuote:
        return text(text::kGridCsvStrayQuote).arg(error.line);
    case CsvError::Reason::CellCount:
        return text(text::kGridCsvCellCount).arg(error.line).arg(error.cells).arg(error.expected);
    case CsvError::Reason::NoSeparator:
        return text(text::kGridCsvNoSeparator);
    }
    return {};
}

QByteArray ruleListCsv(const RuleList &list, QChar separator)
{
    QStringList header;
    for (const RuleColumn &column : list.definition().columns)
        header.append(column.attribute);
    QString text = joinSeparated(header, separator) + QStringLiteral("\r\n");
    const int rules = list.ruleCount();
    for (int row = 1; row <= rules; ++row)
        text += joinSeparated(list.rowTexts(row), separator) + QStringLiteral("\r\n");
    return kUtf8Bom + text.toUtf8();
}

Result<QList<QStringList>> readRuleListCsv(const RuleList &list, const QByteArray &bytes, const CsvTexts &text)
{
    auto notCsv = [&text](const CsvError &error) {
        return Failure::refused(text(text::kGridCsvNotCsv) + csvErrorText(error, text));
    };
    const ParsedCsv table = parseCsv(bytes, detectCsvSeparator(bytes), false);
    if (table.error)
        return notCsv(*table.error);

    const QList<RuleColumn> &columns = list.definition().columns;
    const QStringList &header = table.records.first();
    // A header of one cell means the file used neither separator; with one column only it
    // would be fine, but no list has fewer than two.
    if (header.size() == 1 && columns.size() > 1 && header.first() != columns.first().attribute)
        return notCsv(CsvError{CsvError::Reason::NoSeparator, 1});

    // Where each list column is in the file. A column is named by its attribute, as exported,
    // or by its caption in the grid, as a user types it; the exact attribute wins where a
    // caption spells another column's attribute.
    const auto column = [&](const QString &name) -> qsizetype {
        for (qsizetype c = 0; c < columns.size(); ++c) {
            if (columns[c].attribute == name)
                return c;
        }
        for (qsizetype c = 0; c < columns.size(); ++c) {
            if (namesColumn(columns[c], name, text))
                return c;
        }
        return -1;
    };
    QList<int> fileColumn(columns.size(), -1);
    QStringList unknown;
    for (qsizetype f = 0; f < header.size(); ++f) {
        const QString name = trimBlanks(header[f]);
        // Spreadsheets save empty columns right of the data as separators only: no column.
        if (name.isEmpty()
            && std::all_of(table.records.cbegin(), table.records.cend(),
                           [f](const QStringList &record) { return record[f].isEmpty(); }))
            continue;
        const qsizetype c = column(name);
        if (c < 0) {
            unknown.append(name);
            continue;
        }
        if (fileColumn[c] >= 0)
            return Failure::refused(text(text::kGridCsvDuplicateColumn).arg(name));
        fileColumn[c] = int(f);
    }
    // Every unknown column in one message, so that one correction of the file does.
    if (!unknown.isEmpty()) {
        const QString names = unknown.join(QStringLiteral(", "));
        return Failure::refused(
            text(unknown.size() == 1 ? text::kGridCsvUnknownColumn : text::kGridCsvUnknownColumns)
                .arg(names)
            + u'\n' + text(text::kGridCsvAcceptedColumns).arg(acceptedColumns(columns, text)));
    }
    // A column the list hides (the FPort in fixed mode) may be left out; it stays empty.
    for (qsizetype c = 0; c < columns.size(); ++c) {
        if (fileColumn[c] < 0 && !list.isColumnHidden(int(c) + 1))
            return Failure::refused(text(text::kGridCsvMissingColumn).arg(columns[c].attribute));
    }

    qsizetype records = table.records.size();
    // Spreadsheets often save empty rows below the data as lines of separators only.
    while (records > 1 && allEmpty(table.records[records - 1]))
        --records;
    const int rows = int(records - 1);
    const int capacity = list.lastRow();
    if (rows > capacity)
        return Failure::refused(text(text::kGridCsvTooManyRules).arg(rows).arg(capacity));

    QList<QStringList> read;
    read.reserve(rows);
    for (qsizetype r = 1; r < records; ++r) {
        QStringList texts(columns.size());
        for (qsizetype c = 0; c < columns.size(); ++c) {
            if (fileColumn[c] >= 0)
                texts[c] = enteredCellText(columns[c], table.records[r][fileColumn[c]]);
        }
        read.append(texts);
    }
    return read;
}

Result<QByteArray> readCsvFile(const QString &path)
{
    Result<QByteArray> read = readInputFile(path, input_limits::kCsvFileBytes);
    if (!read) {
        const Failure &failure = read.error();
        return Failure::opening(QDir::toNativeSeparators(failure.file), failure.reason, failure.missing);
    }
    return read;
}

} // namespace swz
