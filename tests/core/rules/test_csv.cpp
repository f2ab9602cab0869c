/*
 * Checks the separated-text parser and the rule-list CSV import and export built on it, through Qt
 * Test data-driven slots. Each `_data` slot fills a table of rows, and the slot of the same name
 * runs once per row. The low-level tests cover `parseSeparated`, `detectCsvSeparator` and
 * `joinSeparated`. They check records, the refusal reason and its line, the separator chosen from
 * the first line, and quoting. The higher tests run `ruleListCsv` and `readRuleListCsv` against a
 * prepared `RuleList`. They show that columns are matched by attribute name or grid caption and
 * returned in list order, and that refusals carry complete user-facing messages.
 */
#include "core/rules/csv.h"
#include "core/canopen/canopen_rules.h"
#include "core/lorawan/lorawan_rules.h"
#include "core/rules/rule_table.h"
#include "core/text/text_table.h"

#include <QTest>

using namespace swz;

namespace {

using Records = QList<QStringList>;

// A list of three text columns, the second the key, four rules at most.
RuleListDefinition threeColumns()
{
    RuleListDefinition d;
    d.element = "Rules";
    // Column 2 is the key (`Index`), so export stops at the first row whose `Index` is empty.
    d.keyColumn = 2;
    d.columns = {
        {RuleColumn::Kind::CheckBox, 50, tint::kEnable, text::kLoRaUplinkEnableHeader, {},
         "Enable", "Y", {}},
        // Captioned "Start Byte" in the grid.
        {RuleColumn::Kind::Text, 50, tint::kIdentity, text::kLoRaUplinkStartByteHeader, {},
         "Index", "", {}},
        {RuleColumn::Kind::Text, 50, tint::kWhite, text::kLoRaUplinkMnemonicHeader, {},
         "Mnemonic", "", {}},
    };
    return d;
}

// UTF-8 byte order mark: export writes it first, the parser skips it, and separator detection
// looks past it.
const QByteArray kBom("\xEF\xBB\xBF");

} // namespace

class TestCsv : public QObject
{
    Q_OBJECT

private slots:
    // Loads the built-in UI texts before any test, because captions such as Start Byte and every
    // expected error message come from them; the application is built without a `QApplication`.
    void initTestCase() { uiTexts().loadBuiltin(); }
    void parses_data();
    void parses();
    void refuses_data();
    void refuses();
    void detectsSeparator_data();
    void detectsSeparator();
    void joinsWithQuotes_data();
    void joinsWithQuotes();
    void writesAndReadsBack_data();
    void writesAndReadsBack();
    void exportsRulesExactly();
    void importsByColumnName_data();
    void importsByColumnName();
    void importRefusals_data();
    void importRefusals();
    void importsHeadersOfEveryLanguage_data();
    void importsHeadersOfEveryLanguage();
    void hiddenColumnMayBeLeftOut_data();
    void hiddenColumnMayBeLeftOut();
};

