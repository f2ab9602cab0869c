/*
 * Checks the undoable row operations of a rule list without a window. planRowPaste decides whether
 * rows of cells fit at a cell and how. pushRowsChange and recordRowsChange turn a change into one
 * step on a QUndoStack, editHook routes model edits into that stack, and pushListReplacement swaps
 * the whole list. Each test builds a RuleList from fourColumns, fills it with kStart through fill
 * and runs one operation. It then compares every row before and after undo and redo, so a step
 * that leaves any row of kStart altered after undo fails.
 */
#include "ui/editors/rule_commands.h"
#include "core/rules/rule_table.h"

#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

using namespace swz;

namespace {

using Records = QList<QStringList>;

// A tick box, the key, a column that may be hidden and a name; five rules.
RuleListDefinition fourColumns()
{
    RuleListDefinition d;
    d.element = "Rules";
    d.keyColumn = 2;
    // Cells address these columns from 1 in this order: On is 1, Key 2, Port 3 and Name 4. The
    // paste cases hide column 3, Port.
    d.columns = {
        {RuleColumn::Kind::CheckBox, 50, tint::kEnable, {}, {}, "On", "", {}},
        {RuleColumn::Kind::Text, 50, tint::kIdentity, {}, {}, "Key", "", {}},
        {RuleColumn::Kind::Text, 50, tint::kAddress, {}, {}, "Port", "", {}},
        {RuleColumn::Kind::Text, 50, tint::kWhite, {}, {}, "Name", "", {}},
    };
    return d;
}

// Rules stand at rows 1 and 2, and rows 3 and 4 are empty. The paste cases show five rows are all
// the list has: two rows pasted at row 4 fit, while four rows at row 4 leave two over.
const Records kStart{{"Y", "1", "p1", "a"},
                     {"N", "2", "p2", "b"},
                     {"", "", "", ""},
                     {"", "", "", ""},
                     {"Y", "", "", ""}}; // a tick alone does not make a row in use

// Reads rows 1 through lastRow as text records, the form every comparison against kStart uses.
Records allRows(const RuleList &list)
{
    return list.rowsTexts(1, list.lastRow());
}

// fillEnable goes to prepare. listReplacement shows its effect: rows that the replacement empties
// hold Y in the tick column when it is true, and nothing when it is false.
void fill(RuleList &list, bool fillEnable = false)
{
    list.prepare(6, fillEnable);
    list.setRows(1, kStart);
}

} // namespace

class TestRuleCommands : public QObject
{
    Q_OBJECT

private slots:
    void pasteAndUndo_data();
    void pasteAndUndo();
    void rowCommandsUndo_data();
    void rowCommandsUndo();
    void cellEditsThroughTheModel();
    void listReplacement_data();
    void listReplacement();
};

