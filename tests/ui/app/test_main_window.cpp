/*
 * Drives MainWindow through its buttons, labels and dialogs, with each test starting from a new
 * empty temporary folder used as the workspace root. Each test builds a Shell and a MainWindow on
 * that folder, finds controls by object name, clicks them, and checks the labels, the recorded
 * messages and the files left on disk. MessageRecorder, NextFileNames and RecordingUrlOpener are
 * created before the window so that messages, file dialogs and opened links are captured rather
 * than shown. Modal windows are answered by whenModalShown handlers, which are registered before
 * the click that opens them. The settings file Corvane.xml in the folder decides, when the window
 * is built, which project is reopened and whether the update timer runs.
 */
#include "ui/app/main_window.h"
#include "ui/app/new_project_window.h"
#include "ui/app/open_project_window.h"
#include "ui/canopen/eds_save_dialog.h"
#include "ui/widgets/file_dialogs.h"
#include "core/project/desktop.h"
#include "core/text/messages.h"
#include "core/text/text_table.h"
#include "test_support.h"
#include "ui_support.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace swz;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// Returns a text naming the missing label instead of dereferencing null, so a QCOMPARE fails with
// a readable difference rather than crashing the run.
QString labelText(QWidget *window, const char *name)
{
    auto *label = window->findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("<missing %1>").arg(name);
}

} // namespace

// Qt Test runs each private slot as a test case; a slot ending in _data supplies the rows for the
// slot of the same name without that suffix.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function, so every test gets its own empty folder.
    void init();
    void layoutAndTexts();
    void stepsRefuseWithoutProject_data();
    void stepsRefuseWithoutProject();
    void createProjectAndReopenAtNextStart();
    void updateStopsOnPayloadGate_data();
    void updateStopsOnPayloadGate();
    void changeLanguageReappliesTexts();
    void closeReportsUnwritableSettings();
    void webLabelOpensHomePage();
    void timerFollowsInternetSwitches();
    void infoAndOptionsWorkWithoutProject();
    void projectNameIsShownAsPlainText();
    void reportSavesThePdfWithKeysAsChosen_data();
    void reportSavesThePdfWithKeysAsChosen();

