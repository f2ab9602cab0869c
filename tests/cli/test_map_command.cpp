// swz8k20-cli map and check --warnings on fixture projects.
#include "cli/cli_run.h"
#include "core/image/image_support.h"
#include "core/map/map_support.h"

#include "core/text/text_table.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace swz;
using namespace map_support;
using image_support::makeProject;

// Runs "map" and "check --warnings" through cli() on the map/plant fixture and on small projects
// built with writeProject.
class TestMapCommand : public QObject
{
    Q_OBJECT

private slots:
    // The built-in texts must be loaded because svgPicture compares output with uiText messages.
    void initTestCase() { uiTexts().loadBuiltin(); }
    void findingLines();
    void json();
    void exitStatuses_data();
    void exitStatuses();
    void svgPicture();
    void checkWarnings_data();
    void checkWarnings();
};

namespace {

// The plant fixture's findings in output order; byte ranges are inclusive, as "bytes 302-303"
// names two bytes. findingLines, svgPicture and checkWarnings all compare against it.
const QStringList kPlantFindings{
    "written-twice: bytes 302-303: LoRaWAN_SetAccess.xml LoRaWAN_Downlink row 1, "
    "SDO_Server_CANopen.xml SDO_Write row 1",
    "read-never-written: bytes 44-45: LoRaWAN_SetAccess.xml LoRaWAN_Uplink row 2",
    "written-never-read: bytes 20-21: PDO_CANopen.xml Receive_PDO row 4"};

QStringList lines(const QByteArray &out)
{
    // SkipEmptyParts drops empty pieces, including the one after the final newline.
    return QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts);
}

// The communication parameters of the fixture, which pass their check.
QByteArray soundParGen()
{
    // Read from the fixture folder, so it stays the same file the plant project uses.
    return testing_support::readFile(image_support::dataPath("map/plant/ParGen.xml"));
}

} // namespace

void TestMapCommand::findingLines()
{
    QTemporaryDir dir;
    const CliRun run = cli({"map", makeProject(dir, "Plant", "map/plant")});
    QCOMPARE(lines(run.out), kPlantFindings);
    // The faulty rule is counted on standard error, so that the lines stay findings only.
    QVERIFY2(run.err.contains("not mapped") && run.err.trimmed().endsWith(": 1"), run.err.constData());
    // Findings make map exit with 1.
    QCOMPARE(run.code, 1);
}

