/*
 * Drives a live SdoServerWindow, shown and focused on its first grid, through a user's editing:
 * clipboard paste and copy, row commands, typed edits, undo and redo, Cancel and OK, CSV export
 * and import, and the grid menu. init builds a fresh window for each test from a RuleTableContext.
 * Its section file lies in a temporary directory and its row buffer is m_buffer, so the saved XML
 * and the Copy Row buffer can be read back; cleanup destroys the window. MessageRecorder catches
 * the window's messages and answers its questions from a queue, and NextFileNames answers its file
 * dialogs, so nothing waits on a user.
 */
#include "ui/canopen/canopen_windows.h"
#include "core/text/messages.h"
#include "core/text/text_table.h"
#include "test_support.h"
#include "ui/widgets/file_dialogs.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

using namespace swz;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

using Records = QList<QStringList>;

// Eight empty texts, one per column: how an unused row of an SDO server list reads.
const QStringList kEmptyRow(8);

// One rule of the SDO server lists, numbered.
QStringList rule(int n)
{
    // For example, rule(3) gives 0x2003, 1, 1, 3, four empty address bytes and rule 3. The number
    // keeps rows told apart after shifts and pastes.
    return {QStringLiteral("0x%1").arg(0x2000 + n, 0, 16), "1", "1", QString::number(n),
            "", "", "", QStringLiteral("rule %1").arg(n)};
}

QString tabRows(int first, int count)
{
    // Clipboard text for the rules first to first + count - 1, with a tab between cells and a
    // newline after each row. For example, tabRows(10, 4) holds rules 10 to 13.
    QString text;
    for (int n = first; n < first + count; ++n)
        text += rule(n).join('\t') + '\n';
    return text;
}

} // namespace

class TestRuleGridEditing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { uiTexts().loadBuiltin(); }
    void init();
    void cleanup();
    void multiRowPasteUndoRedoAndSave();
    void pasteOverRulesAsksOnce_data();
    void pasteOverRulesAsksOnce();
    void pastePastTheEndPastesNothing();
    void columnWithEmptyCellsKeepsItsRows();
    void copiesSelectedRowsForASpreadsheet();
    void rowCommandsAndEditsUndo();
    void cancelDiscardsAndReopeningForgets();
    void csvExportAndImport();
    void csvImportRefusalChangesNothing();
    void csvImportByCaptions();
    void typedHexadecimalIsSavedWith0x_data();
    void typedHexadecimalIsSavedWith0x();
    void hexadecimalColumnsPasteAndHint();
    void gridMenu();

private:
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier);

    // Holds the section file and the CSV files for the whole run; init removes the section file
    // before each test.
    QTemporaryDir m_dir;
    QString m_path;
    // The Copy Row buffer the window writes to; rowCommandsAndEditsUndo compares it with the
    // copied row.
    QStringList m_buffer;
    // Owned here so that cleanup can destroy each test's window before init builds the next.
    std::unique_ptr<SdoServerWindow> m_window;
};

void TestRuleGridEditing::init()
{
    // Removing the file means a test that expects no save finds none left by an earlier test.
    m_path = m_dir.filePath("SDO_Server_CANopen.xml");
    QFile::remove(m_path);
    RuleTableContext context;
    context.rowBuffer = &m_buffer;
    context.text = [](TextId id) { return uiText(id); };
    context.jumpOnEnter = [] { return false; };
    context.autoSizeOnDoubleClick = [] { return false; };
    context.sectionFile = [this] { return m_path; };
    m_window = std::make_unique<SdoServerWindow>(context);
    // prepareToShow must succeed before showing; cancelDiscardsAndReopeningForgets calls it again
    // to reopen.
    QVERIFY(m_window->prepareToShow());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Focus on grid 0 lets key clicks reach the grid as a user's would.
    m_window->grid(0)->setFocus();
}

void TestRuleGridEditing::cleanup()
{
    m_window.reset();
}

