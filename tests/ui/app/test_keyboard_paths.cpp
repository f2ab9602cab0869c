// Every window worked from the keyboard alone: the tab order, Return on the focused button,
// the language choices of the options, Escape as Cancel, with a question where changes would be
// lost.
#include "ui/app/all_windows.h"

#include "core/rules/rule_table.h"
#include "ui/editors/rule_grid_view.h"
#include "core/text/text_table.h"
#include "ui_support.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace swz;

namespace {

// The address that the web-address label and the About window's link must hand to the URL opener.
const QString kHomePage = QStringLiteral("http://www.corvane.example/HOME/default.asp?frompg=SWZ8K20");

// Opens a window the way the program does (modally) and runs action once it is shown.
// Returns the window's result; whenModalShown rejects a window that action left open.
int runModal(AllWindows &windows, const QString &name, std::function<void(QDialog *)> action)
{
    // The callback is registered before the window runs, because exec and its kin block until the
    // window closes; the action gets the shown window cast to QDialog.
    whenModalShown([action](QWidget *modal) { action(qobject_cast<QDialog *>(modal)); });
    MainWindow &main = *windows.main;
    if (name == "TFNew_Project")
        return main.newProjectWindow()->exec();
    if (name == "TFOpenConf")
        return main.openWindow()->exec();
    if (name == "TFSoftOptions")
        return main.optionsWindow()->exec();
    if (name == "TFAbout")
        return main.aboutWindow()->exec();
    // The update and communication windows are run through their own methods instead of exec.
    if (name == "TFBoot")
        return main.updateWindow()->openForUpdate();
    if (name == "TFParGen")
        return main.parGenWindow()->showModal();
    if (name == "TFLoRa_Set_Access")
        return main.loRaWanRulesWindow()->exec();
    if (name == "TFSet_SDO_Server_Access")
        return main.sdoServerWindow()->exec();
    if (name == "TFSet_SDO_Client_Access")
        return main.sdoClientWindow()->exec();
    if (name == "TFSet_PDO_Access")
        return main.pdoWindow()->exec();
    // Any name not listed aborts the whole test run.
    qFatal("no window %s", qPrintable(name));
}

// Presses a key on whatever holds the focus in window, as a user at the keyboard does.
void press(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Falls back to the window itself when nothing has focus, so the key is still delivered
    // somewhere.
    QWidget *focus = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(focus, key, modifiers);
}

QString focusName(QWidget *window)
{
    return window->focusWidget() ? window->focusWidget()->objectName() : QStringLiteral("<none>");
}

} // namespace

class TestKeyboardPaths : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void mainWindowTabOrder();
    void returnRunsTheFocusedStep_data();
    void returnRunsTheFocusedStep();
    void returnOnTheWebAddress();
    void returnPressesTheFocusedButton_data();
    void returnPressesTheFocusedButton();
    void returnInAFieldKeepsTheWindowOpen_data();
    void returnInAFieldKeepsTheWindowOpen();
    void closingAsksOnlyAfterChanges_data();
    void closingAsksOnlyAfterChanges();
    void languageChoicesByKeyboard();
    void languageArrowsStayOnTheShownSlots();
    void aboutWindowKeys();
    void ruleTableKeys();
    void panelHeaderFoldsOnReturn();
};

void TestKeyboardPaths::cleanup()
{
    QString english = QStringLiteral("English");
    loadLanguage(uiTexts(), QString(), english);
}