void TestCsv::parses_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<Records>("records");
    QTest::addColumn<bool>("keepEmptyLines");

    QTest::newRow("comma, LF") << QByteArray("a,b\n1,2\n") << QChar(',')
                               << Records{{"a", "b"}, {"1", "2"}} << false;
    QTest::newRow("CR LF, no last line end") << QByteArray("a,b\r\n1,2") << QChar(',')
                                             << Records{{"a", "b"}, {"1", "2"}} << false;
    // With `;` as the separator a comma is ordinary text, so `1,5` stays one cell.
    QTest::newRow("semicolon keeps commas") << QByteArray("a;b\r\n1,5;x\r\n") << QChar(';')
                                            << Records{{"a", "b"}, {"1,5", "x"}} << false;
    QTest::newRow("byte order mark skipped") << kBom + "a,b\r\n1,2\r\n" << QChar(',')
                                             << Records{{"a", "b"}, {"1", "2"}} << false;
    QTest::newRow("empty cells") << QByteArray("a,b,c\r\n,,\r\n1,,\r\n") << QChar(',')
                                 << Records{{"a", "b", "c"}, {"", "", ""}, {"1", "", ""}} << false;
    // A quoted cell may hold the separator and a line end, kept as CR LF; a doubled quote inside
    // quotes reads as one quote.
    QTest::newRow("quoted separator, quote, line end")
        << QByteArray("a,b\r\n\"x,y\",\"say \"\"hi\"\"\r\nnext\"\r\n") << QChar(',')
        << Records{{"a", "b"}, {"x,y", "say \"hi\"\r\nnext"}} << false;
    QTest::newRow("quoted empty cell") << QByteArray("a,b\n\"\",2\n") << QChar(',')
                                       << Records{{"a", "b"}, {"", "2"}} << false;
    // With `keepEmptyLines` false, empty lines, including a bare CR LF, produce no record at all.
    QTest::newRow("blank lines skipped") << QByteArray("a,b\n\n1,2\n\r\n\n") << QChar(',')
                                         << Records{{"a", "b"}, {"1", "2"}} << false;
    // Cells are not trimmed: the blanks around ` 1 ` survive parsing.
    QTest::newRow("blanks kept") << QByteArray("a,b\n 1 ,x y\n") << QChar(',')
                                 << Records{{"a", "b"}, {" 1 ", "x y"}} << false;
    QTest::newRow("tabs") << QByteArray("1\t2\n3\t\"a\tb\"\n") << QChar('\t')
                          << Records{{"1", "2"}, {"3", "a\tb"}} << false;
    QTest::newRow("UTF-8 text") << QByteArray("a\n\xC3\xA4\xE2\x82\xAC\n") << QChar(',')
                                << Records{{"a"}, {QString::fromUtf8("\xC3\xA4\xE2\x82\xAC")}}
                                << false;
    // A column copied from a spreadsheet: its empty cells are empty lines.
    QTest::newRow("empty lines kept as empty cells")
        << QByteArray("a\n\nc\r\n\r\ne\n") << QChar('\t')
        << Records{{"a"}, {""}, {"c"}, {""}, {"e"}} << true;
    // Even when empty lines are kept, the final line end only closes the last record; `a\tb\n`
    // gives one record, not a trailing empty one.
    QTest::newRow("last line end makes no record") << QByteArray("a\tb\n") << QChar('\t')
                                                   << Records{{"a", "b"}} << true;
}

void TestCsv::parses()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QChar, separator);
    QFETCH(Records, records);
    QFETCH(bool, keepEmptyLines);
    const Result<CsvTable> table = parseSeparated(bytes, separator, keepEmptyLines);
    // The error text is read only when parsing failed, so a successful result never has `error()`
    // called on it.
    QVERIFY2(table, qPrintable(table ? QString() : table.error().text));
    QCOMPARE(table->records, records);
}

void TestCsv::refuses_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("line");

    using R = CsvError::Reason;
    QTest::newRow("nothing") << QByteArray() << int(R::Empty) << 1;
    QTest::newRow("only a BOM and line ends") << kBom + "\r\n\r\n" << int(R::Empty) << 1;
    QTest::newRow("latin-1 byte") << QByteArray("a,b\n\xE4,1\n") << int(R::NotUtf8) << 0;
    // The explicit length keeps the NUL byte, which a C-string constructor would cut off; a NUL
    // counts as not UTF-8.
    QTest::newRow("NUL byte") << QByteArray("a,b\n1,\0\n", 8) << int(R::NotUtf8) << 0;
    // An unclosed quote is reported at the line where it opened (2), not at the end of the input.
    QTest::newRow("quote never closed") << QByteArray("a,b\n1,\"2\n3\n") << int(R::OpenQuote) << 2;
    QTest::newRow("quote inside a plain cell") << QByteArray("a,b\n1,2\"\n") << int(R::StrayQuote)
                                               << 2;
    QTest::newRow("text after a closing quote") << QByteArray("a,b\n\"1\"x,2\n")
                                                << int(R::StrayQuote) << 2;
    QTest::newRow("short line") << QByteArray("a,b\n1,2\n\"x\ny\"\n3\n") << int(R::CellCount) << 3;
}