void TestRuleGridEditing::press(int key, Qt::KeyboardModifiers modifiers)
{
    // Sends the key to the grid of the active page, with Ctrl unless told otherwise, so
    // press(Qt::Key_V) is Ctrl+V.
    QTest::keyClick(m_window->grid(m_window->activeList()), Qt::Key(key), modifiers);
}

void TestRuleGridEditing::multiRowPasteUndoRedoAndSave()
{
    MessageRecorder recorder;
    RuleList &list = m_window->table().list(0);
    m_window->grid(0)->setCurrentCell(1, 1);
    // As a spreadsheet puts them: CR LF, a quoted cell holding a tab, an empty cell.
    QGuiApplication::clipboard()->setText("0x2000\t1\t1\t7\t\t\t\t\"a\tb\"\r\n"
                                          "0x2001\t2\t1\t8\t\t\t\tplain\r\n"
                                          "0x2002\t3\t1\t9\t\t\t\t\r\n");
    press(Qt::Key_V);
    // A paste into empty rows asks nothing and reports nothing.
    QVERIFY(recorder.recorded().isEmpty());
    QCOMPARE(list.ruleCount(), 3);
    // The quoted cell arrives whole, as a and b around a tab, not split into two cells.
    QCOMPARE(list.rowTexts(1), (QStringList{"0x2000", "1", "1", "7", "", "", "", "a\tb"}));
    QCOMPARE(list.rowTexts(3), (QStringList{"0x2002", "3", "1", "9", "", "", "", ""}));
    // The pasted rows are selected, ready to be copied again.
    QCOMPARE(m_window->grid(0)->selectedGridRows(), (QList<int>{1, 2, 3}));

    // Moving far from the pasted rows first shows that undo moves the grid back to them.
    m_window->grid(0)->setCurrentCell(200, 1);
    press(Qt::Key_Z);
    QCOMPARE(list.ruleCount(), 0);
    QCOMPARE(list.rowTexts(1), kEmptyRow);
    // What was undone is shown selected, wherever the grid was.
    QCOMPARE(m_window->grid(0)->selectedGridRows(), (QList<int>{1, 2, 3}));
    QCOMPARE(m_window->grid(0)->currentGridRow(), 1);
    press(Qt::Key_Y);
    QCOMPARE(list.ruleCount(), 3);

    m_window->okClicked();
    QVERIFY(recorder.recorded().isEmpty());
    QCOMPARE(m_window->result(), int(QDialog::Accepted));
    // OK saves one row element per rule, and the tab is stored as the character reference &#9;
    // inside the Mnemonic attribute.
    QCOMPARE(readFile(m_path).count("<row "), 3);
    QVERIFY(readFile(m_path).contains("Mnemonic=\"a&#9;b\""));
}

void TestRuleGridEditing::pasteOverRulesAsksOnce_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes pastes") << true;
    QTest::newRow("no leaves the rows") << false;
}

void TestRuleGridEditing::pasteOverRulesAsksOnce()
{
    QFETCH(bool, answer);
    RuleList &list = m_window->table().list(1);
    // List 1 gets rules at rows 2 and 3. Four rows pasted from row 1 cover both, yet a single
    // question decides all of them.
    list.setRows(2, {rule(1), rule(2)});
    m_window->pages()->setCurrentIndex(1);
    m_window->grid(1)->setCurrentCell(1, 1);
    MessageRecorder recorder;
    recorder.queueAnswer(answer);
    recorder.queueAnswer(true); // a second question would take this one
    QVERIFY(m_window->pasteText(tabRows(10, 4)) == answer);
    QCOMPARE(recorder.recorded().size(), 1);
    QCOMPARE(recorder.recorded().first().kind, MessageService::Kind::Question);
    QCOMPARE(recorder.lastText(), uiText(text::kRowOverwrite));
    // Yes puts rules 10 to 13 into rows 1 to 4, so row 2 holds rule 11 and row 4 rule 13. No
    // leaves rule 1 in row 2 and row 4 empty.
    QCOMPARE(list.rowTexts(2), answer ? rule(11) : rule(1));
    QCOMPARE(list.rowTexts(4), answer ? rule(13) : kEmptyRow);
    QCOMPARE(m_window->undoStack().canUndo(), answer);
    // The other list is never touched.
    QCOMPARE(m_window->table().list(0).ruleCount(), 0);
}

