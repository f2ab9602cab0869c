/*
 * Drives the communication settings dialog through its controls as a user would and checks its
 * layout, input filters, the checks and questions at OK, and what ends up in the settings file.
 * Each test gets a fresh window from init, tied to a Shell whose settings path points into a
 * temporary directory where no file exists yet, so the window opens with a new project's values.
 * cleanup deletes the window and removes every file a test wrote, so no test sees another's saved
 * settings. Tests of the modal window register a callback with whenModalShown before calling
 * showModal. That callback works the window while it is open, and a MessageRecorder captures every
 * message and hands queued answers to questions. The results are checked after the window closes,
 * through loadParGen or the raw file bytes.
 */
#include "core/project/shell.h"
#include "core/text/messages.h"
#include "core/text/text_table.h"
#include "ui/params/par_gen_window.h"
#include "ui/widgets/collapsible_panel.h"
#include "ui/widgets/message_boxes.h"
#include "core/params/par_gen_form.h"
#include "test_support.h"
#include "ui_support.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

using namespace swz;
using testing_support::readFile;
using testing_support::writeFile;

// Each private slot is one test. QtTest calls initTestCase once, then init before and cleanup
// after every other slot, and a slot with a _data twin runs once per row of that table.
class TestParGenWindow : public QObject
{
    Q_OBJECT

private slots:
    // The expected captions, tooltips and messages below are the built-in texts, so the built-in
    // table must be loaded before any window is built.
    void initTestCase() { uiTexts().loadBuiltin(); }
    void init();
    void cleanup();

    void controlsCarryNamesAndTexts();
    void subBandRowFollowsTheBand();
    void activationSwapsRows();
    void bandChangeResetsTheDataRate();
    void dhcpGreysTheFixedAddress();
    void keyboardOrderFollowsThePanels();
    void octetChain_data();
    void octetChain();
    void hexadecimalFilter();
    void keyForms_data();
    void keyForms();
    void shortKeysAskToCorrectOrKeep_data();
    void shortKeysAskToCorrectOrKeep();
    void theQuestionBoxGoesBackByDefault_data();
    void theQuestionBoxGoesBackByDefault();
    void wheelScrollsThePanels();
    void foldingAPanelMovesTheOthers();
    void okSavesAndCloses();
    void okWithAFaultKeepsTheWindowOpen_data();
    void okWithAFaultKeepsTheWindowOpen();
    void opensAtAFault();
    void okWarnsOfRulesTheNewPayloadCannotCarry();
    void cancelDiscardsAndTheNextShowReloads();
    void escapeKeepsEdits();
    void malformedFileDoesNotOpen();
    void failedWriteKeepsTheWindowOpen();
    void languageChangeRenamesThePanels();

private:
    // Finds a control by object name anywhere under the window. A missing name stops the whole run
    // with qFatal instead of returning null, so a renamed control is reported by its name.
    template<typename T>
    T *child(const char *name) const
    {
        T *widget = m_window->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    // Index 0 to 3 picks the four collapsible panels in their order on screen; only these four
    // indexes exist in the table.
    QWidget *panel(int i) const
    {
        const char *names[] = {"CP_Ethernet_Connection", "CP_LoRaWAN", "CP_CANopen", "CP_Ethernet"};
        return child<QWidget>(names[i]);
    }
    // Selects the item whose visible text matches. If the text is not in the list, findText gives
    // -1, setCurrentIndex(-1) leaves no item chosen, and the mismatch shows up in a later check.
    void chooseText(const char *combo, const QString &text)
    {
        QComboBox *box = child<QComboBox>(combo);
        box->setCurrentIndex(box->findText(text));
    }

    // One temporary directory serves the whole test object; cleanup removes the files tests put in
    // it.
    QTemporaryDir m_dir;
    // The paths in files tell the window where to read and write; init and cleanup reset them for
    // each test.
    Shell m_shell;
    // Owned by the test: created in init, deleted in cleanup.
    ParGenWindow *m_window = nullptr;
};

// The settings path is set before the window is built so that prepareToShow reads from this
// directory. The file is absent after cleanup, so every test starts from a new project's defaults.
// init also undoes a test that moved the path elsewhere, as failedWriteKeepsTheWindowOpen does.
void TestParGenWindow::init()
{
    QVERIFY(m_dir.isValid());
    m_shell.files.parGen = m_dir.filePath(QStringLiteral("ParGen.xml"));
    m_window = new ParGenWindow(m_shell);
    QVERIFY(m_window->prepareToShow());
}

// Removing the rules file and clearing its path keeps a rules file from the payload test from
// reaching later tests, which expect no rules.
void TestParGenWindow::cleanup()
{
    delete m_window;
    m_window = nullptr;
    QFile::remove(m_shell.files.parGen);
    if (!m_shell.files.loRaWanRules.isEmpty())
        QFile::remove(m_shell.files.loRaWanRules);
    m_shell.files.loRaWanRules.clear();
}

// Covers the window's fixed size, the numbered panel captions, the object names tools rely on, and
// the accessible names and tooltips that screen readers and hovering show.
void TestParGenWindow::controlsCarryNamesAndTexts()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Set Communication"));
    QCOMPARE(m_window->width(), 460);
    QCOMPARE(m_window->height(), 700);
    const QStringList captions{"1. Ethernet Connection", "2. LoRaWAN", "3. CANopen", "4. Ethernet"};
    // The header of each panel is the first QToolButton found under it, and its text carries the
    // panel number.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(panel(i)->findChild<QToolButton *>()->text(), captions[i]);
    QCOMPARE(child<QLabel>("L_SW_Code")->text(), QStringLiteral("SWZ8K20"));
    QCOMPARE(child<QPushButton>("Btn_OK")->toolTip(),
             QStringLiteral("Confirm and Save the current configuration"));
    QCOMPARE(child<QComboBox>("CB_LoRa_RF_Band")->accessibleName(), QStringLiteral("RF Band"));
    QCOMPARE(child<QComboBox>("CB_LoRa_RF_Band")->toolTip(),
             QStringLiteral("Select the RF Band of LoRaWAN"));
    QCOMPARE(child<QLineEdit>("E_Ethernet_SM3")->accessibleName(), QStringLiteral("SubNet Mask 3"));
    QCOMPARE(child<QLineEdit>("E_Ethernet_SM3")->toolTip(),
             QStringLiteral("Insert Third byte of SubNet Mask"));
    QCOMPARE(child<QCheckBox>("CB_CANopen_NetOpe")->text(),
             QStringLiteral("Network Start at Start-up. Delay (seconds)"));
    // The device name field takes at most 31 characters.
    QCOMPARE(child<QLineEdit>("E_EthConn_Device_Name")->maxLength(), 31);
    QVERIFY(child<QLineEdit>("E_LoRa_Payload_Size")->isReadOnly());
    QVERIFY(!child<QCheckBox>("CB_EthConn_En_DHCP_WiFi")->isEnabled());
    QVERIFY(!child<QComboBox>("CB_LoRa_DataRate")->isEditable());
    QCOMPARE(child<QComboBox>("CB_CANopen_Baudrate")->count(), 10);

