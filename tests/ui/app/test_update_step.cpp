/*
 * Runs the main window's Btn_CreateBin step against a temporary copy of the "image/full" project.
 * Each row first edits the project's XML files outside the windows, then writes a Corvane.xml
 * naming the project so the main window opens it. It then clicks the button and checks the
 * recorded message, the updateWindowRequested signal, the bank files, and which modal window came
 * up. step8 covers a successful build, a bank file that cannot be written, and rules, parameters
 * and keys that their own windows refuse. step8AsksAboutShortKeys covers the Correct/Compile
 * question asked for keys with too few digits. init gives each row a fresh temporary directory, so
 * files written by one row never reach the next.
 */
#include "ui/app/main_window.h"
#include "core/text/messages.h"
#include "core/image/image_support.h"
#include "ui_support.h"

#include "ui/editors/rule_grid_view.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QSignalSpy>
#include <QTest>

using namespace swz;
using namespace image_support;
using testing_support::readFile;
using testing_support::writeFile;

// Step 8 of the main window: payload gate, compile, save, then the update window.
class TestUpdateStep : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every row, so each row gets an empty directory of its own.
    void init();
    void step8_data();
    void step8();
    void step8AsksAboutShortKeys_data();
    void step8AsksAboutShortKeys();

private:
    // Replacing it in init destroys the previous QTemporaryDir, which removes that row's project.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestUpdateStep::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestUpdateStep::step8_data()
{
    QTest::addColumn<QStringList>("edits"); // file, text, replacement; an empty text: the whole file
    QTest::addColumn<bool>("blockBank2");
    QTest::addColumn<QStringList>("message"); // parts of the one error; empty: none
    QTest::addColumn<QString>("detail");      // below the message
    QTest::addColumn<QString>("opens");       // the window offered for it, answered Yes; "-": none
    QTest::addColumn<int>("page");            // in which it shows this page and row
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("cell");        // the grid column, or the field with the focus

    // With no edits and an empty message, this row expects a successful build.
    QTest::newRow("written") << QStringList() << false << QStringList() << "" << "-" << 0 << 0
                             << "";
    // blockBank2 puts a directory where bank2.bin should be, so writing that file fails; opens is
    // "-", so no window is offered for this error.
    QTest::newRow("bank file cannot be written") << QStringList() << true
        << QStringList{"Error! Cannot write the file ", "bank2.bin: "} << "" << "-" << 0 << 0
        << "";
    // Edited outside the windows: refused as its window refuses it, and opened there. The
    // transmit list is the PDO window's second page.
    QTest::newRow("rule refused by its window, second page")
        << QStringList{"PDO_CANopen.xml", "",
                       "<P><Transmit_PDO><row COB-ID=\"1\" Dimension=\"z\"/></Transmit_PDO></P>"}
        << false << QStringList{"Error row 1!! [Transmit PDO] Dimension must be between 1 and 8"}
        << "" << "TFSet_PDO_Access" << 1 << 1 << "column 2";
    QTest::newRow("rule refused by its window, SDO server")
        << QStringList{"SDO_Server_CANopen.xml", "NByte=\"4\"", "NByte=\"3\""} << false
        << QStringList{"Error row 1!! [SDO in Write] N Byte must be 1 or 2 or 4"} << ""
        << "TFSet_SDO_Server_Access" << 1 << 1 << "column 3";
    QTest::newRow("parameter refused by its window")
        << QStringList{"ParGen.xml", "<CANopen_IDDev>5<", "<CANopen_IDDev>200<"} << false
        << QStringList{"Error CANopen!! ID Device must be between 1 and 127"} << "" << "TFParGen"
        << 0 << 0 << "focus E_CANopen_IDDevice";
    // A key edited outside the window with a character that is no hexadecimal digit: the
    // device would get 00 there, so step 8 refuses it as the window does.
    QTest::newRow("key with a stray character")
        << QStringList{"ParGen.xml", "<LoRa_Network_Session_Key>00010203",
                       "<LoRa_Network_Session_Key>00 01 02 O3"}
        << false
        << QStringList{"Network Session Key: the character \"O\" at place 10 is no hexadecimal "
                       "digit."}
        << "" << "TFParGen" << 0 << 0 << "focus E_LoRa_Network_Session_Key";
    // The detail column is compared exactly with the recorded reason, so every word of it must
    // match, including the region and data-rate text.
    QTest::newRow("payload gate, which rule and which limit")
        << QStringList{"ParGen.xml", "<LoRa_Payload_Size>222<", "<LoRa_Payload_Size>11<"}
        << false << QStringList{"Error in configuration, Num. Byte not conformed with Max Payload Size"}
        << "LoRaWAN Uplink, row 1: Num. Byte 10, but it must be between 0 and 9 with the Max "
           "Payload Size of 11 bytes (EU868, data rate 5 - LoRa: SF7/125kHz 5470 [bit/s])."
        << "TFLoRa_Set_Access" << 0 << 1 << "column 3";
}