void TestRuleGridEditing::pastePastTheEndPastesNothing()
{
    RuleList &list = m_window->table().list(0);
    // Five rows from row 498 need rows 498 to 502. The list ends at row 500, so 2 do not fit and
    // nothing is pasted.
    m_window->grid(0)->setCurrentCell(498, 2);
    MessageRecorder recorder;
    QVERIFY(!m_window->pasteText("1\n2\n3\n4\n5\n"));
    QCOMPARE(recorder.recorded().size(), 1);
    QCOMPARE(recorder.recorded().first().kind, MessageService::Kind::Error);
    QCOMPARE(recorder.lastText(),
             QString("Error! 2 of the pasted rows do not fit: the list ends at row 500. Nothing "
                     "was pasted."));
    QCOMPARE(list.rowTexts(498), kEmptyRow);
    QVERIFY(!m_window->undoStack().canUndo());

    // Too many cells from the current column on.
    recorder.clear();
    // From column 6 only columns 6, 7 and 8 remain, 3 cells against the 4 pasted.
    m_window->grid(0)->setCurrentCell(1, 6);
    QVERIFY(!m_window->pasteText("a\tb\tc\td\n"));
    QCOMPARE(recorder.lastText(), QString("Error! Pasted row 1 has 4 cells, but from this "
                                          "column on the list has 3. Nothing was pasted."));
    QCOMPARE(list.rowTexts(1), kEmptyRow);
}

void TestRuleGridEditing::columnWithEmptyCellsKeepsItsRows()
{
    RuleList &list = m_window->table().list(0);
    // Column 8 is Mnemonic, so each line lands in that column of its own row.
    m_window->grid(0)->setCurrentCell(1, 8);
    MessageRecorder recorder;
    // One column of a spreadsheet, its second cell empty: three rows, not two.
    QVERIFY(m_window->pasteText("first\r\n\r\nthird\r\n"));
    QCOMPARE(list.cell(1, 8), QString("first"));
    QCOMPARE(list.cell(2, 8), QString());
    QCOMPARE(list.cell(3, 8), QString("third"));
    QVERIFY(recorder.recorded().isEmpty());
}

void TestRuleGridEditing::copiesSelectedRowsForASpreadsheet()
{
    RuleList &list = m_window->table().list(0);
    list.setRows(1, {rule(1), rule(2), rule(3), rule(4)});
    list.setCell(2, 8, "two\tparts");
    RuleGridView *grid = m_window->grid(0);
    // Clicks the row number, model column 0, of a 1-based grid row; model rows count from 0.
    auto clickNumber = [grid](int row, Qt::KeyboardModifiers modifiers) {
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, cell.center());
    };
    // A click, a Shift-click and a Ctrl-click select rows 1 and 2, then add row 4.
    clickNumber(1, Qt::NoModifier);
    clickNumber(2, Qt::ShiftModifier);
    clickNumber(4, Qt::ControlModifier);
    QCOMPARE(grid->selectedGridRows(), (QList<int>{1, 2, 4}));
    press(Qt::Key_C);
    // The cell holding a tab is quoted on copy, so a spreadsheet keeps it as one cell.
    const QStringList second{"0x2002", "1", "1", "2", "", "", "", "\"two\tparts\""};
    QCOMPARE(QGuiApplication::clipboard()->text(),
             rule(1).join('\t') + '\n' + second.join('\t') + '\n' + rule(4).join('\t') + '\n');

    // Ctrl-click takes a row out again; copying changes no cell and is no undo step.
    clickNumber(2, Qt::ControlModifier);
    QCOMPARE(grid->selectedGridRows(), (QList<int>{1, 4}));
    QVERIFY(!m_window->undoStack().canUndo());

    // Shift with the arrow keys extends whole rows from a row picked by its number.
    clickNumber(3, Qt::NoModifier);
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(grid->selectedGridRows(), (QList<int>{2, 3}));
    QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 2 * list.dataColumnCount());
    press(Qt::Key_C);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             second.join('\t') + '\n' + rule(3).join('\t') + '\n');

    // What was copied pastes back as it was, into other rows.
    grid->setCurrentCell(10, 1);
    // The quoted cell pastes back as its two parts joined by a tab, so row 10 equals row 2.
    QVERIFY(m_window->pasteText(QGuiApplication::clipboard()->text()));
    QCOMPARE(list.rowTexts(10), list.rowTexts(2));
    QCOMPARE(list.rowTexts(11), rule(3));
}

