/*
 * Drives the main window's EDS step through its "Btn_CANopen_EDS" button, with NextFileNames
 * answering file requests from queued paths (an empty queue acts as a cancel) and MessageRecorder
 * recording the boxes and giving queued answers. Qt calls init() before each test, so every test
 * starts from a fresh folder, Shell and MainWindow; openPlant() then makes the project Plant, with
 * one receive PDO and one SDO read rule. The tests cover naming and the replace question,
 * cancelling, read and write failures, the missing project, and the strict-form warnings. They
 * also cover the strict choice surviving a restart through the settings file; the last test
 * answers the real QFileDialog by way of whenModalShown().
 */
#include "ui/app/main_window.h"
#include "core/canopen/eds_file.h"
#include "core/canopen/eds_reader.h"
#include "ui/canopen/eds_save_dialog.h"
#include "core/text/messages.h"
#include "core/text/text_table.h"
#include "test_support.h"
#include "ui_support.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace swz;
using testing_support::readFile;
using testing_support::writeFile;

// Step 7 of the main window: the save dialog, the written file and the messages.
class TestEdsStep : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void writesWhereTheUserChooses_data();
    void writesWhereTheUserChooses();
    void cancelWritesNothing();
    void failuresAreShownAndWriteNothing_data();
    void failuresAreShownAndWriteNothing();
    void refusesWithoutProject();
    void strictFormWarnsAfterSaving_data();
    void strictFormWarnsAfterSaving();
    void saveDialogOffersProjectFileAndRemembersForm();

private:
    void openPlant();
    void clickStep7();
    void restart();
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Shell> m_shell;
    std::unique_ptr<MainWindow> m_window;
    QString m_project;
};

// The old window is destroyed before the Shell it was built on is replaced, so it never outlives
// that Shell.
void TestEdsStep::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_window.reset();
    m_shell = std::make_unique<Shell>();
    m_window = std::make_unique<MainWindow>(*m_shell, m_dir->path());
    // Only the path is set here; the folder itself is made by openPlant().
    m_project = m_dir->filePath("PROJECTS/Plant");
}

void TestEdsStep::openPlant()
{
    // The project folder must exist before it is opened, and the project files are refreshed only
    // after openProject().
    QVERIFY(QDir().mkpath(m_project + "/bin"));
    openProject(m_shell->workspace, "Plant", m_shell->state);
    m_shell->refreshProjectFiles();
    // COB-ID 0x201 is the one receive PDO, which later shows as NrOfRXPDO=1. The SDO read rule at
    // 0x2000, sub-index 1, becomes the [2000sub1] section.
    QVERIFY(writeFile(m_project + "/PDO_CANopen.xml",
                      "<PDO_CANopen><Receive_PDO><row COB-ID=\"0x201\" Dimension=\"2\"/>"
                      "</Receive_PDO><Transmit_PDO/></PDO_CANopen>"));
    QVERIFY(writeFile(m_project + "/SDO_Server_CANopen.xml",
                      "<SDO_Server_CANopen><SDO_Read><row Index=\"0x2000\" SubIndex=\"1\" "
                      "NByte=\"2\"/></SDO_Read><SDO_Write/></SDO_Server_CANopen>"));
}

void TestEdsStep::clickStep7()
{
    // The click runs the whole step before it returns, so each test checks files and messages
    // right after it.
    m_window->findChild<QPushButton *>("Btn_CANopen_EDS")->click();
}

// Closes the configurator, which writes Corvane.xml, and starts it again from the same folder.
void TestEdsStep::restart()
{
    // close() must succeed. The new Shell and window start from the same folder, so they read back
    // whatever settings the old pair wrote.
    QVERIFY(m_window->close());
    m_window.reset();
    m_shell = std::make_unique<Shell>();
    m_window = std::make_unique<MainWindow>(*m_shell, m_dir->path());
    m_window->show();
}

void TestEdsStep::writesWhereTheUserChooses_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("with extension") << "Plant.eds" << "Plant.eds";
    // A bare name gets ".eds" added, while a name that already has an extension is kept as typed.
    QTest::newRow(".eds added to a bare name") << "Plant" << "Plant.eds";
    QTest::newRow("another extension kept") << "Plant.txt" << "Plant.txt";
}

