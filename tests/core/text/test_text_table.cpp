/*
 * Tests TextTable, the table of UI texts. The checks cover the built-in English table, how
 * applyLanguageText reads "STRn = text" lines into it, and how decodeLanguageFile turns file bytes
 * of several encodings into text. They also cover how readLanguageFile and loadLanguage load from
 * disk and fall back to English. Most cases start from a fresh built-in table and compare it with
 * a built-in copy changed only where the line should land. A stray write anywhere in the table
 * then fails the operator== check. utf16 builds UTF-16 input with a byte-order mark in either byte
 * order.
 */
#include "core/text/text_table.h"
#include "test_support.h"

#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

using namespace swz;
using testing_support::writeFile;

namespace {

const QString P = QString(QChar(0x00B6)); // pilcrow

QByteArray utf16(const QString &text, bool littleEndian)
{
    // The byte-order mark comes first: FF FE for little-endian, FE FF for big-endian.
    QByteArray out = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar c : text) {
        // Works per UTF-16 code unit. A surrogate pair is written as two units, and lone
        // surrogates pass through unchanged.
        const char lo = char(c.unicode() & 0xFF);
        const char hi = char(c.unicode() >> 8);
        out.append(littleEndian ? lo : hi);
        out.append(littleEndian ? hi : lo);
    }
    return out;
}

TextTable builtin()
{
    TextTable table;
    table.loadBuiltin();
    return table;
}

} // namespace

class TestTextTable : public QObject
{
    Q_OBJECT

private slots:
    void builtinTable();
    void builtinTextsSurviveALanguageFile();
    void languageLine_data();
    void languageLine();
    void laterLineWins();
    void lineEndings();
    void encodings_data();
    void encodings();
    void oddFilesDoNoHarm();
    void loadLanguage_data();
    void loadLanguage();
};

void TestTextTable::builtinTable()
{
    const TextTable table = builtin();
    // The table holds 6300 entries, indexes 0 to 6299.
    QCOMPARE(table.size(), 6300);
    // Blanks at the ends are part of the texts.
    QCOMPARE(table.text(9), QString("None Configuration Opened "));
    QCOMPARE(table.text(11), QString("Opened Configuration of the Converter : "));
    QCOMPARE(table.text(18), QString("Error! Project not Valid"));
    QCOMPARE(table.text(105), QString("Error! Name project is not valid"));
    QCOMPARE(table.text(107), QString("Error! Name Project is not valid"));
    QCOMPARE(table.text(304), QString("Selected Language : "));
    QCOMPARE(table.text(1100), QString("Row Already used. Do you want to overwrite the values?"));
    // A reserved index holds a single blank; reading outside the table gives an empty text.
    QCOMPARE(table.text(6299), QString(" "));
    QCOMPARE(table.text(6300), QString());
    QCOMPARE(table.text(-1), QString());
    // A default-constructed table stays empty until loadBuiltin.
    QCOMPARE(TextTable().size(), 0);
}

void TestTextTable::builtinTextsSurviveALanguageFile()
{
    // Every built-in text must be expressible as a delimited language-file line, or
    // translators could not reproduce it.
    const TextTable table = builtin();
    for (int i = 0; i < table.size(); ++i) {
        const QString text = table.text(i);
        QVERIFY2(!text.contains(P) && !text.contains("/#/") && !text.contains('\n')
                     && !text.contains('\r'),
                 qPrintable(QString("entry %1").arg(i)));
    }
}