void TestKeyboardPaths::mainWindowTabOrder()
{
    AllWindows windows;
    MainWindow *main = windows.main.get();
    // The work starts at step 1.
    QCOMPARE(focusName(main), QStringLiteral("Btn_New"));

    main->activateWindow();
    // Tab moves focus only inside the active window.
    QVERIFY(QTest::qWaitForWindowActive(main));
    // Starting on Btn_Info makes the first Tab land on Btn_Opz.
    AllWindows::child<QWidget>(main, "Btn_Info")->setFocus(Qt::TabFocusReason);
    QStringList visited;
    // Sixteen presses run once round all sixteen stops and end back on Btn_Info, proving the order
    // closes into a cycle.
    for (int i = 0; i < 16; ++i) {
        press(main, Qt::Key_Tab);
        visited << focusName(main);
    }
    // The map beside step 6 comes after it, the report beside step 7 after that, the fleet
    // roll-out beside step 8 after that.
    QCOMPARE(visited, (QStringList{"Btn_Opz", "Btn_Close", "Btn_New", "Btn_Open", "Btn_Prm_Gen",
                                   "Btn_LoRaWAN_Access", "Btn_SDO_Server_CANopen",
                                   "Btn_SDO_Client_CANopen", "Btn_PDO_CANopen",
                                   "Btn_Data_Array_Map", "Btn_CANopen_EDS", "Btn_Report",
                                   "Btn_CreateBin",
                                   "Btn_Fleet", "L_Ondrix", "Btn_Info"}));
    // And back.
    press(main, Qt::Key_Backtab, Qt::ShiftModifier);
    // Shift+Tab from Btn_Info goes back to the last stop before it.
    QCOMPARE(focusName(main), QStringLiteral("L_Ondrix"));
}

void TestKeyboardPaths::returnRunsTheFocusedStep_data()
{
    QTest::addColumn<QString>("button");
    // Held as int because it is turned back into Qt::Key for the key click.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("opens"); // the window that the step opens

    QTest::newRow("Information") << "Btn_Info" << int(Qt::Key_Return) << "TFAbout";
    QTest::newRow("Options") << "Btn_Opz" << int(Qt::Key_Return) << "TFSoftOptions";
    QTest::newRow("new configuration") << "Btn_New" << int(Qt::Key_Return) << "TFNew_Project";
    QTest::newRow("new configuration, keypad Enter")
        << "Btn_New" << int(Qt::Key_Enter) << "TFNew_Project";
    QTest::newRow("open configuration") << "Btn_Open" << int(Qt::Key_Return) << "TFOpenConf";
    QTest::newRow("step 2") << "Btn_Prm_Gen" << int(Qt::Key_Return) << "TFParGen";
    QTest::newRow("step 3") << "Btn_LoRaWAN_Access" << int(Qt::Key_Return) << "TFLoRa_Set_Access";
    QTest::newRow("step 4") << "Btn_SDO_Server_CANopen" << int(Qt::Key_Return)
                            << "TFSet_SDO_Server_Access";
    QTest::newRow("step 5") << "Btn_SDO_Client_CANopen" << int(Qt::Key_Return)
                            << "TFSet_SDO_Client_Access";
    QTest::newRow("step 6") << "Btn_PDO_CANopen" << int(Qt::Key_Return) << "TFSet_PDO_Access";
    QTest::newRow("step 8") << "Btn_CreateBin" << int(Qt::Key_Return) << "TFBoot";
    QTest::newRow("Space still works") << "Btn_Prm_Gen" << int(Qt::Key_Space) << "TFParGen";
}

void TestKeyboardPaths::returnRunsTheFocusedStep()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, opens);

    AllWindows windows;
    MainWindow *main = windows.main.get();
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    QString opened = QStringLiteral("<nothing>");
    // Records which window the key opened and closes it again, so the test does not stay blocked
    // inside it.
    whenModalShown([&opened](QWidget *modal) {
        opened = modal->objectName();
        // Queued, the rejection runs once the callback has returned and the window's own event
        // loop is running.
        QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
    });
    QWidget *target = AllWindows::child<QWidget>(main, button);
    target->setFocus(Qt::TabFocusReason);
    QTest::keyClick(target, Qt::Key(key));
    // Stays "<nothing>" if the key opened no window.
    QCOMPARE(opened, opens);
}

void TestKeyboardPaths::returnOnTheWebAddress()
{
    AllWindows windows;
    // Collects the addresses the program asks to open instead of opening them.
    RecordingUrlOpener opener;
    auto *web = AllWindows::child<QLabel>(windows.main.get(), "L_Ondrix");
    // The label must accept Tab focus, or a keyboard user could not reach it at all.
    QVERIFY(web->focusPolicy() & Qt::TabFocus);
    QTest::keyClick(web, Qt::Key_Return);
    QTest::keyClick(web, Qt::Key_Space);
    // Return and Space each open the address once.
    QCOMPARE(opener.urls, (QStringList{kHomePage, kHomePage}));
    // The Close button closes the program's window from the keyboard too.
    auto *close = AllWindows::child<QToolButton>(windows.main.get(), "Btn_Close");
    QTest::keyClick(close, Qt::Key_Return);
    // Return on the Close button hides the main window.
    QVERIFY(!windows.main->isVisible());
}

