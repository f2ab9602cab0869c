#include "ui/app/all_windows.h"
#include "ui/editors/rule_table_window.h"
#include "ui/editors/rule_window_keys.h"
#include "ui_support.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace swz;
using testing_support::readFile;
using testing_support::writeFile;

// A check message names a rule; once it is closed, that rule's cell is where the user is.
class TestFaultNavigation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { uiTexts().loadBuiltin(); }
    void faultOnTheSecondPage_data();
    void faultOnTheSecondPage();
    void openedAtAFault();
};

void TestFaultNavigation::faultOnTheSecondPage_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("rule");  // a rule that passes, the second page's row 1
    QTest::addColumn<int>("column");        // the cell made faulty in row 2
    QTest::addColumn<QString>("attribute"); // that column's attribute
    QTest::addColumn<QString>("bad");

    QTest::newRow("SDO server, write") << "TFSet_SDO_Server_Access"
                                       << QStringList{"0x2000", "1", "1", "7"} << 2 << "SubIndex"
                                       << "256";
    QTest::newRow("SDO client, write") << "TFSet_SDO_Client_Access"
                                       << QStringList{"5", "4096", "1", "1", "100", "N", "7"}
                                       << 5 << "Poll_Time" << "x";
    QTest::newRow("PDO, transmit") << "TFSet_PDO_Access"
                                   << QStringList{"0x181", "1", "7", "", "", "", "", "", "", "",
                                                  "0"}
                                   << 2 << "Dimension" << "9";
    QTest::newRow("LoRaWAN, downlink") << "TFLoRa_Set_Access"
                                       << QStringList{"Y", "0", "4", "", "down"} << 3 << "NumByte"
                                       << "50";
}

void TestFaultNavigation::faultOnTheSecondPage()
{
    QFETCH(QString, window);
    QFETCH(QStringList, rule);
    QFETCH(int, column);
    QFETCH(QString, attribute);
    QFETCH(QString, bad);

    AllWindows windows;
    // A payload of 51 bytes: Num. Byte takes 0 to 49.
    QVERIFY(writeFile(windows.shell.files.parGen,
                      "<Par_Gen><LoRa_Payload_Size>51</LoRa_Payload_Size></Par_Gen>"));
    RuleTableWindow *rules = ruleWindow(*windows.main, window);
    QString message;
    int pageAfter = -1;
    QModelIndex currentAfter;
    QModelIndexList selectedAfter;
    QWidget *focusAfter = nullptr;
    QString rowLabel;
    const QString good = rule.value(column - 1);
    whenModalShown([&](QWidget *) {
        RuleList &list = rules->table().list(1);
        QStringList passing = rule;
        while (passing.size() < list.dataColumnCount())
            passing.append(QString());
        QStringList faulty = passing;
        faulty[column - 1] = bad;
        list.setRows(1, {passing, faulty});
        windows.recorder.clear();
        rules->findChild<QPushButton *>("Btn_OK")->click();
        QVERIFY(rules->isVisible());
        message = windows.recorder.lastText();
        pageAfter = rules->pages()->currentIndex();
        currentAfter = rules->grid(1)->currentIndex();
        selectedAfter = rules->grid(1)->selectionModel()->selectedIndexes();
        focusAfter = rules->focusWidget();
        rowLabel = list.cell(currentAfter.row() + 1, 0);
        // Ready to type: the right value over the wrong one, Return, and OK passes.
        typeKeys(rules, good);
        press(rules, Qt::Key_Return);
        QCoreApplication::processEvents();
        rules->findChild<QPushButton *>("Btn_OK")->click();
    });
    const int result = rules->exec();

    QVERIFY2(message.startsWith("Error row 2"), qPrintable(message));
    QCOMPARE(pageAfter, 1);
    QCOMPARE(currentAfter.row() + 1, 2);
    QCOMPARE(currentAfter.column(), column);
    QCOMPARE(rules->table().definition().lists[1].columns[column - 1].attribute, attribute);
    QCOMPARE(selectedAfter, QModelIndexList{currentAfter});
    QCOMPARE(focusAfter, rules->grid(1));
    // The row the message names is the row numbered so, in every grid.
    QCOMPARE(rowLabel, QString("2"));
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(rules->table().list(1).cell(2, column), good);
}

// The main window's step 8 opens a window at a fault of the project check.
void TestFaultNavigation::openedAtAFault()
{
    AllWindows windows;
    RuleTableWindow *rules = windows.main->sdoClientWindow();
    QVERIFY(writeFile(windows.shell.files.sdoClient,
                      "<SDO_Client_CANopen><SDO_Read/><SDO_Write>"
                      "<row Device_ID=\"5\" Index=\"4096\" SubIndex=\"1\" NByte=\"1\" "
                      "Poll_Time=\"100\" On_Change=\"N\" Address_B1=\"7\"/>"
                      "<row Device_ID=\"5\" Index=\"4096\" SubIndex=\"1\" NByte=\"1\" "
                      "Poll_Time=\"100\" On_Change=\"N\" Address_B1=\"9999\"/>"
                      "</SDO_Write></SDO_Client_CANopen>"));
    Fault fault;
    QModelIndex current;
    QWidget *focus = nullptr;
    whenModalShown([&](QWidget *) {
        current = rules->grid(1)->currentIndex();
        focus = rules->focusWidget();
        // A fault of another window, or of a row the list lacks, moves nothing.
        QVERIFY(!rules->goToFault(Fault{"LoRaWAN_Uplink", 1, "x"}));
        QVERIFY(!rules->goToFault(Fault{"SDO_Write", 999, "x"}));
        QCOMPARE(rules->grid(1)->currentIndex(), current);
        rules->reject();
    });
    // The fault as the window's own check finds it.
    QVERIFY(rules->prepareToShow());
    fault = rules->checkRules().value(0);
    QCOMPARE(fault.list, QString("SDO_Write"));
    rules->execAtFault(fault);
    QCOMPARE(rules->pages()->currentIndex(), 1);
    QCOMPARE(current.row() + 1, 2);
    QCOMPARE(rules->table().definition().lists[1].columns[current.column() - 1].attribute,
             QString("Address_B1"));
    QCOMPARE(focus, rules->grid(1));
}

QTEST_MAIN(TestFaultNavigation)
#include "test_fault_navigation.moc"
