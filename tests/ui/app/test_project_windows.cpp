/*
 * Drives the New and Open configuration windows of the main window through Qt Test and checks what
 * they do to the projects folder, the shell's state and the main window's labels. Before each
 * test, init gives a new temporary directory, Shell and MainWindow. A test registers a callback
 * with whenModalShown and then clicks the main window's button that opens the dialog; the callback
 * drives the dialog and ends by closing it, after which the click returns and the test inspects
 * the results. MessageRecorder, NextFileNames and RecordingUrlOpener capture messages, answer file
 * dialogs and record opened URLs, so no real dialog or file manager appears.
 */
#include "ui/app/main_window.h"
#include "ui/app/new_project_window.h"
#include "ui/app/open_project_window.h"
#include "core/text/messages.h"
#include "core/workflows/device_update_build.h"
#include "core/image/image_support.h"
#include "core/project/shell.h"
#include "core/project/system_language.h"
#include "core/text/text_table.h"
#include "test_support.h"
#include "ui_support.h"

#include "ui/widgets/file_dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace swz;

class TestProjectWindows : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function, so every test starts from an empty workspace
    // and no active project.
    void init();
    void newProjectLayout();
    void newProjectRefusals_data();
    void newProjectRefusals();
    void folderTheSystemRefuses();
    void enterConfirms();
    void cancelCreatesNothing();
    void newProjectFromDeviceImages();
    void openPreselectsActiveProjectIgnoringCase();
    void openPreselectsFirstWithoutProject();
    void openWithNoProjectsLeavesNoneActive();
    void openCancelChangesNothing();
    void pathsBeyondTheLimitAreRefused();
    void showProjectsFolder();
    void firstStartInSystemLanguage();

private:
    // Returns the text of the child QLabel with the given object name, as used for both dialogs
    // and the main window.
    QString label(QWidget *w, const char *name) { return w->findChild<QLabel *>(name)->text(); }

    // Its path is handed to MainWindow; the directory is removed when this pointer is replaced or
    // destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Shell> m_shell;
    // Holds a reference to *m_shell, so it must not outlive the shell it was built with.
    std::unique_ptr<MainWindow> m_window;
};

void TestProjectWindows::init()
{
    // The old window is destroyed first because it refers to the old shell and directory, which
    // the next two lines replace and destroy.
    m_window.reset();
    m_dir = std::make_unique<QTemporaryDir>();
    m_shell = std::make_unique<Shell>();
    m_window = std::make_unique<MainWindow>(*m_shell, m_dir->path());
    m_window->show();
}

