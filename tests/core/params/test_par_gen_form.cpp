/*
 * Checks the ParGen form's field table against the ParGen values it edits, the text table, and the
 * rules that hide, grey and step between fields. The table is reached through parGenFields and
 * parGenPanels, and findParGenField turns a control name into an index. Each test either walks the
 * whole table or looks a field up by control name through the private field helper. fieldStates
 * gives parGenFieldState a ParGen holding a chosen band, activation method and DHCP flag. It then
 * compares every field's shown and enabled flags with the lists of its data row.
 */
#include "core/text/text_table.h"
#include "core/params/par_gen_form.h"

#include <QSet>
#include <QTest>

#include <type_traits>

using namespace swz;

class TestParGenForm : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first slot; the caption and hint checks read every text through uiText,
    // so the built-in table must be loaded before they run.
    void initTestCase() { uiTexts().loadBuiltin(); }

    void everyValueHasOneField();
    void namesAreUnique();
    void textsComeFromTheTextTable_data();
    void textsComeFromTheTextTable();
    void fieldStates_data();
    void fieldStates();
    void whatDecidesTheLayout();
    void dotMovesAlongTheAddresses_data();
    void dotMovesAlongTheAddresses();

private:
    // A negative index from findParGenField stops the whole run with qFatal, so a misspelt control
    // in a data row fails at once instead of indexing the span with a negative value.
    static const ParGenField &field(const QString &control)
    {
        const qsizetype index = findParGenField(control);
        if (index < 0)
            qFatal("no field %s", qPrintable(control));
        return parGenFields()[std::size_t(index)];
    }
};

void TestParGenForm::everyValueHasOneField()
{
    // As many fields as ParGen has values, each standing for a member no other field has:
    // every value is shown and read back, none twice.
    const std::span<const ParGenField> fields = parGenFields();
    // Tied to parGenElementNames, so adding a ParGen value without a field, or a field without a
    // value, fails here.
    QCOMPARE(qsizetype(fields.size()), parGenElementNames().size());
    // Compares every pair i < j, so 40 fields take 780 comparisons; the failure message names the
    // later field of a duplicated pair.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        for (std::size_t j = i + 1; j < fields.size(); ++j)
            QVERIFY2(fields[i].member != fields[j].member, fields[j].control);
    }
    // Each field writes the value it stands for.
    for (const ParGenField &f : fields) {
        // A fresh default ParGen per field, so the comparison below sees only this field's change.
        ParGen values;
        // member is a variant of pointers to ParGen members. The visitor changes whatever member
        // it points at: a bool is flipped, an int is set to -7, and any other type is given the
        // text "changed".
        std::visit(
            [&values](auto member) {
                using Value = std::remove_reference_t<decltype(values.*member)>;
                // if constexpr drops the branches that do not fit, so each instantiation of the
                // lambda holds only the assignment valid for that member's type.
                if constexpr (std::is_same_v<Value, bool>)
                    values.*member = !(values.*member);
                else if constexpr (std::is_same_v<Value, int>)
                    values.*member = -7;
                else
                    values.*member = QStringLiteral("changed");
            },
            f.member);
        // Fails when the changed copy still equals a default ParGen, that is, when the field's
        // pointer reaches nothing that ParGen's operator== compares.
        QVERIFY2(!(values == ParGen()), f.control);
    }
}

void TestParGenForm::namesAreUnique()
{
    // Panel names, control names and labels share one set, so a label may not repeat a panel name
    // or any control name either.
    QSet<QString> names;
    for (const ParGenPanelForm &panel : parGenPanels())
        names.insert(QString::fromLatin1(panel.name));
    for (const ParGenField &f : parGenFields()) {
        for (const char *name : {f.control, f.label}) {
            // A field without a label holds a null pointer, which is skipped rather than
            // converted.
            if (!name)
                continue;
            QVERIFY2(!names.contains(QString::fromLatin1(name)), name);
            names.insert(QString::fromLatin1(name));
        }
    }
}