void TestCsv::refuses()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, reason);
    QFETCH(int, line);
    // Uses the two-argument form, so empty lines are skipped and every refusal row is read with
    // commas.
    const Result<CsvTable> table = parseSeparated(bytes, u',');
    QVERIFY(!table);
    QCOMPARE(table.error().row, line);
    // The message of that reason (the one short line has 1 cell of the header's 2).
    const QString message = csvErrorText(CsvError{CsvError::Reason(reason), line, 1, 2}, uiText);
    // Guards against both texts being empty, which would compare equal whatever reason the parser
    // picked.
    QVERIFY(!message.isEmpty());
    QCOMPARE(table.error().text, message);
}

void TestCsv::detectsSeparator_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QChar>("separator");
    // The separator that occurs more often in the first line wins: two commas against no
    // semicolons gives a comma.
    QTest::newRow("commas") << QByteArray("a,b,c\n1;2,3\n") << QChar(',');
    QTest::newRow("semicolons") << QByteArray("a;b;c\n1,2;3\n") << QChar(';');
    QTest::newRow("semicolons after a BOM") << kBom + "a;b" << QChar(';');
    // Separators inside quotes are not counted, so the single semicolon beats the three quoted
    // commas.
    QTest::newRow("commas in a quoted name do not count") << QByteArray("\"a,b,c\";d\n")
                                                          << QChar(';');
    QTest::newRow("only the first line counts") << QByteArray("a,b\n;;;;\n") << QChar(',');
    // With neither separator present, detection falls back to a comma.
    QTest::newRow("neither") << QByteArray("a\n") << QChar(',');
}

void TestCsv::detectsSeparator()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QChar, separator);
    QCOMPARE(detectCsvSeparator(bytes), separator);
}

void TestCsv::joinsWithQuotes_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("line");
    // An empty cell is written as nothing between separators, without quotes.
    QTest::newRow("plain") << QStringList{"0x2000", "", "7"} << QChar(',') << "0x2000,,7";
    // Only the separator in use forces quotes: with `;`, `a,b` is written bare.
    QTest::newRow("separator quoted") << QStringList{"a;b", "a,b"} << QChar(';')
                                      << "\"a;b\";a,b";
    QTest::newRow("quote doubled") << QStringList{"5\" pipe"} << QChar(',') << "\"5\"\" pipe\"";
    QTest::newRow("line ends quoted") << QStringList{"a\nb", "c\rd"} << QChar(',')
                                      << "\"a\nb\",\"c\rd\"";
    // A leading or trailing blank causes quoting, while a blank only inside the cell (`c d`) does
    // not.
    QTest::newRow("edge blanks quoted") << QStringList{" a", "b ", "c d"} << QChar(',')
                                        << "\" a\",\"b \",c d";
    QTest::newRow("tab separated") << QStringList{"a\tb", "c"} << QChar('\t') << "\"a\tb\"\tc";
}

void TestCsv::joinsWithQuotes()
{
    QFETCH(QStringList, cells);
    QFETCH(QChar, separator);
    QFETCH(QString, line);
    QCOMPARE(joinSeparated(cells, separator), line);
}

void TestCsv::writesAndReadsBack_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::newRow("comma") << QChar(',');
    QTest::newRow("semicolon") << QChar(';');
}

