/*
 * Tests `RuleTable`, which builds two `RuleList` grids from a definition and shares a copy buffer
 * passed in by reference. It exercises preparing grids, row deletion and insertion, and copy and
 * paste with the overwrite question. It also covers the rule count, Enter-key movement, check-box
 * cells, the XML document it saves and loads, and `RuleChecker` faults. The `cell` and `setCell`
 * calls number rule rows from 1 with column 0 holding the row number, while model indexes put rule
 * row 1 at index row 0. The helpers fill a row from column 1 and read every grid row back.
 */
#include "core/rules/rule_table.h"
#include "test_support.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace swz;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// A small editor: a check box, the key, a hidden text column and a name; a second list with
// a different column count.
RuleTableDefinition smallDefinition(bool enableNewRows = true)
{
    // `rowCount` 6 gives a grid of six rows, of which rows 1 to 5 hold rules.
    RuleTableDefinition d;
    d.rootElement = "Root";
    d.rowCount = 6; // five rules
    d.newRowsEnabled = enableNewRows;
    d.lists[0].element = "First";
    d.lists[0].keyColumn = 2;
    // The seventh entry is the value that new rows and missing attributes take: `Y` for First's
    // check box and empty for Second's.
    d.lists[0].columns = {
        {RuleColumn::Kind::CheckBox, 50, tint::kEnable, {}, {}, "On", "Y", {}},
        {RuleColumn::Kind::Text, 50, tint::kIdentity, {}, {}, "Key", "", {}},
        {RuleColumn::Kind::Text, 50, tint::kAddress, {}, {}, "Hidden", "", {}},
        {RuleColumn::Kind::Text, 50, tint::kWhite, {}, {}, "Name", "", {}},
    };
    d.lists[1].element = "Second";
    d.lists[1].keyColumn = 2;
    // Second has only two columns, so a row copied from First has the wrong size for it.
    d.lists[1].columns = {
        {RuleColumn::Kind::CheckBox, 50, tint::kEnable, {}, {}, "On", "", {}},
        {RuleColumn::Kind::Text, 50, tint::kIdentity, {}, {}, "Key", "", {}},
    };
    return d;
}

void fillRow(RuleList &list, int row, const QStringList &texts)
{
    // Writes from column 1, leaving the row-number column 0 untouched.
    for (int c = 1; c <= texts.size(); ++c)
        list.setCell(row, c, texts[c - 1]);
}

QList<QStringList> allRows(const RuleList &list)
{
    QList<QStringList> rows;
    // Reads every grid row up to `lastRow`, including empty ones, unlike `ruleCount`.
    for (int r = 1; r <= list.lastRow(); ++r)
        rows.append(list.rowTexts(r));
    return rows;
}

} // namespace

class TestRuleTable : public QObject
{
    Q_OBJECT

private slots:
    void preparationNumbersAndEnables();
    void deleteRowShiftsUpAndEmptiesLast();
    void insertRowShiftsDownAndLosesLast();
    void copyAndPaste();
    void pasteNeedsACopyOfThisListAndSize();
    void ruleCountStopsAtFirstEmptyKey_data();
    void ruleCountStopsAtFirstEmptyKey();
    void enterKeyTargets();
    void checkBoxCells();
    void savesExactDocument();
    void loadsWithDefaultsAndIgnoresExtraRows();
    void loadRefusesMalformedFileAndKeepsGrids();
    void saveFailureLeavesOldFile();
    void checkerRangesAndMessages();
};

void TestRuleTable::preparationNumbersAndEnables()
{
    QStringList buffer;
    RuleTable table(smallDefinition(), buffer);
    RuleList &first = table.list(0);
    QCOMPARE(first.gridRowCount(), 6);
    // Column 0 holds the row number as text.
    QCOMPARE(first.cell(1, 0), QString("1"));
    QCOMPARE(first.cell(5, 0), QString("5"));
    // With new rows enabled, a fresh row starts with its check box at `Y`.
    QCOMPARE(first.rowTexts(3), QStringList({"Y", "", "", ""}));
    fillRow(first, 2, {"N", "7", "x", "name"});
    // Re-preparing with 4 shrinks the grid, resets the filled row and clears the copied mark, but
    // leaves the shared buffer's content as it was.
    table.copyRow(0, 2);
    table.prepare(4);
    QCOMPARE(first.gridRowCount(), 4);
    QCOMPARE(first.rowTexts(2), QStringList({"Y", "", "", ""}));
    QVERIFY(!table.copied(0));
    QCOMPARE(buffer, QStringList({"N", "7", "x", "name"})); // the buffer outlives an opening

    // Built with new rows disabled, a prepared row starts fully empty; it shares the same buffer
    // as the first table.
    RuleTable numberedFromOne(smallDefinition(false), buffer);
    numberedFromOne.prepare(3);
    QCOMPARE(numberedFromOne.list(0).rowTexts(1), QStringList({"", "", "", ""}));
}