void TestParGenForm::textsComeFromTheTextTable_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("octet");
    // Rows whose hint names a byte expect that position (Third gives 3, Fourth gives 4); fields
    // outside an address expect 0.
    QTest::newRow("list") << "CB_LoRa_RF_Band" << "RF Band" << "Select the RF Band of LoRaWAN" << 0;
    QTest::newRow("octet") << "E_Ethernet_SM3" << "SubNet Mask"
                           << "Insert Third byte of SubNet Mask" << 3;
    QTest::newRow("DNS octet") << "E_EthConn_Pri_DNS_IP4" << "Primary DNS"
                               << "Insert Fourth byte of Primary DNS" << 4;
    QTest::newRow("field named by its check box")
        << "E_CANopen_NetOpe_Delay" << "Network Start at Start-up. Delay (seconds)"
        << "Insert the Time from Start of Device Before to send the Broadcast Start Remote Node "
           "Command, Expressed in Seconds"
        << 0;
}

void TestParGenForm::textsComeFromTheTextTable()
{
    QFETCH(QString, control);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(int, octet);
    const ParGenField &f = field(control);
    QCOMPARE(uiText(f.caption), caption);
    QCOMPARE(uiText(f.hint), hint);
    QCOMPARE(f.octet, octet);
    // And every field has both texts.
    for (const ParGenField &each : parGenFields()) {
        QVERIFY2(!uiText(each.caption).trimmed().isEmpty(), each.control);
        QVERIFY2(!uiText(each.hint).trimmed().isEmpty(), each.control);
    }
    // Panel captions are only checked for being non-empty, without trimming.
    for (const ParGenPanelForm &panel : parGenPanels())
        QVERIFY2(!uiText(panel.caption).isEmpty(), panel.name);
}

void TestParGenForm::fieldStates_data()
{
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("activation");
    QTest::addColumn<bool>("dhcp");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("greyed");

    // Taken from the same constants the code compares against, so the rows follow whatever texts
    // those constants hold.
    const QString abp = QString::fromLatin1(kActivationAbp);
    const QString otaa = QString::fromLatin1(kActivationOtaa);
    const QStringList subBand{"CB_LoRa_FrequencySubBand"};
    const QStringList appKey{"E_LoRa_Application_Key"};
    const QStringList sessionKeys{"E_LoRa_Device_Address", "E_LoRa_Network_Session_Key",
                                  "E_LoRa_Application_Session_Key"};
    // Wi-Fi is never offered on this model.
    const QStringList wifi{"CB_EthConn_En_DHCP_WiFi"};
    const QStringList fixedAddress{
        "E_Ethernet_IP1",  "E_Ethernet_IP2",  "E_Ethernet_IP3",  "E_Ethernet_IP4",
        "E_Ethernet_SM1",  "E_Ethernet_SM2",  "E_Ethernet_SM3",  "E_Ethernet_SM4",
        "CB_Ethernet_En_GAT", "E_Ethernet_GAT1", "E_Ethernet_GAT2", "E_Ethernet_GAT3",
        "E_Ethernet_GAT4"};

    // Across the rows, ABP hides the application key and OTAA hides the three session-key fields.
    // The sub-band list shows only for US915 and US915-Hybrid, and the Wi-Fi DHCP box is greyed in
    // every row.
    QTest::newRow("new project") << "AS923" << abp << false << subBand + appKey << wifi;
    QTest::newRow("US915, OTAA") << "US915" << otaa << false << sessionKeys << wifi;
    QTest::newRow("US915-Hybrid") << "US915-Hybrid" << abp << false << appKey << wifi;
    QTest::newRow("EU868, OTAA") << "EU868" << otaa << false << subBand + sessionKeys << wifi;
    // Band texts match exactly, as the list chooses them.
    QTest::newRow("band in other letters") << "us915" << abp << false << subBand + appKey << wifi;
    // An empty band hides the sub-band list, like any band other than the two US915 ones.
    QTest::newRow("no band") << "" << abp << false << subBand + appKey << wifi;
    // No method chosen leaves the session keys in view.
    QTest::newRow("no activation") << "AS923" << "" << false << subBand + appKey << wifi;
    // DHCP greys the fixed address but keeps its values; the DNS addresses stay.
    QTest::newRow("DHCP") << "AS923" << abp << true << subBand + appKey << wifi + fixedAddress;
}