void TestCsv::writesAndReadsBack()
{
    QFETCH(QChar, separator);
    RuleList list(threeColumns());
    // `prepare(5, true)` leaves room for four rules, as the too-many-rows refusal shows; `true`
    // lets new rows take the column's value for new rows.
    list.prepare(5, true);
    // The rows cover the cases the writer must quote or keep: separators, quotes with a line end,
    // an empty check cell, edge blanks and non-ASCII text.
    const Records rules{{"Y", "0x2000", "plain"},
                        {"N", "1", "with, comma; semicolon"},
                        {"Y", "2", "\"quoted\"\r\nand two lines"},
                        {"", " 3 ", QString::fromUtf8("Pr\xC3\xBC" "fung")}};
    list.setRows(1, rules);
    const QByteArray csv = ruleListCsv(list, separator);
    // The exported bytes must detect back to the separator they were written with, or a reader
    // would split them wrongly.
    QCOMPARE(detectCsvSeparator(csv), separator);
    // `readRuleListCsv` only returns rows in list column order; the list itself is not changed, so
    // the result is compared with the rows that were set.
    const Result<QList<QStringList>> read = readRuleListCsv(list, csv, uiText);
    QVERIFY2(read, qPrintable(read ? QString() : read.error().text));
    QCOMPARE(*read, rules);
}

void TestCsv::exportsRulesExactly()
{
    RuleList list(threeColumns());
    list.prepare(5, true);
    // The third row has text but an empty key, so it lies past the rule count and is not exported.
    list.setRows(1, {{"Y", "1", "a"}, {"N", "2", ""}, {"Y", "", "after the end"}});
    // BOM, header of attribute names, the rules down to the first empty key, CR LF throughout.
    QCOMPARE(ruleListCsv(list, u';'), kBom + "Enable;Index;Mnemonic\r\nY;1;a\r\nN;2;\r\n");
    // Clearing row 1's key drops the count to zero, so even row 2 with key `2` is dropped and only
    // the byte order mark and header remain.
    list.setCell(1, 2, "");
    QCOMPARE(ruleListCsv(list, u','), kBom + "Enable,Index,Mnemonic\r\n");
}

void TestCsv::importsByColumnName_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Records>("rows");
    // Header names are trimmed, but cell values are kept as they are (` Y`).
    QTest::newRow("list order") << QByteArray("Enable,Index,Mnemonic\n Y,1,a\n")
                                << Records{{" Y", "1", "a"}};
    // Columns are matched by name and reordered into list order; the semicolon is detected from
    // the header.
    QTest::newRow("other order, semicolons")
        << QByteArray("Mnemonic;Enable;Index\r\nm;N;7\r\n") << Records{{"N", "7", "m"}};
    QTest::newRow("header names trimmed") << QByteArray(" Index ,Enable,Mnemonic\n1,Y,\n")
                                          << Records{{"Y", "1", ""}};
    QTest::newRow("header only") << QByteArray("Enable,Index,Mnemonic\r\n") << Records{};
    // The captions the grid shows, as typed in a spreadsheet.
    QTest::newRow("captions") << QByteArray("Start Byte,Enable,Mnemonic\n1,Y,a\n")
                              << Records{{"Y", "1", "a"}};
    // Caption matching ignores case and treats runs of blanks as one, so `  start   byte ` finds
    // the Index column.
    QTest::newRow("captions, case and blanks")
        << QByteArray("ENABLE;  start   byte ;mnemonic\n;2;\n") << Records{{"", "2", ""}};
    // Trailing columns with empty names, and their cells, are ignored rather than refused as
    // unknown.
    QTest::newRow("empty columns at the end ignored")
        << QByteArray("Enable;Index;Mnemonic;;\r\nY;1;a;;\r\n") << Records{{"Y", "1", "a"}};
    // Trailing records whose cells are all empty are dropped before the rules are counted.
    QTest::newRow("empty records at the end ignored")
        << QByteArray("Enable,Index,Mnemonic\n1,2,3\n,,\n,,\n") << Records{{"1", "2", "3"}};
    // Four rules exactly fill a list prepared with 5.
    QTest::newRow("full: four rules") << QByteArray("Enable,Index,Mnemonic\n,1,\n,2,\n,3,\n,4,\n")
                                      << Records{{"", "1", ""},
                                                 {"", "2", ""},
                                                 {"", "3", ""},
                                                 {"", "4", ""}};
}

void TestCsv::importsByColumnName()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Records, rows);
    RuleList list(threeColumns());
    list.prepare(5, true);
    const Result<QList<QStringList>> read = readRuleListCsv(list, bytes, uiText);
    QVERIFY2(read, qPrintable(read ? QString() : read.error().text));
    QCOMPARE(*read, rows);
}