private:
    // Owns the temporary folder; replacing it in init destroys the previous QTemporaryDir, which
    // removes that folder and its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestMainWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestMainWindow::layoutAndTexts()
{
    Shell shell;
    // With nothing yet written in the folder, the window starts as at a first start: no settings
    // and no project.
    MainWindow window(shell, m_dir->path());
    QCOMPARE(window.size(), QSize(694, 572));
    QCOMPARE(window.windowTitle(),
             QString("www.corvane.example - Configurator SWZ8K20 CANopen / LoRaWAN "));
    QCOMPARE(labelText(&window, "L_SW_Code"), QString("SWZ8K20"));
    QCOMPARE(labelText(&window, "L_SW_Desc"), QString("CANopen / LoRaWAN - Converter"));
    QCOMPARE(labelText(&window, "L_Begin"), QString("Begin"));
    QCOMPARE(labelText(&window, "L_Name_Conf"), QString("None Configuration Opened "));
    QCOMPARE(labelText(&window, "L_Name_Conf_L2"),
             QString("Use Step1 to open or create new configuration"));

    // One row per step button: its object name, top-left corner, caption and tooltip; every button
    // is checked at the same size of 170 by 36.
    struct Expected { const char *name; QPoint pos; QString caption; QString hint; };
    const Expected buttons[] = {
        {"Btn_New", {80, 112}, "New Configuration", "Create a new configuration for the device"},
        {"Btn_Open", {258, 112}, "Open Configuration", "Open an exists configuration"},
        {"Btn_Prm_Gen", {80, 156}, "Set Communication", "Set the main parameters of Protocols"},
        {"Btn_LoRaWAN_Access", {80, 200}, "Set LoRaWAN Access",
         "Set the Rules in Uplink and Downlink for LoRaWAN"},
        {"Btn_SDO_Server_CANopen", {80, 244}, "Set SDO Server", "Set the CANopen SDO Server Rules"},
        {"Btn_SDO_Client_CANopen", {80, 288}, "Set SDO Client", "Set the CANopen SDO Client Rules"},
        {"Btn_PDO_CANopen", {80, 332}, "Set PDO Access", "Set the CANopen PDO Access Rules"},
        {"Btn_CANopen_EDS", {80, 376}, "EDS File", "Create the CANopen EDS for Actual Configuration"},
        {"Btn_CreateBin", {80, 420}, "Update Device UDP",
         "Update the actual Firmware and/or Configuration in the device"},
    };
    // Step buttons sit 44 pixels apart from y 112, so Btn_SDO_Server_CANopen, the fourth row, is
    // at 112 + 3 * 44 = 244.
    for (const Expected &e : buttons) {
        auto *button = window.findChild<QPushButton *>(e.name);
        QVERIFY2(button, e.name);
        QCOMPARE(button->geometry(), QRect(e.pos, QSize(170, 36)));
        QCOMPARE(button->text(), e.caption);
        QCOMPARE(button->toolTip(), e.hint);
    }
    // The data-array map beside step 6, in a place no step uses, only with a project open.
    auto *map = window.findChild<QPushButton *>("Btn_Data_Array_Map");
    QVERIFY(map);
    QCOMPARE(map->geometry(), QRect(QPoint(258, 332), QSize(170, 36)));
    QCOMPARE(map->text(), QString("Data Array Map"));
    QVERIFY(!map->isEnabled());
    // Each step label sits 16 pixels below the top of its button row: step 3 is at 128 + 44 * 2 =
    // 216, beside the button at y 200.
    for (int step = 1; step <= 8; ++step) {
        auto *label = window.findChild<QLabel *>(QString("L_Step%1").arg(step));
        QVERIFY(label);
        QCOMPARE(label->text(), QString("Step %1").arg(step));
        QCOMPARE(label->pos(), QPoint(16, 128 + 44 * (step - 1)));
    }
    const QPair<const char *, QString> icons[] = {
        {"Btn_Info", "Information"}, {"Btn_Opz", "Options"}, {"Btn_Close", "Close Configurator"}};
    // The three icon buttons are 50 pixels wide and 58 apart, so they start at 516, 574 and 632,
    // and the last ends at 681 inside the 694-pixel window.
    int left = 516;
    for (const auto &[name, hint] : icons) {
        auto *button = window.findChild<QToolButton *>(name);
        QVERIFY(button);
        QCOMPARE(button->geometry(), QRect(left, 8, 50, 50));
        QCOMPARE(button->toolTip(), hint);
        left += 58;
    }
    QCOMPARE(window.findChild<QWidget *>("Shape1")->geometry(), QRect(10, 471, 674, 1));
    QCOMPARE(window.findChild<QWidget *>("Shape2")->geometry(), QRect(80, 70, 348, 36));
    QCOMPARE(labelText(&window, "L_Ondrix"), QString("www.corvane.example"));
    // The update link stays hidden until an update check finds a newer version.
    QVERIFY(window.findChild<QLabel *>("LL_Update")->isHidden());
    auto *ondrix = window.findChild<QLabel *>("L_Ondrix");
    QCOMPARE(ondrix->y(), 436);
    // At left 565, unless the address would then run past the window's edge.
    if (ondrix->x() != 565)
        QCOMPARE(ondrix->geometry().right(), 694 - 10 - 1);
    QVERIFY(ondrix->geometry().right() < 694);
}

void TestMainWindow::stepsRefuseWithoutProject_data()
{
    // One row per step button after step 1; each row clicks that button first without a project
    // and then with one.
    QTest::addColumn<QString>("button");
    for (const char *name : {"Btn_Prm_Gen", "Btn_LoRaWAN_Access", "Btn_SDO_Server_CANopen",
                             "Btn_SDO_Client_CANopen", "Btn_PDO_CANopen", "Btn_CANopen_EDS",
                             "Btn_CreateBin"})
        QTest::newRow(name) << QString(name);
}

