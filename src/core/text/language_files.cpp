/*
 * Checks translator files against the built-in English table, and builds the files the
 * configurator ships in its language folder: English.lng written from the built-in table, the .lng
 * translations stored as resources under :/languages, and small BMP flags drawn from the lines of
 * flags.txt. shippedLanguageFiles is the one source of that file list. shippedTextTables reads its
 * .lng entries once into text tables, and installShippedLanguages writes whichever entries are
 * absent from a folder. Line parsing, decoding and the atomic write come from the included
 * helpers.
 */
#include "core/text/language_files.h"

#include "core/files/file_io.h"
#include "core/text/text_table.h"
#include "core/text/text_values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace swz {

namespace {

// The side length of every flag in pixels. The cross arms sit at the fixed pixels 20 to 27 and do
// not follow this value if it changes.
constexpr int kFlagSide = 48;

bool isBlank(QChar c)
{
    // Every code unit up to and including the space counts as blank, so tabs and other control
    // characters count too.
    return c.unicode() <= 32;
}

int leadingBlanks(const QString &text)
{
    int n = 0;
    while (n < text.size() && isBlank(text.at(n)))
        ++n;
    return n;
}

int trailingBlanks(const QString &text)
{
    int n = 0;
    // Walks from the end. On a text made only of blanks, this count and leadingBlanks both equal
    // its length.
    while (n < text.size() && isBlank(text.at(text.size() - 1 - n)))
        ++n;
    return n;
}

// The placeholders of a text in a fixed order, each as often as it occurs.
QStringList placeholdersOf(const QString &text)
{
    // Static, so the pattern is compiled once for all calls. Only a percent sign followed by one
    // digit from 1 to 9 counts: "%10" yields "%1", and "%d" or "%0" yield nothing. Sorting makes
    // the order free but keeps repeats, so "%2 of %1" equals "%1 of %2", while "%1 %1" differs
    // from "%1".
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    QStringList found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    std::sort(found.begin(), found.end());
    return found;
}

QString shortened(const QString &text)
{
    constexpr int kShown = 60;
    // A text longer than 60 code units keeps its first 60 and gets an ellipsis, so a quoted line
    // stays readable in a message.
    return text.size() <= kShown ? text : text.left(kShown) + QStringLiteral("…");
}

void appendLittleEndian(QByteArray &bytes, quint32 value, int width)
{
    // Writes the lowest byte first, as BMP headers store numbers: 6966 with width 4 gives 0x36
    // 0x1B 0x00 0x00.
    for (int i = 0; i < width; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

QByteArray readResource(const QString &path)
{
    QFile file(path);
    // An unreadable resource gives the same empty array as an empty file, and callers cannot tell
    // the two apart.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

QList<LanguageFileIssue> checkLanguageFile(const QByteArray &bytes)
{
    // The reference is always the built-in English, loaded fresh for each check.
    TextTable english;
    english.loadBuiltin();
    QList<LanguageFileIssue> issues;
    // Maps each index met so far to the line it was last given on. It drives both the repeat
    // report and the final pass for missing indexes.
    QHash<int, int> lineOfIndex;
    const QStringList lines = languageFileLines(decodeLanguageFile(bytes));
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNumber = i + 1;
        const QString &line = lines.at(i);
        // Blank lines are skipped silently; any other line the reader refuses is reported with its
        // trimmed text.
        if (trimBlanks(line).isEmpty())
            continue;
        const std::optional<LanguageLine> read = readLanguageLine(line);
        if (!read) {
            issues.append({lineNumber, QStringLiteral("the reader ignores this line: %1").arg(shortened(trimBlanks(line)))});
            continue;
        }
        const QString source = english.text(read->index);
        // An index that holds no text in the table is reported and not recorded, so it can neither
        // count as a repeat nor stand in for a missing index.
        if (!isTextInUse(source)) {
            issues.append({lineNumber, QStringLiteral("STR%1: the table has no text %1").arg(read->index)});
            continue;
        }
        if (lineOfIndex.contains(read->index)) {
            issues.append({lineNumber, QStringLiteral("STR%1: given again (first on line %2); the last one counts")
                                           .arg(read->index)
                                           .arg(lineOfIndex.value(read->index))});
        }
        // Inserted after the repeat check, so the message can still name the earlier line; the
        // later line then takes its place.
        lineOfIndex.insert(read->index, lineNumber);
        const QStringList expected = placeholdersOf(source);
        const QStringList found = placeholdersOf(read->text);
        if (found != expected) {
            const auto named = [](const QStringList &list) {
                return list.isEmpty() ? QStringLiteral("none") : list.join(u' ');
            };
            issues.append({lineNumber, QStringLiteral("STR%1: placeholders %2, the English has %3")
                                           .arg(read->index)
                                           .arg(named(found), named(expected))});
        }
        // Compares only the counts of blanks, not which characters they are. For example, a
        // translation ending in one space where the English ends in none is reported as 0 and 1
        // against 0 and 0.
        if (leadingBlanks(read->text) != leadingBlanks(source)
            || trailingBlanks(read->text) != trailingBlanks(source)) {
            issues.append({lineNumber,
                           QStringLiteral("STR%1: %2 blank(s) at the start and %3 at the end, the English has %4 and %5")
                               .arg(read->index)
                               .arg(leadingBlanks(read->text))
                               .arg(trailingBlanks(read->text))
                               .arg(leadingBlanks(source))
                               .arg(trailingBlanks(source))});
        }
    }
    for (int index = 0; index < english.size(); ++index) {
        const QString source = english.text(index);
        if (isTextInUse(source) && !lineOfIndex.contains(index))
            issues.append({0, QStringLiteral("STR%1 is missing (English: %2)").arg(index).arg(shortened(source))});
    }
    return issues;
}

QByteArray flagPicture(const QString &description)
{
    // Splits on any run of whitespace: the first word names the flag, the second is the layout,
    // and the rest are colours.
    const QStringList words = description.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.size() < 3)
        return {};
    const QString layout = words.at(1);
    QList<quint32> colours;
    for (const QString &word : words.mid(2)) {
        bool ok = false;
        // A word that is not a hash followed by six characters never reaches toUInt, so ok stays
        // false and the whole line is refused. Bad hex digits fail the same way, and "#FF0000"
        // gives 0xFF0000.
        const quint32 colour = word.startsWith(u'#') && word.size() == 7 ? word.mid(1).toUInt(&ok, 16) : 0;
        if (!ok)
            return {};
        colours.append(colour);
    }
    const auto n = int(colours.size());
    // Horizontal stripes split the rows into n equal bands, and vertical ones split the columns.
    // With three colours, row * 3 / 48 gives colour 0 for rows 0 to 15, colour 1 for rows 16 to 31
    // and colour 2 for rows 32 to 47. The min keeps the index at the last colour.
    const auto colourAt = [&](int row, int column) -> quint32 {
        if (layout == QLatin1String("horizontal"))
            return colours.at(std::min(n - 1, row * n / kFlagSide));
        if (layout == QLatin1String("vertical"))
            return colours.at(std::min(n - 1, column * n / kFlagSide));
        // cross FIELD CROSS: arms 8 pixels wide through the middle.
        const bool onCross = (row >= 20 && row <= 27) || (column >= 20 && column <= 27);
        return colours.at(onCross && n > 1 ? 1 : 0);
    };
    // The layout is checked after the lambda is built but before it is called. An unknown layout,
    // or a cross without exactly two colours, therefore returns empty without reading any pixel.
    if (layout != QLatin1String("horizontal") && layout != QLatin1String("vertical")
        && !(layout == QLatin1String("cross") && n == 2))
        return {};

    constexpr int kRowBytes = kFlagSide * 3; // a multiple of four: no padding
    constexpr int kPixelBytes = kRowBytes * kFlagSide;
    // A 14-byte file header followed by the 40-byte info header, so the pixels start at offset 54
    // and the file has 54 + 6912 = 6966 bytes.
    constexpr int kHeaderBytes = 14 + 40;
    QByteArray bmp;
    bmp.reserve(kHeaderBytes + kPixelBytes);
    bmp.append("BM");
    appendLittleEndian(bmp, kHeaderBytes + kPixelBytes, 4);
    appendLittleEndian(bmp, 0, 4);
    appendLittleEndian(bmp, kHeaderBytes, 4);
    appendLittleEndian(bmp, 40, 4);         // BITMAPINFOHEADER
    appendLittleEndian(bmp, kFlagSide, 4);  // width
    appendLittleEndian(bmp, kFlagSide, 4);  // height: positive, so the bottom row comes first
    appendLittleEndian(bmp, 1, 2);          // planes
    appendLittleEndian(bmp, 24, 2);         // bits per pixel
    appendLittleEndian(bmp, 0, 4);          // no compression
    appendLittleEndian(bmp, kPixelBytes, 4);
    appendLittleEndian(bmp, 2835, 4);       // 72 dots per inch
    appendLittleEndian(bmp, 2835, 4);
    appendLittleEndian(bmp, 0, 4);
    appendLittleEndian(bmp, 0, 4);
    // Rows are written from the bottom of the picture up, as the positive height requires, so row
    // 0 of colourAt is the top. Each pixel goes blue, green, red, the reverse of the #RRGGBB
    // order.
    for (int row = kFlagSide - 1; row >= 0; --row) {
        for (int column = 0; column < kFlagSide; ++column) {
            const quint32 rgb = colourAt(row, column);
            bmp.append(char(rgb & 0xFF));
            bmp.append(char((rgb >> 8) & 0xFF));
            bmp.append(char((rgb >> 16) & 0xFF));
        }
    }
    return bmp;
}

QList<ShippedFile> shippedLanguageFiles()
{
    QList<ShippedFile> files;
    TextTable english;
    english.loadBuiltin();
    // English.lng goes first; shippedTextTables keeps this order, which puts English at the front
    // of its list.
    files.append({QStringLiteral("English.lng"), languageFileFromTable(english)});
    const QDir translations(QStringLiteral(":/languages"));
    // Only files ending in .lng are taken, sorted by name, so the list and the tables read from it
    // keep a stable order.
    for (const QString &name : translations.entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name))
        files.append({name, readResource(translations.filePath(name))});
    const QString flags = QString::fromUtf8(readResource(translations.filePath(QStringLiteral("flags.txt"))));
    for (const QString &line : languageFileLines(flags)) {
        const QString description = trimBlanks(line);
        // Blank lines and lines starting with a hash are skipped as comments of flags.txt.
        if (description.isEmpty() || description.startsWith(u'#'))
            continue;
        const QByteArray picture = flagPicture(description);
        // The file is named after the text before the first space. A line that flagPicture refuses
        // adds no file.
        if (!picture.isEmpty())
            files.append({description.section(u' ', 0, 0) + QStringLiteral(".bmp"), picture});
    }
    return files;
}

const QList<TextTable> &shippedTextTables()
{
    // Built on first use and kept for the life of the program; the language runs this initialiser
    // once, even when several threads reach it.
    static const QList<TextTable> tables = [] {
        QList<TextTable> read;
        for (const ShippedFile &file : shippedLanguageFiles()) {
            if (!file.name.endsWith(QLatin1String(".lng")))
                continue;
            TextTable table;
            // Each translation is applied over a fresh built-in table, so an index the file leaves
            // out keeps its English text.
            table.loadBuiltin();
            applyLanguageText(table, decodeLanguageFile(file.content));
            read.append(table);
        }
        return read;
    }();
    return tables;
}

QStringList installShippedLanguages(const QString &folder)
{
    QStringList failures;
    const QDir dir(folder);
    for (const ShippedFile &file : shippedLanguageFiles()) {
        const QString path = dir.filePath(file.name);
        // exists follows a link, so a link whose target is gone would look absent; the isSymLink
        // test leaves such a link untouched as well.
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
            continue;
        // The error gets the native form of the path before it becomes a message, and the loop
        // goes on with the next file.
        if (Result<void> saved = saveFileAtomically(path, file.content); !saved) {
            saved.error().file = QDir::toNativeSeparators(path);
            failures.append(fileFailureMessage(saved.error()));
        }
    }
    return failures;
}

} // namespace swz