void TestCsv::importRefusals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // The help line lists every column by caption, with Start Byte giving its attribute name
    // `Index` in brackets.
    QTest::newRow("unknown column")
        << QByteArray("Enable,Index,Mnemonic,Colour\n") // a column the list does not have
        << "Error! The file has the column Colour, which this list does not have. Nothing was "
           "imported.\nThe columns of this list, by their caption or by the name in brackets: "
           "Enable, Start Byte (Index), Mnemonic";
    // Every unknown column at once, so that one correction of the file does.
    QTest::newRow("two unknown columns")
        << QByteArray("Colour,Enable,Index,Mnemonic, Size \n")
        << "Error! The file has the columns Colour, Size, which this list does not have. Nothing "
           "was imported.\nThe columns of this list, by their caption or by the name in "
           "brackets: Enable, Start Byte (Index), Mnemonic";
    // A missing column is named by its attribute name.
    QTest::newRow("missing column") << QByteArray("Enable;Mnemonic\r\nY;a\r\n")
                                    << "Error! The file has no column Index. Nothing was imported.";
    QTest::newRow("column twice") << QByteArray("Enable,Index,Index\n")
                                  << "Error! The file has the column Index twice. Nothing was "
                                     "imported.";
    // A caption and the attribute name of the same column count as one column; the message names
    // the repeat as the file writes it.
    QTest::newRow("column twice, by name and caption")
        << QByteArray("Enable,Index,Start Byte\n")
        << "Error! The file has the column Start Byte twice. Nothing was imported.";
    // Five rules for a list prepared with 5, which holds four.
    QTest::newRow("too many rows")
        << QByteArray("Enable,Index,Mnemonic\n,1,\n,2,\n,3,\n,4,\n,5,\n")
        << "Error! The file has 5 rules, but this list holds at most 4. Nothing was imported.";
    // Although `detectCsvSeparator` falls back to a comma, the import refuses a header that
    // contains neither separator.
    QTest::newRow("no separator")
        << QByteArray("Enable Index Mnemonic\n")
        << "Error! The file is not a CSV file: the header has neither commas nor semicolons "
           "between the column names";
    // The explicit length keeps the NUL bytes; the data fails the UTF-8 check before any column is
    // looked at.
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1A\n\0\0", 10)
                            << "Error! The file is not a CSV file: the text is not UTF-8";
    // Parser refusals are wrapped as "not a CSV file", with the line and both cell counts filled
    // in.
    QTest::newRow("ragged") << QByteArray("Enable,Index,Mnemonic\nY,1\n")
                            << "Error! The file is not a CSV file: line 2 has 2 cells, the "
                               "header 3";
    QTest::newRow("empty") << QByteArray()
                           << "Error! The file is not a CSV file: the file is empty";
}

void TestCsv::importRefusals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    RuleList list(threeColumns());
    list.prepare(5, true);
    const Result<QList<QStringList>> read = readRuleListCsv(list, bytes, uiText);
    QVERIFY(!read);
    QCOMPARE(read.error().text, message);
}

void TestCsv::importsHeadersOfEveryLanguage_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QChar>("separator");
    // The SDO server's read list, its columns in list order; the UI is in English.
    QTest::newRow("English captions")
        << QByteArray("Index,SubIndex,N Byte,Add Byte1,Add Byte2,Add Byte3,Add Byte4,Mnemonic")
        << QChar(',');
    // A colleague's German spreadsheet.
    QTest::newRow("German captions")
        << QByteArray("Index;Subindex;Anz. Byte;Adr. Byte1;Adr. Byte2;Adr. Byte3;Adr. Byte4;"
                      "Bezeichnung")
        << QChar(';');
    QTest::newRow("attribute names, odd case and blanks")
        << QByteArray(" index ,SUBINDEX,nbyte , address_b1,Address_B2,ADDRESS_B3,address_b4,  "
                      "MNEMONIC ")
        << QChar(',');
    QTest::newRow("languages and names mixed, case and blanks")
        << QByteArray("INDEX; subindex ;anz. byte;Add Byte1;ADR. BYTE2;Address_B3;add byte4;"
                      "bezeichnung")
        << QChar(';');
}