void TestEdsStep::writesWhereTheUserChooses()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    openPlant();
    const QString out = m_project + "/" + written;
    // A file already in place is what makes the step ask before replacing it.
    QVERIFY(writeFile(out, "an older data sheet"));

    MessageRecorder recorder;
    NextFileNames dialog;
    // The older file is replaced only when the user says so: first another name is asked for
    // (and the dialog cancelled), then "Replace".
    dialog.queue(m_project + "/" + typed);
    // With no answer queued the question is declined. The dialog is then asked again, now starting
    // at the existing file, and with nothing left in the queue it is cancelled, so two requests
    // are made and the old content stays.
    clickStep7();
    QCOMPARE(readFile(out), QByteArray("an older data sheet"));
    QCOMPARE(dialog.requests().size(), 2);
    QCOMPARE(dialog.requests().last().startPath, out);
    QCOMPARE(recorder.recorded().size(), 1);
    QCOMPARE(recorder.recorded().first().kind, MessageService::Kind::Question);
    QCOMPARE(recorder.lastText(), uiText(text::kFileReplaceQuestion)
                                      .arg(QDir::toNativeSeparators(out)));

    recorder.clear();
    // This time the replace question is answered yes.
    recorder.queueAnswer(true);
    dialog.queue(m_project + "/" + typed);
    clickStep7();

    // The very first request, made by the first click, shows what the dialog opens with before any
    // question is asked.
    const FileRequest asked = dialog.requests().first();
    QCOMPARE(asked.mode, FileRequest::Mode::Save);
    QCOMPARE(asked.objectName, QString("SaveEDS"));
    QCOMPARE(asked.title, uiText(text::kEdsSaveTitle));
    QCOMPARE(asked.filters, QStringList{uiText(text::kEdsFileFilter)});
    // The folder as the settings hold it (native separators on Windows), the name joined by Qt.
    QCOMPARE(QDir::fromNativeSeparators(asked.startPath),
             QDir::fromNativeSeparators(m_shell->state.projectFolder) + "/Plant.eds");
    // The request offers the strict-form check box, unchecked by default because nothing has
    // chosen strict yet.
    QVERIFY(asked.option);
    QCOMPARE(asked.option->objectName, QString("CB_EDS_Strict"));
    QVERIFY(!asked.option->checked);
    // Replaced after the question; the main window says where the file went.
    QCOMPARE(recorder.recorded().size(), 2);
    QCOMPARE(recorder.recorded().first().kind, MessageService::Kind::Question);
    QCOMPARE(recorder.recorded().last().kind, MessageService::Kind::Information);
    QCOMPARE(recorder.lastText(),
             "The EDS file " + QDir::toNativeSeparators(out) + " was written.");
    const QByteArray text = readFile(out);
    // The file uses CRLF line endings, and FileName holds the name as written, so a bare "Plant"
    // appears as Plant.eds.
    QVERIFY(text.startsWith("[FileInfo]\r\nFileName=" + written.toUtf8() + "\r\n"));
    QVERIFY(text.contains("NrOfRXPDO=1\r\n"));
    QVERIFY(text.contains("[2000sub1]\r\n"));
    // K20 is the default form's product number; the strict form writes 0x00000000 instead, as the
    // strict tests check.
    QVERIFY(text.contains("\r\nProductNumber=K20\r\n"));
}

void TestEdsStep::cancelWritesNothing()
{
    openPlant();
    MessageRecorder recorder;
    NextFileNames dialog; // nothing queued: the user cancels
    clickStep7();
    // Exactly one request is made; after the cancel there is no message and no .eds file in the
    // project.
    QCOMPARE(dialog.requests().size(), 1);
    QVERIFY(recorder.recorded().isEmpty());
    QCOMPARE(QDir(m_project).entryList({"*.eds"}, QDir::AllEntries), QStringList());
}

void TestEdsStep::failuresAreShownAndWriteNothing_data()
{
    QTest::addColumn<QByteArray>("sdo");
    QTest::addColumn<QString>("chosen"); // relative to the project folder
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("about");  // the file the message names

    // This SDO file is truncated XML, so reading it fails and the error names the file.
    QTest::newRow("malformed SDO file")
        << QByteArray("<SDO_Server_CANopen><SDO_Read>") << "Plant.eds"
        << "Error! Cannot read the file " << "SDO_Server_CANopen.xml";
    // A root element named S is still read. The row without a SubIndex gives an error that names
    // both the list row and the attribute.
    QTest::newRow("SDO rule without SubIndex")
        << QByteArray("<S><SDO_Read><row Index=\"0x2000\" NByte=\"1\"/></SDO_Read></S>")
        << "Plant.eds" << "row 1 of SDO_Read, attribute SubIndex: missing"
        << "SDO_Server_CANopen.xml";
    // An empty sdo keeps openPlant's sound file, and the chosen path runs through folders that do
    // not exist, so only the write can fail.
    QTest::newRow("unwritable output") << QByteArray() << "no/such/folder/Plant.eds"
                                       << "Error! Cannot write the file " << "Plant.eds";
}