void TestUpdateStep::step8()
{
    QFETCH(QStringList, edits);
    QFETCH(bool, blockBank2);
    QFETCH(QStringList, message);
    QFETCH(QString, detail);
    QFETCH(QString, opens);
    QFETCH(int, page);
    QFETCH(int, row);
    QFETCH(QString, cell);

    QVERIFY(QDir(m_dir->path()).mkpath("PROJECTS"));
    const QString folder = makeProject(*m_dir, "PROJECTS/Plant", "image/full");
    // Edits come in triples; i + 2 < size skips an incomplete trailing triple, and an empty list
    // edits nothing. The PDO row has three entries, so there is one pass with i = 0.
    for (qsizetype i = 0; i + 2 < edits.size(); i += 3) {
        const QString path = folder + "/" + edits.at(i);
        // When the text is empty, content starts empty and is never read. An empty array contains
        // an empty needle, so the check below passes and the replacement becomes the whole file.
        QByteArray content = edits.at(i + 1).isEmpty() ? QByteArray() : readFile(path);
        // Fails here if the project image no longer holds the text, instead of leaving the file
        // unchanged and testing nothing.
        QVERIFY(content.contains(edits.at(i + 1).toUtf8()));
        content = edits.at(i + 1).isEmpty()
                      ? edits.at(i + 2).toUtf8()
                      : content.replace(edits.at(i + 1).toUtf8(), edits.at(i + 2).toUtf8());
        QVERIFY(writeFile(path, content));
    }
    // mkpath makes bank2.bin a directory, which is what makes the later write fail.
    if (blockBank2)
        QVERIFY(QDir().mkpath(folder + "/bin/bank2.bin"));
    QVERIFY(writeFile(folder + "/bin/bank1.bin", "earlier"));
    QVERIFY(writeFile(m_dir->filePath("Corvane.xml"),
                      "<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj>"
                      "</Conf_Settings>"));

    MessageRecorder recorder;
    // One Yes answer is queued for the question that offers a window. In the success case nothing
    // is asked, so the answer is never used.
    recorder.queueAnswer(true);
    Shell shell;
    MainWindow window(shell, m_dir->path());
    QVERIFY(shell.state.projectActive());
    // Step 8 goes on to the update window, or to the window of a fault: note which window came
    // up, with its page and current row, and close it.
    QStringList opened;
    // Only where one comes: the watch goes on until a window shows.
    if (message.isEmpty() || opens != "-")
        whenModalShown([&opened](QWidget *modal) {
            QString shown = modal->objectName();
            // Tabbed windows report their tab index and the grid's current row and column, with -1
            // when the page has no RuleGridView; TFParGen reports its focused field instead.
            if (auto *pages = modal->findChild<QTabWidget *>()) {
                auto *grid = qobject_cast<RuleGridView *>(
                    pages->currentWidget()->findChild<QTableView *>());
                shown += QString(" page %1 row %2 column %3")
                             .arg(pages->currentIndex())
                             .arg(grid ? grid->currentGridRow() : -1)
                             .arg(grid ? grid->currentIndex().column() : -1);
            } else if (modal->objectName() == "TFParGen" && modal->focusWidget()) {
                shown += " focus " + modal->focusWidget()->objectName();
            }
            opened << shown;
            // Closing the modal lets its event loop end, so the click below returns.
            modal->close();
        });
    // The spy must exist before the click, or the signal it counts would be missed.
    QSignalSpy updateWindow(&window, &MainWindow::updateWindowRequested);
    window.findChild<QPushButton *>("Btn_CreateBin")->click();

    if (message.isEmpty()) {
        QVERIFY(recorder.recorded().isEmpty());
        QCOMPARE(updateWindow.count(), 1);
        QCOMPARE(opened, QStringList{"TFBoot"});
        QCOMPARE(readFile(folder + "/bin/bank1.bin").size(), 2048);
        QCOMPARE(readFile(folder + "/bin/bank2.bin").size(), 65536);
        // Pins four bytes at a fixed offset in bank 1 to the value the unedited project produces.
        QCOMPARE(readFile(folder + "/bin/bank1.bin").mid(156, 4).toHex(), QByteArray("05000000"));
        return;
    }
    // Exactly one message: a failure must not stack a second dialog after the first.
    QCOMPARE(recorder.recorded().size(), 1);
    const MessageRecorder::Message &shown = recorder.recorded().first();
    QCOMPARE(shown.kind, MessageService::Kind::Error);
    for (const QString &part : message)
        QVERIFY2(shown.text.contains(part), qPrintable(shown.text));
    QCOMPARE(shown.reason, detail);
    QCOMPARE(updateWindow.count(), 0);
    // Bank 1 still holds "earlier" on every failure, even when only bank2.bin was blocked.
    QCOMPARE(readFile(folder + "/bin/bank1.bin"), QByteArray("earlier"));
    if (opens == "-") {
        QCOMPARE(shown.question, QString());
        QCOMPARE(opened, QStringList());
        return;
    }
    QVERIFY2(shown.question.startsWith("Open \"Set "), qPrintable(shown.question));
    // Built in the watcher's own format, for example "TFSet_PDO_Access page 1 row 1 column 2", or
    // "TFParGen focus E_CANopen_IDDevice".
    const QString where = opens == "TFParGen"
                              ? opens + " " + cell
                              : QString("%1 page %2 row %3 %4").arg(opens).arg(page).arg(row).arg(cell);
    QCOMPARE(opened, QStringList{where});
}