void TestKeyboardPaths::returnPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");

    const int ok = QDialog::Accepted;
    const int cancel = QDialog::Rejected;
    // Cancel in windows whose OK is the default: Return on the focused Cancel cancels.
    QTest::newRow("new configuration, Cancel") << "TFNew_Project" << "Btn_Cancel" << cancel;
    QTest::newRow("open configuration, Cancel") << "TFOpenConf" << "Btn_Cancel" << cancel;
    // Rows with OK focused expect Accepted; rows with Cancel focused expect Rejected, even where
    // OK is the default button.
    QTest::newRow("open configuration, OK") << "TFOpenConf" << "Btn_OK" << ok;
    QTest::newRow("options, Cancel") << "TFSoftOptions" << "Btn_Cancel" << cancel;
    QTest::newRow("options, OK") << "TFSoftOptions" << "Btn_OK" << ok;
    QTest::newRow("about, OK") << "TFAbout" << "LbButton1" << ok;
    QTest::newRow("update, Cancel") << "TFBoot" << "Btn_Cancel" << cancel;
    QTest::newRow("communication, Cancel") << "TFParGen" << "Btn_Cancel" << cancel;
    QTest::newRow("communication, OK") << "TFParGen" << "Btn_OK" << ok;
    QTest::newRow("LoRaWAN access, OK") << "TFLoRa_Set_Access" << "Btn_OK" << ok;
    QTest::newRow("SDO server, Cancel") << "TFSet_SDO_Server_Access" << "Btn_Cancel" << cancel;
    QTest::newRow("SDO client, OK") << "TFSet_SDO_Client_Access" << "Btn_OK" << ok;
    QTest::newRow("PDO, Cancel") << "TFSet_PDO_Access" << "Btn_Cancel" << cancel;
}

void TestKeyboardPaths::returnPressesTheFocusedButton()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(int, result);

    AllWindows windows;
    // A new project's keys are empty: OK in the communication window asks first; keep them.
    windows.recorder.queueAnswer(false);
    bool closedByTheKey = false;
    const int answer = runModal(windows, window, [&](QDialog *dialog) {
        auto *target = AllWindows::child<QPushButton>(dialog, button);
        target->setFocus(Qt::TabFocusReason);
        QTest::keyClick(target, Qt::Key_Return);
        // Read inside the action, because after it returns whenModalShown rejects any window still
        // open, which would look like the key had closed it.
        closedByTheKey = !dialog->isVisible();
    });
    QVERIFY(closedByTheKey);
    // The value returned by running the window, set by the button the key pressed.
    QCOMPARE(answer, result);
}

void TestKeyboardPaths::returnInAFieldKeepsTheWindowOpen_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("field");

    QTest::newRow("device name") << "TFParGen" << "E_EthConn_Device_Name";
    QTest::newRow("JoinEUI") << "TFParGen" << "E_LoRa_JoinEUI";
    QTest::newRow("gateway octet") << "TFParGen" << "E_Ethernet_GAT2";
    QTest::newRow("update address") << "TFBoot" << "E_IP2";
    QTest::newRow("PDO grid") << "TFSet_PDO_Access" << "sga";
    QTest::newRow("uplink grid") << "TFLoRa_Set_Access" << "ACG_LoRa_Uplink";
}

// Return while typing a value neither saves nor closes the window.
void TestKeyboardPaths::returnInAFieldKeepsTheWindowOpen()
{
    QFETCH(QString, window);
    QFETCH(QString, field);

    AllWindows windows;
    bool stayedOpen = false;
    QStringList messages;
    runModal(windows, window, [&](QDialog *dialog) {
        auto *target = AllWindows::child<QWidget>(dialog, field);
        target->setFocus(Qt::TabFocusReason);
        QTest::keyClick(target, Qt::Key_Return);
        // Keypad Enter is sent with KeypadModifier, as it arrives from a real keypad.
        QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
        // Read before the action returns, since whenModalShown closes the window afterwards.
        stayedOpen = dialog->isVisible();
    });
    QVERIFY(stayedOpen);
    // Nothing was saved: no section file was written.
    QVERIFY(!QFile::exists(windows.shell.files.parGen));
    QVERIFY(!QFile::exists(windows.shell.files.pdo));
    QVERIFY(!QFile::exists(windows.shell.files.loRaWanRules));
}