void TestMainWindow::stepsRefuseWithoutProject()
{
    QFETCH(QString, button);
    MessageRecorder recorder;
    NextFileNames edsDialog; // cancels the EDS save dialog instead of waiting for a person
    Shell shell;
    MainWindow window(shell, m_dir->path());
    // Without an active project each of these buttons must give exactly one Error message and open
    // nothing.
    window.findChild<QPushButton *>(button)->click();
    QCOMPARE(recorder.recorded().size(), 1);
    QCOMPARE(recorder.recorded().first().kind, MessageService::Kind::Error);
    QCOMPARE(recorder.lastText(), QString("Error! Project not Valid"));

    // With a project active the same button no longer refuses.
    QVERIFY(QDir(m_dir->path()).mkpath("PROJECTS/Plant/bin"));
    openProject(shell.workspace, "Plant", shell.state);
    // Called after openProject so that the shell's project file paths follow the newly opened
    // project.
    shell.refreshProjectFiles();
    recorder.clear();
    // Step 2 opens the communication parameters window modally.
    QString opened;
    // The handlers are registered per button, because only the buttons that open a modal window
    // must have one waiting.
    if (button == "Btn_Prm_Gen") {
        whenModalShown([&opened](QWidget *modal) {
            opened = modal->objectName();
            modal->close();
        });
    }
    // The other steps that open an editor: close it again at once.
    const QStringList editors = {"Btn_LoRaWAN_Access", "Btn_SDO_Server_CANopen",
                                 "Btn_SDO_Client_CANopen", "Btn_PDO_CANopen"};
    if (editors.contains(button))
        whenModalShown([](QWidget *dialog) { QMetaObject::invokeMethod(dialog, "reject"); });
    if (button == "Btn_CreateBin")
        whenModalShown([](QWidget *) {}); // the update window opens; close it again
    window.findChild<QPushButton *>(button)->click();
    // With a project open, other messages may still appear, but the refusal text must not.
    QVERIFY(recorder.recorded().isEmpty() || recorder.lastText() != "Error! Project not Valid");
    if (button == "Btn_Prm_Gen")
        QCOMPARE(opened, QString("TFParGen"));
}

void TestMainWindow::createProjectAndReopenAtNextStart()
{
    MessageRecorder recorder;
    {
        Shell shell;
        MainWindow window(shell, m_dir->path());
        window.show();
        // Types the project name into the new-project window and confirms it, as a user would.
        whenModalShown([](QWidget *dialog) {
            QCOMPARE(dialog->objectName(), QString("TFNew_Project"));
            QTest::keyClicks(dialog->findChild<QLineEdit *>("E_New_Proj"), "Plant");
            dialog->findChild<QPushButton *>("Btn_OK")->click();
        });
        window.findChild<QPushButton *>("Btn_New")->click();
        QVERIFY(recorder.recorded().isEmpty());
        QVERIFY(QFileInfo(m_dir->filePath("PROJECTS/Plant/bin")).isDir());
        QCOMPARE(labelText(&window, "L_Name_Conf"),
                 QString("Opened Configuration of the Converter : "));
        QCOMPARE(labelText(&window, "L_Name_Conf_L2"), QString("Plant"));
        QCOMPARE(shell.files.parGen,
                 QDir::toNativeSeparators(m_dir->filePath("PROJECTS/Plant/ParGen.xml")));
        // close must return true, meaning the window accepted closing; the settings file checked
        // below holds the project name only after this.
        QVERIFY(window.close());
    }
    QVERIFY(readFile(m_dir->filePath("Corvane.xml")).contains("<projectname>Plant</projectname>"));

    // A new Shell starts from nothing in memory, so the active project can only come from the
    // settings file written at close.
    Shell shell;
    MainWindow window(shell, m_dir->path());
    QVERIFY(shell.state.projectActive());
    QCOMPARE(labelText(&window, "L_Name_Conf_L2"), QString("Plant"));
}

void TestMainWindow::updateStopsOnPayloadGate_data()
{
    // The LoRaWAN_SetAccess.xml content written for the row, and the start of the one message
    // expected, with an empty message meaning the update window opens instead.
    QTest::addColumn<QByteArray>("access");
    QTest::addColumn<QString>("message"); // empty: no message

    // With LoRa_Payload_Size 11 written below, an enabled uplink row of 9 bytes passes and one of
    // 10 is refused, so the limit the gate applies lies between those two counts.
    QTest::newRow("fits") << QByteArray("<A><LoRaWAN_Uplink><row Enable=\"Y\" NumByte=\"9\"/>"
                                        "</LoRaWAN_Uplink></A>")
                          << QString();
    QTest::newRow("too long") << QByteArray("<A><LoRaWAN_Uplink><row Enable=\"Y\" NumByte=\"10\"/>"
                                            "</LoRaWAN_Uplink></A>")
                              << "Error in configuration, Num. Byte not conformed with Max Payload Size";
    QTest::newRow("malformed") << QByteArray("<A><LoRaWAN_Uplink>")
                               << "Error! Cannot read the file ";
}

