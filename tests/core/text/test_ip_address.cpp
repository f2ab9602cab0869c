/*
 * Drives splitIpAddress through a table of texts and checks both its boolean result and the four
 * part strings it writes through reference outputs. The expected parts in split_data are the ones
 * the function returns even when it rejects the text, so the rows also fix how far a failing text
 * gets split. partsAreSetAsFound shows that outputs the parse never reaches keep the caller's
 * values. The empty expected parts of the failing rows therefore hold only because split starts
 * from four empty strings.
 */
#include "core/text/ip_address.h"

#include <QTest>

using namespace swz;

class TestIpAddress : public QObject
{
    Q_OBJECT

private slots:
    void split_data();
    void split();
    void partsAreSetAsFound();
};

void TestIpAddress::split_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QStringList>("parts"); // as returned, also when invalid

    QTest::newRow("default address") << "192.168.2.205" << true
                                     << QStringList{"192", "168", "2", "205"};
    QTest::newRow("blanks everywhere") << "  10 . 0 .\t0 . 7 \r\n" << true
                                       << QStringList{"10", "0", "0", "7"};
    QTest::newRow("control characters") << QString("\x01" "1.2.3.4\x02") << true
                                         << QStringList{"1", "2", "3", "4"};
    QTest::newRow("leading zero") << "010.1.1.1" << true << QStringList{"010", "1", "1", "1"};
    QTest::newRow("hexadecimal") << "$C0.0xA8.0X02.255" << true
                                 << QStringList{"$C0", "0xA8", "0X02", "255"};
    QTest::newRow("limits") << "0.0.0.0" << true << QStringList{"0", "0", "0", "0"};
    // The fourth part is expected to be "4.5": everything after the third dot is taken whole as
    // the last part, and only then judged.
    QTest::newRow("five numbers") << "1.2.3.4.5" << false << QStringList{"1", "2", "3", "4.5"};
    // A part is written only when a dot follows it. Here "3" has no dot after it, so c and d stay
    // as the empty strings split passed in, and c is not "3".
    QTest::newRow("three numbers") << "1.2.3" << false << QStringList{"1", "2", "", ""};
    QTest::newRow("above 255") << "256.1.1.1" << false << QStringList{"256", "1", "1", "1"};
    QTest::newRow("fourth 300") << "192.168.2.300" << false
                                << QStringList{"192", "168", "2", "300"};
    QTest::newRow("hex above 255") << "1.2.3.$100" << false << QStringList{"1", "2", "3", "$100"};
    // The dot after "3" completes the third part, so c is "3" and the empty fourth part makes the
    // text fail.
    QTest::newRow("trailing dot") << "1.2.3." << false << QStringList{"1", "2", "3", ""};
    QTest::newRow("negative") << "1.2.-1.4" << false << QStringList{"1", "2", "-1", "4"};
    QTest::newRow("letters") << "1.a.3.4" << false << QStringList{"1", "a", "3", "4"};
    QTest::newRow("blank inside a part") << "1.2 5.3.4" << false << QStringList{"1", "2 5", "3", "4"};
    QTest::newRow("empty") << "" << false << QStringList{"", "", "", ""};
    // Without any dot, not even the first output is written.
    QTest::newRow("no dot") << "localhost" << false << QStringList{"", "", "", ""};
    QTest::newRow("huge number") << "99999999999.1.1.1" << false
                                 << QStringList{"99999999999", "1", "1", "1"};
}

void TestIpAddress::split()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QStringList, parts);

    // Starting from empty strings makes the untouched outputs of a failing text compare equal to
    // the empty expected parts.
    QString a, b, c, d;
    QCOMPARE(splitIpAddress(text, a, b, c, d), valid);
    QCOMPARE((QStringList{a, b, c, d}), parts);
}

void TestIpAddress::partsAreSetAsFound()
{
    // Outputs that a failing text never reaches keep what the caller had in them.
    QString a = "x", b = "keep", c = "keep", d = "keep";
    // The text up to the first dot is written, so a becomes "7". "8" has no dot after it, so b, c
    // and d keep "keep".
    QVERIFY(!splitIpAddress("7.8", a, b, c, d));
    QCOMPARE(a, QString("7"));
    QCOMPARE(b, QString("keep"));
    QCOMPARE(c, QString("keep"));
    QCOMPARE(d, QString("keep"));

    a = b = "keep";
    // With no dot at all, even a is left as it was.
    QVERIFY(!splitIpAddress("nodots", a, b, c, d));
    QCOMPARE(a, QString("keep"));
}

QTEST_APPLESS_MAIN(TestIpAddress)
#include "test_ip_address.moc"
