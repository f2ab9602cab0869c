/*
 * Table-driven tests of two text helpers: readInteger, which returns an optional 32-bit integer,
 * and trimBlanks. Each readInteger row gives the expected verdict and value. The test checks
 * readIntegerOr against the same row, with -1 as its fallback, so both functions must agree on
 * which texts are integers. The trimBlanks rows fix which characters count as blanks at the ends
 * of a text.
 */
#include "core/text/text_values.h"

#include <QTest>

using namespace swz;

class TestTextValues : public QObject
{
    Q_OBJECT

private slots:
    void readInteger_data();
    void readInteger();
    void trimBlanks_data();
    void trimBlanks();
};

void TestTextValues::readInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isInteger");
    QTest::addColumn<int>("value");

    QTest::newRow("decimal") << "8192" << true << 8192;
    // Hex is marked by 0x, 0X, $, or a lone x or X. Without a marker the digits are decimal, so a
    // leading zero does not mean octal.
    QTest::newRow("0x prefix") << "0x2000" << true << 8192;
    QTest::newRow("0X prefix") << "0X2000" << true << 8192;
    QTest::newRow("dollar prefix") << "$2000" << true << 8192;
    QTest::newRow("x prefix") << "x2000" << true << 8192;
    QTest::newRow("X prefix, lower-case digits") << "X1f" << true << 31;
    QTest::newRow("leading zero is decimal") << "010" << true << 10;
    // Spaces before the number are skipped but a tab is not. Nothing may follow the digits, not
    // even a blank.
    QTest::newRow("leading spaces skipped") << "  12" << true << 12;
    QTest::newRow("plus sign") << "+7" << true << 7;
    QTest::newRow("minus sign") << "-7" << true << -7;
    QTest::newRow("negative hex") << "-$10" << true << -16;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    // The value is written as -2147483647 - 1 because 2147483648 does not fit in an int literal.
    QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);
    QTest::newRow("largest hex") << "0x7FFFFFFF" << true << 2147483647;
    // One past the largest value fails, in decimal and in hex alike: 0x80000000 is 2147483648.
    QTest::newRow("overflow") << "2147483648" << false << 0;
    QTest::newRow("hex overflow") << "0x80000000" << false << 0;
    QTest::newRow("long overflow") << "99999999999999999999999" << false << 0;
    QTest::newRow("trailing blank") << "12 " << false << 0;
    QTest::newRow("leading tab") << "\t12" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("only spaces") << "   " << false << 0;
    QTest::newRow("prefix only") << "0x" << false << 0;
    QTest::newRow("dollar only") << "$" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("blank after sign") << "- 5" << false << 0;
    QTest::newRow("letters after digits") << "12a" << false << 0;
    QTest::newRow("hex digit in decimal") << "1F" << false << 0;
    QTest::newRow("decimal point") << "1.5" << false << 0;
    // Digits outside ASCII are rejected.
    QTest::newRow("non-ASCII digit") << QString::fromUtf8("\xd9\xa3") << false << 0;
}

void TestTextValues::readInteger()
{
    QFETCH(QString, text);
    QFETCH(bool, isInteger);
    QFETCH(int, value);

    const std::optional<qint32> read = swz::readInteger(text);
    QCOMPARE(read.has_value(), isInteger);
    if (isInteger)
        QCOMPARE(*read, value);
    // With -1 as the fallback, a valid row must give back its value and an invalid row must give
    // -1.
    QCOMPARE(readIntegerOr(text, -1), isInteger ? value : -1);
}

void TestTextValues::trimBlanks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");

    QTest::newRow("blanks") << "  a b  " << "a b";
    // Control characters at both ends are trimmed like blanks, while those inside the text stay.
    QTest::newRow("control characters") << QString("\x01\t a\r\n\x1f") << "a";
    QTest::newRow("inner kept") << "\x01" "a\x01" "b\x02" << "a\x01" "b";
    // A no-break space is not treated as a blank, at either end.
    QTest::newRow("non-ASCII space kept") << QString::fromUtf8("\xc2\xa0" "a\xc2\xa0")
                                          << QString::fromUtf8("\xc2\xa0" "a\xc2\xa0");
    QTest::newRow("all blank") << " \t " << "";
    QTest::newRow("empty") << "" << "";
}

void TestTextValues::trimBlanks()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QCOMPARE(swz::trimBlanks(text), trimmed);
}

QTEST_APPLESS_MAIN(TestTextValues)
#include "test_text_values.moc"