void TestRuleTable::deleteRowShiftsUpAndEmptiesLast()
{
    QStringList buffer;
    RuleTable table(smallDefinition(), buffer);
    RuleList &list = table.list(0);
    for (int r = 1; r <= 5; ++r)
        fillRow(list, r, {"N", QString::number(r), "h" + QString::number(r), ""});
    // Rows below move up one, and the last row is emptied to all empty texts, not to the column's
    // new-row value.
    list.deleteRow(2);
    QCOMPARE(allRows(list), (QList<QStringList>{{"N", "1", "h1", ""},
                                                {"N", "3", "h3", ""},
                                                {"N", "4", "h4", ""},
                                                {"N", "5", "h5", ""},
                                                {"", "", "", ""}}));
    QCOMPARE(list.cell(2, 0), QString("2")); // the row numbers stay
    // Deleting the last row only empties it.
    list.deleteRow(5);
    QCOMPARE(list.rowTexts(5), QStringList({"", "", "", ""}));
    list.deleteRow(4);
    QCOMPARE(list.rowTexts(4), QStringList({"", "", "", ""}));
    QCOMPARE(list.rowTexts(3), QStringList({"N", "4", "h4", ""}));
    list.deleteRow(0); // out of range: nothing
    // Row 6 is past the last rule row and is ignored like row 0.
    list.deleteRow(6);
    QCOMPARE(list.rowTexts(1), QStringList({"N", "1", "h1", ""}));
}

void TestRuleTable::insertRowShiftsDownAndLosesLast()
{
    QStringList buffer;
    RuleTable table(smallDefinition(), buffer);
    RuleList &list = table.list(0);
    for (int r = 1; r <= 5; ++r)
        fillRow(list, r, {"N", QString::number(r), "", ""});
    // Rows from 2 on move down and row 5's content is lost; `true` gives the inserted row the
    // new-row values, so its check box reads `Y`.
    list.insertRow(2, true);
    QCOMPARE(allRows(list), (QList<QStringList>{{"N", "1", "", ""},
                                                {"Y", "", "", ""},
                                                {"N", "2", "", ""},
                                                {"N", "3", "", ""},
                                                {"N", "4", "", ""}}));
    list.insertRow(5, false); // at the last row: only clears it
    QCOMPARE(list.rowTexts(5), QStringList({"", "", "", ""}));
    QCOMPARE(list.rowTexts(4), QStringList({"N", "3", "", ""}));
}

void TestRuleTable::copyAndPaste()
{
    QStringList buffer;
    RuleTable table(smallDefinition(), buffer);
    RuleList &list = table.list(0);
    fillRow(list, 1, {"N", "10", "hidden", "pump"});
    // The copy takes every cell, including the Hidden column, and marks only list 0 as copied.
    table.copyRow(0, 1);
    QCOMPARE(buffer, QStringList({"N", "10", "hidden", "pump"}));
    QVERIFY(table.copied(0));
    QVERIFY(!table.copied(1));

    int asked = 0;
    // `answer(yes)` builds the overwrite-question callback; it counts each time it is asked and
    // returns `yes`.
    auto answer = [&asked](bool yes) {
        return [&asked, yes] {
            ++asked;
            return yes;
        };
    };
    // Row 2 holds only its check box "Y": not in use, so no question.
    QCOMPARE(table.pasteRow(0, 2, answer(false)), RuleTable::PasteResult::Pasted);
    QCOMPARE(asked, 0);
    QCOMPARE(list.rowTexts(2), QStringList({"N", "10", "hidden", "pump"}));

    // Row 3 in use through a hidden cell alone: asked; No keeps it, Yes overwrites.
    list.setCell(3, 3, "kept");
    QCOMPARE(table.pasteRow(0, 3, answer(false)), RuleTable::PasteResult::Declined);
    QCOMPARE(list.rowTexts(3), QStringList({"Y", "", "kept", ""}));
    QCOMPARE(table.pasteRow(0, 3, answer(true)), RuleTable::PasteResult::Pasted);
    // Only the two pastes onto row 3 asked; the paste onto row 2 did not.
    QCOMPARE(asked, 2);
    QCOMPARE(list.rowTexts(3), QStringList({"N", "10", "hidden", "pump"}));
    // Blanks alone do not make a row in use.
    list.setCell(4, 4, "  \t");
    QCOMPARE(table.pasteRow(0, 4, answer(false)), RuleTable::PasteResult::Pasted);
    QCOMPARE(asked, 2);
    // Pasting keeps the copy, so the same row can be pasted again.
    QVERIFY(table.copied(0));
    QCOMPARE(buffer.size(), 4);
}