    // A new project: AS923 at data rate 6 with its payload.
    QCOMPARE(m_window->values().loraDataRate, QStringLiteral("6\t- LoRa: SF7/250kHz 11000 [bit/s]"));
    // The payload field follows the data rate: 230 bytes belongs to AS923 at rate 6.
    QCOMPARE(child<QLineEdit>("E_LoRa_Payload_Size")->text(), QStringLiteral("230"));
    QCOMPARE(child<QComboBox>("CB_CANopen_Baudrate")->currentText(), QStringLiteral("250K"));
}

// The frequency sub-band row is shown only for US915 and US915-Hybrid. When shown, it takes the
// network type row, and every row below moves down by one 28-pixel step; a combo box sits 3 pixels
// above its label.
void TestParGenWindow::subBandRowFollowsTheBand()
{
    QLabel *networkLabel = child<QLabel>("L_LoRa_Network_Type");
    QComboBox *network = child<QComboBox>("CB_LoRa_Network_Type");
    QComboBox *band = child<QComboBox>("CB_LoRa_RF_Band");
    QComboBox *subBand = child<QComboBox>("CB_LoRa_FrequencySubBand");
    const int networkTop = networkLabel->y();
    // Rows are 28 pixels apart: the network type label is one step below the band label.
    QCOMPARE(networkTop, child<QLabel>("L_LoRa_RF_Band")->y() + 28);
    QCOMPARE(network->y(), networkTop - 3);
    QVERIFY(subBand->isHidden());

    chooseText("CB_LoRa_RF_Band", QStringLiteral("US915"));
    QVERIFY(!subBand->isHidden());
    QCOMPARE(child<QLabel>("L_LoRa_FrequencySubBand")->y(), networkTop);
    QCOMPARE(subBand->y(), networkTop - 3);
    QCOMPARE(networkLabel->y(), networkTop + 28);
    // In the default activation, FPort comes directly after the application session key row.
    QCOMPARE(child<QLabel>("L_LoRa_FPort")->y(), child<QLabel>("L_LoRa_Application_Session_Key")->y() + 28);
    // A sub-band chosen while the row is visible is kept in values() after EU868 hides the row
    // again (checked at the end).
    subBand->setCurrentIndex(subBand->findText(QStringLiteral("7")));

    chooseText("CB_LoRa_RF_Band", QStringLiteral("US915-Hybrid"));
    QVERIFY(!subBand->isHidden());
    chooseText("CB_LoRa_RF_Band", QStringLiteral("EU868"));
    QVERIFY(subBand->isHidden());
    QCOMPARE(networkLabel->y(), networkTop);
    QCOMPARE(band->currentText(), QStringLiteral("EU868"));
    QCOMPARE(m_window->values().loraFrequencySubBand, QStringLiteral("7"));
}

// ABP shows the device address and the two session keys; OTAA hides those three and shows the
// application key instead, in the row right after the activation method.
void TestParGenWindow::activationSwapsRows()
{
    const int loRaHeight = panel(1)->height();
    const int canOpenTop = panel(2)->y();
    QVERIFY(!child<QLineEdit>("E_LoRa_Device_Address")->isHidden());
    QVERIFY(child<QLineEdit>("E_LoRa_Application_Key")->isHidden());
    // A panel ends 12 pixels below its last control, under the header.
    QCOMPARE(loRaHeight, child<QComboBox>("CB_LoRa_FPort")->geometry().bottom() + 1 + 24 + 12);

    chooseText("CB_LoRa_Activation_Method", QStringLiteral("Over-the-Air Activation [OTAA]"));
    QVERIFY(child<QLineEdit>("E_LoRa_Device_Address")->isHidden());
    QVERIFY(child<QLineEdit>("E_LoRa_Network_Session_Key")->isHidden());
    QVERIFY(child<QLineEdit>("E_LoRa_Application_Session_Key")->isHidden());
    QVERIFY(!child<QLineEdit>("E_LoRa_Application_Key")->isHidden());
    QCOMPARE(child<QLabel>("L_LoRa_Application_Key")->y(),
             child<QLabel>("L_LoRa_Activation_Method")->y() + 28);
    // OTAA hides three rows and shows one, a net two rows of 28 pixels, so the LoRaWAN panel
    // shrinks by 56 and the CANopen panel moves up by the same 56.
    QCOMPARE(panel(1)->height(), loRaHeight - 56);
    QCOMPARE(panel(2)->y(), canOpenTop - 56);
    // The Ethernet panel still starts exactly where the CANopen panel ends, so the panels stay
    // stacked without gaps.
    QCOMPARE(panel(3)->y(), panel(2)->y() + panel(2)->height());
}