void TestKeyboardPaths::closingAsksOnlyAfterChanges_data()
{
    QTest::addColumn<QString>("window");
    // What is done before closing: "" nothing; "type X" types into control X (a grid: into its
    // first typed cell); "type back X" types into X and takes it back (Backspace in a field,
    // Ctrl+Z in a grid); "tick X" clicks check box X; "tick twice X" clicks it twice.
    QTest::addColumn<QString>("edit");
    // "close box" calls close(), which stands for both the close box and Alt+F4.
    QTest::addColumn<QString>("way"); // "Escape", "Cancel" or "close box"
    // Whether the first close brings up the discard question.
    QTest::addColumn<bool>("asks");

    QTest::newRow("new configuration, untouched") << "TFNew_Project" << "" << "Escape" << false;
    // A name not yet taken, or an address for an update, is no stored value to lose: Escape
    // is Cancel there at any time.
    QTest::newRow("new configuration, name typed") << "TFNew_Project" << "type E_New_Proj"
                                                   << "Escape" << false;
    QTest::newRow("open configuration") << "TFOpenConf" << "" << "Escape" << false;
    QTest::newRow("options, untouched") << "TFSoftOptions" << "" << "Escape" << false;
    QTest::newRow("options, switch ticked") << "TFSoftOptions" << "tick CB_Soft_Set_Jump_Table"
                                            << "Cancel" << true;
    // Two clicks bring the switch back to its first state, so nothing is left to lose.
    QTest::newRow("options, switch ticked and unticked")
        << "TFSoftOptions" << "tick twice CB_DoubleClick_Auto_Size" << "Escape" << false;
    QTest::newRow("about") << "TFAbout" << "" << "Escape" << false;
    QTest::newRow("update, untouched") << "TFBoot" << "" << "close box" << false;
    QTest::newRow("update, address typed") << "TFBoot" << "type E_IP4" << "close box" << false;
    QTest::newRow("communication, untouched") << "TFParGen" << "" << "Escape" << false;
    QTest::newRow("communication, typed, Escape") << "TFParGen" << "type E_CANopen_SDO_Timeout"
                                                  << "Escape" << true;
    QTest::newRow("communication, typed, Cancel") << "TFParGen" << "type E_EthConn_Device_Name"
                                                  << "Cancel" << true;
    QTest::newRow("communication, typed, close box") << "TFParGen" << "type E_CANopen_SDO_Timeout"
                                                     << "close box" << true;
    // Backspace removes the typed 7 and restores the old text, so Cancel closes at once.
    QTest::newRow("communication, typed back") << "TFParGen" << "type back E_EthConn_Device_Name"
                                               << "Cancel" << false;
    QTest::newRow("SDO server, untouched") << "TFSet_SDO_Server_Access" << "" << "Escape" << false;
    QTest::newRow("SDO server, typed, Escape") << "TFSet_SDO_Server_Access" << "type sga"
                                               << "Escape" << true;
    QTest::newRow("SDO server, typed, Cancel") << "TFSet_SDO_Server_Access" << "type sga"
                                               << "Cancel" << true;
    QTest::newRow("SDO server, typed, close box") << "TFSet_SDO_Server_Access" << "type sga"
                                                  << "close box" << true;
    // Ctrl+Z removes the edit in the grid, so Escape closes at once.
    QTest::newRow("SDO server, undone") << "TFSet_SDO_Server_Access" << "type back sga"
                                        << "Escape" << false;
    QTest::newRow("LoRaWAN access, typed") << "TFLoRa_Set_Access" << "type ACG_LoRa_Uplink"
                                           << "Cancel" << true;
    QTest::newRow("PDO, untouched, close box") << "TFSet_PDO_Access" << "" << "close box" << false;
}