void TestEdsStep::failuresAreShownAndWriteNothing()
{
    QFETCH(QByteArray, sdo);
    QFETCH(QString, chosen);
    QFETCH(QString, message);
    QFETCH(QString, about);
    openPlant();
    if (!sdo.isEmpty())
        QVERIFY(writeFile(m_project + "/SDO_Server_CANopen.xml", sdo));

    MessageRecorder recorder;
    NextFileNames dialog;
    dialog.queue(m_project + "/" + chosen);
    clickStep7();

    QCOMPARE(recorder.recorded().size(), 1);
    QCOMPARE(recorder.recorded().first().kind, MessageService::Kind::Error);
    QVERIFY2(recorder.lastText().contains(message), qPrintable(recorder.lastText()));
    QVERIFY2(recorder.lastText().contains(about), qPrintable(recorder.lastText()));
    // After a failure, no file is left at the chosen path.
    QVERIFY(!QFileInfo::exists(m_project + "/" + chosen));
    // The window stays usable: the next attempt, with a sound setting, writes the file.
    QVERIFY(writeFile(m_project + "/SDO_Server_CANopen.xml", "<S/>"));
    dialog.queue(m_project + "/Second.eds");
    clickStep7();
    // The earlier error plus the new information box give two messages.
    QCOMPARE(recorder.recorded().size(), 2);
    QCOMPARE(recorder.recorded().last().kind, MessageService::Kind::Information);
    QVERIFY(readFile(m_project + "/Second.eds").startsWith("[FileInfo]"));
}

// openPlant() is not called, so no project is open. The error comes before any file dialog is
// requested, and nothing is written.
void TestEdsStep::refusesWithoutProject()
{
    MessageRecorder recorder;
    NextFileNames dialog;
    dialog.queue(m_dir->filePath("x.eds"));
    clickStep7();
    QCOMPARE(recorder.lastText(), QString("Error! Project not Valid"));
    QVERIFY(dialog.requests().isEmpty());
    QVERIFY(!QFileInfo::exists(m_dir->filePath("x.eds")));
}

void TestEdsStep::strictFormWarnsAfterSaving_data()
{
    QTest::addColumn<QByteArray>("sdo");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<QStringList>("warnings"); // the lines of the one warning box; empty: none
    QTest::addColumn<bool>("written");

    // Of these four rules, two draw a strict warning: sub-index 255 at 0x2001, and the two-byte
    // sub-index 0 of 0x2002, which sits beside sub-index 3. The rule at 0x2000, sub-index 1, draws
    // none.
    const QByteArray sub255 = "<S><SDO_Read><row Index=\"0x2000\" SubIndex=\"1\" NByte=\"2\"/>"
                              "<row Index=\"0x2001\" SubIndex=\"255\" NByte=\"1\"/></SDO_Read>"
                              "<SDO_Write><row Index=\"0x2002\" SubIndex=\"0\" NByte=\"2\"/>"
                              "<row Index=\"0x2002\" SubIndex=\"3\" NByte=\"1\"/></SDO_Write></S>";
    QTest::newRow("default form: no warning, whatever the rules")
        << sub255 << false << QStringList() << true;
    // A four-byte sub-index 0 that is the object's only entry draws no warning.
    QTest::newRow("strict form, nothing left as it is")
        << QByteArray("<S><SDO_Read><row Index=\"0x2000\" SubIndex=\"0\" NByte=\"4\"/>"
                      "</SDO_Read></S>")
        << true << QStringList() << true;
    QTest::newRow("strict form, two points left as they are")
        << sub255 << true
        << QStringList{"Warning! Object 0x2001: sub-index 255 is reserved in CiA 301; written as "
                       "it is",
                       "Warning! Object 0x2002: sub-index 0 holds a 16-bit value beside other "
                       "sub-indexes, not the 8-bit number of entries; written as it is"}
        << true;
    // This row has no NByte and is refused. The error is the only box, so the sub-index 255
    // warning is never reached and no file is written.
    QTest::newRow("strict form, section file refused: the error alone")
        << QByteArray("<S><SDO_Read><row Index=\"0x2000\" SubIndex=\"255\"/></SDO_Read></S>")
        << true << QStringList() << false;
}