// A new band refills the data-rate list, goes back to its first rate and recomputes the payload.
// EU868 at rate 5 carries 222 bytes, KR920 has 6 rates and carries 51 bytes at rate 0, and AU915
// at rate 7 carries 33.
void TestParGenWindow::bandChangeResetsTheDataRate()
{
    QComboBox *dataRate = child<QComboBox>("CB_LoRa_DataRate");
    QLineEdit *payload = child<QLineEdit>("E_LoRa_Payload_Size");
    chooseText("CB_LoRa_RF_Band", QStringLiteral("EU868"));
    dataRate->setCurrentIndex(5);
    QCOMPARE(payload->text(), QStringLiteral("222"));
    chooseText("CB_LoRa_RF_Band", QStringLiteral("KR920"));
    QCOMPARE(dataRate->currentIndex(), 0);
    QCOMPARE(dataRate->count(), 6);
    QCOMPARE(payload->text(), QStringLiteral("51"));
    chooseText("CB_LoRa_RF_Band", QStringLiteral("AU915"));
    dataRate->setCurrentIndex(7);
    QCOMPARE(payload->text(), QStringLiteral("33"));
    // Adaptive data rate leaves list and payload alone.
    QTest::mouseClick(child<QCheckBox>("CB_LoRa_Adaptive_DataRate"), Qt::LeftButton);
    QCOMPARE(dataRate->currentIndex(), 7);
    QCOMPARE(payload->text(), QStringLiteral("33"));
}

// DHCP on the cable greys the fixed address, mask and gateway fields and the gateway switch, here
// sampled by three fields. The DNS fields stay editable, and a second click enables everything
// again.
void TestParGenWindow::dhcpGreysTheFixedAddress()
{
    QCheckBox *dhcp = child<QCheckBox>("CB_EthConn_En_DHCP_Cable");
    dhcp->click();
    for (const char *name : {"E_Ethernet_IP1", "E_Ethernet_SM4", "E_Ethernet_GAT2"})
        QVERIFY(!child<QLineEdit>(name)->isEnabled());
    QVERIFY(!child<QCheckBox>("CB_Ethernet_En_GAT")->isEnabled());
    QVERIFY(child<QLineEdit>("E_EthConn_Pri_DNS_IP1")->isEnabled());
    dhcp->click();
    QVERIFY(child<QLineEdit>("E_Ethernet_IP1")->isEnabled());
    QVERIFY(child<QCheckBox>("CB_Ethernet_En_GAT")->isEnabled());
}

// Walks the focus chain once around its cycle, starting at the first panel header, and records
// every named widget in the order Tab reaches it; unnamed widgets are skipped.
void TestParGenWindow::keyboardOrderFollowsThePanels()
{
    QStringList order;
    QWidget *start = panel(0)->findChild<QToolButton *>();
    QWidget *widget = start;
    // A do-while is needed because the walk starts on start itself and stops when the chain comes
    // back to it.
    do {
        if (!widget->objectName().isEmpty())
            order.append(widget->objectName());
        widget = widget->nextInFocusChain();
    } while (widget != start);
    auto position = [&order](const char *name) { return order.indexOf(QString::fromLatin1(name)); };
    const char *expected[] = {"CP_Ethernet_Connection_Header", "E_EthConn_Device_Name",
                              "CB_EthConn_En_DHCP_Cable", "E_EthConn_Sec_DNS_IP4",
                              "CP_LoRaWAN_Header", "CB_LoRa_RF_Band", "CB_LoRa_FrequencySubBand",
                              "CB_LoRa_Network_Type", "E_LoRa_JoinEUI",
                              "CB_LoRa_Activation_Method", "E_LoRa_Device_Address",
                              "E_LoRa_Application_Key", "CB_LoRa_FPort", "CP_CANopen_Header",
                              "E_CANopen_IDDevice", "CB_CANopen_NetOpe", "E_CANopen_NetOpe_Delay",
                              "E_CANopen_SDO_Timeout", "CP_Ethernet_Header", "E_Ethernet_IP1",
                              "E_Ethernet_SM4", "CB_Ethernet_En_GAT", "E_Ethernet_GAT1",
                              "E_Ethernet_GAT4", "Btn_OK", "Btn_Cancel"};
    // Checks only relative order, so other widgets may lie between two listed names. A missing
    // name has position -1 and fails the first check, or for the last name the ordering check.
    for (std::size_t i = 0; i + 1 < std::size(expected); ++i) {
        QVERIFY2(position(expected[i]) >= 0, expected[i]);
        QVERIFY2(position(expected[i]) < position(expected[i + 1]), expected[i + 1]);
    }
}

// A '.' typed in an address octet moves the focus to the next octet field, including across from
// the IP address to the mask and from the mask to the gateway. In the last field of a chain, the
// focus stays put.
void TestParGenWindow::octetChain_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("IP to IP") << "E_Ethernet_IP1" << "E_Ethernet_IP2";
    QTest::newRow("IP to mask") << "E_Ethernet_IP4" << "E_Ethernet_SM1";
    QTest::newRow("mask to gateway") << "E_Ethernet_SM4" << "E_Ethernet_GAT1";
    QTest::newRow("end of the address chain") << "E_Ethernet_GAT4" << "E_Ethernet_GAT4";
    QTest::newRow("primary to secondary DNS") << "E_EthConn_Pri_DNS_IP4" << "E_EthConn_Sec_DNS_IP1";
    QTest::newRow("end of the DNS chain") << "E_EthConn_Sec_DNS_IP4" << "E_EthConn_Sec_DNS_IP4";
}

// The window must be shown and exposed, or focus changes would not take effect.
void TestParGenWindow::octetChain()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    auto *field = m_window->findChild<QLineEdit *>(from);
    field->setFocus();
    const QString before = field->text();
    // The dot itself is swallowed: the field's text stays as it was.
    QTest::keyClick(field, '.');
    QCOMPARE(field->text(), before);
    QCOMPARE(m_window->focusWidget()->objectName(), to);
    // Any other character is taken as typed; the check catches it later.
    field->setText(QString());
    // "1x" stays in the field unchanged: letters are not filtered here.
    QTest::keyClicks(field, QStringLiteral("1x"));
    QCOMPARE(field->text(), QStringLiteral("1x"));
}

