/*
 * Checks the LoRaWAN regional tables. For each band it checks the data-rate texts, the maximum
 * payload tied to each text and whether the band has sub-bands. It also checks the band and
 * sub-band lists, and the index read from the front of a data-rate text. maxLoRaPayload matches
 * band and text exactly and answers 0 for any mismatch, and findLoRaBand fails on a band written
 * in other letters. The expected texts keep each list's own mix of tabs and padding spaces, so a
 * list reformatted for looks fails here.
 */
#include "core/params/regional_rules.h"

#include <QTest>

using namespace swz;

class TestRegionalRules : public QObject
{
    Q_OBJECT

private slots:
    void dataRateTexts_data();
    void dataRateTexts();
    void lookUpIsExact_data();
    void lookUpIsExact();
    void bandList();
    void dataRateIndex_data();
    void dataRateIndex();
};

// Every band's list, written out character for character as the device documents it.
void TestRegionalRules::dataRateTexts_data()
{
    QTest::addColumn<QString>("band");
    QTest::addColumn<QStringList>("texts");
    // One maximum per text, in list order; dataRateTexts checks that the two sizes agree before
    // pairing them.
    QTest::addColumn<QList<int>>("maxima");

    QTest::newRow("AS923") << "AS923"
        << QStringList{"0\t- LoRa: SF12/125kHz 250 [bit/s]", "1\t- LoRa: SF11/125kHz 440 [bit/s]",
                       "2\t- LoRa: SF10/125kHz 980 [bit/s]", "3\t- LoRa: SF9/125kHz 1760 [bit/s]",
                       "4\t- LoRa: SF8/125kHz 3125 [bit/s]", "5\t- LoRa: SF7/125kHz 5470 [bit/s]",
                       "6\t- LoRa: SF7/250kHz 11000 [bit/s]", "7\t- FSK: 50kbps 50000 [bit/s]"}
        << QList<int>{59, 59, 59, 123, 230, 230, 230, 230};
    // AU915 has no rate 7, so from position 7 on the list position and the leading number differ:
    // position 7 holds "8 - ..." with maximum 33. The maxima follow the position.
    QTest::newRow("AU915") << "AU915"
        << QStringList{"0  - LoRa: SF12/125kHz 250 [bit/s]", "1  - LoRa: SF11/125kHz 440 [bit/s]",
                       "2  - LoRa: SF10/125kHz 980 [bit/s]", "3  - LoRa: SF9/125kHz 1760 [bit/s]",
                       "4  - LoRa: SF8/125kHz 3125 [bit/s]", "5  - LoRa: SF7/125kHz 5470 [bit/s]",
                       "6  - LoRa: SF8/500kHz 12500 [bit/s]", "8  - LoRa: SF12/500kHz 980 [bit/s]",
                       "9  - LoRa: SF11/500kHz 1760 [bit/s]", "10 - LoRa: SF10/500kHz 3900 [bit/s]",
                       "11 - LoRa: SF9/500kHz 7000 [bit/s]", "12 - LoRa: SF8/500kHz 12500 [bit/s]",
                       "13 - LoRa: SF7/500kHz 21900 [bit/s]"}
        << QList<int>{51, 51, 51, 115, 222, 222, 222, 33, 109, 222, 222, 222, 222};
    QTest::newRow("EU868") << "EU868"
        << QStringList{"0 -\tLoRa: SF12/125kHz 250 [bit/s]", "1 -\tLoRa: SF11/125kHz 440 [bit/s]",
                       "2 -\tLoRa: SF10/125kHz 980 [bit/s]", "3 -\tLoRa: SF9/125kHz 1760 [bit/s]",
                       "4 -\tLoRa: SF8/125kHz 3125 [bit/s]", "5 -\tLoRa: SF7/125kHz 5470 [bit/s]",
                       "6 - LoRa: SF7/250kHz 11000 [bit/s]", "7 - FSK: 50kbps 50000 [bit/s]"}
        << QList<int>{51, 51, 51, 115, 222, 222, 222, 222};
    QTest::newRow("KR920") << "KR920"
        << QStringList{"0 - LoRa: SF12/125kHz 250 [bit/s]", "1 -\tLoRa: SF11/125kHz 440 [bit/s]",
                       "2 -\tLoRa: SF10/125kHz 980 [bit/s]", "3 -\tLoRa: SF9/125kHz 1760 [bit/s]",
                       "4 -\tLoRa: SF8/125kHz 3125 [bit/s]", "5 -\tLoRa: SF7/125kHz 5470 [bit/s]"}
        << QList<int>{51, 51, 51, 115, 222, 222};
    // IN865 skips rate 6, so position 6 holds the text numbered 7.
    QTest::newRow("IN865") << "IN865"
        << QStringList{"0 - LoRa: SF12/125kHz 250 [bit/s]", "1 -\tLoRa: SF11/125kHz 440 [bit/s]",
                       "2 -\tLoRa: SF10/125kHz 980 [bit/s]", "3 -\tLoRa: SF9/125kHz 1760 [bit/s]",
                       "4 -\tLoRa: SF8/125kHz 3125 [bit/s]", "5 -\tLoRa: SF7/125kHz 5470 [bit/s]",
                       "7 -\tFSK: 50kbps 50000 [bit/s]"}
        << QList<int>{51, 51, 51, 115, 222, 222, 222};
    // Shared by US915 and US915-Hybrid, whose texts differ only in separators; both lists run 0 to
    // 4, then 8 to 13.
    const QList<int> usMaxima{11, 53, 125, 242, 242, 33, 109, 222, 222, 222, 222};
    QTest::newRow("US915") << "US915"
        << QStringList{"0  -\tLoRa: SF10/125kHz 980 [bit/s]", "1  -\tLoRa: SF9/125kHz 1760 [bit/s]",
                       "2  -\tLoRa: SF8/125kHz 3125 [bit/s]", "3  -\tLoRa: SF7/125kHz 5470 [bit/s]",
                       "4  -\tLoRa: SF8/500kHz 12500 [bit/s]", "8  -\tLoRa: SF12/500kHz 980 [bit/s]",
                       "9  -\tLoRa: SF11/500kHz 1760 [bit/s]", "10 - LoRa: SF10/500kHz 3900 [bit/s]",
                       "11 - LoRa: SF9/500kHz 7000 [bit/s]", "12 - LoRa: SF8/500kHz 12500 [bit/s]",
                       "13 - LoRa: SF7/500kHz 21900 [bit/s]"}
        << usMaxima;
    QTest::newRow("US915-Hybrid") << "US915-Hybrid"
        << QStringList{"0  - LoRa: SF10/125kHz 980 [bit/s]", "1  - LoRa: SF9/125kHz 1760 [bit/s]",
                       "2  - LoRa: SF8/125kHz 3125 [bit/s]", "3  - LoRa: SF7/125kHz 5470 [bit/s]",
                       "4  - LoRa: SF8/500kHz 12500 [bit/s]", "8  - LoRa: SF12/500kHz 980 [bit/s]",
                       "9  - LoRa: SF11/500kHz 1760 [bit/s]", "10 - LoRa: SF10/500kHz 3900 [bit/s]",
                       "11 - LoRa: SF9/500kHz 7000 [bit/s]", "12 - LoRa: SF8/500kHz 12500 [bit/s]",
                       "13 - LoRa: SF7/500kHz 21900 [bit/s]"}
        << usMaxima;
}