void TestTextTable::languageLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("index");       // -1: the table must stay as it is
    QTest::addColumn<QString>("text");

    QTest::newRow("plain") << "STR15 = Nuova configurazione" << 15 << "Nuova configurazione";
    // The character just before = is dropped from the key. So "STR15=" sets index 1, and "STR1="
    // leaves no key at all.
    QTest::newRow("char before = is not key") << "STR15= Open" << 1 << "Open";
    QTest::newRow("blanks around key") << "STR  20   = x" << 20 << "x";
    QTest::newRow("blanks around line") << " \t STR20 = x \t" << 20 << "x";
    // Keys may be hex with $ or 0x: 14 hex is 20.
    QTest::newRow("hex key $") << "STR$14 = hex" << 20 << "hex";
    QTest::newRow("hex key 0x") << "STR0x14 = hex" << 20 << "hex";
    QTest::newRow("last index") << "STR6299 = last" << 6299 << "last";
    QTest::newRow("first index") << "STR0 = first" << 0 << "first";
    // 6300 is one past the last index, so the line is ignored.
    QTest::newRow("index 6300") << "STR6300 = x" << -1 << "";
    QTest::newRow("negative index") << "STR-1 = x" << -1 << "";
    QTest::newRow("key not a number") << "STRab = x" << -1 << "";
    QTest::newRow("no key") << "STR= x" << -1 << "";
    QTest::newRow("one-character key") << "STR1= x" << -1 << "";
    QTest::newRow("no equals") << "STR20 x" << -1 << "";
    QTest::newRow("lower-case str") << "str20 = x" << -1 << "";
    QTest::newRow("not at start") << "xSTR20 = x" << -1 << "";
    // A text that is blank after trimming leaves the entry unchanged.
    QTest::newRow("empty text") << "STR20 =   " << -1 << "";
    QTest::newRow("equals in text") << "STR20 = a=b" << 20 << "a=b";
    // Between pilcrows, blanks are kept and whatever follows the closing pilcrow is dropped. A
    // pilcrow that is never closed keeps the rest of the line.
    QTest::newRow("delimited keeps blanks") << "STR20 = " + P + " OK " + P << 20 << " OK ";
    QTest::newRow("delimited, rest dropped") << "STR20 = " + P + "a" + P + " rest" << 20 << "a";
    QTest::newRow("delimiter not closed") << "STR20 = " + P + "  open" << 20 << "  open";
    QTest::newRow("two pilcrows: empty") << "STR20 = " + P + P << 20 << "";
    // A pilcrow inside plain text, not at its start, stays a literal character.
    QTest::newRow("pilcrow inside plain text") << "STR20 = a" + P + "b" << 20 << "a" + P + "b";
    // /#/ starts a comment, even inside a delimited text. A text that is only a comment changes
    // nothing.
    QTest::newRow("comment cut") << "STR20 = Cancel /#/ a note" << 20 << "Cancel";
    QTest::newRow("only a comment") << "STR20 = /#/ a note" << -1 << "";
    QTest::newRow("comment inside delimiter") << "STR20 = " + P + " a /#/ b" + P << 20 << " a";
    QTest::newRow("inner control chars kept") << "STR20 = a\tb" << 20 << "a\tb";
    QTest::newRow("comment line") << "/#/ STR20 = x" << -1 << "";
    QTest::newRow("empty line") << "" << -1 << "";
}

void TestTextTable::languageLine()
{
    QFETCH(QString, line);
    QFETCH(int, index);
    QFETCH(QString, text);

    TextTable table = builtin();
    TextTable expected = builtin();
    // expected differs from the built-in table only at the target index, and not at all for -1
    // rows.
    if (index >= 0)
        expected.setText(index, text);
    applyLanguageText(table, line);
    // For -1 rows, entry 20, which most lines target, is compared first. The full == comparison
    // follows.
    QCOMPARE(table.text(index < 0 ? 20 : index), expected.text(index < 0 ? 20 : index));
    QVERIFY(table == expected);
}

void TestTextTable::laterLineWins()
{
    TextTable table = builtin();
    // The later line replaces the earlier one. The third line holds only a comment, so it is
    // skipped and "second" stays.
    applyLanguageText(table, "STR20 = first\nSTR20 = second\nSTR20 = /#/ ignored");
    QCOMPARE(table.text(20), QString("second"));
}

void TestTextTable::lineEndings()
{
    TextTable table = builtin();
    // CR LF, a lone CR and a lone LF each end a line, and the empty line between them sets
    // nothing.
    applyLanguageText(table, "STR20 = a\r\nSTR21 = b\rSTR22 = c\nSTR23 = d\r\n\r\nSTR24 = e");
    QCOMPARE(table.text(20), QString("a"));
    QCOMPARE(table.text(21), QString("b"));
    QCOMPARE(table.text(22), QString("c"));
    QCOMPARE(table.text(23), QString("d"));
    QCOMPARE(table.text(24), QString("e"));
}

void TestTextTable::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    const QString umlaut = QString::fromUtf8("Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac");
    // The text is delimited so that the blanks around it survive the reader's trimming.
    const QString line = "STR20 = " + P + " " + umlaut + " " + P + "\r\n";
    QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF") + line.toUtf8()
                                     << " " + umlaut + " ";
    QTest::newRow("UTF-16 LE") << utf16(line, true) << " " + umlaut + " ";
    QTest::newRow("UTF-16 BE") << utf16(line, false) << " " + umlaut + " ";
#ifdef Q_OS_WIN
    // Windows reads a file without a mark in the system's 8-bit code page, UTF-8 or not.
    QTest::newRow("UTF-8 without mark")
        << line.toUtf8()
        << QString(QStringDecoder(QStringDecoder::System).decode((P + " " + umlaut + " " + P).toUtf8()));
#else
    QTest::newRow("UTF-8 without mark") << line.toUtf8() << " " + umlaut + " ";