// The JoinEUI field keeps hexadecimal digits only, uppercased. From "g-f 1a.Z9", g, '-', blank,
// '.' and Z drop out and f, 1, a, 9 remain as "F1A9".
void TestParGenWindow::hexadecimalFilter()
{
    auto *joinEui = child<QLineEdit>("E_LoRa_JoinEUI");
    // Letters other than a to f are dropped; blanks, hyphens and colons are left out.
    QTest::keyClicks(joinEui, QStringLiteral("g-f 1a.Z9"));
    QCOMPARE(joinEui->text(), QStringLiteral("F1A9"));
    // Pasted text is filtered the same way.
    joinEui->clear();
    // insert() goes through the same path as a paste, so "ab:cd" loses the colon and becomes
    // "ABCD".
    joinEui->insert(QStringLiteral("ab:cd"));
    QCOMPARE(joinEui->text(), QStringLiteral("ABCD"));
    // The length limit holds.
    auto *address = child<QLineEdit>("E_LoRa_Device_Address");
    // The device address holds at most 8 digits, so of 10 typed keys the last two are dropped, and
    // values() reports what the field holds.
    QTest::keyClicks(address, QStringLiteral("0123456789"));
    QCOMPARE(address->text(), QStringLiteral("01234567"));
    QCOMPARE(m_window->values().loraDeviceAddress, QStringLiteral("01234567"));
}

// Each row enters the same 16-byte network session key in a form a user may copy, typed or pasted,
// and names what the field shows afterwards and the error at OK, if any.
void TestParGenWindow::keyForms_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<bool>("pasted"); // with Ctrl+V from the clipboard, else typed key by key
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("fault"); // the error at OK; empty: saved

    // Sixteen bytes written as 32 hexadecimal digits: the field's full length.
    const QString key = "000102030405060708090A0B0C0D0E0F";
    QTest::newRow("typed with blanks")
        << "00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f" << false << key << "";
    // 47 characters into a field of 32 digits: taken whole.
    QTest::newRow("pasted with blanks")
        << "00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f" << true << key << "";
    QTest::newRow("pasted with hyphens")
        << "00-01-02-03-04-05-06-07-08-09-0A-0B-0C-0D-0E-0F" << true << key << "";
    QTest::newRow("pasted with colons")
        << "00:01:02:03:04:05:06:07:08:09:0A:0B:0C:0D:0E:0F" << true << key << "";
    QTest::newRow("typed with 0x") << "0x" + key << false << key << "";
    QTest::newRow("pasted with 0x") << "0x" + key << true << key << "";
    // 36 digits pasted are cut to the field's 32.
    QTest::newRow("pasted, longer than the field")
        << key + "1011" << true << key << "";
    // The letter O gets past the filter and stays in the field. Counting from 1, "000102O3" puts
    // it at place 7, which is the place the error names.
    QTest::newRow("pasted with a letter O")
        << "00 01 02 O3 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F" << true
        << "000102O30405060708090A0B0C0D0E0F"
        << "Network Session Key: the character \"O\" at place 7 is no hexadecimal digit. "
           "Write only 0 to 9 and A to F; blanks, hyphens and colons between them and a "
           "leading 0x are left out.";
}

// A key entered as network servers print it arrives as its digits; what is still no digit is
// refused at OK with its place, the focus in the field.
void TestParGenWindow::keyForms()
{
    // The other ABP fields are given full, valid values inside the callback, so the network
    // session key is the only thing OK can refuse or ask about.
    QFETCH(QString, entered);
    QFETCH(bool, pasted);
    QFETCH(QString, shown);
    QFETCH(QString, fault);

    MessageRecorder recorder;
    QString textAfter;
    QString focusAfter;
    bool stayedOpen = false;
    whenModalShown([&](QWidget *) {
        child<QLineEdit>("E_LoRa_Device_Address")->setText("260B1A2F");
        child<QLineEdit>("E_LoRa_JoinEUI")->setText("70B3D57ED0001234");
        child<QLineEdit>("E_LoRa_Application_Session_Key")->setText(QString(32, u'2'));
        auto *field = child<QLineEdit>("E_LoRa_Network_Session_Key");
        field->setFocus();
        // Ctrl+V with the clipboard set takes the paste path, where the whole text arrives at
        // once; otherwise each key goes through the per-key filter.
        if (pasted) {
            QGuiApplication::clipboard()->setText(entered);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(field, entered);
        }
        textAfter = field->text();
        child<QPushButton>("Btn_OK")->click();
        // Visibility and focus are read inside the callback, because the window is already hidden
        // once showModal returns.
        stayedOpen = m_window->isVisible();
        focusAfter = m_window->focusWidget() ? m_window->focusWidget()->objectName() : QString();
        if (stayedOpen)
            m_window->done(QDialog::Rejected); // closes without the discard question
    });
    m_window->showModal();
    QCOMPARE(textAfter, shown);
    if (fault.isEmpty()) {
        QVERIFY(!stayedOpen);
        QVERIFY(recorder.recorded().isEmpty());
        // A key accepted at OK is stored as the digits the field showed.
        QCOMPARE(loadParGen(m_shell.files.parGen)->values.loraNetworkSessionKey, shown);
        return;
    }
    QVERIFY(stayedOpen);
    QCOMPARE(recorder.recorded().size(), 1);
    QCOMPARE(recorder.recorded().first().kind, MessageService::Kind::Error);
    QCOMPARE(recorder.lastText(), fault);
    QCOMPARE(focusAfter, QStringLiteral("E_LoRa_Network_Session_Key"));
    // A refused OK writes no file at all.
    QVERIFY(!QFile::exists(m_shell.files.parGen));
}

void TestParGenWindow::shortKeysAskToCorrectOrKeep_data()
{
    // The answers are queued for the question in order. With none queued, the question takes its
    // default button.
    QTest::addColumn<QList<bool>>("answers"); // queued; none: the default button
    QTest::addColumn<bool>("saved");

    QTest::newRow("Return: Correct") << QList<bool>() << false;
    QTest::newRow("Correct") << QList<bool>{true} << false;
    QTest::newRow("Keep the values") << QList<bool>{false} << true;
}

