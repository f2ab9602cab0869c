/*
 * Drives the LoRaWAN rules window through an Environment that plays the application's part: it
 * owns a temporary folder holding the access and ParGen files, plus the switches and row buffer
 * the window reads through callbacks. Each test builds a fresh Environment and window and writes
 * ParGen to choose fixed or variable FPort mode. It then calls prepareToShow or exec so the window
 * loads its files, and only after that shows the window and works it with clicks and keys. Results
 * are read back from the rule lists, the grid models and views, the files on disk and a
 * MessageRecorder, which also answers yes/no questions from a queue.
 */
#include "core/text/messages.h"
#include "core/text/text_table.h"
#include "ui/lorawan/lorawan_rules_window.h"
#include "test_support.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace swz;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// The application's side of the window: paths, switches and the row buffer.
struct Environment
{
    // Declared before the two paths because default member initializers run in declaration order,
    // and both paths are built from this folder.
    QTemporaryDir dir;
    QStringList rowBuffer;
    bool jump = false;
    bool autoSize = false;
    QString accessFile = dir.filePath("LoRaWAN_SetAccess.xml");
    QString parGenFile = dir.filePath("ParGen.xml");

    // Every callback captures this and reads its field at call time, so a test may flip jump or
    // autoSize after the window exists. The Environment must therefore outlive the window, which
    // each test ensures by declaring env before the window.
    std::unique_ptr<LoRaWanRulesWindow> window()
    {
        RuleTableContext context;
        context.rowBuffer = &rowBuffer;
        context.text = [](TextId id) { return uiText(id); };
        context.jumpOnEnter = [this] { return jump; };
        context.autoSizeOnDoubleClick = [this] { return autoSize; };
        context.sectionFile = [this] { return accessFile; };
        return std::make_unique<LoRaWanRulesWindow>(context, [this] { return parGenFile; });
    }

    // Writes a ParGen file with the payload size and the FPort mode text. The tests show the mode
    // is matched regardless of case and surrounding spaces, as with " variable ".
    void setParGen(int payload, const QString &fPort)
    {
        QVERIFY(writeFile(parGenFile, QString("<ParGen><LoRa_Payload_Size>%1</LoRa_Payload_Size>"
                                              "<LoRa_FPort>%2</LoRa_FPort></ParGen>")
                                          .arg(payload)
                                          .arg(fPort)
                                          .toUtf8()));
    }
};

QPushButton *button(QWidget *window, const char *name)
{
    return window->findChild<QPushButton *>(name);
}

// Grid rows count from 1 as the user sees them, model rows from 0, so cellCentre(grid, 3, 0) takes
// model row 2.
QPoint cellCentre(RuleGridView *grid, int gridRow, int column)
{
    return grid->visualRect(grid->model()->index(gridRow - 1, column)).center();
}

} // namespace

class TestLoRaWanRulesWindow : public QObject
{
    Q_OBJECT

private slots:
    // Loads the built-in text table once, so uiText and the captions compared below give the
    // English strings.
    void initTestCase() { uiTexts().loadBuiltin(); }
    void layoutAndTexts();
    void openingFollowsParGen();
    void unreadableFilesKeepTheWindowClosed();
    void okChecksThenSaves();
    void okReportsWriteFailure();
    void enterKeyJump_data();
    void enterKeyJump();
    void enterKeyInOpenEditor();
    void headerDoubleClick();
    void rowNumberClickSelectsRow();
    void tickBoxClickPicksTheRowToDelete_data();
    void tickBoxClickPicksTheRowToDelete();
    void checkBoxClickToggles();
    void rowButtons();
};