void TestRuleTable::pasteNeedsACopyOfThisListAndSize()
{
    QStringList buffer;
    RuleTable table(smallDefinition(), buffer);
    // Fails the test through `qFatal` if any paste asks the question.
    auto never = [] {
        qFatal("no question expected");
        return false;
    };
    // Nothing copied in this opening, although the buffer holds a row of the right size.
    buffer = QStringList({"Y", "1", "", ""});
    QCOMPARE(table.pasteRow(0, 1, never), RuleTable::PasteResult::NotCopied);
    // Copied on the other page.
    table.list(1).setCell(1, 2, "5");
    table.list(1).setCell(1, 1, "N");
    table.copyRow(1, 1);
    QCOMPARE(table.pasteRow(0, 1, never), RuleTable::PasteResult::NotCopied);
    QCOMPARE(table.pasteRow(1, 2, never), RuleTable::PasteResult::Pasted);
    QCOMPARE(table.list(1).rowTexts(2), QStringList({"N", "5"}));
    // Another window replaced the shared buffer with a row of another size.
    QStringList &shared = buffer;
    RuleTable other(smallDefinition(), shared);
    other.copyRow(0, 1);
    QCOMPARE(table.pasteRow(1, 3, never), RuleTable::PasteResult::WrongSize);
    QCOMPARE(table.list(1).rowTexts(3), QStringList({"Y", ""}));
    // A new opening forgets the copy.
    table.prepare();
    QCOMPARE(table.pasteRow(1, 3, never), RuleTable::PasteResult::NotCopied);
}

void TestRuleTable::ruleCountStopsAtFirstEmptyKey_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("rules");
    // Counting stops at the first empty key, whatever follows; an empty first key gives 0.
    QTest::newRow("empty first row") << QStringList({"", "2", "3"}) << 0;
    QTest::newRow("gap ends the list") << QStringList({"1", "2", "", "4"}) << 2;
    // A key made only of blanks and a tab counts as empty.
    QTest::newRow("blanks count as empty") << QStringList({"1", " \t", "3"}) << 1;
    QTest::newRow("full") << QStringList({"1", "2", "3", "4", "5"}) << 5;
    QTest::newRow("any text is a key") << QStringList({"abc", "-"}) << 2;
}

void TestRuleTable::ruleCountStopsAtFirstEmptyKey()
{
    QFETCH(QStringList, keys);
    QFETCH(int, rules);
    QStringList buffer;
    RuleTable table(smallDefinition(), buffer);
    for (int r = 1; r <= keys.size(); ++r) {
        table.list(0).setCell(r, 2, keys[r - 1]);
        // Filling the Name column shows that other cells do not extend the count; only the key
        // does.
        table.list(0).setCell(r, 4, "name");
    }
    QCOMPARE(table.list(0).ruleCount(), rules);
}

void TestRuleTable::enterKeyTargets()
{
    QStringList buffer;
    RuleTable table(smallDefinition(), buffer);
    RuleList &list = table.list(0);
    using Cell = std::pair<int, int>;
    // Enter moves one column to the right on the same row.
    QCOMPARE(list.nextCell(1, 1), Cell(1, 2));
    QCOMPARE(list.nextCell(1, 2), Cell(1, 3));
    // A hidden column is skipped, so Enter goes from column 2 straight to column 4.
    list.setColumnHidden(3, true);
    QCOMPARE(list.nextCell(1, 2), Cell(1, 4));
    // From the last visible column Enter wraps to column 1 of the next row, and from the last rule
    // row back to row 1.
    QCOMPARE(list.nextCell(1, 4), Cell(2, 1));
    QCOMPARE(list.nextCell(5, 4), Cell(1, 1));
}