// A key that is only short is no fault, but OK asks before saving it; Correct goes back to
// the first short field with the window open, Keep saves it as it stands.
void TestParGenWindow::shortKeysAskToCorrectOrKeep()
{
    // The device address gets 7 of its 8 digits and the network session key gets 6 of its 32. Both
    // are short but otherwise valid, so OK asks one question that lists both.
    QFETCH(QList<bool>, answers);
    QFETCH(bool, saved);

    MessageRecorder recorder;
    for (bool answer : answers)
        recorder.queueAnswer(answer);
    bool stayedOpen = false;
    QString focusAfter;
    whenModalShown([&](QWidget *) {
        child<QLineEdit>("E_LoRa_JoinEUI")->setText("70B3D57ED0001234");
        child<QLineEdit>("E_LoRa_Application_Session_Key")->setText(QString(32, u'2'));
        QTest::keyClicks(child<QLineEdit>("E_LoRa_Device_Address"), "260B1A2");
        QTest::keyClicks(child<QLineEdit>("E_LoRa_Network_Session_Key"), "00 01 02");
        // The focus is moved away first, so that the check after Correct shows OK moving it to the
        // first short field, not back to where it was.
        child<QLineEdit>("E_CANopen_IDDevice")->setFocus();
        child<QPushButton>("Btn_OK")->click();
        stayedOpen = m_window->isVisible();
        focusAfter = m_window->focusWidget() ? m_window->focusWidget()->objectName() : QString();
        if (stayedOpen)
            m_window->done(QDialog::Rejected); // closes without the discard question
    });
    m_window->showModal();
    QCOMPARE(recorder.recorded().size(), 1);
    const MessageRecorder::Message &asked = recorder.recorded().first();
    QCOMPARE(asked.kind, MessageService::Kind::Question);
    // The message shows the value the device will get, with short keys padded with leading zeros.
    // 7 digits become "0260B1A2", and 6 digits get 26 zeros in front.
    QCOMPARE(asked.text,
             QStringLiteral("The device will get these LoRaWAN values other than they were typed:\n"
                            "Device Address has 7 of 8 digits, an odd number: it will be sent as "
                            "0260B1A2\n"
                            "Network Session Key has 6 of 32 digits: it will be sent as "
                            "00000000000000000000000000000102"));
    QCOMPARE(asked.buttons, (QStringList{"Correct", "Keep the values"}));
    // Button 0, Correct, is the default, so the row with no queued answer ends like the row that
    // answers Correct.
    QCOMPARE(asked.defaultButton, 0);
    QCOMPARE(stayedOpen, !saved);
    QCOMPARE(QFile::exists(m_shell.files.parGen), saved);
    if (saved)
        QCOMPARE(loadParGen(m_shell.files.parGen)->values.loraNetworkSessionKey,
                 QStringLiteral("000102"));
    else
        QCOMPARE(focusAfter, QStringLiteral("E_LoRa_Device_Address"));
}

void TestParGenWindow::theQuestionBoxGoesBackByDefault_data()
{
    // A key code, or 0 to click the second button instead of pressing a key.
    QTest::addColumn<int>("key"); // pressed in the box; 0: a click on the second button
    QTest::addColumn<bool>("correct");

    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << true;
    QTest::newRow("Keep the values clicked") << 0 << false;
}

// The box itself, as a person sees it: two buttons named as they act, going back the default.
void TestParGenWindow::theQuestionBoxGoesBackByDefault()
{
    // Uses the real MessageBoxService rather than the recorder, so an actual QMessageBox appears.
    // The callback reads its buttons and then presses a key or clicks. askChoice returns true for
    // the first choice, Correct, which both Return and Escape give.
    QFETCH(int, key);
    QFETCH(bool, correct);

    MessageBoxService boxes;
    MessageService::Choice choice;
    choice.look = MessageService::Kind::Warning;
    choice.text = uiText(text::kKeyWarningsHeading);
    choice.question = uiText(text::kKeyWarningsKeepQuestion);
    choice.first = uiText(text::kKeyWarningsCorrect);
    choice.second = uiText(text::kKeyWarningsKeep);
    QStringList captions;
    QString defaultCaption;
    whenModalShown([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        for (QAbstractButton *button : box->buttons())
            captions.append(button->accessibleName().isEmpty() ? button->text()
                                                               : button->accessibleName());
        // The default button's caption shows which answer Return picks.
        defaultCaption = box->defaultButton() ? box->defaultButton()->text() : QString();
        if (key != 0)
            QTest::keyClick(box, Qt::Key(key));
        else
            QTest::mouseClick(box->findChild<QPushButton *>("ChoiceSecond"), Qt::LeftButton);
    });
    QCOMPARE(boxes.askChoice(choice), correct);
    // Sorted so the check does not depend on the order the box lays its buttons out in.
    captions.sort();
    QCOMPARE(captions, (QStringList{"Correct", "Keep the values"}));
    QCOMPARE(defaultCaption, QStringLiteral("Correct"));
}

// A wheel turn over a combo box scrolls the panels and leaves the combo's choice alone, so
// scrolling through the form cannot change a setting by accident.
void TestParGenWindow::wheelScrollsThePanels()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QComboBox *band = child<QComboBox>("CB_LoRa_RF_Band");
    QScrollBar *bar = m_window->findChild<QScrollArea *>()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    const int index = band->currentIndex();
    auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(5, 5), band->mapToGlobal(QPointF(5, 5)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(band, &event);
    };
    wheel(-120);
    // qMax keeps a negative system setting from giving a negative expected position.
    const int lines = qMax(0, QApplication::wheelScrollLines());
    // One notch down moves the system's lines-per-notch times the window's line step, capped at
    // the scroll bar's maximum.
    QCOMPARE(bar->value(), qMin(bar->maximum(), lines * m_window->wheelLineStep()));
    QCOMPARE(band->currentIndex(), index);
    wheel(120);
    // One notch up from there returns to the top.
    QCOMPARE(bar->value(), 0);
    QCOMPARE(band->currentIndex(), index);
}