// Cancel, the close box and Escape close a window at once while nothing in it changed (or a
// change was taken back); after a change they ask, "Back to the window" (the default) keeps
// the window and every value, "Discard" closes it without saving.
void TestKeyboardPaths::closingAsksOnlyAfterChanges()
{
    QFETCH(QString, window);
    QFETCH(QString, edit);
    QFETCH(QString, way);
    QFETCH(bool, asks);

    AllWindows windows;
    bool closedAtOnce = false;
    bool keptAfterBack = false;
    bool closedAfterDiscard = false;
    QList<MessageRecorder::Message> questions;
    QString shownAfterBack;
    runModal(windows, window, [&](QDialog *dialog) {
        // The control is the last word of the edit: "type back sga" gives "sga", and "" gives ""
        // and no control.
        const QString target = edit.section(u' ', -1);
        QWidget *control = target.isEmpty() ? nullptr : AllWindows::child<QWidget>(dialog, target);
        // A control on a page not shown: its page first, as a user would choose it.
        for (QWidget *up = control; up && up != dialog; up = up->parentWidget()) {
            // A tab page's parent is the tab widget's inner stack, whose parent is the QTabWidget
            // itself; indexOf makes sure this ancestor really is one of its pages before selecting
            // it.
            if (auto *stack = qobject_cast<QTabWidget *>(up->parentWidget()->parentWidget());
                stack && stack->indexOf(up) >= 0)
                stack->setCurrentWidget(up);
        }
        // At most one of grid and field is non-null; a check box gives neither and is clicked
        // directly below.
        auto *grid = qobject_cast<RuleGridView *>(control);
        auto *field = qobject_cast<QLineEdit *>(control);
        QString typed;
        if (edit.startsWith("type") && grid) {
            grid->setFocus(Qt::TabFocusReason);
            press(dialog, Qt::Key_7);
            // Return commits the typed 7; processEvents then lets the commit reach the model
            // before it is read.
            press(dialog, Qt::Key_Return);
            QCoreApplication::processEvents();
            // Reads the edit back from the model, at row 0 of the grid's first typed column.
            typed = grid->model()->index(0, grid->firstTypedColumn()).data(Qt::EditRole).toString();
            QCOMPARE(typed, QString("7"));
            if (edit.startsWith("type back"))
                press(dialog, Qt::Key_Z, Qt::ControlModifier);
        } else if (edit.startsWith("type") && field) {
            field->setFocus(Qt::TabFocusReason);
            // Typed over, or, to be taken back, after the text.
            if (edit.startsWith("type back"))
                field->end(false);
            else
                field->selectAll();
            QTest::keyClick(field, Qt::Key_7);
            typed = field->text();
            QVERIFY(typed.endsWith(u'7'));
            if (edit.startsWith("type back"))
                QTest::keyClick(field, Qt::Key_Backspace);
        } else if (edit.startsWith("tick")) {
            // Clicks near the left edge, halfway down.
            QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
            if (edit.startsWith("tick twice"))
                QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
        }
        // The same way of closing is used twice: once to see whether it asks, once after queuing
        // Discard.
        auto close = [&] {
            if (way == "Escape")
                press(dialog, Qt::Key_Escape);
            else if (way == "Cancel")
                QTest::mouseClick(AllWindows::child<QPushButton>(dialog, "Btn_Cancel"),
                                  Qt::LeftButton);
            else
                dialog->close(); // what the close box and Alt+F4 send
        };
        // Cleared so only messages raised by closing are looked at, not any raised while editing.
        windows.recorder.clear();
        close();
        closedAtOnce = !dialog->isVisible();
        if (closedAtOnce)
            return;
        // Back to the window: the default answer.
        keptAfterBack = dialog->isVisible();
        // Neither branch applies to a ticked check box, so shownAfterBack stays null and the check
        // on it below is skipped.
        if (grid)
            shownAfterBack = grid->model()->index(0, grid->firstTypedColumn()).data().toString();
        else if (field)
            shownAfterBack = field->text();
        windows.recorder.queueAnswer(true); // Discard
        close();
        // The second close asks again and, with Discard queued, must close the window.
        closedAfterDiscard = !dialog->isVisible();
        // Collects both questions: the one answered Back and the one answered Discard.
        for (const MessageRecorder::Message &message : windows.recorder.recorded()) {
            if (message.kind == MessageService::Kind::Question)
                questions << message;
        }
    });
    QCOMPARE(closedAtOnce, !asks);
    if (!asks) {
        // Without a question, either nothing was recorded or the first message was not a question.
        QVERIFY(windows.recorder.recorded().isEmpty() || windows.recorder.recorded().first().kind
                                                             != MessageService::Kind::Question);
        return;
    }
    QVERIFY(keptAfterBack);
    if (!shownAfterBack.isNull())
        QVERIFY2(shownAfterBack.endsWith(u'7'), qPrintable(shownAfterBack)); // the edit is kept
    QVERIFY(closedAfterDiscard);
    // One question per close attempt.
    QCOMPARE(questions.size(), 2);
    for (const MessageRecorder::Message &question : questions) {
        QCOMPARE(question.text, uiText(text::kDiscardChangesQuestion));
        QCOMPARE(question.buttons, (QStringList{"Discard", "Back to the window"}));
        // Index 1 is "Back to the window", so Return on the question keeps the window.
        QCOMPARE(question.defaultButton, 1);
    }
    // Nothing was saved.
    QVERIFY(!QFile::exists(windows.shell.files.parGen));
    QVERIFY(!QFile::exists(windows.shell.files.sdoServer));
    QVERIFY(!QFile::exists(windows.shell.files.loRaWanRules));
}