void TestLoRaWanRulesWindow::layoutAndTexts()
{
    Environment env;
    auto window = env.window();
    QCOMPARE(window->objectName(), QString("TFLoRa_Set_Access"));
    QCOMPARE(window->size(), QSize(900, 337));
    QCOMPARE(window->windowTitle(), QString("Set LoRaWAN Access"));
    const char *names[] = {"Btn_OK", "Btn_CopyRow", "Btn_PasteRow"};
    const int lefts[] = {16, 488, 606};
    const char *captions[] = {"OK", "Copy Row", "Paste Row"};
    for (int i = 0; i < 3; ++i) {
        QPushButton *b = button(window.get(), names[i]);
        QVERIFY2(b, names[i]);
        // Each button top is 337 - 40 + 6 = 303. Copy and Paste sit 118 apart, which is a
        // 110-pixel width plus an 8-pixel gap.
        QCOMPARE(b->mapTo(window.get(), QPoint(0, 0)), QPoint(lefts[i], 337 - 40 + 6));
        QCOMPARE(b->size(), QSize(110, 28));
        QCOMPARE(b->text(), QString(captions[i]));
        QCOMPARE(b->accessibleName(), QString(captions[i]));
    }
    auto *pages = window->findChild<QTabWidget *>("PC_LoRa");
    QVERIFY(pages);
    QCOMPARE(pages->tabText(0), QString("LoRaWAN Uplink"));
    QCOMPARE(pages->widget(1)->objectName(), QString("TS_LoRa_Downlink"));
    auto *up = window->findChild<RuleGridView *>("ACG_LoRa_Uplink");
    QVERIFY(up);
    QCOMPARE(up->model()->headerData(9, Qt::Horizontal).toString(), QString("Mnemonic"));
    QCOMPARE(up->model()->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(),
             QString("Insert the Start Byte of LoRaWAN Uplink Rule"));
    // Column 0 holds the row number and carries no tooltip.
    QVERIFY(!up->model()->headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    QCOMPARE(up->model()->headerData(8, Qt::Horizontal, Qt::ToolTipRole).toString(),
             QString("Port Field (1-223)"));
    QCOMPARE(up->columnWidth(0), 40);
    QCOMPARE(up->columnWidth(9), 280);
    QCOMPARE(window->findChild<QWidget *>("L_SW_Code")->property("text").toString(),
             QString("SWZ8K20"));
}

void TestLoRaWanRulesWindow::openingFollowsParGen()
{
    Environment env;
    auto window = env.window();
    MessageRecorder recorder;
    // Starting on the downlink page shows that prepareToShow returns to the uplink page.
    window->pages()->setCurrentIndex(1);
    QVERIFY(window->prepareToShow());
    QCOMPARE(window->pages()->currentIndex(), 0);
    // No ParGen file exists yet. Opening still succeeds, but with exactly one warning, fixed FPort
    // mode and hidden FPort columns: 8 on uplink and 4 on downlink.
    QCOMPARE(recorder.recorded().size(), 1);
    QCOMPARE(recorder.recorded().first().kind, MessageService::Kind::Warning);
    QCOMPARE(recorder.lastText(),
             QString("Warning!! Max Payload Size not Set Up. Set it in \"Set Communication\" section"));
    QVERIFY(window->fPortFixed());
    QVERIFY(window->grid(0)->isColumnHidden(8));
    QVERIFY(window->grid(1)->isColumnHidden(4));
    QCOMPARE(window->grid(0)->model()->rowCount(), 256);
    // Numbered from 1, as every grid.
    QCOMPARE(window->grid(0)->model()->index(0, 0).data().toString(), QString("1"));
    QCOMPARE(window->grid(0)->model()->index(255, 0).data().toString(), QString("256"));

    // With payload 51 and variable mode, the warning goes away, both FPort columns are shown and
    // the downlink grid has 223 rows.
    env.setParGen(51, " variable ");
    recorder.clear();
    QVERIFY(window->prepareToShow());
    QVERIFY(recorder.recorded().isEmpty());
    QCOMPARE(window->maxPayloadSize(), 51);
    QVERIFY(!window->grid(0)->isColumnHidden(8));
    QVERIFY(!window->grid(1)->isColumnHidden(4));
    QCOMPARE(window->grid(1)->model()->rowCount(), 223);
    QCOMPARE(window->grid(1)->model()->index(222, 0).data().toString(), QString("223"));
}

void TestLoRaWanRulesWindow::unreadableFilesKeepTheWindowClosed()
{
    Environment env;
    auto window = env.window();
    MessageRecorder recorder;
    env.setParGen(51, "Fixed");
    // A truncated access file cannot be parsed.
    QVERIFY(writeFile(env.accessFile, "<LoRaWAN_Set_Access><LoRaWAN_Uplink>"));
    // exec() returns at once: the window never shows empty grids that OK would write.
    QCOMPARE(window->exec(), int(QDialog::Rejected));
    QVERIFY(!window->isVisible());
    // Exactly one error is raised; it names the file and gives the reader's detail after the
    // colon.
    QCOMPARE(recorder.recorded().size(), 1);
    QCOMPARE(recorder.recorded().first().kind, MessageService::Kind::Error);
    QVERIFY2(recorder.lastText().startsWith("Error! Cannot read the file " + env.accessFile + ": "),
             qPrintable(recorder.lastText()));
    // The unreadable file is left exactly as it was.
    QCOMPARE(readFile(env.accessFile), QByteArray("<LoRaWAN_Set_Access><LoRaWAN_Uplink>"));

    recorder.clear();
    // A broken ParGen blocks the opening as well, and the error names the ParGen path.
    QVERIFY(writeFile(env.parGenFile, "<ParGen"));
    QCOMPARE(window->exec(), int(QDialog::Rejected));
    QVERIFY(recorder.lastText().startsWith("Error! Cannot read the file " + env.parGenFile));
}

void TestLoRaWanRulesWindow::okChecksThenSaves()
{
    Environment env;
    env.setParGen(51, "Variable");
    auto window = env.window();
    MessageRecorder recorder;
    QVERIFY(window->prepareToShow());
    RuleList &up = window->table().list(0);
    // With payload 51 and start byte 0, a count of 50 is rejected and 49 accepted.
    up.setCell(1, lora::kStartByte, "0");
    up.setCell(1, lora::kNumByte, "50");
    up.setCell(1, lora::kUpFPort, "5");
    window->show();
    // OK checks first. On an error the window stays open, no file is written and the wrong value
    // stays for the user to correct.
    button(window.get(), "Btn_OK")->click();
    QCOMPARE(recorder.lastText(),
             QString("Error row 1!! [LoraWAN Uplink] Number Byte must be between 0 and 49"));
    QCOMPARE(recorder.recorded().first().kind, MessageService::Kind::Error);
    QVERIFY(window->isVisible());
    QVERIFY(!QFile::exists(env.accessFile));
    QCOMPARE(up.cell(1, lora::kNumByte), QString("50"));

    up.setCell(1, lora::kNumByte, "49");
    recorder.clear();
    button(window.get(), "Btn_OK")->click();
    QVERIFY(recorder.recorded().isEmpty());
    QVERIFY(!window->isVisible());
    QCOMPARE(window->result(), int(QDialog::Accepted));
    // A clean check closes the window as Accepted and writes the rule's attributes.
    QVERIFY(readFile(env.accessFile).contains("StartByte=\"0\" NumByte=\"49\""));

    // The next opening in fixed mode hides the FPort and keeps it.
    env.setParGen(51, "Fixed");
    QVERIFY(window->prepareToShow());
    QCOMPARE(window->table().list(0).cell(1, lora::kUpFPort), QString("5"));
    // In fixed mode the hidden FPort value still passes the check.
    QVERIFY(window->checkAndReport());
}

void TestLoRaWanRulesWindow::okReportsWriteFailure()
{
    Environment env;
    env.setParGen(51, "Fixed");
    // A missing folder reads as no file, but cannot take the new one.
    env.accessFile = env.dir.filePath("gone/LoRaWAN_SetAccess.xml");
    auto window = env.window();
    MessageRecorder recorder;
    QVERIFY(window->prepareToShow());
    // Edits on the downlink page give OK something to write.
    window->table().list(1).setCell(1, lora::kStartByte, "7");
    window->table().list(1).setCell(1, lora::kNumByte, "1");
    window->show();
    button(window.get(), "Btn_OK")->click();
    // The write error names the path and puts a newline before its detail; the window and the edit
    // both survive.
    QVERIFY2(recorder.lastText().startsWith("Error! Cannot write the file " + env.accessFile + "\n"),
             qPrintable(recorder.lastText()));
    QVERIFY(window->isVisible());
    QCOMPARE(window->table().list(1).cell(1, lora::kStartByte), QString("7"));
}

void TestLoRaWanRulesWindow::enterKeyJump_data()
{
    QTest::addColumn<bool>("jump");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<int>("toColumn");
    // Without the jump, Enter moves down as in a spreadsheet, and stops at the last row.
    QTest::newRow("off: down") << false << true << 1 << 2 << 2 << 2;
    // Rows are given as shown, from 1, and 256 is the last row in fixed mode.
    QTest::newRow("off: last row stays") << false << true << 256 << 9 << 256 << 9;
    QTest::newRow("next column") << true << true << 1 << 2 << 1 << 3;
    // Fixed mode hides column 8, so the jump from column 7 lands on 9.
    QTest::newRow("over the hidden FPort") << true << true << 3 << 7 << 3 << 9;
    QTest::newRow("into the shown FPort") << true << false << 3 << 7 << 3 << 8;
    // After the last column the jump goes to column 1, passing over the row-number column 0.
    QTest::newRow("last column to next row") << true << true << 3 << 9 << 4 << 1;
    QTest::newRow("last row to row 1") << true << true << 256 << 9 << 1 << 1;
    // Variable mode gives the uplink grid 223 rows, so the wrap starts from row 223.
    QTest::newRow("variable mode last row") << true << false << 223 << 9 << 1 << 1;
}

void TestLoRaWanRulesWindow::enterKeyJump()
{
    QFETCH(bool, jump);
    QFETCH(bool, fixed);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, toRow);
    QFETCH(int, toColumn);
    Environment env;
    env.setParGen(51, fixed ? "Fixed" : "Variable");
    env.jump = jump;
    auto window = env.window();
    QVERIFY(window->prepareToShow());
    window->show();
    RuleGridView *grid = window->grid(0);
    grid->setFocus();
    // setCurrentCell takes the 1-based grid row, hence the +1 when the model index is read back.
    grid->setCurrentCell(row, column);
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(grid->currentIndex().row() + 1, toRow);
    QCOMPARE(grid->currentIndex().column(), toColumn);
    QVERIFY(window->isVisible()); // Enter never closes the window
}