void TestUpdateStep::step8AsksAboutShortKeys_data()
{
    // Per the recorder's queue, true picks the first button (Correct) and false the second
    // (Compile); with nothing queued the default, index 0, is taken.
    QTest::addColumn<QList<bool>>("answers"); // queued; none: the default button
    QTest::addColumn<bool>("compiled");
    QTest::addColumn<QString>("opened");

    QTest::newRow("Return: back to the first short field")
        << QList<bool>() << false << "TFParGen focus E_LoRa_JoinEUI";
    QTest::newRow("Correct") << QList<bool>{true} << false << "TFParGen focus E_LoRa_JoinEUI";
    QTest::newRow("Compile") << QList<bool>{false} << true << "TFBoot";
}

// A key that is only short is compiled as the warning says, but only when asked to.
void TestUpdateStep::step8AsksAboutShortKeys()
{
    QFETCH(QList<bool>, answers);
    QFETCH(bool, compiled);
    QFETCH(QString, opened);

    QVERIFY(QDir(m_dir->path()).mkpath("PROJECTS"));
    const QString folder = makeProject(*m_dir, "PROJECTS/Plant", "image/full");
    // Separators are no fault: "70 B3-D5:7E D0 00 12" is 14 digits, the device address 7.
    const QString parGen = folder + "/ParGen.xml";
    QByteArray content = readFile(parGen);
    // Dropping the 0x and the separators leaves 70B3D57ED00012, which is 14 digits. Two leading
    // zeros pad it to 16: 0070B3D57ED00012.
    content.replace("<LoRa_JoinEUI>70B3D57ED0001234<", "<LoRa_JoinEUI>0x70 B3-D5:7E D0 00 12<");
    // Seven digits, 60B1A2C, are padded with one leading zero to 060B1A2C.
    content.replace("<LoRa_Device_Address>260B1A2C<", "<LoRa_Device_Address>60B1A2C<");
    QVERIFY(writeFile(parGen, content));
    QVERIFY(writeFile(folder + "/bin/bank1.bin", "earlier"));
    QVERIFY(writeFile(m_dir->filePath("Corvane.xml"),
                      "<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj>"
                      "</Conf_Settings>"));

    MessageRecorder recorder;
    for (bool answer : answers)
        recorder.queueAnswer(answer);
    Shell shell;
    MainWindow window(shell, m_dir->path());
    QStringList shown;
    // Set up unconditionally because both answers show a window: TFBoot after Compile, or TFParGen
    // focused on the first short field after Correct.
    whenModalShown([&shown](QWidget *modal) {
        QString name = modal->objectName();
        if (name == "TFParGen" && modal->focusWidget())
            name += " focus " + modal->focusWidget()->objectName();
        shown << name;
        modal->close();
    });
    window.findChild<QPushButton *>("Btn_CreateBin")->click();

    QCOMPARE(recorder.recorded().size(), 1);
    const MessageRecorder::Message &asked = recorder.recorded().first();
    QCOMPARE(asked.kind, MessageService::Kind::Question);
    QCOMPARE(asked.text,
             QString("The device update would send these LoRaWAN values other than they were "
                     "typed:\n"
                     "JoinEUI has 14 of 16 digits: it will be sent as 0070B3D57ED00012\n"
                     "Device Address has 7 of 8 digits, an odd number: it will be sent as "
                     "060B1A2C"));
    QCOMPARE(asked.buttons, (QStringList{"Correct", "Compile"}));
    // Default index 0 is Correct, so Return goes back to editing rather than compiling.
    QCOMPARE(asked.defaultButton, 0);
    QCOMPARE(shown, QStringList{opened});
    if (compiled) {
        QCOMPARE(readFile(folder + "/bin/bank1.bin").size(), 2048);
        // The separators and the 0x were left out, not sent as zeros.
        const QByteArray banks = readFile(folder + "/bin/bank1.bin") + readFile(folder + "/bin/bank2.bin");
        // Both banks are searched, so the check holds whichever bank carries the padded JoinEUI.
        QVERIFY(banks.contains(QByteArray::fromHex("0070B3D57ED00012")));
    } else {
        QCOMPARE(readFile(folder + "/bin/bank1.bin"), QByteArray("earlier"));
    }
}

QTEST_MAIN(TestUpdateStep)
#include "test_update_step.moc"