void TestProjectWindows::newProjectLayout()
{
    // The dialog is inspected without being shown; the sizes and positions below are the ones it
    // is built with.
    NewProjectWindow *dialog = m_window->newProjectWindow();
    QCOMPARE(dialog->size(), QSize(331, 196));
    QCOMPARE(dialog->windowTitle(), QString("Create New Configuration"));
    QCOMPARE(label(dialog, "L_SW_Code"), QString("SWZ8K20"));
    QCOMPARE(label(dialog, "Label1"), QString("Name of the new Configuration"));
    auto *edit = dialog->findChild<QLineEdit *>("E_New_Proj");
    QCOMPARE(edit->pos(), QPoint(16, 94));
    QCOMPARE(edit->width(), 297);
    QCOMPARE(edit->toolTip(), QString("Insert here the name of new configuration"));
    auto *ok = dialog->findChild<QPushButton *>("Btn_OK");
    auto *cancel = dialog->findChild<QPushButton *>("Btn_Cancel");
    // mapTo measures the buttons' left edges in dialog coordinates, not relative to whatever
    // widget directly holds them.
    QCOMPARE(ok->mapTo(dialog, QPoint(0, 0)).x(), 85);
    QCOMPARE(cancel->mapTo(dialog, QPoint(0, 0)).x(), 203);
    QCOMPARE(ok->size(), QSize(110, 28));
    QCOMPARE(ok->toolTip(), QString("Confirm the Name of new Configuration"));
    QCOMPARE(cancel->text(), QString("Cancel"));
    QCOMPARE(cancel->toolTip(), QString("Cancel the New Configuration"));

    OpenProjectWindow *open = m_window->openWindow();
    QCOMPARE(open->size(), QSize(377, 351));
    QCOMPARE(open->windowTitle(), QString("Open Configuration"));
    QCOMPARE(label(open, "Label1"), QString("List of Avaliable Configurations"));
    QCOMPARE(open->findChild<QListWidget *>("ListBox1")->toolTip(),
             QString("Select from this list the configuration to open"));
    // The buttons stay at the bottom right and the list grows with the window.
    open->show();
    open->resize(500, 450);
    // QTRY_COMPARE waits and retries, since the resize of a shown window may take effect only
    // after events are processed.
    QTRY_COMPARE(open->size(), QSize(500, 450));
    auto *openCancel = open->findChild<QPushButton *>("Btn_Cancel");
    // QRect::right() is left plus width minus one, so this asks for a 16-pixel margin between the
    // Cancel button and the right edge of the 500-pixel window.
    QCOMPARE(openCancel->geometry().right(), 500 - 16 - 1);
    QVERIFY(openCancel->geometry().bottom() > 400);
    QVERIFY(open->findChild<QListWidget *>("ListBox1")->width() > 400);
    // Closes the Open window that was shown non-modally above.
    open->reject();
}

// Each row gives a refused name, the expected error text and the expected reason; an empty reason
// means the message has no second paragraph.
void TestProjectWindows::newProjectRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("reason"); // the second paragraph that says why
    const QString invalid = "Error! Name project is not valid";
    const QString characters =
        "The name may not contain any of these characters: < > : \" / \\ | ? *";
    // The empty name gets its own message, with a capital P and no reason, unlike the rows that
    // use invalid.
    QTest::newRow("empty") << "" << "Error! Name Project is not valid" << "";
    // Refused only because newProjectRefusals makes a folder named Existing before each row.
    QTest::newRow("existing") << "Existing"
                              << "Error! Name project is not valid because directory already exists"
                              << "";
    QTest::newRow("colon") << "a:b" << invalid << characters;
    // Refused for its characters, since it contains '/'; the last check of newProjectRefusals
    // confirms nothing named outside was made.
    QTest::newRow("path") << "../outside" << invalid << characters;
    QTest::newRow("trailing blank") << "Plant " << invalid
                                    << "The name may not end with a blank or a dot";
    // Written in lower case to show that the reserved device names are matched regardless of case.
    QTest::newRow("device name") << "aux" << invalid
                                 << "The name is reserved for a device (CON, PRN, AUX, NUL, "
                                    "COM1 to COM9, LPT1 to LPT9)";
    QTest::newRow("dots") << ".." << invalid << "The name may not be \".\" or \"..\"";
}

void TestProjectWindows::newProjectRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, reason);
    // Made afresh for every row, since init replaces the temporary directory before each one.
    QVERIFY(QDir(m_shell->workspace.projectsFolder).mkdir("Existing"));

    MessageRecorder recorder;
    QString stillOpen;
    // Runs while the New window is modal: it types the name, presses OK, records the entry's text
    // if the window is still visible, then presses Cancel so the modal dialog closes and the click
    // at the end of this test returns.
    whenModalShown([&](QWidget *dialog) {
        QTest::keyClicks(dialog->findChild<QLineEdit *>("E_New_Proj"), name);
        dialog->findChild<QPushButton *>("Btn_OK")->click();
        // The window stays open with the entry for another try.
        stillOpen = dialog->isVisible() ? dialog->findChild<QLineEdit *>("E_New_Proj")->text()
                                        : QString("<closed>");
        dialog->findChild<QPushButton *>("Btn_Cancel")->click();
    });
    m_window->findChild<QPushButton *>("Btn_New")->click();

    // A refusal is reported exactly once, as an error.
    QCOMPARE(recorder.recorded().size(), 1);
    QCOMPARE(recorder.recorded().first().kind, MessageService::Kind::Error);
    QCOMPARE(recorder.lastText(), message);
    QCOMPARE(recorder.recorded().first().reason, reason);
    // Equal to the name only if the window stayed open and kept what was typed; a closed window
    // gives "<closed>", which matches no row.
    QCOMPARE(stillOpen, name);
    QVERIFY(!m_shell->state.projectActive());
    // The label keeps its trailing blank; with no project active the main window still shows the
    // "none" caption.
    QCOMPARE(label(m_window.get(), "L_Name_Conf"), QString("None Configuration Opened "));
    // No folder named outside appeared in the temporary directory for the "../outside" row.
    QVERIFY(!QFileInfo::exists(m_dir->filePath("outside")));
}