void TestMainWindow::updateStopsOnPayloadGate()
{
    QFETCH(QByteArray, access);
    QFETCH(QString, message);

    MessageRecorder recorder;
    QVERIFY(QDir(m_dir->path()).mkpath("PROJECTS/Plant/bin"));
    // Whole keys, so that step 8 has nothing to ask about them.
    QVERIFY(writeFile(m_dir->filePath("PROJECTS/Plant/ParGen.xml"),
                      "<ParGen><LoRa_Payload_Size>11</LoRa_Payload_Size>"
                      "<LoRa_Device_Address>260B1A2C</LoRa_Device_Address>"
                      "<LoRa_JoinEUI>70B3D57ED0001234</LoRa_JoinEUI>"
                      "<LoRa_Network_Session_Key>000102030405060708090A0B0C0D0E0F"
                      "</LoRa_Network_Session_Key>"
                      "<LoRa_Application_Session_Key>F0E0D0C0B0A090807060504030201000"
                      "</LoRa_Application_Session_Key></ParGen>"));
    QVERIFY(writeFile(m_dir->filePath("PROJECTS/Plant/LoRaWAN_SetAccess.xml"), access));
    // A settings file naming the last project, so the window reopens Plant as soon as it is built.
    QVERIFY(writeFile(m_dir->filePath("Corvane.xml"),
                      "<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj>"
                      "</Conf_Settings>"));
    Shell shell;
    MainWindow window(shell, m_dir->path());
    QVERIFY(shell.state.projectActive());
    // A passing gate leads on to the update window; it is closed at once.
    QString opened;
    // Only the passing row expects the update window; the refused rows open nothing.
    if (message.isEmpty())
        whenModalShown([&opened](QWidget *modal) { opened = modal->objectName(); });
    window.findChild<QPushButton *>("Btn_CreateBin")->click();
    if (message.isEmpty()) {
        QCOMPARE(opened, QString("TFBoot"));
        QVERIFY(recorder.recorded().isEmpty());
    } else {
        QCOMPARE(recorder.recorded().size(), 1);
        // Compared by prefix, because the messages may go on after the fixed text, as the
        // malformed row's file name and line do.
        QVERIFY2(recorder.lastText().startsWith(message), qPrintable(recorder.lastText()));
    }
    // The malformed row must also say where the read failed.
    if (QTest::currentDataTag() == QByteArray("malformed")) {
        QVERIFY(recorder.lastText().contains("LoRaWAN_SetAccess.xml"));
        QVERIFY(recorder.lastText().contains("line 1"));
    }
}

void TestMainWindow::changeLanguageReappliesTexts()
{
    Shell shell;
    MainWindow window(shell, m_dir->path());
    // The other windows are made when first wanted: none at start, then each once.
    QVERIFY(window.findChildren<QDialog *>().isEmpty());
    NewProjectWindow *newProject = window.newProjectWindow();
    // A second request returns the same object instead of building another.
    QCOMPARE(window.newProjectWindow(), newProject);
    QCOMPARE(window.findChildren<QDialog *>().size(), 1);
    // Language entries map STR numbers to texts; the text between the two marks keeps its trailing
    // space, which is why L_Name_Conf reads "Nessuna " below.
    const QString file = QString::fromUtf8("STR0 = Inizio\nSTR9 = \xc2\xb6Nessuna \xc2\xb6\n"
                                           "STR15 = Nuova\nSTR100 = Nuova configurazione\n"
                                           "STR200 = Apri configurazione\n");
    QVERIFY(writeFile(shell.workspace.languageFolder + "/Italiano.lng",
                      testing_support::utf8LanguageFile(file.toUtf8())));
    QString language = "Italiano";
    // loadLanguage fills the shared text table; changeLanguage then reapplies those texts to the
    // existing controls.
    loadLanguage(uiTexts(), shell.workspace.languageFolder, language);
    window.changeLanguage();
    QCOMPARE(labelText(&window, "L_Begin"), QString("Inizio"));
    QCOMPARE(labelText(&window, "L_Name_Conf"), QString("Nessuna "));
    QCOMPARE(window.findChild<QPushButton *>("Btn_New")->text(), QString("Nuova"));
    // A window made before the change takes the new texts, and one made after starts with them.
    QCOMPARE(newProject->windowTitle(), QString("Nuova configurazione"));
    // openWindow is requested only now, so it is built after the change and must start with the
    // new texts.
    QCOMPARE(window.openWindow()->windowTitle(), QString("Apri configurazione"));
    // The model's identity is never translated.
    QCOMPARE(labelText(&window, "L_SW_Code"), QString("SWZ8K20"));
}