void TestRuleGridEditing::rowCommandsAndEditsUndo()
{
    RuleList &list = m_window->table().list(0);
    list.setRows(1, {rule(1), rule(2), rule(3)});
    const Records start = list.rowsTexts(1, 500);
    MessageRecorder recorder;
    m_window->grid(0)->setCurrentCell(2, 1);
    // Delete Row asks first, and the queued Yes lets it go on.
    recorder.queueAnswer(true);
    m_window->deleteRowClicked();
    QCOMPARE(list.rowTexts(2), rule(3));
    // Insert lands at row 2, where the cursor still is.
    m_window->insertRowClicked();
    QCOMPARE(list.rowTexts(2), kEmptyRow);
    // A cell typed into goes through the model as the cell editor does.
    QVERIFY(list.setData(list.index(0, 8), "renamed"));
    QCOMPARE(list.cell(1, 8), QString("renamed"));
    // The row buffer of Copy Row and Paste Row keeps working and is undone like the rest.
    m_window->grid(0)->setCurrentCell(1, 1);
    m_window->copyRowClicked();
    m_window->grid(0)->setCurrentCell(4, 1);
    m_window->pasteRowClicked();
    QCOMPARE(list.rowTexts(4), list.rowTexts(1));
    QCOMPARE(m_buffer, list.rowTexts(1));

    // Delete, insert, the cell edit and Paste Row are one step each, while Copy Row adds none.
    // Four undos therefore reach the start and leave the stack empty.
    for (int step = 0; step < 4; ++step)
        press(Qt::Key_Z);
    QCOMPARE(list.rowsTexts(1, 500), start);
    QVERIFY(!m_window->undoStack().canUndo());
}

void TestRuleGridEditing::cancelDiscardsAndReopeningForgets()
{
    RuleList &list = m_window->table().list(0);
    QVERIFY(m_window->pasteText(tabRows(1, 2)));
    m_window->findChild<QPushButton *>("Btn_Cancel")->click();
    QVERIFY(!QFile::exists(m_path));
    // Preparing again starts from the unsaved state: no rules and an empty undo stack.
    QVERIFY(m_window->prepareToShow());
    QCOMPARE(list.ruleCount(), 0);
    // Nothing of the earlier opening can be brought back.
    QVERIFY(!m_window->undoStack().canUndo());
    press(Qt::Key_Z);
    QCOMPARE(list.ruleCount(), 0);
}