void TestRuleCommands::pasteAndUndo_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("portHidden");
    QTest::addColumn<Records>("cells");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("overwrites");
    QTest::addColumn<Records>("after"); // Ready: the whole list; otherwise empty
    QTest::addColumn<QList<int>>("details"); // not fitting, wide row, its cells, the room

    using O = RowPastePlan::Outcome;
    // Copies kStart and overwrites whole rows, starting at the 1-based row from, giving the list a
    // Ready paste must leave. For example, with(3, {r}) replaces kStart[2] only.
    auto with = [](int from, const Records &rows) {
        Records all = kStart;
        for (int i = 0; i < rows.size(); ++i)
            all[from - 1 + i] = rows[i];
        return all;
    };
    QTest::newRow("two rows into empty rows")
        << 3 << 1 << false << Records{{"Y", "3", "p3", "c"}, {"N", "4", "p4", "d"}} << int(O::Ready)
        << false << with(3, {{"Y", "3", "p3", "c"}, {"N", "4", "p4", "d"}}) << QList<int>{};
    QTest::newRow("over a rule asks") << 2 << 1 << false << Records{{"Y", "9", "p9", "z"}}
                                      << int(O::Ready) << true
                                      << with(2, {{"Y", "9", "p9", "z"}}) << QList<int>{};
    // Rows 1 and 2 hold rules and row 3 is empty, so the overlap makes overwrites true. The
    // full-width records also blank row 1's tick, since every pasted cell, empty or not, replaces
    // its target.
    QTest::newRow("over a rule among empty rows asks")
        << 1 << 1 << false << Records{{"", "7", "", ""}, {"", "8", "", ""}, {"", "9", "", ""}}
        << int(O::Ready) << true
        << with(1, {{"", "7", "", ""}, {"", "8", "", ""}, {"", "9", "", ""}})
        << QList<int>{};
    // Pasting {"5"} into Key of row 5 keeps that row's Y tick. The tick alone did not put the row
    // in use, so there is nothing to ask.
    QTest::newRow("a ticked row alone is not in use") << 5 << 2 << false << Records{{"5"}}
                                                      << int(O::Ready) << false
                                                      << with(5, {{"Y", "5", "", ""}})
                                                      << QList<int>{};
    QTest::newRow("from the current column") << 3 << 2 << false << Records{{"3", "p3", "c"}}
                                             << int(O::Ready) << false
                                             << with(3, {{"", "3", "p3", "c"}}) << QList<int>{};
    // One cell at column 3 of row 1 touches Port only, and On, Key and Name keep Y, 1 and a. Row 1
    // holds a rule, hence overwrites is true.
    QTest::newRow("fewer cells keep the rest") << 1 << 3 << false << Records{{"px"}}
                                               << int(O::Ready) << true
                                               << with(1, {{"Y", "1", "px", "a"}}) << QList<int>{};
    // With Port hidden, Y, 3 and c land in On, Key and Name in turn, and Port keeps its empty
    // text.
    QTest::newRow("hidden column skipped") << 3 << 1 << true << Records{{"Y", "3", "c"}}
                                           << int(O::Ready) << false
                                           << with(3, {{"Y", "3", "", "c"}}) << QList<int>{};
    QTest::newRow("last row exactly") << 4 << 1 << false
                                      << Records{{"", "4", "", ""}, {"", "5", "", ""}}
                                      << int(O::Ready) << false
                                      << with(4, {{"", "4", "", ""}, {"", "5", "", ""}})
                                      << QList<int>{};
    // Four rows from row 4 need rows 4 to 7. Rows 6 and 7 lie past row 5, so rowsNotFitting is 2
    // and the whole paste is refused.
    QTest::newRow("two rows past the end") << 4 << 1 << false
                                           << Records{{"a"}, {"b"}, {"c"}, {"d"}}
                                           << int(O::TooManyRows)
                                           << false << Records{} << QList<int>{2, 0, 0, 0};
    // From column 2 there is room for Key, Port and Name, 3 cells. The second record has 4, giving
    // wideRow 2, cells 4 and room 3.
    QTest::newRow("too wide from the current column")
        << 3 << 2 << false << Records{{"1", "2", "3"}, {"1", "2", "3", "4"}}
        << int(O::TooManyCells) << false << Records{} << QList<int>{0, 2, 4, 3};
    // Hiding Port leaves On, Key and Name, so room is 3 even from column 1. The single 4-cell
    // record is wide row 1.
    QTest::newRow("too wide with a hidden column")
        << 3 << 1 << true << Records{{"Y", "1", "2", "3"}} << int(O::TooManyCells) << false
        << Records{} << QList<int>{0, 1, 4, 3};
    QTest::newRow("nothing to paste") << 1 << 1 << false << Records{} << int(O::Nothing) << false
                                      << Records{} << QList<int>{};
}

// Refusal details are checked only when the case supplies them; Nothing supplies none. A Ready
// plan is pushed as plan.after from the starting row, so the step applies exactly what the plan
// computed.
void TestRuleCommands::pasteAndUndo()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, portHidden);
    QFETCH(Records, cells);
    QFETCH(int, outcome);
    QFETCH(bool, overwrites);
    QFETCH(Records, after);
    QFETCH(QList<int>, details);

    RuleList list(fourColumns());
    fill(list);
    list.setColumnHidden(3, portHidden);
    const RowPastePlan plan = planRowPaste(list, row, column, cells);
    QCOMPARE(int(plan.outcome), outcome);
    // Planning never changes the list.
    QCOMPARE(allRows(list), kStart);
    if (outcome != int(RowPastePlan::Outcome::Ready)) {
        if (!details.isEmpty()) {
            QCOMPARE(plan.rowsNotFitting, details[0]);
            QCOMPARE(plan.wideRow, details[1]);
            QCOMPARE(plan.cells, details[2]);
            QCOMPARE(plan.room, details[3]);
        }
        return;
    }
    QCOMPARE(plan.overwrites, overwrites);

    QUndoStack stack;
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    pushRowsChange(stack, list, row, plan.after);
    QCOMPARE(allRows(list), after);
    // The whole paste is one change notice and one undo step.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(stack.count(), 1);
    stack.undo();
    QCOMPARE(allRows(list), kStart);
    stack.redo();
    QCOMPARE(allRows(list), after);
}

void TestRuleCommands::rowCommandsUndo_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("row");
    QTest::addColumn<Records>("after"); // empty: the command changes nothing

    QTest::newRow("delete the first row")
        << "delete" << 1
        << Records{kStart[1], kStart[2], kStart[3], kStart[4], {"", "", "", ""}};
    // Row 5 holds only a tick, so deleting it still changes the list: the tick goes and an empty
    // row fills in at the end.
    QTest::newRow("delete an empty last row") << "delete" << 5
                                              << Records{kStart[0], kStart[1], kStart[2],
                                                         kStart[3], {"", "", "", ""}};
    // Rows 3 and 4 are both empty, so after the shift row 3 reads as before. The rows that differ
    // are 4 and 5, although the range recorded is 3 to 5.
    QTest::newRow("delete an empty middle row")
        << "delete" << 3
        << Records{kStart[0], kStart[1], kStart[3], kStart[4], {"", "", "", ""}};
    // insertRow at 1 shifts every row down and kStart[4] drops off row 5; undo must bring it back.
    QTest::newRow("insert pushes the last row out")
        << "insert" << 1
        << Records{{"", "", "", ""}, kStart[0], kStart[1], kStart[2], kStart[3]};
    QTest::newRow("paste the row buffer") << "paste" << 4
                                          << Records{kStart[0], kStart[1], kStart[2], kStart[0],
                                                     kStart[4]};
    // same pastes kStart[0] onto row 1, which already holds it, so no step may be pushed.
    QTest::newRow("paste over the same texts") << "same" << 1 << Records{};
}