void TestLoRaWanRulesWindow::enterKeyInOpenEditor()
{
    Environment env;
    env.setParGen(51, "Fixed");
    env.jump = true;
    auto window = env.window();
    QVERIFY(window->prepareToShow());
    window->show();
    // Waits until the window is exposed, so focus can move into the editor that F2 opens.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    RuleGridView *grid = window->grid(0);
    grid->setFocus();
    grid->setCurrentCell(1, 2);
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && editor != grid);
    QTest::keyClicks(editor, "12");
    // Return first commits "12" to the rule list; only then does the jump move on to column 3.
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(window->table().list(0).cell(1, 2), QString("12"));
    QCOMPARE(grid->currentIndex().column(), 3);
}

void TestLoRaWanRulesWindow::headerDoubleClick()
{
    Environment env;
    env.setParGen(51, "Fixed");
    auto window = env.window();
    QVERIFY(window->prepareToShow());
    // A 60-character mnemonic gives column 9 content far wider than its header.
    window->table().list(0).setCell(2, 9, QString(60, 'W'));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    RuleGridView *grid = window->grid(0);
    QHeaderView *header = grid->horizontalHeader();
    // With onBorder the click hits the last pixel of the section; otherwise it hits the middle.
    auto doubleClick = [&](int column, bool onBorder) {
        const int x = onBorder ? header->sectionViewportPosition(column) + header->sectionSize(column) - 1
                               : header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    };
    doubleClick(2, true);
    doubleClick(3, false);
    // While autoSize is off, neither double-click changes anything, and both columns stay 80 wide.
    QCOMPARE(grid->columnWidth(2), 80);
    QCOMPARE(grid->columnWidth(3), 80);

    env.autoSize = true;
    doubleClick(3, false);
    // With autoSize on, column 3 shrinks or grows to its header text, measured with the header's
    // font.
    QCOMPARE(grid->columnWidth(3), header->fontMetrics().horizontalAdvance("Num. Byte"));
    // Called directly with page 0 and column 9. The 60-W cell sets the width, measured with the
    // grid's font.
    window->columnHeaderDoubleClicked(0, 9);
    QCOMPARE(grid->columnWidth(9), grid->fontMetrics().horizontalAdvance(QString(60, 'W')));
    // A double-click on a data cell opens the editor at most; the width stays.
    const int before = grid->columnWidth(2);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 1, 2));
    QCOMPARE(grid->columnWidth(2), before);
}