void TestRuleTable::checkBoxCells()
{
    QStringList buffer;
    RuleTable table(smallDefinition(), buffer);
    RuleList &list = table.list(0);
    // Model row 0, column 1 is the check box of rule row 1.
    const QModelIndex box = list.index(0, 1);
    // The new-row value `Y` shows as checked, and the cell has no display text.
    QCOMPARE(box.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(!box.data(Qt::DisplayRole).isValid());
    // Only an exact `Y` reads as checked; `y`, `yes`, an empty text and ` Y` read as unchecked but
    // stay stored until the box is clicked.
    for (const QString text : {"y", "yes", "", " Y"}) {
        list.setCell(1, 1, text);
        QCOMPARE(box.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(list.cell(1, 1), text); // kept until clicked
    }
    // Clicking stores exactly `Y` or `N`.
    QVERIFY(list.setData(box, Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(list.cell(1, 1), QString("Y"));
    QVERIFY(list.setData(box, Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(list.cell(1, 1), QString("N"));
    // Free text through the edit role is refused, since a check-box cell is checkable, not
    // editable.
    QVERIFY(!list.setData(box, "free text", Qt::EditRole));
    QVERIFY(list.flags(box) & Qt::ItemIsUserCheckable);
    QVERIFY(!(list.flags(box) & Qt::ItemIsEditable));
    // The row-number column cannot be edited, and a text column can.
    QVERIFY(!(list.flags(list.index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(list.flags(list.index(0, 2)) & Qt::ItemIsEditable);
    QCOMPARE(list.index(0, 1).data(RuleList::TintRole).toUInt(), tint::kEnable);
    QCOMPARE(list.index(0, 0).data(RuleList::TintRole).toUInt(), tint::kNoTint);
}

void TestRuleTable::savesExactDocument()
{
    QStringList buffer;
    RuleTable table(smallDefinition(), buffer);
    // Attribute values keep their blanks and have quotes, ampersands and angle brackets escaped.
    fillRow(table.list(0), 1, {"Y", " 1", "0", "a \"b\" & <c>"});
    fillRow(table.list(0), 2, {"N", "2", "", ""});
    // Row 4 lies past the empty key of row 3, so it is not saved; the empty Second list is written
    // as an empty element.
    fillRow(table.list(0), 4, {"Y", "4", "", "below the gap"});
    const QByteArray expected = "<Root>\n"
                                "    <First>\n"
                                "        <row On=\"Y\" Key=\" 1\" Hidden=\"0\" Name=\"a &quot;b&quot; &amp; &lt;c&gt;\"/>\n"
                                "        <row On=\"N\" Key=\"2\" Hidden=\"\" Name=\"\"/>\n"
                                "    </First>\n"
                                "    <Second/>\n"
                                "</Root>\n"
                                "<!--SW_VERSION = 1.000-->\n";
    QCOMPARE(table.document(), expected);

    // What is written reads back as it was.
    QTemporaryDir dir;
    const QString path = dir.filePath("rules.xml");
    QVERIFY(table.save(path));
    QCOMPARE(readFile(path), expected);
    // Loading into a fresh table gives the same row 1 and the same rule count of 2.
    RuleTable again(smallDefinition(), buffer);
    QVERIFY(again.load(path));
    QCOMPARE(again.list(0).rowTexts(1), table.list(0).rowTexts(1));
    QCOMPARE(again.list(0).ruleCount(), 2);
}

void TestRuleTable::loadsWithDefaultsAndIgnoresExtraRows()
{
    QStringList buffer;
    RuleTable table(smallDefinition(), buffer);
    // The root element's name is not checked; lists are found by element name in either order.
    QByteArray file = "<Other><Second>";
    // Eight rows are given to Second, which holds five.
    for (int i = 0; i < 8; ++i)
        file += "<r Key=\"" + QByteArray::number(i) + "\"/>";
    // Comments are skipped, unknown attributes are dropped, and any element name counts as a rule
    // row, even one 100000 characters long.
    file += "</Second><First><!-- note --><row Key=\"1\" Extra=\"x\"/>"
            "<anything On=\"N\" Key=\"2\" Hidden=\"9\" Name=\"" + QByteArray(100000, 'n') + "\"/>"
            "</First></Other>";
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("f.xml"), file));
    QVERIFY(table.load(dir.filePath("f.xml")));
    // Missing attributes take the column's value for that case; any element name is a rule.
    QCOMPARE(table.list(0).rowTexts(1), QStringList({"Y", "1", "", ""}));
    QCOMPARE(table.list(0).cell(2, 3), QString("9"));
    QCOMPARE(table.list(0).cell(2, 4).size(), 100000);
    // Row 3 is not in the file and keeps its prepared values.
    QCOMPARE(table.list(0).rowTexts(3), QStringList({"Y", "", "", ""}));
    // Only as many rules as the grid holds.
    QCOMPARE(table.list(1).ruleCount(), 5);
    QCOMPARE(table.list(1).cell(5, 2), QString("4"));
    // A missing `On` attribute in Second takes that column's empty value.
    QCOMPARE(table.list(1).cell(5, 1), QString(""));
    // Only keys 0 to 4 are kept, and the unknown `Extra` attribute is not saved again.
    QVERIFY(!table.document().contains("Key=\"5\""));
    QVERIFY(!table.document().contains("Extra"));

    // A file without list elements leaves both grids as prepared.
    RuleTable empty(smallDefinition(), buffer);
    QVERIFY(writeFile(dir.filePath("g.xml"), "<Root/>"));
    QVERIFY(empty.load(dir.filePath("g.xml")));
    QCOMPARE(empty.list(0).ruleCount(), 0);
    // A file that does not exist loads successfully.
    QVERIFY(empty.load(dir.filePath("missing.xml")));
}

void TestRuleTable::loadRefusesMalformedFileAndKeepsGrids()
{
    QStringList buffer;
    RuleTable table(smallDefinition(), buffer);
    table.list(0).setCell(1, 2, "kept");
    QTemporaryDir dir;
    const QString path = dir.filePath("bad.xml");
    // The `row` element is never closed, so the XML parser rejects the document.
    QVERIFY(writeFile(path, "<Root><First><row Key=\"1\"></First>"));
    const Result<void> loaded = table.load(path);
    QVERIFY(!loaded);
    // The error names the file and the position of the XML fault.
    QCOMPARE(loaded.error().file, path);
    QVERIFY2(loaded.error().reason.contains("line 1"), qPrintable(loaded.error().reason));
    // A refused load leaves the grids as they were.
    QCOMPARE(table.list(0).cell(1, 2), QString("kept"));
}

void TestRuleTable::saveFailureLeavesOldFile()
{
    QStringList buffer;
    RuleTable table(smallDefinition(), buffer);
    table.list(0).setCell(1, 2, "1");
    QTemporaryDir dir;
    // A folder in the way of the file: the write fails and the folder is untouched.
    const QString path = dir.filePath("taken");
    QVERIFY(QDir(dir.path()).mkdir("taken"));
    QVERIFY(!table.save(path));
    QVERIFY(QFileInfo(path).isDir());
    // A path through folders that do not exist fails as well.
    QVERIFY(!table.save(dir.filePath("no/such/folder/f.xml")));
}

void TestRuleTable::checkerRangesAndMessages()
{
    QStringList buffer;
    RuleTable table(smallDefinition(), buffer);
    RuleList &list = table.list(0);
    // Only the first five keys are used, one per rule row.
    const QStringList keys = {"12", " 12", "12 ", "0x1F", "$1F", "x1F", "-1"};
    for (int r = 1; r <= 5; ++r)
        list.setCell(r, 2, keys[r - 1]);
    Faults faults;
    RuleChecker checker(list, "Error row ", faults);
    QList<qint32> values;
    checker.forEachRule([&](int row) {
        values.append(checker.value(row, 2));
        checker.range(row, 2, 12, 31, "!! bad");
    });
    // ` 12` reads as 12 but `12 ` gives -1; `0x1F` and `$1F` both read as 31 in hexadecimal.
    QCOMPARE(values, QList<qint32>({12, 12, -1, 31, 31}));
    // The fault names its cell: list, grid row and the column by its attribute.
    QCOMPARE(faults, Faults({{"First", 3, "Error row 3!! bad", "Key"}}));
}

QTEST_APPLESS_MAIN(TestRuleTable)
#include "test_rule_table.moc"