void TestKeyboardPaths::languageChoicesByKeyboard()
{
    AllWindows windows;
    QStringList path;
    QString chosen;
    // Yes to the first language question only; the second gets the answer that keeps the language,
    // as the check below shows.
    windows.recorder.queueAnswer(true);
    runModal(windows, "TFSoftOptions", [&](QDialog *dialog) {
        auto *options = static_cast<OptionsWindow *>(dialog);
        // From the page tabs, Tab reaches the first language.
        dialog->findChild<QTabWidget *>("PC_Options")->tabBar()->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 8; ++i) {
            press(dialog, Qt::Key_Tab);
            path << focusName(dialog);
        }
        // The arrows move in the two columns of three.
        AllWindows::child<QWidget>(dialog, "L_Lang1")->setFocus(Qt::TabFocusReason);
        // From L_Lang1 in a left column 1 to 3 and a right column 4 to 6: Down, Down reach
        // L_Lang3, a third Down stays there, Right goes to L_Lang6, Up to L_Lang5, Left to
        // L_Lang2, a second Left stays there, Up ends on L_Lang1.
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right,
                                  Qt::Key_Up, Qt::Key_Left, Qt::Key_Left, Qt::Key_Up}) {
            press(dialog, key);
            path << focusName(dialog);
        }
        // Return chooses the focused language, after the question.
        AllWindows::child<QWidget>(dialog, "L_Lang2")->setFocus(Qt::TabFocusReason);
        press(dialog, Qt::Key_Return);
        // Read straight after Return, while the window is still open.
        chosen = options->m_languageInUse;
        QVERIFY(dialog->isVisible()); // choosing a language is not OK
        // Space asks as well; the answer No changes nothing.
        AllWindows::child<QWidget>(dialog, "L_Lang4")->setFocus(Qt::TabFocusReason);
        press(dialog, Qt::Key_Space);
        QCOMPARE(options->m_languageInUse, chosen);
    });
    QCOMPARE(path, (QStringList{"L_Lang1", "L_Lang2", "L_Lang3", "L_Lang4", "L_Lang5", "L_Lang6",
                                "Btn_Next", "Btn_OK",
                                "L_Lang2", "L_Lang3", "L_Lang3", "L_Lang6", "L_Lang5", "L_Lang2",
                                "L_Lang2", "L_Lang1"}));
    // The second slot held Espanol; the question for L_Lang4 shows it held Italiano.
    QCOMPARE(chosen, QStringLiteral("Espanol"));
    const QList<MessageRecorder::Message> &asked = windows.recorder.recorded();
    // Exactly two questions, one for Return and one for Space.
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked[0].text,
             QStringLiteral("Do you want to change the Language from English to Espanol?"));
    QCOMPARE(asked[1].text,
             QStringLiteral("Do you want to change the Language from Espanol to Italiano?"));
}