void TestLoRaWanRulesWindow::rowNumberClickSelectsRow()
{
    Environment env;
    env.setParGen(51, "Fixed");
    auto window = env.window();
    MessageRecorder recorder;
    QVERIFY(window->prepareToShow());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    RuleGridView *grid = window->grid(0);
    // A click in the row-number column of grid row 3 makes that row current and selects across it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 3, 0));
    QCOMPARE(grid->currentGridRow(), 3);
    const QModelIndexList selected = grid->selectionModel()->selectedIndexes();
    // Every selected index lies on model row 2.
    QCOMPARE(selected.size(), 9);
    for (const QModelIndex &index : selected)
        QCOMPARE(index.row(), 2);
    // The delete question names the row by the number shown beside it.
    QCOMPARE(grid->model()->index(2, 0).data().toString(), QString("3"));
    button(window.get(), "Btn_DelRow")->click();
    QCOMPARE(recorder.lastText(), QString("Are you sure to delete the Row number 3"));
}

void TestLoRaWanRulesWindow::tickBoxClickPicksTheRowToDelete_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("column"); // the tick box clicked
    QTest::newRow("uplink, On Timer") << 0 << int(lora::kUpOnTimer);
    QTest::newRow("uplink, Enable") << 0 << int(lora::kEnable);
    QTest::newRow("downlink, Enable") << 1 << int(lora::kEnable);
}