void TestRegionalRules::dataRateTexts()
{
    QFETCH(QString, band);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, maxima);

    // Compared as whole lists, so order and every character count.
    QCOMPARE(loRaDataRateTexts(band), texts);
    QCOMPARE(maxima.size(), texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i)
        QCOMPARE(int(maxLoRaPayload(band, texts[i])), maxima[i]);
    // findLoRaBand is dereferenced without a check, so every band in the rows must exist; only
    // bands whose names start with US915 are expected to have sub-bands.
    QCOMPARE(findLoRaBand(band)->hasSubBands, band.startsWith(QLatin1String("US915")));
}

void TestRegionalRules::lookUpIsExact_data()
{
    // Each row departs from a listed text in one way: spaces instead of a tab, band case, the
    // other US915 list's text, no band, or a trailing blank. Each of these gets 0, the no-match
    // answer. The AU915 row shows that a hit is found by text, not by position.
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("dataRate");
    QTest::addColumn<int>("maximum");

    QTest::newRow("EU868 with spaces for the TAB")
        << "EU868" << "0 -  LoRa: SF12/125kHz 250 [bit/s]" << 0;
    QTest::newRow("band in lower case") << "eu868" << "0 -\tLoRa: SF12/125kHz 250 [bit/s]" << 0;
    // The two US915 lists differ only in separators, so US915's tabbed text is not found under
    // US915-Hybrid.
    QTest::newRow("US915 text under US915-Hybrid")
        << "US915-Hybrid" << "0  -\tLoRa: SF10/125kHz 980 [bit/s]" << 0;
    QTest::newRow("no band") << "" << "0\t- LoRa: SF12/125kHz 250 [bit/s]" << 0;
    QTest::newRow("trailing blank") << "AS923" << "0\t- LoRa: SF12/125kHz 250 [bit/s] " << 0;
    QTest::newRow("AU915 index 8") << "AU915" << "8  - LoRa: SF12/500kHz 980 [bit/s]" << 33;
}

void TestRegionalRules::lookUpIsExact()
{
    QFETCH(QString, band);
    QFETCH(QString, dataRate);
    QFETCH(int, maximum);
    QCOMPARE(int(maxLoRaPayload(band, dataRate)), maximum);
}

void TestRegionalRules::bandList()
{
    QCOMPARE(loRaBandNames(), (QStringList{"AS923", "AU915", "EU868", "KR920", "IN865", "US915",
                                           "US915-Hybrid"}));
    // An unknown band gives an empty list rather than a failure.
    QVERIFY(loRaDataRateTexts(QStringLiteral("XX999")).isEmpty());
    // Band lookup is case-sensitive: "us915" finds nothing although "US915" is listed.
    QVERIFY(!findLoRaBand(QStringLiteral("us915")));
    // Sub-bands are the texts "1" to "8", asked for without a band.
    QCOMPARE(loRaSubBands(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
}

void TestRegionalRules::dataRateIndex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");

    // The index is the leading number, whatever follows it: a tab, padding spaces or a dash.
    QTest::newRow("tab separator") << "6\t- LoRa: SF7/250kHz 11000 [bit/s]" << 6;
    QTest::newRow("padded two digits") << "10 - LoRa: SF10/500kHz 3900 [bit/s]" << 10;
    QTest::newRow("padded one digit") << "0  -\tLoRa: SF10/125kHz 980 [bit/s]" << 0;
    // With no leading number, including the empty text, loRaDataRateIndex gives no value.
    QTest::newRow("no number") << "- LoRa" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestRegionalRules::dataRateIndex()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    // value_or(-1) turns an empty result into -1 so that it compares with the index column.
    QCOMPARE(loRaDataRateIndex(text).value_or(-1), index);
}

QTEST_APPLESS_MAIN(TestRegionalRules)
#include "test_regional_rules.moc"