#endif
    // Not valid UTF-8: read as Latin-1, where 0xB6 is the pilcrow.
    QTest::newRow("8-bit") << QByteArray("STR20 = \xB6 Gr\xFC\xDF" "e \xB6\n")
                           << QString::fromUtf8(" Gr\xc3\xbc\xc3\x9f" "e ");
    // Unpaired surrogates become the replacement character, so the text survives a save; a
    // proper pair stays as it is.
    const QString lone = QStringLiteral("STR20 = a") + QChar(0xDFFF) + QStringLiteral("b")
                         + QChar(0xD800) + QStringLiteral("\r\n");
    const QString replaced = QStringLiteral("a") + QChar(QChar::ReplacementCharacter)
                             + QStringLiteral("b") + QChar(QChar::ReplacementCharacter);
    QTest::newRow("UTF-16 LE, lone surrogates") << utf16(lone, true) << replaced;
    QTest::newRow("UTF-16 BE, lone surrogates") << utf16(lone, false) << replaced;
    const QString pair = QString::fromUtf8("STR20 = \xf0\x9f\x98\x80\n");
    // A surrogate pair must decode to its single character outside the basic plane.
    QTest::newRow("UTF-16 LE, pair") << utf16(pair, true) << QString::fromUtf8("\xf0\x9f\x98\x80");
}

void TestTextTable::encodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    TextTable table = builtin();
    // The bytes are decoded first and then applied as text.
    applyLanguageText(table, decodeLanguageFile(bytes));
    QCOMPARE(table.text(20), text);
}

void TestTextTable::oddFilesDoNoHarm()
{
    QTemporaryDir dir;
    // Invalid bytes after a UTF-8 mark, a huge line, binary junk: the good lines still apply.
    QByteArray bytes("\xEF\xBB\xBFSTR20 = \xC3\x28 bad\n");
    // A 2 MiB text must be taken in full.
    bytes += "STR21 = " + QByteArray(2 * 1024 * 1024, 'x') + "\n";
    // The length 19 is passed so the embedded zero byte does not end the array. The junk before
    // STR keeps the line from being read, so index 22 keeps its built-in text.
    bytes += QByteArray("\x00\x01\x02\xFF\xFE STR22 = junk\n", 19);
    bytes += "STR23 = good\n";
    QVERIFY(writeFile(dir.filePath("odd.lng"), bytes));

    TextTable table = builtin();
    QVERIFY(readLanguageFile(table, dir.filePath("odd.lng")));
    QVERIFY(table.text(20).endsWith(" bad"));
    QCOMPARE(table.text(21).size(), 2 * 1024 * 1024);
    QCOMPARE(table.text(22), builtin().text(22));
    QCOMPARE(table.text(23), QString("good"));
    QCOMPARE(table.size(), 6300);

    TextTable untouched = builtin();
    // A missing file returns false and leaves the table unchanged.
    QVERIFY(!readLanguageFile(untouched, dir.filePath("missing.lng")));
    QVERIFY(untouched == builtin());
}

void TestTextTable::loadLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("withEnglishFile");
    QTest::addColumn<QString>("expectedLanguage");
    QTest::addColumn<QString>("text15");

    const QString english = "New Configuration";
    // Italiano.lng sets only text 15, so text 16 still reads the English "Open Configuration".
    QTest::newRow("own file") << "Italiano" << true << "Italiano" << "Nuova";
    // An unknown language falls back to English. English.lng, when present, is applied over the
    // built-in texts.
    QTest::newRow("missing, no English file") << "Klingon" << false << "English" << english;
    QTest::newRow("missing, English file") << "Klingon" << true << "English" << "New (file)";
    QTest::newRow("empty name") << "" << false << "English" << english;
    QTest::newRow("English without file") << "English" << false << "English" << english;
    // Folder.lng is a directory, so it is not read as a language file.
    QTest::newRow("folder named like a file") << "Folder" << false << "English" << english;
}

void TestTextTable::loadLanguage()
{
    QFETCH(QString, language);
    QFETCH(bool, withEnglishFile);
    QFETCH(QString, expectedLanguage);
    QFETCH(QString, text15);

    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("Italiano.lng"), "STR15 = Nuova\n"));
    QVERIFY(QDir(dir.path()).mkdir("Folder.lng"));
    if (withEnglishFile)
        QVERIFY(writeFile(dir.filePath("English.lng"), "STR15 = New (file)\n"));

    TextTable table;
    // Even a table holding only a stray entry must end up with all 6300 entries after loading.
    table.setText(0, "stale");
    swz::loadLanguage(table, dir.path(), language);
    // loadLanguage takes the name by reference and sets it to the language it actually loaded.
    QCOMPARE(language, expectedLanguage);
    QCOMPARE(table.size(), 6300);
    QCOMPARE(table.text(15), text15);
    QCOMPARE(table.text(16), QString("Open Configuration"));
}

QTEST_APPLESS_MAIN(TestTextTable)
#include "test_text_table.moc"