void TestMainWindow::closeReportsUnwritableSettings()
{
    MessageRecorder recorder;
    Shell shell;
    MainWindow window(shell, m_dir->path());
    window.show();
    // A folder with the settings file's name makes writing that file fail.
    QVERIFY(QDir(m_dir->path()).mkdir("Corvane.xml"));
    window.findChild<QToolButton *>("Btn_Close")->click();
    // The window still closes when the settings cannot be written; the failure is reported, not
    // turned into a refusal to close.
    QVERIFY(!window.isVisible());
    QCOMPARE(recorder.recorded().size(), 1);
    QVERIFY(recorder.lastText().startsWith("Error! Cannot write the file "));
    QVERIFY(recorder.lastText().contains(shell.workspace.settingsFile()));
}

void TestMainWindow::webLabelOpensHomePage()
{
    // Records each URL the program asks to open instead of launching a browser.
    RecordingUrlOpener opener;
    Shell shell;
    MainWindow window(shell, m_dir->path());
    window.show();
    // The web address is a plain QLabel, so it reacts to a mouse click rather than to a link
    // activation.
    QTest::mouseClick(window.findChild<QLabel *>("L_Ondrix"), Qt::LeftButton);
    QCOMPARE(opener.urls,
             QStringList({"http://www.corvane.example/HOME/default.asp?frompg=SWZ8K20"}));
}

void TestMainWindow::timerFollowsInternetSwitches()
{
    // With both internet switches on at start, the update timer runs at once with a 60000 ms (one
    // minute) interval.
    QVERIFY(writeFile(m_dir->filePath("Corvane.xml"),
                      "<Conf_Settings><lastinternet><enable_internet>1</enable_internet>"
                      "<enable_update>1</enable_update></lastinternet></Conf_Settings>"));
    {
        Shell shell;
        MainWindow window(shell, m_dir->path());
        QVERIFY(window.updateTimer()->isActive());
        QCOMPARE(window.updateTimer()->interval(), 60000);
    }
    // The update switch is absent here, so the timer must stay off even with the internet on.
    QVERIFY(writeFile(m_dir->filePath("Corvane.xml"),
                      "<Conf_Settings><lastinternet><enable_internet>1</enable_internet>"
                      "</lastinternet></Conf_Settings>"));
    Shell shell;
    MainWindow window(shell, m_dir->path());
    QVERIFY(!window.updateTimer()->isActive());
}

void TestMainWindow::infoAndOptionsWorkWithoutProject()
{
    MessageRecorder recorder;
    Shell shell;
    MainWindow window(shell, m_dir->path());
    window.show();
    // Taken before any change, so the check after Cancel can show that no settings file was
    // created.
    const QString settings = shell.workspace.settingsFile();

    QString opened;
    whenModalShown([&](QWidget *dialog) {
        opened = dialog->objectName();
        // LbButton1 is the OK button of the information window; clicking it ends the modal window.
        dialog->findChild<QPushButton *>("LbButton1")->click();
    });
    window.findChild<QToolButton *>("Btn_Info")->click();
    QCOMPARE(opened, QString("TFAbout"));

    // Cancelling the options stores nothing; OK writes the settings even without a change.
    whenModalShown([&](QWidget *dialog) {
        opened = dialog->objectName();
        dialog->findChild<QPushButton *>("Btn_Cancel")->click();
    });
    window.findChild<QToolButton *>("Btn_Opz")->click();
    QCOMPARE(opened, QString("TFSoftOptions"));
    QVERIFY(!QFile::exists(settings));

    // The switches are set directly on the shell's state before the options window opens; OK
    // writes that state, so the file read back must equal it and the timer must run.
    shell.state.enableInternet = true;
    shell.state.enableUpdate = true;
    whenModalShown([](QWidget *dialog) { dialog->findChild<QPushButton *>("Btn_OK")->click(); });
    window.findChild<QToolButton *>("Btn_Opz")->click();
    QCOMPARE(readSettings(settings), shell.state);
    QVERIFY(window.updateTimer()->isActive());
    QVERIFY(recorder.recorded().isEmpty());
}