void TestParGenForm::fieldStates()
{
    QFETCH(QString, band);
    QFETCH(QString, activation);
    QFETCH(bool, dhcp);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, greyed);

    // Only the three deciding values are set and every other member keeps its default, so the
    // expected lists hold only while those defaults hide and grey nothing more.
    ParGen values;
    values.loraRfBand = band;
    values.loraActivationMethod = activation;
    values.ethConnDhcpCable = dhcp;
    for (const ParGenField &f : parGenFields()) {
        const QString name = QString::fromLatin1(f.control);
        const ParGenFieldState state = parGenFieldState(f, values);
        // Checks both ways: a field missing from hidden must be shown, and one missing from greyed
        // must be enabled.
        QVERIFY2(state.shown == !hidden.contains(name), f.control);
        QVERIFY2(state.enabled == !greyed.contains(name), f.control);
    }
}

void TestParGenForm::whatDecidesTheLayout()
{
    QStringList deciding;
    for (const ParGenField &f : parGenFields()) {
        if (decidesFieldStates(f))
            deciding.append(QString::fromLatin1(f.control));
    }
    // The list comparison is order-sensitive, so it also fixes the table order: the cable DHCP box
    // comes before the band and activation fields. These are the same three values fieldStates
    // varies.
    QCOMPARE(deciding, (QStringList{"CB_EthConn_En_DHCP_Cable", "CB_LoRa_RF_Band",
                                    "CB_LoRa_Activation_Method"}));
    // Only the LoRaWAN rows come and go; the rows below close up over them.
    QVERIFY(!panelRowsCanHide(ParGenPanel::EthernetConnection));
    QVERIFY(panelRowsCanHide(ParGenPanel::LoRaWan));
    QVERIFY(!panelRowsCanHide(ParGenPanel::CanOpen));
    QVERIFY(!panelRowsCanHide(ParGenPanel::Ethernet));
}

void TestParGenForm::dotMovesAlongTheAddresses_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to"); // empty: "." stays in the field

    QTest::newRow("within an address") << "E_Ethernet_IP1" << "E_Ethernet_IP2";
    QTest::newRow("IP to mask") << "E_Ethernet_IP4" << "E_Ethernet_SM1";
    QTest::newRow("over the gateway's check box") << "E_Ethernet_SM4" << "E_Ethernet_GAT1";
    // The end of an address block and a field outside any address both give a negative index,
    // written as an empty target.
    QTest::newRow("end of the Ethernet panel") << "E_Ethernet_GAT4" << "";
    QTest::newRow("primary to secondary DNS") << "E_EthConn_Pri_DNS_IP4" << "E_EthConn_Sec_DNS_IP1";
    QTest::newRow("end of the DNS addresses") << "E_EthConn_Sec_DNS_IP4" << "";
    QTest::newRow("no address field") << "E_EthConn_Device_Name" << "";
}

void TestParGenForm::dotMovesAlongTheAddresses()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    // Every from name in the rows exists, so nextAddressField is never given a negative index
    // here.
    const qsizetype next = nextAddressField(findParGenField(from));
    QCOMPARE(next < 0 ? QString() : QString::fromLatin1(parGenFields()[std::size_t(next)].control),
             to);
}

// QTEST_APPLESS_MAIN runs the slots without creating any application object, so nothing tested
// here may need one.
QTEST_APPLESS_MAIN(TestParGenForm)
#include "test_par_gen_form.moc"