void TestRuleCommands::rowCommandsUndo()
{
    QFETCH(QString, command);
    QFETCH(int, row);
    QFETCH(Records, after);

    RuleList list(fourColumns());
    fill(list);
    QUndoStack stack;
    // Takes the range from row to lastRow, runs the lambda once itself and compares the range
    // before and after. A lambda that changes nothing leaves the stack empty.
    recordRowsChange(stack, list, row, list.lastRow(), [&] {
        if (command == "delete")
            list.deleteRow(row);
        else if (command == "insert")
            list.insertRow(row, false);
        else if (command == "paste")
            list.pasteRow(row, kStart[0]);
        else
            list.pasteRow(row, kStart[row - 1]);
    });
    if (after.isEmpty()) {
        QVERIFY(!stack.canUndo());
        QCOMPARE(allRows(list), kStart);
        return;
    }
    // The rows it reports changed are those that differ, not the whole range recorded.
    const auto *change = dynamic_cast<const RowsChange *>(stack.command(0));
    QVERIFY(change);
    // For the empty middle row deletion this gives first 4 and last 5, inside the recorded 3 to 5.
    const auto [first, last] = change->changedRows();
    QVERIFY(first >= row && first <= last);
    const Records now = allRows(list);
    // Rows outside first..last must equal kStart and both bounds must differ, so the reported
    // range is tight at each end.
    QCOMPARE(now.mid(0, first - 1), kStart.mid(0, first - 1));
    QCOMPARE(now.mid(last), kStart.mid(last));
    QVERIFY(now[first - 1] != kStart[first - 1]);
    QVERIFY(now[last - 1] != kStart[last - 1]);
    // The command has run once already; the push must not run it a second time.
    QCOMPARE(allRows(list), after);
    stack.undo();
    QCOMPARE(allRows(list), kStart);
    stack.redo();
    QCOMPARE(allRows(list), after);
}

void TestRuleCommands::cellEditsThroughTheModel()
{
    RuleList list(fourColumns());
    fill(list);
    QUndoStack stack;
    // The hook takes over setData edits: it rebuilds the edited row with the new text and pushes
    // that one row, so each model edit becomes one undo step.
    list.editHook = [&](int row, int column, const QString &text) {
        QStringList texts = list.rowTexts(row);
        texts[column - 1] = text;
        pushRowsChange(stack, list, row, {texts});
    };
    // Model rows start at 0 while list rows start at 1, and columns match: index(1, 4) is cell (2,
    // 4), the Name of the second rule.
    QVERIFY(list.setData(list.index(1, 4), "renamed", Qt::EditRole));
    // A tick cleared through CheckStateRole is stored as N.
    QVERIFY(list.setData(list.index(0, 1), Qt::Unchecked, Qt::CheckStateRole));
    // Typing the text a cell already has is no step.
    QVERIFY(list.setData(list.index(1, 2), "2", Qt::EditRole));
    QCOMPARE(stack.count(), 2);
    QCOMPARE(list.cell(2, 4), QString("renamed"));
    QCOMPARE(list.cell(1, 1), QString("N"));

    // Undo runs newest first, so the tick comes back while the rename stays.
    stack.undo();
    QCOMPARE(list.cell(1, 1), QString("Y"));
    QCOMPARE(list.cell(2, 4), QString("renamed"));
    stack.undo();
    QCOMPARE(allRows(list), kStart);
    stack.redo();
    stack.redo();
    QCOMPARE(list.cell(2, 4), QString("renamed"));
    QCOMPARE(list.cell(1, 1), QString("N"));
}

void TestRuleCommands::listReplacement_data()
{
    QTest::addColumn<bool>("fillEnable");
    QTest::addColumn<QString>("preparedEnable");
    QTest::newRow("new rows enabled") << true << "Y";
    QTest::newRow("new rows empty") << false << "";
}

void TestRuleCommands::listReplacement()
{
    QFETCH(bool, fillEnable);
    QFETCH(QString, preparedEnable);
    RuleList list(fourColumns());
    fill(list, fillEnable);
    QUndoStack stack;
    // One record replaces the whole list. Every other row returns to the prepared state, and
    // ruleCount counts only the new rule.
    pushListReplacement(stack, list, {{"N", "10", "", "x"}});
    const QStringList prepared{preparedEnable, "", "", ""};
    QCOMPARE(allRows(list),
             (Records{{"N", "10", "", "x"}, prepared, prepared, prepared, prepared}));
    QCOMPARE(list.ruleCount(), 1);
    stack.undo();
    QCOMPARE(allRows(list), kStart);
}

// No window is built, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestRuleCommands)
#include "test_rule_commands.moc"