void TestRuleGridEditing::csvExportAndImport()
{
    RuleList &read = m_window->table().list(0);
    read.setRows(1, {rule(1), rule(2)});
    read.setCell(2, 8, "with; semicolon, comma and \"quotes\"");
    const QString chosen = m_dir.filePath("read.csv");
    NextFileNames next;
    MessageRecorder recorder;

    // Each file dialog takes the next queued path. The export is offered as SDO_Read.csv beside
    // the section file.
    next.queue(chosen);
    m_window->exportCsv();
    QCOMPARE(next.requests().last().mode, FileRequest::Mode::Save);
    QCOMPARE(next.requests().last().objectName, QString("SaveCSV"));
    QCOMPARE(next.requests().last().startPath,
             QFileInfo(m_path).absoluteDir().filePath("SDO_Read.csv"));
    // The export begins with the UTF-8 byte order mark, then the Index caption heading the first
    // column.
    QVERIFY(readFile(chosen).startsWith("\xEF\xBB\xBFIndex"));
    QVERIFY(recorder.recorded().isEmpty());

    // Into the write list, which is empty: no question. The file is looked for beside the
    // section file.
    m_window->pages()->setCurrentIndex(1);
    next.queue(chosen);
    m_window->importCsv();
    QCOMPARE(next.requests().last().mode, FileRequest::Mode::Open);
    QCOMPARE(next.requests().last().objectName, QString("OpenCSV"));
    QCOMPARE(QFileInfo(next.requests().last().startPath).absolutePath(),
             QFileInfo(m_path).absolutePath());
    QVERIFY(recorder.recorded().isEmpty());
    RuleList &write = m_window->table().list(1);
    // Rows 1 to 3 match, the third empty on both sides.
    QCOMPARE(write.rowsTexts(1, 3), read.rowsTexts(1, 3));

    // Over rules it asks first; No keeps them.
    write.setRows(1, {rule(5), rule(6), rule(7)});
    recorder.queueAnswer(false);
    next.queue(chosen);
    m_window->importCsv();
    QCOMPARE(recorder.lastText(), uiText(text::kGridReplaceRules));
    QCOMPARE(write.ruleCount(), 3);
    recorder.queueAnswer(true);
    next.queue(chosen);
    m_window->importCsv();
    QCOMPARE(write.ruleCount(), 2);
    QCOMPARE(write.rowTexts(3), kEmptyRow);
    // An import is one step: undo brings back all three rules, on their page.
    m_window->pages()->setCurrentIndex(0);
    // Undo is called from page 0, switches to page 1 where the change was, and selects the rows it
    // restored.
    m_window->undo();
    QCOMPARE(write.rowsTexts(1, 3), (Records{rule(5), rule(6), rule(7)}));
    QCOMPARE(m_window->activeList(), 1);
    QCOMPARE(m_window->grid(1)->selectedGridRows(), (QList<int>{1, 2, 3}));

    // Importing does not save; a cancelled choice does nothing.
    QVERIFY(!QFile::exists(m_path));
    recorder.clear();
    m_window->importCsv(); // nothing queued: the dialog is cancelled
    QCOMPARE(next.pending(), 0);
    QVERIFY(recorder.recorded().isEmpty());
    QCOMPARE(write.ruleCount(), 3);
}

void TestRuleGridEditing::csvImportRefusalChangesNothing()
{
    RuleList &list = m_window->table().list(0);
    list.setRows(1, {rule(1)});
    const QString csv = m_dir.filePath("bad.csv");
    MessageRecorder recorder;

    // A header with an unknown column is refused without any question, even though the list holds
    // a rule.
    QVERIFY(writeFile(csv, "Index,SubIndex,Colour\n"));
    QVERIFY(!m_window->importCsvFile(csv));
    // The names the list takes come with the refusal.
    QCOMPARE(recorder.lastText(),
             QString("Error! The file has the column Colour, which this list does not have. "
                     "Nothing was imported.\nThe columns of this list, by their caption or by "
                     "the name in brackets: Index, SubIndex, N Byte (NByte), Add Byte1 "
                     "(Address_B1), Add Byte2 (Address_B2), Add Byte3 (Address_B3), Add Byte4 "
                     "(Address_B4), Mnemonic"));
    // A file that does not exist is refused with the cannot-read text at the start of the message.
    QVERIFY(!m_window->importCsvFile(m_dir.filePath("none.csv")));
    QVERIFY(recorder.lastText().startsWith(uiText(text::kCannotReadFile)));
    QCOMPARE(list.rowTexts(1), rule(1));
    QVERIFY(!m_window->undoStack().canUndo());
    // No question was asked: refusals come before it.
    for (const MessageRecorder::Message &message : recorder.recorded())
        QCOMPARE(message.kind, MessageService::Kind::Error);
}