// A click on a tick box makes its row current, so that Delete Row deletes the rule that was
// clicked, and the question names it by the number shown beside it.
void TestLoRaWanRulesWindow::tickBoxClickPicksTheRowToDelete()
{
    QFETCH(int, page);
    QFETCH(int, column);

    Environment env;
    env.setParGen(51, "Fixed");
    auto window = env.window();
    MessageRecorder recorder;
    QVERIFY(window->prepareToShow());
    window->pages()->setCurrentIndex(page);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    RuleGridView *grid = window->grid(page);
    RuleList &list = window->table().list(page);
    // Start bytes 10 to 80 mark rows 1 to 8, so the deletion can be traced.
    for (int row = 1; row <= 8; ++row)
        list.setCell(row, lora::kStartByte, QString::number(row * 10));
    // The current row starts as row 1, so deleting row 6 later proves that the click moved it.
    QCOMPARE(grid->currentGridRow(), 1);

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 6, column));
    QCOMPARE(grid->currentIndex(), list.index(5, column));
    // The same click also toggles the box: afterwards Enable reads N and On Timer reads Y.
    QCOMPARE(list.cell(6, column), QString(column == lora::kEnable ? "N" : "Y")); // toggled
    // The queued yes answers the delete question.
    recorder.queueAnswer(true);
    button(window.get(), "Btn_DelRow")->click();
    QCOMPARE(list.cell(6, 0), QString("6"));
    QCOMPARE(recorder.lastText(), QString("Are you sure to delete the Row number 6"));
    QCOMPARE(list.cell(5, lora::kStartByte), QString("50"));
    // The rows below move up, so row 6 now holds what was row 7.
    QCOMPARE(list.cell(6, lora::kStartByte), QString("70")); // rule 60 is gone
}