// A folded panel is its 24-pixel header alone, the next panel moves up to sit directly below it,
// and unfolding puts it back where it was.
void TestParGenWindow::foldingAPanelMovesTheOthers()
{
    const int loRaTop = panel(1)->y();
    QTest::mouseClick(panel(0)->findChild<QToolButton *>(), Qt::LeftButton);
    QCOMPARE(panel(0)->height(), 24);
    QCOMPARE(panel(1)->y(), 24);
    QVERIFY(loRaTop > 24);
    QTest::mouseClick(panel(0)->findChild<QToolButton *>(), Qt::LeftButton);
    QCOMPARE(panel(1)->y(), loRaTop);
}

void TestParGenWindow::okWarnsOfRulesTheNewPayloadCannotCarry()
{
    // Rules made for a large payload; US915 at DR0 carries 11 bytes, 9 of them a rule's.
    m_shell.files.loRaWanRules = m_dir.filePath(QStringLiteral("LoRaWAN_SetAccess.xml"));
    // Row numbers in the warning count the rows of each list from 1. Row 1 (9 bytes) fits. Row 2
    // is disabled, so its 200 bytes are ignored. Row 3 is enabled with blanks around Y and is too
    // long at 10 bytes, and so is the downlink's row 1 at 50.
    QVERIFY(writeFile(m_shell.files.loRaWanRules,
                      "<LoRaWAN_Set_Access><LoRaWAN_Uplink>"
                      "<row Enable=\"Y\" StartByte=\"0\" NumByte=\"9\"/>"
                      "<row Enable=\"N\" StartByte=\"0\" NumByte=\"200\"/>"
                      "<row Enable=\" Y \" StartByte=\"0\" NumByte=\"10\"/>"
                      "</LoRaWAN_Uplink><LoRaWAN_Downlink>"
                      "<row Enable=\"Y\" StartByte=\"0\" NumByte=\"50\"/>"
                      "</LoRaWAN_Downlink></LoRaWAN_Set_Access>"));
    MessageRecorder recorder;
    // The JoinEUI below has 14 of its 16 digits, so OK first asks about it; false keeps it and
    // lets the save go on.
    recorder.queueAnswer(false); // keep the short JoinEUI
    whenModalShown([this](QWidget *) {
        chooseText("CB_LoRa_RF_Band", QStringLiteral("US915"));
        child<QComboBox>("CB_LoRa_DataRate")->setCurrentIndex(0);
        child<QLineEdit>("E_LoRa_Device_Address")->setText("260B1A2F");
        child<QLineEdit>("E_LoRa_JoinEUI")->setText("70B3D57ED00012");
        child<QLineEdit>("E_LoRa_Network_Session_Key")->setText(QString(32, u'1'));
        child<QLineEdit>("E_LoRa_Application_Session_Key")->setText(QString(32, u'2'));
        child<QPushButton>("Btn_OK")->click();
    });
    QCOMPARE(m_window->showModal(), int(QDialog::Accepted));
    // The saved payload is the one for US915 at rate 0.
    QCOMPARE(loadParGen(m_shell.files.parGen)->values.loraPayloadSize, QStringLiteral("11"));
    // The short JoinEUI is asked about before the save; after it, one box names every enabled
    // rule too long for the new payload.
    QCOMPARE(recorder.recorded().size(), 2);
    QCOMPARE(recorder.recorded().first().kind, MessageService::Kind::Question);
    QCOMPARE(recorder.recorded().first().text,
             QStringLiteral(
                 "The device will get these LoRaWAN values other than they were typed:\n"
                 "JoinEUI has 14 of 16 digits: it will be sent as 0070B3D57ED00012"));
    QCOMPARE(recorder.recorded().last().kind, MessageService::Kind::Warning);
    QCOMPARE(recorder.lastText(),
             QStringLiteral(
                 "Saved. The Max Payload Size is now 11 bytes, so a rule moves at most 9 bytes; "
                 "these enabled rules move more and stop the device update until they are "
                 "changed:\n"
                 "LoRaWAN Uplink, row 3: Num. Byte 10\n"
                 "LoRaWAN Downlink, row 1: Num. Byte 50"));

    // Nothing to say when every rule fits and the keys are whole.
    recorder.clear();
    // The window is opened again over the values saved above. At rate 4 with a full JoinEUI, OK
    // raises neither a question nor a warning.
    whenModalShown([this](QWidget *) {
        child<QComboBox>("CB_LoRa_DataRate")->setCurrentIndex(4);
        child<QLineEdit>("E_LoRa_JoinEUI")->setText("70B3D57ED0001234");
        child<QPushButton>("Btn_OK")->click();
    });
    QCOMPARE(m_window->showModal(), int(QDialog::Accepted));
    QVERIFY(recorder.recorded().isEmpty());
}

// Saves a US915 setup with OTAA and a CANopen node ID, then reopens to check that the saved values
// come back into the controls.
void TestParGenWindow::okSavesAndCloses()
{
    MessageRecorder recorder;
    recorder.queueAnswer(false); // keep the empty keys
    whenModalShown([this](QWidget *) {
        chooseText("CB_LoRa_RF_Band", QStringLiteral("US915"));
        child<QComboBox>("CB_LoRa_DataRate")->setCurrentIndex(3);
        child<QLineEdit>("E_CANopen_IDDevice")->setText(QStringLiteral("12"));
        chooseText("CB_LoRa_Activation_Method", QStringLiteral("Over-the-Air Activation [OTAA]"));
        child<QPushButton>("Btn_OK")->click();
    });
    QCOMPARE(m_window->showModal(), int(QDialog::Accepted));
    // Saved all the same when kept, after one question on the empty OTAA keys (the ABP ones
    // are not sent).
    QCOMPARE(recorder.recorded().size(), 1);
    QCOMPARE(recorder.recorded().first().kind, MessageService::Kind::Question);
    QCOMPARE(recorder.lastText(),
             "The device will get these LoRaWAN values other than they were typed:\n"
             "JoinEUI has 0 of 16 digits: it will be sent as 0000000000000000\n"
             "Application Key has 0 of 32 digits: it will be sent as "
                 + QString(32, u'0'));
    QCOMPARE(recorder.recorded().first().question,
             QStringLiteral("Correct them now, or keep the values as they are?"));
    QCOMPARE(recorder.recorded().first().buttons, (QStringList{"Correct", "Keep the values"}));
    const Result<ParGenLoad> saved = loadParGen(m_shell.files.parGen);
    QVERIFY(saved && !saved->missing);
    QCOMPARE(saved->values.loraRfBand, QStringLiteral("US915"));
    // The stored data rate is the full item text from the list, spacing included.
    QCOMPARE(saved->values.loraDataRate, QStringLiteral("3  -\tLoRa: SF7/125kHz 5470 [bit/s]"));
    QCOMPARE(saved->values.loraPayloadSize, QStringLiteral("242"));
    QCOMPARE(saved->values.canopenIdDev, QStringLiteral("12"));
    // The unused ABP device address is still written, as an empty element.
    QVERIFY(readFile(m_shell.files.parGen).contains("<LoRa_Device_Address></LoRa_Device_Address>"));

    // Reopening shows what was saved.
    whenModalShown([this](QWidget *) {
        QCOMPARE(child<QComboBox>("CB_LoRa_RF_Band")->currentText(), QStringLiteral("US915"));
        QVERIFY(!child<QComboBox>("CB_LoRa_FrequencySubBand")->isHidden());
        QVERIFY(!child<QLineEdit>("E_LoRa_Application_Key")->isHidden());
        QCOMPARE(child<QLineEdit>("E_LoRa_Payload_Size")->text(), QStringLiteral("242"));
        m_window->reject();
    });
    QCOMPARE(m_window->showModal(), int(QDialog::Rejected));
}