// A list typed in a spreadsheet under the grid's column captions, in the language in use or
// another shipped one.
void TestRuleGridEditing::csvImportByCaptions()
{
    const QString csv = m_dir.filePath("typed.csv");
    MessageRecorder recorder;
    QVERIFY(writeFile(csv, "Index,SubIndex,N Byte,Add Byte1,Add Byte2,Add Byte3,Add Byte4,"
                           "Mnemonic\n0x2000,1,1,7,,,,first\n"));
    QVERIFY(m_window->importCsvFile(csv));
    QCOMPARE(m_window->table().list(0).rowTexts(1),
             (QStringList{"0x2000", "1", "1", "7", "", "", "", "first"}));

    // In another language the captions are its own; the attribute names stay good.
    uiTexts().setText(int(text::kSdoServerReadAddress1Header), "Adr. B1");
    uiTexts().setText(int(text::kSdoServerReadNByteHeader), "Anz. Bytes");
    QVERIFY(writeFile(csv, "Adr. B1;Index;SubIndex;Anz. Bytes;Address_B2;Address_B3;Address_B4;"
                           "Mnemonic\r\n9;0x2001;2;1;;;;second\r\n"));
    recorder.queueAnswer(true); // replace the rule imported above
    // Results are only stored here and checked after loadBuiltin restores the texts. A failing
    // check returns at once, and checking here would leave the changed captions to later tests.
    const bool imported = m_window->importCsvFile(csv);
    const QStringList row = m_window->table().list(0).rowTexts(1);
    // A colleague's file with the English captions is good as well, in any case; unknown
    // columns are named all at once.
    QVERIFY(writeFile(csv, "ADD BYTE1,index,SubIndex,n byte,Address_B2,Address_B3,Address_B4,"
                           "Mnemonic\n3,0x2002,4,2,5,,,third\n"));
    // ADD BYTE1 and n byte match the English captions in any case while other captions are in use.
    // ADD BYTE1 = 3 lands in column 4 and Address_B2 = 5 in column 5.
    recorder.queueAnswer(true);
    const bool englishCaption = m_window->importCsvFile(csv);
    const QStringList englishRow = m_window->table().list(0).rowTexts(1);
    QVERIFY(writeFile(csv, "Colour,Index,SubIndex,NByte,Address_B1,Address_B2,Address_B3,"
                           "Address_B4,Mnemonic,Size\n"));
    // Colour and Size are both unknown and named together. The list of accepted names shows the
    // caption in use, Adr. B1, beside its attribute.
    const bool unknown = m_window->importCsvFile(csv);
    const QString refusal = recorder.lastText();
    uiTexts().loadBuiltin();
    QVERIFY(imported);
    QCOMPARE(row, (QStringList{"0x2001", "2", "1", "9", "", "", "", "second"}));
    QVERIFY(englishCaption);
    QCOMPARE(englishRow, (QStringList{"0x2002", "4", "2", "3", "5", "", "", "third"}));
    QVERIFY(!unknown);
    QVERIFY2(refusal.startsWith("Error! The file has the columns Colour, Size, which this list "
                                "does not have.")
                 && refusal.contains("Adr. B1 (Address_B1)"),
             qPrintable(refusal));
}

