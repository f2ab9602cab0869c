#include "ui/app/all_windows.h"
#include "ui/editors/rule_table_window.h"
#include "ui/editors/rule_window_keys.h"
#include "ui_support.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

using namespace swz;

namespace {

// The grid cell of the current index: (grid row, column).
QPair<int, int> cellOf(const RuleGridView *grid)
{
    const QModelIndex current = grid->currentIndex();
    return {current.row() + 1, current.column()};
}

QLineEdit *openEditor(const RuleGridView *grid)
{
    for (QLineEdit *editor : grid->viewport()->findChildren<QLineEdit *>()) {
        if (editor->isVisible())
            return editor;
    }
    return nullptr;
}

} // namespace

// The rule grids take the keyboard as a spreadsheet does.
class TestGridKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { uiTexts().loadBuiltin(); }
    void typingIntoAFreshlyOpenedWindow_data();
    void typingIntoAFreshlyOpenedWindow();
    void spreadsheetKeys();
};

void TestGridKeyboard::typingIntoAFreshlyOpenedWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("textColumn"); // the first column that takes typing
    QTest::newRow("SDO server") << "TFSet_SDO_Server_Access" << 1;
    QTest::newRow("SDO client") << "TFSet_SDO_Client_Access" << 1;
    QTest::newRow("PDO") << "TFSet_PDO_Access" << 1;
    // The first LoRaWAN column is the Enable box, which takes no typing: the cursor starts
    // in Start Byte.
    QTest::newRow("LoRaWAN") << "TFLoRa_Set_Access" << 2;
}

void TestGridKeyboard::typingIntoAFreshlyOpenedWindow()
{
    QFETCH(QString, window);
    QFETCH(int, textColumn);

    AllWindows windows;
    RuleTableWindow *rules = ruleWindow(*windows.main, window);
    QWidget *focusAtOpening = nullptr;
    int pageAtOpening = -1;
    QPair<int, int> cellAtOpening;
    QModelIndexList selectedAtOpening;
    QStringList typed;
    QPair<int, int> cellAfter;
    whenModalShown([&](QWidget *) {
        focusAtOpening = rules->focusWidget();
        pageAtOpening = rules->pages()->currentIndex();
        cellAtOpening = cellOf(rules->grid(0));
        selectedAtOpening = rules->grid(0)->selectionModel()->selectedIndexes();
        // Digits typed at once land in the first cell that takes them, and the page stays.
        typeKeys(rules, "12");
        press(rules, Qt::Key_Tab);
        typeKeys(rules, "3");
        press(rules, Qt::Key_Return);
        const RuleList &list = rules->table().list(0);
        typed << list.cell(1, textColumn) << list.cell(1, textColumn + 1);
        if (textColumn > 1)
            typed << list.cell(1, 1); // the Enable box, untouched
        cellAfter = cellOf(rules->grid(0));
        QCOMPARE(rules->pages()->currentIndex(), 0);
    });
    rules->exec();

    QCOMPARE(focusAtOpening, rules->grid(0));
    QCOMPARE(pageAtOpening, 0);
    QCOMPARE(cellAtOpening, qMakePair(1, textColumn));
    QCOMPARE(selectedAtOpening, QModelIndexList{rules->grid(0)->model()->index(0, textColumn)});
    QCOMPARE(typed, (textColumn == 1 ? QStringList{"12", "3"} : QStringList{"12", "3", "Y"}));
    // Enter after Tabs goes down to where the Tabs began.
    QCOMPARE(cellAfter, qMakePair(2, textColumn));
}

void TestGridKeyboard::spreadsheetKeys()
{
    AllWindows windows;
    RuleTableWindow *rules = windows.main->sdoServerWindow();
    whenModalShown([&](QWidget *) {
        RuleGridView *grid = rules->grid(0);
        const RuleList &list = rules->table().list(0);
        typeKeys(rules, "0x2000");
        press(rules, Qt::Key_Tab);
        typeKeys(rules, "1");
        press(rules, Qt::Key_Tab);
        typeKeys(rules, "1");
        press(rules, Qt::Key_Return);
        QCOMPARE(list.rowTexts(1).mid(0, 3), (QStringList{"0x2000", "1", "1"}));
        QCOMPARE(cellOf(grid), qMakePair(2, 1));

        // An edit begun by typing: the arrow keys take the text in and move.
        typeKeys(rules, "5");
        press(rules, Qt::Key_Right);
        QCOMPARE(list.cell(2, 1), QString("5"));
        QCOMPARE(cellOf(grid), qMakePair(2, 2));
        QVERIFY(!openEditor(grid));
        press(rules, Qt::Key_Up);
        press(rules, Qt::Key_Left);
        // No arrow reaches the row numbers.
        press(rules, Qt::Key_Left);
        QCOMPARE(cellOf(grid), qMakePair(1, 1));

        // F2 edits inside the text: the arrows move the cursor, not the cell.
        press(rules, Qt::Key_F2);
        QLineEdit *editor = openEditor(grid);
        QVERIFY(editor);
        QCOMPARE(editor->selectedText(), QString());
        press(rules, Qt::Key_Left);
        typeKeys(rules, "1");
        QCOMPARE(cellOf(grid), qMakePair(1, 1));
        press(rules, Qt::Key_Return);
        QCOMPARE(list.cell(1, 1), QString("0x20010"));
        QCOMPARE(cellOf(grid), qMakePair(2, 1));

        // Typing replaces what a cell holds.
        press(rules, Qt::Key_Up);
        press(rules, Qt::Key_Right);
        typeKeys(rules, "7");
        press(rules, Qt::Key_Return);
        QCOMPARE(list.cell(1, 2), QString("7"));

        // Shift+Tab moves back; a double-click edits inside the cell.
        press(rules, Qt::Key_Up);
        press(rules, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(cellOf(grid), qMakePair(1, 1));
        const QRect cell = grid->visualRect(grid->model()->index(0, 2));
        // A double-click arrives as a click, then the double-click.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QVERIFY(openEditor(grid));
        typeKeys(rules, "8");
        press(rules, Qt::Key_Tab);
        QCOMPARE(list.cell(1, 2), QString("78"));
        QCOMPARE(cellOf(grid), qMakePair(1, 3));

        // Escape gives a cell being edited its text back and keeps the window open.
        press(rules, Qt::Key_F2);
        typeKeys(rules, "9");
        press(rules, Qt::Key_Escape);
        QCOMPARE(list.cell(1, 3), QString("1"));
        QVERIFY(rules->isVisible());
        QCOMPARE(rules->focusWidget(), grid);

        // Tab from the last column leaves the grid for the buttons.
        const int last = list.dataColumnCount();
        for (int c = 3; c < last; ++c)
            press(rules, Qt::Key_Tab);
        QCOMPARE(cellOf(grid), qMakePair(1, last));
        press(rules, Qt::Key_Tab);
        QCOMPARE(rules->focusWidget()->objectName(), QString("Btn_OK"));
        QVERIFY(rules->isVisible());
        // Shift+Tab from the first column, back to the page tabs.
        grid->setFocus(Qt::OtherFocusReason);
        grid->selectCell(1, 1);
        press(rules, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(qobject_cast<QTabBar *>(rules->focusWidget()));
    });
    rules->exec();
}

QTEST_MAIN(TestGridKeyboard)
#include "test_grid_keyboard.moc"