void TestParGenWindow::okWithAFaultKeepsTheWindowOpen_data()
{
    QTest::addColumn<bool>("dhcp");
    QTest::addColumn<QString>("focus");    // where the focus is after the message
    QTest::addColumn<QString>("selected"); // the text selected there
    // IP octet 300 is out of range; the fixed-address field gets the focus with its bad text
    // selected for retyping.
    QTest::newRow("fixed address: the faulty field") << false << "E_Ethernet_IP1" << "300";
    // A greyed field takes no input; the switch that greys it does.
    QTest::newRow("DHCP: the switch that greys it") << true << "CB_EthConn_En_DHCP_Cable" << "";
}

// The saved file holds the bad octet, so OK fails on a value the user never touched in this
// session.
void TestParGenWindow::okWithAFaultKeepsTheWindowOpen()
{
    QFETCH(bool, dhcp);
    QFETCH(QString, focus);
    QFETCH(QString, selected);
    const QByteArray old = QByteArray("<Par_Gen><Ethernet_IP1>300</Ethernet_IP1>"
                                      "<Eth_Conn_DHCP_Cable>")
                           + (dhcp ? "1" : "0") + "</Eth_Conn_DHCP_Cable></Par_Gen>";
    QVERIFY(writeFile(m_shell.files.parGen, old));
    MessageRecorder recorder;
    bool stayedOpen = false;
    bool fieldShown = false;
    QString focusAfter;
    QString selectedAfter;
    whenModalShown([&](QWidget *) {
        // The faulty field's panel folded away, the focus in another panel.
        QTest::mouseClick(panel(3)->findChild<QToolButton *>(), Qt::LeftButton);
        QLineEdit *name = child<QLineEdit>("E_EthConn_Device_Name");
        name->setFocus();
        name->setText(QStringLiteral("typed"));
        child<QPushButton>("Btn_OK")->click();
        stayedOpen = m_window->isVisible();
        QWidget *focused = m_window->focusWidget();
        focusAfter = focused ? focused->objectName() : QString();
        if (auto *line = qobject_cast<QLineEdit *>(focused))
            selectedAfter = line->selectedText();
        // The faulty field's folded panel opened; what has the focus is scrolled into sight.
        QWidget *viewport = m_window->findChild<QScrollArea *>()->viewport();
        // The bad field must be visible again, and the focused widget must lie wholly inside the
        // scroll area's viewport.
        fieldShown = child<QLineEdit>("E_Ethernet_IP1")->isVisible() && focused
                     && viewport->rect().contains(
                         focused->rect().translated(focused->mapTo(viewport, QPoint())));
        // The refused OK keeps the user's edit in another panel.
        QCOMPARE(name->text(), QStringLiteral("typed"));
        m_window->done(QDialog::Rejected); // closed without the question about the changes
    });
    m_window->showModal();
    QVERIFY(stayedOpen);
    QCOMPARE(focusAfter, focus);
    QCOMPARE(selectedAfter, selected);
    QVERIFY(fieldShown);
    QCOMPARE(recorder.recorded().size(), 1);
    QCOMPARE(recorder.recorded().first().kind, MessageService::Kind::Error);
    QCOMPARE(recorder.lastText(), QStringLiteral("Error Ethernet!! IP Address 1 must be between 0 and 255"));
    // The file keeps its old bytes: nothing is written while a fault stands.
    QCOMPARE(readFile(m_shell.files.parGen), old);
}

// Step 8 opens the window at a fault the project check found.
void TestParGenWindow::opensAtAFault()
{
    // The field the fault names is in the CANopen panel, folded here, so opening at the fault has
    // to reach a control inside a folded panel.
    QTest::mouseClick(panel(2)->findChild<QToolButton *>(), Qt::LeftButton); // CANopen folded
    QString focusAfter;
    whenModalShown([&](QWidget *) {
        focusAfter = m_window->focusWidget() ? m_window->focusWidget()->objectName() : QString();
        m_window->reject();
    });
    // The last member of Fault names the control to focus.
    m_window->showModalAtFault(Fault{{}, 0, "Error", {}, "E_CANopen_IDDevice"});
    QCOMPARE(focusAfter, QStringLiteral("E_CANopen_IDDevice"));
    // A fault naming no existing control gives false from goToFault.
    QVERIFY(!m_window->goToFault(Fault{{}, 0, "Error", {}, "E_No_Such_Field"}));
}