void TestEdsStep::strictFormWarnsAfterSaving()
{
    QFETCH(QByteArray, sdo);
    QFETCH(bool, strict);
    QFETCH(QStringList, warnings);
    QFETCH(bool, written);
    openPlant();
    QVERIFY(writeFile(m_project + "/SDO_Server_CANopen.xml", sdo));

    MessageRecorder recorder;
    NextFileNames dialog;
    // The second argument sets the strict check box as the user leaves it.
    dialog.queue(m_project + "/Plant.eds", strict);
    clickStep7();

    const QByteArray text = readFile(m_project + "/Plant.eds");
    // readFile() returning empty stands for a file that was not written.
    QCOMPARE(!text.isEmpty(), written);
    if (!written) {
        QCOMPARE(recorder.recorded().size(), 1);
        QCOMPARE(recorder.recorded().first().kind, MessageService::Kind::Error);
    } else {
        // One box after the file is written: where it went, then one line per point.
        const QString done = "The EDS file " + QDir::toNativeSeparators(m_project + "/Plant.eds")
                             + " was written.";
        QCOMPARE(recorder.recorded().size(), 1);
        QCOMPARE(recorder.recorded().first().kind, warnings.isEmpty()
                                                       ? MessageService::Kind::Information
                                                       : MessageService::Kind::Warning);
        // The box holds the written line, then a blank line, then one line for each warning.
        const QStringList expected =
            warnings.isEmpty() ? QStringList{done} : QStringList{done, QString()} + warnings;
        QCOMPARE(recorder.lastText().split('\n'), expected);
    }
    if (written) {
        QCOMPARE(text.contains("\r\nProductNumber=0x00000000\r\n"), strict);
        QCOMPARE(text.contains("\r\nProductNumber=K20\r\n"), !strict);
    }
    // The form chosen is offered the next time.
    QCOMPARE(m_shell->state.edsStrictForm, strict);
    // Nothing is queued, so this request is cancelled. It is made only to show the box preset to
    // the form kept from the last choice.
    clickStep7();
    QCOMPARE(dialog.requests().size(), 2);
    QCOMPARE(dialog.requests().last().option->checked, strict);
}

void TestEdsStep::saveDialogOffersProjectFileAndRemembersForm()
{
    openPlant();
    m_window->show();
    MessageRecorder recorder;
    const QString offered = QDir::toNativeSeparators(m_project + "/Plant.eds");
    // Answers the real save dialog: checks what it offers, sets the check box, then saves or
    // cancels.
    auto answer = [&](bool shownStrict, bool chooseStrict, bool save) {
        whenModalShown([=](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->objectName(), QString("SaveEDS"));
            // The dialog opens on the project's Plant.eds, compared with native separators.
            QCOMPARE(QDir::toNativeSeparators(dialog->selectedFiles().value(0)), offered);
            auto *box = dialog->findChild<QCheckBox *>("CB_EDS_Strict");
            QVERIFY(box);
            QCOMPARE(box->text(), QString("Strict CiA 306 form"));
            QVERIFY(box->isVisible());
            QCOMPARE(box->isChecked(), shownStrict);
            // On the square of the box: the row is as wide as the dialog, its label is not.
            if (chooseStrict != shownStrict)
                QTest::mouseClick(box, Qt::LeftButton, {},
                                  QPoint(box->height() / 2, box->height() / 2));
            QCOMPARE(box->isChecked(), chooseStrict);
            if (save)
                QMetaObject::invokeMethod(dialog, "accept"); // the Save button's slot
            else
                dialog->reject();
        });
        clickStep7();
    };
    // The product number is read back through eds_reader. It is empty when the file has no
    // DeviceInfo section.
    auto productNumber = [this] {
        const QList<eds_reader::Section> sections =
            eds_reader::parse(readFile(m_project + "/Plant.eds"));
        const eds_reader::Section *deviceInfo = eds_reader::find(sections, "DeviceInfo");
        return deviceInfo ? deviceInfo->value("ProductNumber") : QString();
    };

    // The box shows unchecked, is checked, and the file is saved in the strict form. After the
    // restart, the settings file holds the flag and the new Shell reads it back.
    answer(false, true, true);
    QCOMPARE(productNumber(), QString("0x00000000"));
    QVERIFY(m_shell->state.edsStrictForm);
    restart();
    QVERIFY(readFile(m_shell->workspace.settingsFile()).contains("<eds_strict_form>1</eds_strict_form>"));
    QVERIFY(m_shell->state.edsStrictForm);

    // Cancelling writes nothing and keeps the form, whatever the box showed.
    QVERIFY(QFile::remove(m_project + "/Plant.eds"));
    // After the restart, the box shows checked from the restored setting.
    answer(true, false, false);
    QVERIFY(!QFileInfo::exists(m_project + "/Plant.eds"));
    QVERIFY(m_shell->state.edsStrictForm);

    // Unchecking and saving gives K20. After the restart, the settings file no longer mentions the
    // flag, and the form is the default again.
    answer(true, false, true);
    QCOMPARE(productNumber(), QString("K20"));
    restart();
    QVERIFY(!readFile(m_shell->workspace.settingsFile()).contains("eds_strict_form"));
    QVERIFY(!m_shell->state.edsStrictForm);
    // This last answer only confirms that the box now shows unchecked before it is cancelled.
    answer(false, false, false);
    // Each written file was announced, and nothing else was said.
    for (const MessageRecorder::Message &message : recorder.recorded())
        QCOMPARE(message.kind, MessageService::Kind::Information);
}

QTEST_MAIN(TestEdsStep)
#include "test_eds_step.moc"