void TestKeyboardPaths::languageArrowsStayOnTheShownSlots()
{
    AllWindows windows;
    QStringList path;
    runModal(windows, "TFSoftOptions", [&](QDialog *dialog) {
        // Return on the focused Next turns the page (it is not OK); page 2 holds one language.
        auto *next = AllWindows::child<QPushButton>(dialog, "Btn_Next");
        next->setFocus(Qt::TabFocusReason);
        QTest::keyClick(next, Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        // The text of the first slot on page 2.
        path << AllWindows::child<QLabel>(dialog, "L_Lang1")->text();
        AllWindows::child<QWidget>(dialog, "L_Lang1")->setFocus(Qt::TabFocusReason);
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Right}) {
            press(dialog, key);
            path << focusName(dialog);
        }
    });
    // Down and Right from the only filled slot on page 2 both leave focus on it.
    QCOMPARE(path, (QStringList{"Svenska", "L_Lang1", "L_Lang1"}));
}

void TestKeyboardPaths::aboutWindowKeys()
{
    AllWindows windows;
    RecordingUrlOpener opener;
    QStringList path;
    runModal(windows, "TFAbout", [&](QDialog *dialog) {
        path << focusName(dialog);
        press(dialog, Qt::Key_Tab);
        path << focusName(dialog);
        press(dialog, Qt::Key_Return);
        // Return on the link opens the address but does not close the About window.
        QVERIFY(dialog->isVisible());
    });
    QCOMPARE(path, (QStringList{"LbButton1", "Label4"}));
    QCOMPARE(opener.urls, QStringList{kHomePage});
}

void TestKeyboardPaths::ruleTableKeys()
{
    AllWindows windows;
    QStringList afterTabs;
    QStringList rows;
    bool stayedOpen = false;
    runModal(windows, "TFSet_SDO_Server_Access", [&](QDialog *dialog) {
        auto *window = static_cast<RuleTableWindow *>(dialog);
        // The first rule list behind the window's grids, changed directly here; grid(0) shows it.
        RuleList &list = window->table().list(0);
        list.setCell(1, 1, "0x2000");
        auto *grid = window->grid(0);
        grid->setFocus(Qt::TabFocusReason);
        grid->setCurrentCell(1, 1);
        // Tab moves along the row, and leaves the grid for the buttons at its end rather than
        // walk 500 rows of cells.
        press(dialog, Qt::Key_Tab);
        // The focused grid's object name with the current column appended: Tab from column 1 gives
        // "sga2".
        afterTabs << focusName(dialog) + QString::number(grid->currentIndex().column());
        // Tab from the last data column leaves the grid for the buttons.
        grid->setCurrentCell(1, list.dataColumnCount());
        press(dialog, Qt::Key_Tab);
        afterTabs << focusName(dialog);
        // Return on the focused Insert Row inserts at the grid's current row.
        auto *insert = AllWindows::child<QPushButton>(dialog, "Btn_InsRow");
        insert->setFocus(Qt::TabFocusReason);
        QTest::keyClick(insert, Qt::Key_Return);
        // Insert Row at row 1 puts an empty row there and moves "0x2000" down to row 2.
        rows << list.cell(1, 1) << list.cell(2, 1);
        stayedOpen = dialog->isVisible();
    });
    QCOMPARE(afterTabs, (QStringList{"sga2", "Btn_OK"}));
    QCOMPARE(rows, (QStringList{"", "0x2000"}));
    QVERIFY(stayedOpen);
    // Editing and inserting did not save the SDO server file.
    QVERIFY(!QFile::exists(windows.shell.files.sdoServer));
}

void TestKeyboardPaths::panelHeaderFoldsOnReturn()
{
    AllWindows windows;
    bool folded = false;
    bool unfolded = false;
    runModal(windows, "TFParGen", [&](QDialog *dialog) {
        auto *header = AllWindows::child<QToolButton>(dialog, "CP_CANopen_Header");
        header->setFocus(Qt::TabFocusReason);
        QTest::keyClick(header, Qt::Key_Return);
        // Return on the header folds its panel and hides the device ID field inside it; a second
        // Return shows it again.
        folded = !AllWindows::child<QWidget>(dialog, "E_CANopen_IDDevice")->isVisible();
        QTest::keyClick(header, Qt::Key_Return);
        unfolded = AllWindows::child<QWidget>(dialog, "E_CANopen_IDDevice")->isVisible();
        QVERIFY(dialog->isVisible());
    });
    QVERIFY(folded);
    QVERIFY(unfolded);
}

QTEST_MAIN(TestKeyboardPaths)
#include "test_keyboard_paths.moc"