void TestMainWindow::projectNameIsShownAsPlainText()
{
#ifdef Q_OS_WIN
    QSKIP("Windows folder names cannot hold < or >");
#endif
    Shell shell;
    MainWindow window(shell, m_dir->path());
    // A folder name made of markup; it is the only project folder, so pressing OK in the open
    // window without choosing anything opens it.
    QVERIFY(QDir(shell.workspace.projectsFolder).mkdir("<b>bold<"));
    whenModalShown([](QWidget *dialog) { dialog->findChild<QPushButton *>("Btn_OK")->click(); });
    window.findChild<QPushButton *>("Btn_Open")->click();
    auto *label = window.findChild<QLabel *>("L_Name_Conf_L2");
    QCOMPARE(label->text(), QString("<b>bold<"));
    // PlainText keeps the label from treating the name as rich text and dropping its tags.
    QCOMPARE(label->textFormat(), Qt::PlainText);
}

void TestMainWindow::reportSavesThePdfWithKeysAsChosen_data()
{
    // Whether the report's option box is ticked when the save dialog is answered.
    QTest::addColumn<bool>("showKeys");
    QTest::newRow("keys masked") << false;
    QTest::newRow("keys in full") << true;
}

void TestMainWindow::reportSavesThePdfWithKeysAsChosen()
{
    QFETCH(bool, showKeys);
    MessageRecorder recorder;
    // Holds the answers given to the next file dialogs and records what each dialog asked for.
    NextFileNames files;
    QVERIFY(QDir(m_dir->path()).mkpath("PROJECTS/Plant/bin"));
    // A project whose settings hold a session key, so the report has a key to mask or print in
    // full.
    QVERIFY(writeFile(m_dir->filePath("PROJECTS/Plant/ParGen.xml"),
                      "<ParGen><LoRa_Network_Session_Key>000102030405060708090A0B0C0D0E0F"
                      "</LoRa_Network_Session_Key></ParGen>"));
    QVERIFY(writeFile(m_dir->filePath("Corvane.xml"),
                      "<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj>"
                      "</Conf_Settings>"));
    Shell shell;
    MainWindow window(shell, m_dir->path());
    auto *button = window.findChild<QPushButton *>("Btn_Report");
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    QCOMPARE(button->accessibleName(), uiText(text::kReportCaption));
    const QString out = m_dir->filePath("Plant record.pdf");
    // Queues the file name for the next save dialog and the state its option box is left in.
    files.queue(out, showKeys);
    QTest::mouseClick(button, Qt::LeftButton);

    // Offered beside the project, with the keys masked unless the box is ticked.
    QCOMPARE(files.requests().size(), 1);
    const FileRequest &asked = files.requests().first();
    QCOMPARE(asked.mode, FileRequest::Mode::Save);
    // cleanPath on both sides ignores differences such as doubled or trailing separators in the
    // offered path.
    QCOMPARE(QDir::cleanPath(asked.startPath),
             QDir::cleanPath(m_dir->filePath("PROJECTS/Plant/Plant-report.pdf")));
    QCOMPARE(asked.filters, QStringList{uiText(text::kReportFileFilter)});
    QVERIFY(asked.option);
    // The option box starts unticked, so keys are masked unless the user ticks it.
    QVERIFY(!asked.option->checked);
    QCOMPARE(asked.option->caption, uiText(text::kReportShowKeys));

    // A PDF file begins with the bytes "%PDF-", which shows a real document was written.
    QVERIFY(readFile(out).startsWith("%PDF-"));
    QCOMPARE(recorder.recorded().size(), 1);
    QCOMPARE(recorder.lastText(), uiText(text::kReportWritten).arg(QDir::toNativeSeparators(out)));
#ifdef Q_OS_UNIX
    // The choice reached the report: with the keys in full it is for its owner's eyes only.
    QCOMPARE(QFile::permissions(out).testFlag(QFileDevice::ReadOther), !showKeys);
#endif

    // A file that cannot be written: the reason, and nothing left.
    const QString unwritable = m_dir->filePath("no-such-folder/r.pdf");
    // Queued without a tick, for a path whose folder does not exist.
    files.queue(unwritable);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(recorder.recorded().size(), 2);
    QVERIFY2(recorder.lastText().contains(QDir::toNativeSeparators(unwritable)),
             qPrintable(recorder.lastText()));
    // A failed write must leave no partial file behind.
    QVERIFY(!QFile::exists(unwritable));
}

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