void TestLoRaWanRulesWindow::checkBoxClickToggles()
{
    Environment env;
    env.setParGen(51, "Fixed");
    auto window = env.window();
    QVERIFY(window->prepareToShow());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    RuleGridView *grid = window->grid(0);
    RuleList &up = window->table().list(0);
    up.setCell(1, lora::kUpOnCmd, "y");
    // A lower-case y does not count as ticked; clicks write upper-case Y and then N.
    QCOMPARE(up.index(0, lora::kUpOnCmd).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 1, lora::kUpOnCmd));
    QCOMPARE(up.cell(1, lora::kUpOnCmd), QString("Y"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 1, lora::kUpOnCmd));
    QCOMPARE(up.cell(1, lora::kUpOnCmd), QString("N"));
    // Beside the box the click only selects the cell.
    const QRect enable = grid->visualRect(up.index(0, lora::kEnable));
    // Enable is Y in an untouched row, and a click two pixels in from the cell's corner leaves it
    // Y.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, enable.topLeft() + QPoint(2, 2));
    QCOMPARE(up.cell(1, lora::kEnable), QString("Y"));
    QCOMPARE(grid->currentIndex(), up.index(0, lora::kEnable));
}

void TestLoRaWanRulesWindow::rowButtons()
{
    Environment env;
    env.setParGen(51, "Fixed");
    auto window = env.window();
    MessageRecorder recorder;
    QVERIFY(window->prepareToShow());
    window->show();
    RuleList &up = window->table().list(0);
    up.setCell(1, lora::kStartByte, "1");
    up.setCell(2, lora::kStartByte, "2");
    window->grid(0)->setCurrentCell(1, 2);
    // Insert puts a blank rule, with only its first field Y, at the current row 1 and pushes the
    // old row 1 down to row 2.
    button(window.get(), "Btn_InsRow")->click();
    QCOMPARE(up.rowTexts(1), QStringList({"Y", "", "", "", "", "", "", "", ""}));
    QCOMPARE(up.cell(2, lora::kStartByte), QString("1"));
    window->grid(0)->setCurrentCell(2, 3);
    button(window.get(), "Btn_CopyRow")->click();
    // Copy sets the uplink copy flag and fills the shared row buffer with 9 fields.
    QVERIFY(window->copyUplink());
    QCOMPARE(env.rowBuffer.size(), 9);

    window->pages()->setCurrentIndex(1);
    // A row copied on the uplink page is refused when pasted on the downlink page.
    button(window.get(), "Btn_PasteRow")->click();
    QCOMPARE(recorder.lastText(), QString("Error!!! Copy a valid row before Paste it"));

    window->pages()->setCurrentIndex(0);
    window->grid(0)->setCurrentCell(3, 1);
    // The queued No is taken by the overwrite question, so the paste is dropped.
    recorder.queueAnswer(false);
    button(window.get(), "Btn_PasteRow")->click(); // row 3 holds "2": asked, No
    QCOMPARE(recorder.lastText(), QString("Row Already used. Do you want to overwrite the values?"));
    QCOMPARE(up.cell(3, lora::kStartByte), QString("2"));
    recorder.queueAnswer(true);
    // Delete acts on the current row, which is still row 3, after the queued yes.
    button(window.get(), "Btn_DelRow")->click();
    QCOMPARE(recorder.lastText(), QString("Are you sure to delete the Row number 3"));
    QCOMPARE(up.cell(2, lora::kStartByte), QString("1"));
    QCOMPARE(up.cell(3, lora::kStartByte), QString());
    // Rows move up and a blank row fills the end, so the grid keeps its 256 rows.
    QCOMPARE(up.rowTexts(256), QStringList({"", "", "", "", "", "", "", "", ""}));

    // A new opening clears the copy flags.
    QVERIFY(window->prepareToShow());
    QVERIFY(!window->copyUplink());
}

QTEST_MAIN(TestLoRaWanRulesWindow)
#include "test_lorawan_rules_window.moc"