void TestMapCommand::json()
{
    QTemporaryDir dir;
    const CliRun run = cli({"map", makeProject(dir, "Plant", "map/plant"), "--json"});
    QCOMPARE(run.code, 1);
    QJsonParseError error;
    const QJsonObject map = QJsonDocument::fromJson(run.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    // The fixture's map size, also the lower bound for the rect count in svgPicture.
    QCOMPARE(map.value("size").toInt(), 1537);
    QCOMPARE(map.value("not_mapped").toInt(), 1);

    // Only bytes in use, each with every rule on it.
    const QJsonArray bytes = map.value("bytes").toArray();
    QJsonObject byte303;
    for (const QJsonValue &entry : bytes) {
        // Only bytes in use are listed, so no entry may have an empty rules array.
        QVERIFY(!entry["rules"].toArray().isEmpty());
        if (entry["byte"].toInt() == 303)
            byte303 = entry.toObject();
    }
    // 14 + 6 + 2 + 4 = 26 bytes in use.
    QCOMPARE(bytes.size(), 14 + 6 + 2 + 4); // the uplinks, the outdoor temperature, the set points
    const QJsonArray rules = byte303.value("rules").toArray();
    // Byte 303 carries the two writers named in the first finding, plus one reader from the PDO
    // file.
    QCOMPARE(rules.size(), 3);
    QCOMPARE(rules[0].toObject(),
             (QJsonObject{{"file", "LoRaWAN_SetAccess.xml"}, {"list", "LoRaWAN_Downlink"}, {"row", 1},
                          {"byte", 4}, {"direction", "write"}, {"mnemonic", "Set points"}}));
    QCOMPARE(rules[1].toObject()["direction"].toString(), QString("write"));
    QCOMPARE(rules[1].toObject()["list"].toString(), QString("SDO_Write"));
    QCOMPARE(rules[2].toObject(),
             (QJsonObject{{"file", "PDO_CANopen.xml"}, {"list", "Transmit_PDO"}, {"row", 1},
                          {"byte", 2}, {"direction", "read"}, {"mnemonic", "Pump set point"}}));

    const QJsonArray findings = map.value("findings").toArray();
    QCOMPARE(findings.size(), kPlantFindings.size());
    // A finding names its rules by file, list and row only, without the byte, direction or
    // mnemonic that byte entries carry.
    QCOMPARE(findings[0].toObject(),
             (QJsonObject{{"kind", "written-twice"}, {"first", 302}, {"last", 303},
                          {"rules", QJsonArray{QJsonObject{{"file", "LoRaWAN_SetAccess.xml"},
                                                           {"list", "LoRaWAN_Downlink"}, {"row", 1}},
                                               QJsonObject{{"file", "SDO_Server_CANopen.xml"},
                                                           {"list", "SDO_Write"}, {"row", 1}}}}}));
}

void TestMapCommand::exitStatuses_data()
{
    // File contents handed to writeProject in the positions named by the columns; the empty array
    // "none" is passed where no such file content is wanted.
    QTest::addColumn<QByteArray>("server");
    QTest::addColumn<QByteArray>("pdos");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("code");

    const QByteArray none;
    // One PDO in each list, with different COB-IDs, which the "no finding" row expects to give
    // exit 0.
    const QByteArray sound = pdoFile({pdo(false, "0x181", {0})}, {pdo(true, "0x201", {0})});
    // A project with only informational output still exits 0.
    QTest::newRow("only information") << none << pdoFile({pdo(false, "0x181", {0})}, {})
                                      << QStringList() << 0;
    QTest::newRow("no finding") << none << sound << QStringList() << 0;
    // Two PDOs on byte 0 write it twice, which gives exit 1.
    QTest::newRow("written twice") << none << pdoFile({pdo(false, "1", {0}), pdo(false, "2", {0})}, {})
                                   << QStringList() << 1;
    QTest::newRow("object twice")
        << sdoServerFile({sdoServer("0x2000", 1, {0}), sdoServer("0x2000", 1, {0})}, {}) << sound
        << QStringList() << 1;
    QTest::newRow("COB-ID twice") << none
                                  << pdoFile({pdo(false, "0x181", {0})}, {pdo(true, "0x181", {0})})
                                  << QStringList() << 1;
    // A truncated XML file is an input error, exit 2.
    QTest::newRow("a file not well-formed") << none << QByteArray("<PDO_CANopen>") << QStringList()
                                            << 2;
    // "missing" is a marker, not an option: exitStatuses swaps the folder for a path that was
    // never created and clears the options.
    QTest::newRow("no project folder") << none << sound << QStringList{"missing"} << 2;
    // --svg needs a file name after it.
    QTest::newRow("--svg without a file") << none << sound << QStringList{"--svg"} << 2;
    QTest::newRow("an unknown option") << none << sound << QStringList{"--all"} << 2;
}

void TestMapCommand::exitStatuses()
{
    QFETCH(QByteArray, server);
    QFETCH(QByteArray, pdos);
    QFETCH(QStringList, options);
    QFETCH(int, code);

    QTemporaryDir dir;
    QString folder = writeProject(dir, {}, server, {}, pdos);
    if (options == QStringList{"missing"}) {
        folder = dir.filePath("Missing");
        options.clear();
    }
    const CliRun run = cli(QStringList{"map", folder} + options);
    QCOMPARE(run.code, code);
    // Every exit 2 must come with a message on standard error.
    if (code == 2)
        QVERIFY(!run.err.isEmpty());
}

// The picture goes through the write path: a complete SVG document, or a message and exit
// status 2 when the file cannot be written.
void TestMapCommand::svgPicture()
{
    QTemporaryDir dir;
    const QString folder = makeProject(dir, "Plant", "map/plant");
    const QString path = dir.filePath("plant.svg");
    const CliRun run = cli({"map", folder, "--svg", path});
    QCOMPARE(run.code, 1);
    QCOMPARE(lines(run.out), kPlantFindings);

    QXmlStreamReader svg(testing_support::readFile(path));
    int cells = 0;
    QStringList texts;
    // The loop stops at a parse error or at the end; hasError is checked afterwards so a broken
    // document fails the test.
    while (svg.readNext() != QXmlStreamReader::Invalid && !svg.atEnd()) {
        if (svg.isStartElement() && svg.name() == u"rect")
            ++cells;
        if (svg.isStartElement() && svg.name() == u"text")
            texts.append(svg.readElementText());
    }
    QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
    // More rect elements than the map has bytes.
    QVERIFY(cells > 1537);
    QVERIFY(texts.contains("Data array map of Plant"));
    QVERIFY(texts.contains(uiText(text::kMapCategoryWrittenTwice))); // the legend

    // The project folder itself is the target; a folder cannot be replaced by a file, so map exits
    // 2 with the cannot-write message.
    const QString folderInTheWay = dir.filePath("Plant"); // a folder is no file to replace
    const CliRun refused = cli({"map", folder, "--svg", folderInTheWay});
    QCOMPARE(refused.code, 2);
    QVERIFY2(refused.err.contains(uiText(text::kCannotWriteFile).toUtf8()), refused.err.constData());
}

void TestMapCommand::checkWarnings_data()
{
    QTest::addColumn<bool>("faulty");
    QTest::addColumn<int>("code");
    // true uses the plant fixture, which exits 1; false builds a project whose only finding is a
    // byte written twice, so check exits 0.
    QTest::newRow("faults and findings") << true << 1;
    QTest::newRow("findings only") << false << 0;
}

// --warnings adds the map's findings after the faults and leaves the exit status as it is;
// without it the output is the check's alone.
void TestMapCommand::checkWarnings()
{
    QFETCH(bool, faulty);
    QFETCH(int, code);

    QTemporaryDir dir;
    // The small project: one uplink and one downlink rule, one SDO client read rule and the
    // fixture's ParGen.xml; the downlink and the SDO read rule both write byte 1.
    const QString folder =
        faulty ? makeProject(dir, "Plant", "map/plant")
               : writeProject(dir, loRaFile({uplink("0", "2")}, {downlink("0", "2")}), {},
                              sdoClientFile({sdoClient(false, {1})}, {}), {}, soundParGen());
    const QStringList warnings =
        faulty ? QStringList{"warning: " + kPlantFindings[0], "warning: " + kPlantFindings[1],
                             "warning: " + kPlantFindings[2]}
               : QStringList{"warning: written-twice: byte 1: LoRaWAN_SetAccess.xml "
                             "LoRaWAN_Downlink row 1, SDO_Client_CANopen.xml SDO_Read row 1"};

    const CliRun plain = cli({"check", folder});
    const CliRun warned = cli({"check", folder, "--warnings"});
    QCOMPARE(plain.code, code);
    QCOMPARE(warned.code, code);
    // Without --warnings the output holds no finding.
    QVERIFY(!plain.out.contains("warning"));
    // The warnings come after all lines of the plain check, in finding order.
    QCOMPARE(lines(warned.out), lines(plain.out) + warnings);

    const CliRun plainJson = cli({"check", folder, "--json"});
    // --warnings before the folder shows options are taken in any position.
    const CliRun warnedJson = cli({"check", "--warnings", folder, "--json"});
    QCOMPARE(warnedJson.code, code);
    QVERIFY(!plainJson.out.contains("severity"));
    // The plain JSON is an array of faults without a severity key.
    const QJsonArray faults = QJsonDocument::fromJson(plainJson.out).array();
    const QJsonArray all = QJsonDocument::fromJson(warnedJson.out).array();
    QCOMPARE(all.size(), faults.size() + warnings.size());
    for (qsizetype i = 0; i < all.size(); ++i) {
        QJsonObject entry = all[i].toObject();
        if (i < faults.size()) {
            // take removes severity, so the rest must equal the plain fault: --warnings adds only
            // that key to faults.
            QCOMPARE(entry.take("severity").toString(), QString("error"));
            QCOMPARE(entry, faults[i].toObject());
        } else {
            QCOMPARE(entry["severity"].toString(), QString("warning"));
            // A warning's message is the finding text without the "warning: " prefix, and it also
            // carries the finding's structured fields.
            QCOMPARE("warning: " + entry["message"].toString(), warnings[i - faults.size()]);
            QVERIFY(entry.contains("kind") && entry.contains("first") && entry.contains("last")
                    && entry["rules"].isArray());
        }
    }
}

// No application object is created for these tests.
QTEST_APPLESS_MAIN(TestMapCommand)
#include "test_map_command.moc"