// A folder the system will not make is reported with the folder and the system's reason, not
// as a name that is not valid.
void TestProjectWindows::folderTheSystemRefuses()
{
    // A file where the PROJECTS folder should be.
    const QString projects = m_shell->workspace.projectsFolder;
    // The name Plant is valid, so any failure here comes from the system refusing to make the
    // folder under a plain file.
    QVERIFY(QDir(projects).removeRecursively());
    QVERIFY(testing_support::writeFile(projects, "not a folder"));

    MessageRecorder recorder;
    bool stillOpen = false;
    whenModalShown([&](QWidget *dialog) {
        QTest::keyClicks(dialog->findChild<QLineEdit *>("E_New_Proj"), "Plant");
        dialog->findChild<QPushButton *>("Btn_OK")->click();
        stillOpen = dialog->isVisible();
        dialog->findChild<QPushButton *>("Btn_Cancel")->click();
    });
    m_window->findChild<QPushButton *>("Btn_New")->click();

    QCOMPARE(recorder.recorded().size(), 1);
    QCOMPARE(recorder.recorded().first().kind, MessageService::Kind::Error);
    // The message names the folder the system refused, in native separators, below the projects
    // path.
    const QString folder = QDir::toNativeSeparators(projects + QDir::separator() + "Plant");
    const QString message = recorder.lastText();
    // The text must be the cannot-write caption, the folder and a line break, in that order.
    QVERIFY2(message.startsWith(uiText(text::kCannotWriteFile) + folder + u'\n'), qPrintable(message));
    // The +1 counts the line break; anything longer means the system's reason follows it.
    QVERIFY2(message.size() > (uiText(text::kCannotWriteFile) + folder).size() + 1, "with the reason");
    QVERIFY(stillOpen);
    QVERIFY(!m_shell->state.projectActive());
}

void TestProjectWindows::enterConfirms()
{
    MessageRecorder recorder;
    whenModalShown([&](QWidget *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>("E_New_Proj");
        // Return on an empty entry acts like OK and gives the empty-name error while the window
        // stays open.
        QTest::keyClick(edit, Qt::Key_Return);
        // Checked inside the callback because the dialog is still open at this point.
        QCOMPARE(recorder.lastText(), QString("Error! Name Project is not valid"));
        QTest::keyClicks(edit, "Plant");
        // The second Return accepts Plant and closes the window, so the callback ends here without
        // pressing Cancel.
        QTest::keyClick(edit, Qt::Key_Return);
    });
    m_window->findChild<QPushButton *>("Btn_New")->click();
    // Only the earlier error was recorded; a successful creation adds no message.
    QCOMPARE(recorder.recorded().size(), 1);
    QCOMPARE(m_shell->state.projectName, QString("Plant"));
    QCOMPARE(label(m_window.get(), "L_Name_Conf_L2"), QString("Plant"));

    // The field is emptied at the next showing.
    QString shownText = "<not shown>";
    whenModalShown([&](QWidget *dialog) {
        shownText = dialog->findChild<QLineEdit *>("E_New_Proj")->text();
        dialog->findChild<QPushButton *>("Btn_Cancel")->click();
    });
    m_window->findChild<QPushButton *>("Btn_New")->click();
    // An empty QString, not the placeholder, shows the callback ran and the entry was cleared
    // since the last showing.
    QCOMPARE(shownText, QString());
    // Cancelling the second showing leaves Plant as the active project.
    QCOMPARE(m_shell->state.projectName, QString("Plant"));
}