void TestCsv::importsHeadersOfEveryLanguage()
{
    QFETCH(QByteArray, header);
    QFETCH(QChar, separator);
    // Uses the first list of the real SDO server definition, prepared at its own row count with
    // `false` as the second argument.
    RuleList list(sdoServerDefinition().lists[0]);
    list.prepare(sdoServerDefinition().rowCount, false);
    // Hexadecimal columns take "2000h" as it is written in CANopen documents and keep 0x2000;
    // other columns keep what the file has.
    QByteArray body = "2000h,10H,4,10h,1,2,3,1Ah\n0x2001,0,2,0,1,,,\n";
    // The separator must be a single byte here, because each comma is replaced with one character.
    body.replace(',', QByteArray(1, char(separator.unicode())));
    const Result<QList<QStringList>> read = readRuleListCsv(list, header + "\n" + body, uiText);
    QVERIFY2(read, qPrintable(read ? QString() : read.error().text));
    QCOMPARE(*read, (Records{{"0x2000", "0x10", "4", "10h", "1", "2", "3", "1Ah"},
                             {"0x2001", "0", "2", "0", "1", "", "", ""}}));
}

void TestCsv::hiddenColumnMayBeLeftOut_data()
{
    QTest::addColumn<bool>("fPortFixed");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<Records>("rows");
    QTest::addColumn<QString>("message");
    // The header holds every uplink column except FPort; the expected rows show FPort as the
    // second-to-last column, before Mnemonic.
    const QByteArray withoutFPort =
        "Enable,Start Byte,Num. Byte,On Change,On CMD,On Timer,Time (s),Mnemonic";
    // With a fixed FPort the column may be absent, and its cell comes back empty.
    QTest::newRow("fixed mode: FPort left out, kept empty")
        << true << withoutFPort
        << Records{{"Y", "0", "4", "N", "N", "Y", "60", "", "temp"}} << QString();
    QTest::newRow("fixed mode: FPort given")
        << true << withoutFPort + ",FPort"
        << Records{{"Y", "0", "4", "N", "N", "Y", "60", "5", "temp"}} << QString();
    // In variable mode the same header is refused, because FPort is required.
    QTest::newRow("variable mode: FPort demanded")
        << false << withoutFPort << Records{}
        << "Error! The file has no column FPort. Nothing was imported.";
}

void TestCsv::hiddenColumnMayBeLeftOut()
{
    QFETCH(bool, fPortFixed);
    QFETCH(QByteArray, header);
    QFETCH(Records, rows);
    QFETCH(QString, message);
    QStringList buffer;
    RuleTable table(loRaWanRulesDefinition(), buffer);
    LoRaWanLimits limits;
    limits.fPortFixed = fPortFixed;
    // The limits change how the uplink list treats FPort; they must be applied before the import
    // for the header to be judged by them.
    applyLoRaLimits(table, limits);
    QByteArray body = "Y,0,4,N,N,Y,60,temp";
    // FPort is the last header, so its value goes last in the body, yet it is returned in list
    // order before Mnemonic.
    if (header.endsWith("FPort"))
        body += ",5";
    const Result<QList<QStringList>> read =
        readRuleListCsv(table.list(lora::kUplink), header + "\n" + body + "\n", uiText);
    // An empty expected message selects the success path.
    if (message.isEmpty()) {
        QVERIFY2(read, qPrintable(read ? QString() : read.error().text));
        QCOMPARE(*read, rows);
    } else {
        QVERIFY(!read);
        QCOMPARE(read.error().text, message);
    }
}

// Runs without a `QApplication`; the moc include is needed because the `Q_OBJECT` class is
// declared in this source file.
QTEST_APPLESS_MAIN(TestCsv)
#include "test_csv.moc"