// Cancel after an edit asks whether to discard, and the queued true answers yes. The window
// closes, nothing is saved, and the next prepareToShow reloads the new project's default of 10000
// for the SDO timeout.
void TestParGenWindow::cancelDiscardsAndTheNextShowReloads()
{
    MessageRecorder recorder;
    recorder.queueAnswer(true); // Discard
    bool closedByCancel = false;
    whenModalShown([&](QWidget *) {
        child<QLineEdit>("E_CANopen_SDO_Timeout")->setText(QStringLiteral("5"));
        child<QPushButton>("Btn_Cancel")->click();
        closedByCancel = !m_window->isVisible();
    });
    QCOMPARE(m_window->showModal(), int(QDialog::Rejected));
    QVERIFY(closedByCancel);
    QCOMPARE(recorder.lastText(), uiText(text::kDiscardChangesQuestion));
    QVERIFY(!QFile::exists(m_shell.files.parGen));
    QVERIFY(m_window->prepareToShow());
    QCOMPARE(child<QLineEdit>("E_CANopen_SDO_Timeout")->text(), QStringLiteral("10000"));
}

void TestParGenWindow::escapeKeepsEdits()
{
    // Escape right after opening closes the window; after an edit it asks, and the default
    // answer, "Back to the window", keeps every value, so a stray key cannot throw them away.
    whenModalShown([this](QWidget *) { QTest::keyClick(m_window, Qt::Key_Escape); });
    // With nothing edited, Escape closes at once and the dialog result is Rejected.
    QCOMPARE(m_window->showModal(), int(QDialog::Rejected));

    bool stayedOpen = false;
    bool returnInFieldKeptItOpen = false;
    MessageRecorder recorder;
    // The answers are used in order: the first goes to the Escape question, the second to the
    // question about empty keys at OK.
    recorder.queueAnswer(false); // "Back to the window" after Escape
    recorder.queueAnswer(false); // keep the new project's empty keys
    whenModalShown([&](QWidget *) {
        QLineEdit *name = child<QLineEdit>("E_EthConn_Device_Name");
        QTest::keyClicks(name, QStringLiteral("gw"));
        QTest::keyClick(name, Qt::Key_Escape);
        stayedOpen = m_window->isVisible();
        // Return in a field neither saves nor closes: the value may still be being typed.
        QTest::keyClick(name, Qt::Key_Return);
        returnInFieldKeptItOpen = m_window->isVisible() && !QFile::exists(m_shell.files.parGen);
        // Return on the focused OK checks and saves.
        auto *ok = child<QPushButton>("Btn_OK");
        ok->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ok, Qt::Key_Return);
    });
    // Accepted proves that Return on the focused OK button saved and closed the window.
    QCOMPARE(m_window->showModal(), int(QDialog::Accepted));
    QVERIFY(stayedOpen);
    QVERIFY(returnInFieldKeptItOpen);
    QCOMPARE(loadParGen(m_shell.files.parGen)->values.ethConnDeviceName, QStringLiteral("gw"));
}

// The file lacks its closing tag, so it cannot be read. showModal returns Rejected without showing
// the window, reports one error naming the file, and leaves the broken bytes as they were.
void TestParGenWindow::malformedFileDoesNotOpen()
{
    const QByteArray broken = "<Par_Gen><LoRa_RF_Band>EU868</LoRa_RF_Band>";
    QVERIFY(writeFile(m_shell.files.parGen, broken));
    MessageRecorder recorder;
    QCOMPARE(m_window->showModal(), int(QDialog::Rejected));
    QVERIFY(!m_window->isVisible());
    QCOMPARE(recorder.recorded().size(), 1);
    QVERIFY(recorder.lastText().startsWith(QStringLiteral("Error! Cannot read the file ")));
    QVERIFY(recorder.lastText().contains(m_shell.files.parGen));
    QCOMPARE(readFile(m_shell.files.parGen), broken);
}

// The settings path is moved into a folder that does not exist, which reads as a missing file and
// so as a new project; init restores the path for the next test.
void TestParGenWindow::failedWriteKeepsTheWindowOpen()
{
    // A project folder that has gone away: the file reads as missing but cannot be written.
    m_shell.files.parGen = m_dir.filePath(QStringLiteral("Gone/ParGen.xml"));
    MessageRecorder recorder;
    recorder.queueAnswer(false); // "Back to the window" after Escape
    recorder.queueAnswer(false); // keep the new project's empty keys
    bool stayedOpen = false;
    whenModalShown([&](QWidget *) {
        child<QLineEdit>("E_CANopen_IDDevice")->setText(QStringLiteral("42"));
        child<QPushButton>("Btn_OK")->click();
        stayedOpen = m_window->isVisible();
        QCOMPARE(child<QLineEdit>("E_CANopen_IDDevice")->text(), QStringLiteral("42"));
        m_window->done(QDialog::Rejected); // closed without the question about the changes
    });
    m_window->showModal();
    QVERIFY(stayedOpen);
    // Two messages: the question about the empty keys, answered from the queue, then the write
    // error. The window stays open with the typed 42 still in place.
    QCOMPARE(recorder.recorded().size(), 2);
    QVERIFY(recorder.lastText().startsWith(QStringLiteral("Error! Cannot write the file ")));
    QVERIFY(!QFile::exists(m_shell.files.parGen));
}

// Changes one panel caption in the live text table and reapplies the language; the header keeps
// its "3. " number in front of the new text.
void TestParGenWindow::languageChangeRenamesThePanels()
{
    // Every caption follows a new language, the panel headers included.
    auto *header = qobject_cast<CollapsiblePanel *>(panel(2));
    QVERIFY(header);
    const TextId caption = parGenPanels()[2].caption;
    const QString before = uiText(caption);
    uiTexts().setText(int(caption), QStringLiteral("Réseau CANopen"));
    m_window->applyLanguage();
    const QString shown = header->caption();
    // The text is restored before the comparison, because a failing QCOMPARE returns at once and
    // would leave the changed caption for later tests.
    uiTexts().setText(int(caption), before);
    QCOMPARE(shown, QStringLiteral("3. Réseau CANopen"));
}

// QTEST_MAIN supplies main(), creating the application object that the widgets need and running
// every slot.
QTEST_MAIN(TestParGenWindow)
#include "test_par_gen_window.moc"