void TestProjectWindows::cancelCreatesNothing()
{
    whenModalShown([](QWidget *dialog) {
        QTest::keyClicks(dialog->findChild<QLineEdit *>("E_New_Proj"), "Plant");
        dialog->findChild<QPushButton *>("Btn_Cancel")->click();
    });
    m_window->findChild<QPushButton *>("Btn_New")->click();
    QVERIFY(!QFileInfo::exists(m_shell->workspace.projectsFolder + "/Plant"));
    QVERIFY(!m_shell->state.projectActive());
}

void TestProjectWindows::newProjectFromDeviceImages()
{
    // A device image compiled from a project.
    QTemporaryDir source;
    // A temporary project built from the "image/full" fixture; its compiled banks are written
    // under its bin folder.
    const QString original = image_support::makeProject(source, "Original", "image/full");
    image::DeviceImageCompiler compiler;
    QVERIFY(buildDeviceImage(compiler, ProjectFiles::of(original)));
    const QString bank1 = original + "/bin/bank1.bin";
    const QString bank2 = original + "/bin/bank2.bin";

    MessageRecorder recorder;
    // Supplies the file names the next file dialogs will return, one queued list per dialog, and
    // records each request.
    NextFileNames next;
    QString button;
    QStringList stillOpen;
    whenModalShown([&](QWidget *dialog) {
        auto *fromImages = dialog->findChild<QPushButton *>("Btn_From_Images");
        button = fromImages->accessibleName();
        auto *edit = dialog->findChild<QLineEdit *>("E_New_Proj");
        QTest::keyClicks(edit, "Field");
        // The same file twice: refused, nothing made, the window stays for another try.
        next.queueMany({bank2, bank2});
        fromImages->click();
        stillOpen.append(dialog->isVisible() ? "open" : "closed");
        // Both files, in the order a file dialog may give them.
        next.queueMany({bank2, bank1});
        fromImages->click();
        stillOpen.append(dialog->isVisible() ? "open" : "closed");
    });
    m_window->findChild<QPushButton *>("Btn_New")->click();

    QCOMPARE(button, QString("From device images…"));
    // The first click left the window open and the second closed it.
    QCOMPARE(stillOpen, (QStringList{"open", "closed"}));
    // One dialog for both files, its captions from the text table.
    QCOMPARE(next.requests().size(), 2);
    QCOMPARE(next.requests().first().mode, FileRequest::Mode::OpenMany);
    QCOMPARE(next.requests().first().filters,
             (QStringList{"Device images bank1.bin bank2.bin (*.bin)", "All files (*)"}));
    // Exactly two messages: the error for the duplicate file, then the report for the project that
    // was made.
    QCOMPARE(recorder.recorded().size(), 2);
    QCOMPARE(recorder.recorded().at(0).kind, MessageService::Kind::Error);
    QVERIFY2(recorder.recorded().at(0).text.contains("has 65536 bytes"),
             qPrintable(recorder.recorded().at(0).text));
    // What was filled in is shown once.
    const QString report = recorder.recorded().at(1).text;
    QVERIFY2(report.startsWith("The project Field was made from the device images."),
             qPrintable(report));
    // By the captions the user sees, not by file and element names.
    QVERIFY2(report.contains("filled in as a new project has them:\n")
                 && report.contains("Set SDO Server Access: SDO in Read, Mnemonic")
                 && !report.contains(".xml"),
             qPrintable(report));

    // The new project is the active one and compiles to the same images.
    QCOMPARE(m_shell->state.projectName, QString("Field"));
    QCOMPARE(label(m_window.get(), "L_Name_Conf_L2"), QString("Field"));
    image::DeviceImageCompiler again;
    // Compiling the new project must succeed and fill both banks to the same used size as the
    // original compilation.
    QVERIFY(again.compileDeviceImage(ProjectFiles::of(m_shell->state.projectFolder)));
    QCOMPARE(again.bank1().used(), compiler.bank1().used());
    QCOMPARE(again.bank2().used(), compiler.bank2().used());
}