void TestRuleGridEditing::typedHexadecimalIsSavedWith0x_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    // As CANopen documents write an index: taken as 0x..., and saved so.
    QTest::newRow("index 2000h") << 1 << "2000h" << "0x2000";
    QTest::newRow("index 2A00H") << 1 << "2A00H" << "0x2A00";
    QTest::newRow("index, lower-case digits") << 1 << "5fffh" << "0x5FFF";
    QTest::newRow("index 0x2000 as it is") << 1 << "0x2000" << "0x2000";
    QTest::newRow("sub-index 10h") << 2 << "10h" << "0x10";
    // A column whose range is no hexadecimal one keeps the text.
    QTest::newRow("mnemonic keeps its h") << 8 << "FFh" << "FFh";
}

void TestRuleGridEditing::typedHexadecimalIsSavedWith0x()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    MessageRecorder recorder;
    RuleList &list = m_window->table().list(0);
    list.setRows(1, {rule(1)});
    m_window->grid(0)->setCurrentCell(1, column);
    // Typed over the cell and taken in with Enter, as a user does.
    for (const QChar c : typed)
        QTest::keyClick(m_window->focusWidget(), c.toLatin1());
    QTest::keyClick(m_window->focusWidget(), Qt::Key_Return);
    QCOMPARE(list.cell(1, column), saved);
    m_window->okClicked();
    QVERIFY2(recorder.recorded().isEmpty(), qPrintable(recorder.lastText()));
    // After OK the file must carry the attribute in its 0x form, for example Index="0x2000" for a
    // typed 2000h.
    const QString attribute = list.definition().columns[column - 1].attribute;
    QVERIFY2(readFile(m_path).contains((attribute + "=\"" + saved + "\"").toUtf8()),
             readFile(m_path).constData());
}

void TestRuleGridEditing::hexadecimalColumnsPasteAndHint()
{
    RuleList &list = m_window->table().list(0);
    m_window->grid(0)->setCurrentCell(1, 1);
    // Paste converts as typing does: 2000h and 1Fh in Index and SubIndex become 0x2000 and 0x1F,
    // while 1Ah in Mnemonic stays as it is.
    QGuiApplication::clipboard()->setText("2000h\t1Fh\t1\t7\t\t\t\t1Ah\r\n");
    press(Qt::Key_V);
    QCOMPARE(list.rowTexts(1), (QStringList{"0x2000", "0x1F", "1", "7", "", "", "", "1Ah"}));
    // The hint of a hexadecimal column names the forms it takes.
    QCOMPARE(list.headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(),
             QString("Insert the Index of SDO (hexadecimal as 0x2000 or 2000h; digits alone are "
                     "decimal)"));
    // N Byte takes no hexadecimal form, so its hint is the plain text.
    QCOMPARE(list.headerData(3, Qt::Horizontal, Qt::ToolTipRole).toString(),
             uiText(text::kSdoServerReadNByteHint));
}

void TestRuleGridEditing::gridMenu()
{
    QMenu *menu = m_window->gridMenu();
    QVERIFY(menu);
    QStringList texts;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator())
            texts.append(action->text());
    }
    QCOMPARE(texts, (QStringList{"Copy", "Paste", "Undo", "Redo", "Import CSV\u2026",
                                 "Export CSV\u2026"}));
    // These indices count separators too, unlike texts: Undo is expected at index 3 and the Ctrl+Y
    // action at index 4.
    const QList<QAction *> actions = menu->actions();
    QCOMPARE(actions[0]->shortcut(), QKeySequence(QKeySequence::Copy));
    QVERIFY(actions[4]->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    // Undo is offered only when there is something to undo.
    QVERIFY(!actions[3]->isEnabled());
    QVERIFY(m_window->pasteText(tabRows(1, 1)));
    QVERIFY(actions[3]->isEnabled());
}

// The grids need a GUI application and a clipboard, hence QTEST_MAIN.
QTEST_MAIN(TestRuleGridEditing)
#include "test_rule_grid_editing.moc"
