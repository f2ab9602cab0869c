/*
 * Checks the three CANopen rule windows (SDO server, SDO client and PDO) through one data-driven
 * test: each data row gives the window kind, its expected object name, size, title, second page,
 * the number of numbered rows in the first list, a passing rule and the first column's tooltip.
 * The test builds a RuleTableContext from lambdas and opens the window. It then checks the
 * insert-row action, a refused OK and an accepted OK, and that a malformed section file keeps the
 * window shut.
 */
#include "ui/canopen/canopen_windows.h"
#include "core/text/messages.h"
#include "core/text/text_table.h"
#include "test_support.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace swz;
using testing_support::readFile;
using testing_support::writeFile;

class TestCanopenWindows : public QObject
{
    Q_OBJECT

private slots:
    // The built-in texts are loaded once, before any window exists, so that uiText() returns the
    // strings that titles, tooltips and messages are compared with below.
    void initTestCase() { uiTexts().loadBuiltin(); }
    void windows_data();
    void windows();
};

void TestCanopenWindows::windows_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("secondPage");
    QTest::addColumn<int>("rules");
    QTest::addColumn<QStringList>("rule");
    QTest::addColumn<QString>("firstHint");
    // For the server, the rule fills columns 1 to 4 of row 1, and 500 is the count of numbered
    // rows that the first list shows.
    QTest::newRow("sdo server") << 0 << "TFSet_SDO_Server_Access" << QSize(749, 337)
                                << "Set SDO Server Access" << "TS_SDO_Write" << 500
                                << QStringList({"0x2000", "1", "1", "7"})
                                << "Insert the Index of SDO (hexadecimal as 0x2000 or 2000h; "
                                   "digits alone are decimal)";
    QTest::newRow("sdo client") << 1 << "TFSet_SDO_Client_Access" << QSize(798, 337)
                                << "Set SDO Client Access" << "TS_SDO_Write" << 256
                                << QStringList({"5", "4096", "1", "1", "100", "7"})
                                << "Insert the ID Device of CANopen Device of SDO Request";
    QTest::newRow("pdo") << 2 << "TFSet_PDO_Access" << QSize(798, 337) << "Set PDO Access"
                         << "TS_Transmit_PDO" << 30
                         << QStringList({"0x181", "1", "7", "", "", "", "", "", "", "", "0"})
                         << "Insert the CobID of the CANopen PDO in Receive (hexadecimal as "
                            "0x7FF or 7FFh; digits alone are decimal)";
}

void TestCanopenWindows::windows()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QString, title);
    QFETCH(QString, secondPage);
    QFETCH(int, rules);
    QFETCH(QStringList, rule);
    QFETCH(QString, firstHint);

    // Each data row runs in its own temporary folder, so rules.xml never exists when a window is
    // first opened.
    QTemporaryDir dir;
    QStringList buffer;
    const QString path = dir.filePath("rules.xml");
    RuleTableContext context;
    context.rowBuffer = &buffer;
    context.text = [](TextId id) { return uiText(id); };
    context.jumpOnEnter = [] { return true; };
    context.autoSizeOnDoubleClick = [] { return false; };
    // The path is captured by value, so the lambda stays valid for as long as the window keeps the
    // context.
    context.sectionFile = [path] { return path; };
    std::unique_ptr<CanopenRulesWindow> window;
    // Kind 0 selects the server and kind 1 the client; any other value makes a PdoWindow.
    if (kind == 0)
        window = std::make_unique<SdoServerWindow>(context);
    else if (kind == 1)
        window = std::make_unique<SdoClientWindow>(context);
    else
        window = std::make_unique<PdoWindow>(context);

    QCOMPARE(window->objectName(), name);
    QCOMPARE(window->size(), size);
    QCOMPARE(window->windowTitle(), title);
    QVERIFY(window->findChild<QTabWidget *>("PageControl1"));
    QVERIFY(window->findChild<QWidget *>(secondPage));
    QVERIFY(window->findChild<RuleGridView *>("sga"));
    QVERIFY(window->findChild<RuleGridView *>("sgb"));
    if (kind == 2) {
        QCOMPARE(window->findChild<QPushButton *>("Btn_Cancel")->toolTip(),
                 QString("Exit without save the CANopen PDOs List"));
    }

    MessageRecorder recorder;
    // prepareToShow() fills the lists before they are read. The first list then holds no rules but
    // shows numbered rows 1..rules, and column 0 carries the row label, so for the server
    // cell(500, 0) reads "500".
    QVERIFY(window->prepareToShow());
    QVERIFY(recorder.recorded().isEmpty());
    QCOMPARE(window->m_nByteIn, 1500);
    RuleList &first = window->table().list(0);
    QCOMPARE(first.ruleCount(), 0);
    QCOMPARE(first.lastRow(), rules);
    QCOMPARE(first.cell(1, 0), QString("1"));
    QCOMPARE(first.cell(rules, 0), QString::number(rules));
    QCOMPARE(first.headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(), firstHint);

    // An inserted row is entirely empty.
    first.setCell(1, 1, "x");
    // The current cell chooses where the row is inserted. Row 1 then comes back as
    // dataColumnCount() empty strings, even though it held "x" before.
    window->grid(0)->setCurrentCell(1, 1);
    window->insertRowClicked();
    QCOMPARE(first.rowTexts(1), QStringList(first.dataColumnCount()));

    // The window is shown so that isVisible() can tell that a refused OK leaves it open.
    window->show();
    // Data columns count from 1, so rule[c - 1] goes to column c of row 1.
    for (int c = 1; c <= rule.size(); ++c)
        first.setCell(1, c, rule[c - 1]);
    // A lone "x" in row 2 makes that row fail the check. The message names it as "Error row 2!!
    // [", and the dialog is not closed.
    first.setCell(2, 1, "x");
    window->okClicked();
    QVERIFY(recorder.lastText().startsWith("Error row 2!! ["));
    QVERIFY(window->isVisible());
    first.setCell(2, 1, "");
    // The recorder is cleared so that the next emptiness check covers only the second OK.
    recorder.clear();
    window->okClicked();
    QVERIFY(recorder.recorded().isEmpty());
    QCOMPARE(window->result(), int(QDialog::Accepted));
    // Row 2, emptied again, is not saved: only the one filled rule becomes a row element.
    QCOMPARE(readFile(path).count("<row "), 1);

    // A malformed file keeps the window shut and the file as it was.
    QVERIFY(writeFile(path, "<Broken"));
    QCOMPARE(window->exec(), int(QDialog::Rejected));
    QVERIFY(recorder.lastText().startsWith("Error! Cannot read the file " + path + ": "));
    QCOMPARE(readFile(path), QByteArray("<Broken"));
}

QTEST_MAIN(TestCanopenWindows)
#include "test_canopen_windows.moc"