void TestProjectWindows::openPreselectsActiveProjectIgnoringCase()
{
    QDir projects(m_shell->workspace.projectsFolder);
    QVERIFY(projects.mkdir("Other"));
    QVERIFY(projects.mkdir("Plant"));
    // Opens the project in lower case while the folder is named Plant, so the preselection must
    // ignore case.
    openProject(m_shell->workspace, "plant", m_shell->state);

    QString selected;
    whenModalShown([&](QWidget *dialog) {
        auto *list = dialog->findChild<QListWidget *>("ListBox1");
        selected = list->currentItem() ? list->currentItem()->text() : QString();
        dialog->findChild<QPushButton *>("Btn_OK")->click();
    });
    m_window->findChild<QPushButton *>("Btn_Open")->click();
    // The list shows the folder's own spelling, and opening it makes that spelling the active
    // name.
    QCOMPARE(selected, QString("Plant"));
    QCOMPARE(m_shell->state.projectName, QString("Plant"));
    // The project folder is the projects folder, a native separator and the name.
    QCOMPARE(m_shell->state.projectFolder, m_shell->workspace.projectsFolder + QDir::separator() + "Plant");
    QCOMPARE(label(m_window.get(), "L_Name_Conf"), QString("Opened Configuration of the Converter : "));
    QCOMPARE(label(m_window.get(), "L_Name_Conf_L2"), QString("Plant"));
    // Opening a project also points the shell's file paths into the new project folder.
    QCOMPARE(m_shell->files.sdoClient,
             m_shell->state.projectFolder + QDir::separator() + "SDO_Client_CANopen.xml");
}

void TestProjectWindows::openPreselectsFirstWithoutProject()
{
    QDir projects(m_shell->workspace.projectsFolder);
    // Made in reverse order; the expectations use listProjects rather than a fixed order, so they
    // hold whatever order it gives.
    QVERIFY(projects.mkdir("B"));
    QVERIFY(projects.mkdir("A"));
    const QStringList enumerated = listProjects(m_shell->workspace);

    QStringList shown;
    whenModalShown([&](QWidget *dialog) {
        auto *list = dialog->findChild<QListWidget *>("ListBox1");
        for (int i = 0; i < list->count(); ++i)
            shown.append(list->item(i)->text());
        // Choosing the other entry changes the chosen name.
        list->setCurrentRow(1);
        dialog->findChild<QPushButton *>("Btn_OK")->click();
    });
    m_window->findChild<QPushButton *>("Btn_Open")->click();
    QCOMPARE(shown, enumerated);
    // chosenProject still reports the last choice after the window has closed.
    QCOMPARE(m_window->openWindow()->chosenProject(), enumerated.at(1));
    QCOMPARE(m_shell->state.projectName, enumerated.at(1));

    // Without an active project the first entry, in enumeration order, is preselected.
    openProject(m_shell->workspace, QString(), m_shell->state);
    QString preselected;
    whenModalShown([&](QWidget *dialog) {
        // currentItem must not be null here: the first entry is selected even with no project
        // active.
        preselected = dialog->findChild<QListWidget *>("ListBox1")->currentItem()->text();
        dialog->findChild<QPushButton *>("Btn_Cancel")->click();
    });
    m_window->findChild<QPushButton *>("Btn_Open")->click();
    QCOMPARE(preselected, enumerated.first());
}

void TestProjectWindows::openWithNoProjectsLeavesNoneActive()
{
    QVERIFY(QDir(m_shell->workspace.projectsFolder).mkdir("Plant"));
    // Plant is active when its folder is then removed, so the Open window lists no projects.
    openProject(m_shell->workspace, "Plant", m_shell->state);
    QVERIFY(QDir(m_shell->workspace.projectsFolder).rmdir("Plant"));

    // Pressing OK with an empty list must clear the active project rather than keep the one whose
    // folder is gone.
    whenModalShown([](QWidget *dialog) { dialog->findChild<QPushButton *>("Btn_OK")->click(); });
    m_window->findChild<QPushButton *>("Btn_Open")->click();
    QVERIFY(!m_shell->state.projectActive());
    QVERIFY(m_shell->state.projectName.isEmpty());
    QCOMPARE(label(m_window.get(), "L_Name_Conf"), QString("None Configuration Opened "));
    QCOMPARE(label(m_window.get(), "L_Name_Conf_L2"),
             QString("Use Step1 to open or create new configuration"));
}

void TestProjectWindows::openCancelChangesNothing()
{
    QVERIFY(QDir(m_shell->workspace.projectsFolder).mkdir("Plant"));
    // A copy of the whole state; the comparison below needs AppState's equality operator.
    const AppState before = m_shell->state;
    whenModalShown([](QWidget *dialog) { dialog->findChild<QPushButton *>("Btn_Cancel")->click(); });
    m_window->findChild<QPushButton *>("Btn_Open")->click();
    QCOMPARE(m_shell->state, before);
}

// With the configurator in a deep folder, a name whose files' paths would be too long is refused
// with the longest name that fits, and a project that no longer fits is not opened.
void TestProjectWindows::pathsBeyondTheLimitAreRefused()
{
    const QString projects = m_shell->workspace.projectsFolder;
    QVERIFY(QDir(projects).mkdir("Plant6"));
    // Sets the path limit to the length of a project path for Plant, so five characters is the
    // most a name can have; Plant6, one longer, no longer fits.
    const testing_support::MaxPathLength limit(projectPathLength(projectFolderFor(m_shell->workspace, "Plant")));
    QCOMPARE(longestProjectName(m_shell->workspace), 5);

    MessageRecorder recorder;
    QString stillOpen;
    whenModalShown([&](QWidget *dialog) {
        // Plant7 has six characters, one over the limit, so it is refused with the length reason.
        QTest::keyClicks(dialog->findChild<QLineEdit *>("E_New_Proj"), "Plant7");
        dialog->findChild<QPushButton *>("Btn_OK")->click();
        stillOpen = dialog->isVisible() ? QString("open") : QString("closed");
        dialog->findChild<QPushButton *>("Btn_Cancel")->click();
    });
    m_window->findChild<QPushButton *>("Btn_New")->click();
    QCOMPARE(stillOpen, QString("open"));
    QCOMPARE(recorder.recorded().size(), 1);
    QCOMPARE(recorder.lastText(), QString("Error! Name project is not valid"));
    QCOMPARE(recorder.recorded().first().reason,
             QString("The paths of the project's files would be too long: here a name can have at "
                     "most 5 characters; a shorter name, or the configurator in a folder with a "
                     "shorter path, makes room"));
    QVERIFY(!QFileInfo::exists(projectFolderFor(m_shell->workspace, "Plant7")));

    whenModalShown([&](QWidget *dialog) {
        auto *list = dialog->findChild<QListWidget *>("ListBox1");
        // Selects Plant6 explicitly instead of relying on the preselection.
        list->setCurrentItem(list->findItems("Plant6", Qt::MatchExactly).first());
        dialog->findChild<QPushButton *>("Btn_OK")->click();
        stillOpen = dialog->isVisible() ? QString("open") : QString("closed");
        dialog->findChild<QPushButton *>("Btn_Cancel")->click();
    });
    m_window->findChild<QPushButton *>("Btn_Open")->click();
    QCOMPARE(stillOpen, QString("open"));
    QCOMPARE(recorder.recorded().size(), 2);
    QCOMPARE(recorder.recorded().last().kind, MessageService::Kind::Error);
    // Plant6's paths are one character over the limit, hence the limit plus one and the limit in
    // the message.
    QCOMPARE(recorder.lastText(),
             QString("Error! The paths of this project's files are too long (%1 characters, at "
                     "most %2 are allowed): rename its folder, or move the configurator to a "
                     "folder with a shorter path")
                 .arg(maxPathLength() + 1)
                 .arg(maxPathLength()));
    QVERIFY(!m_shell->state.projectActive());
}

// The Open window's button shows the projects folder in the file manager, through the URL
// opener, and leaves the window open.
void TestProjectWindows::showProjectsFolder()
{
    // Records the URLs the window asks to open instead of starting a file manager.
    RecordingUrlOpener opener;
    bool stillOpen = false;
    QString caption;
    QString accessible;
    QString hint;
    bool clear = false;
    whenModalShown([&](QWidget *dialog) {
        auto *show = dialog->findChild<QPushButton *>("Btn_Show_Folder");
        auto *ok = dialog->findChild<QPushButton *>("Btn_OK");
        caption = show->text();
        accessible = show->accessibleName();
        hint = show->toolTip();
        // The new button must overlap neither OK nor the list.
        clear = !show->geometry().intersects(ok->geometry())
                && !show->geometry().intersects(dialog->findChild<QListWidget *>("ListBox1")->geometry());
        // A real mouse click rather than click(), so the button is driven through mouse events.
        QTest::mouseClick(show, Qt::LeftButton);
        stillOpen = dialog->isVisible();
        dialog->findChild<QPushButton *>("Btn_Cancel")->click();
    });
    m_window->findChild<QPushButton *>("Btn_Open")->click();
#ifdef Q_OS_WIN
    // The caption depends on the platform the test is built for.
    QCOMPARE(caption, QString("Show in Explorer"));
#else
    QCOMPARE(caption, QString("Show in file manager"));
#endif
    QCOMPARE(accessible, caption);
    QVERIFY2(hint.contains(m_shell->workspace.projectsFolder), qPrintable(hint));
    QVERIFY(clear);
    QVERIFY(stillOpen);
    QCOMPARE(opener.urls.size(), 1);
    const QUrl url(opener.urls.first());
    QVERIFY(url.isLocalFile());
    // QUrl gives '/' separators, so the projects folder is converted before comparing.
    QCOMPARE(url.toLocalFile(), QDir::fromNativeSeparators(m_shell->workspace.projectsFolder));
}

// Without settings the configurator starts in the shipped language of the system's; the test
// puts the system's languages in place of the machine's.
void TestProjectWindows::firstStartInSystemLanguage()
{
    // Replaces the system's languages for this test and restores the machine's in its destructor,
    // which also runs when a failed QCOMPARE returns early.
    struct SystemLanguages
    {
        // Polish comes first, ahead of English, so the Polish language must be chosen.
        SystemLanguages() { setSystemUiLanguages(QStringList{"pl-PL", "en-US"}); }
        ~SystemLanguages() { setSystemUiLanguages(std::nullopt); }
    } polish;
    // A separate shell and window built after the languages are replaced; the window from init was
    // made before.
    QTemporaryDir dir;
    Shell shell;
    MainWindow window(shell, dir.path());
    QCOMPARE(shell.state.language, QString("Polski"));
    // The selection also switches the global text table, not just the state.
    QCOMPARE(uiText(text::kMainStep1Caption), QString("Krok 1"));
    // Saving the session must write the chosen language, which reading the settings file back then
    // confirms.
    QVERIFY(saveSessionSettings(shell));
    QCOMPARE(readSettings(shell.workspace.settingsFile()).language, QString("Polski"));
}

// QTEST_MAIN supplies main, creates the application object and runs every private slot as a test;
// the moc include is needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestProjectWindows)
#include "test_project_windows.moc"
