/*
 * Runs the command-line tool's decode, diff and import subcommands against device images compiled
 * from the "image/full" fixture and checks their exit codes, standard error and output, both as
 * text and as JSON. initTestCase compiles one baseline project and keeps its two bank paths in
 * m_bank1 and m_bank2, which every later test reads. compiled() makes further copies inside the
 * shared m_dir, optionally with one text replaced, so that diff has a second pair of images to
 * compare. The import tests compile the imported project back and compare bytes, closing the round
 * trip.
 */
#include "cli_run.h"

#include "core/workflows/device_update_build.h"
#include "core/image/image_layout.h"
#include "core/image/image_support.h"
#include "core/text/text_table.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace swz;
using image_support::makeProject;
using testing_support::readFile;
using testing_support::writeFile;

// Each private slot is one Qt Test case; a slot ending in _data fills the rows that the slot of
// the same name reads with QFETCH, once per row.
class TestImageCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void decodeNamesEveryFieldOnce();
    void damagedImagesAreStillDecoded_data();
    void damagedImagesAreStillDecoded();
    void diffShowsExactlyTheChangedFields_data();
    void diffShowsExactlyTheChangedFields();
    void wrongArguments_data();
    void wrongArguments();
    void importMakesAProjectThatCompilesBack();
    void importRefuses_data();
    void importRefuses();

private:
    // Compiles a copy of the image fixture, with one text replaced in one of its files.
    QString compiled(const QString &name, const QString &file = {}, const QByteArray &from = {},
                     const QByteArray &to = {});

    // Lives as long as the test object, so the baseline banks and every compiled copy stay on disk
    // for the whole run; the calls to compiled pass different names ("Base", then each diff data
    // tag).
    QTemporaryDir m_dir;
    // Path of the baseline's bank1.bin, set once in initTestCase and used as the clean reference
    // by every test.
    QString m_bank1;
    QString m_bank2;
};

// Returns the project's bin folder with a trailing slash, or an empty string when the replacement
// text is not found or the build yields no value; callers turn the empty result into a failure
// with QVERIFY.
QString TestImageCommands::compiled(const QString &name, const QString &file,
                                    const QByteArray &from, const QByteArray &to)
{
    const QString folder = makeProject(m_dir, name, "image/full");
    if (!file.isEmpty()) {
        QByteArray content = readFile(folder + '/' + file);
        // Without this check a fixture change that removed the text would make the replacement a
        // silent no-op, and a diff row would compare two equal images.
        if (!content.contains(from))
            return {};
        // QByteArray::replace changes every occurrence of the text, not only the first.
        writeFile(folder + '/' + file, content.replace(from, to));
    }
    image::DeviceImageCompiler compiler;
    // The build result carries no value when compilation fails, which is reported as an empty
    // path.
    if (!buildDeviceImage(compiler, ProjectFiles::of(folder)).has_value())
        return {};
    // The trailing slash lets callers append "bank1.bin" or "bank2.bin" directly.
    return folder + "/bin/";
}

void TestImageCommands::initTestCase()
{
    // Loaded before the baseline compile and before any cli() call.
    uiTexts().loadBuiltin();
    const QString bin = compiled("Base");
    // A failure here stops the run, since every test needs the baseline banks.
    QVERIFY(!bin.isEmpty());
    m_bank1 = bin + "bank1.bin";
    m_bank2 = bin + "bank2.bin";
}

void TestImageCommands::decodeNamesEveryFieldOnce()
{
    // A clean pair of banks must give exit 0, nothing on standard error and an empty problems
    // array.
    const CliRun json = cli({"decode", m_bank1, m_bank2, "--json"});
    QCOMPARE(json.code, 0);
    QVERIFY2(json.err.isEmpty(), json.err.constData());
    const QJsonObject document = QJsonDocument::fromJson(json.out).object();
    QCOMPARE(document["problems"].toArray().size(), 0);

    QHash<QString, QString> values;
    const QJsonArray fields = document["fields"].toArray();
    for (const QJsonValue &value : fields) {
        const QString name = value["name"].toString();
        // A name seen twice fails with that name as the message, which is the "once" half of the
        // test.
        QVERIFY2(!values.contains(name), qPrintable(name));
        values.insert(name, value["value"].toString());
    }
    // Every field of the single blocks, and of the first entry of every used table.
    auto expectAll = [&](image::ImageBlock block, const QString &prefix) {
        for (const image::ImageField &field : image::fieldsOf(block)) {
            const QString name = prefix + QString::fromLatin1(field.name.data(), field.name.size());
            QVERIFY2(values.contains(name), qPrintable(name));
        }
    };
    expectAll(image::ImageBlock::General, "General parameter block.");
    expectAll(image::ImageBlock::LoRaWanHeader, "LoRaWAN header.");
    for (const char *table : {"SDO server read", "SDO server write", "SDO client read",
                              "SDO client write"})
        expectAll(image::ImageBlock::SdoRuleEntry, QString(table) + "[0].");
    for (const char *table : {"Receive PDO", "Transmit PDO"})
        expectAll(image::ImageBlock::PdoRuleEntry, QString(table) + "[0].");
    expectAll(image::ImageBlock::LoRaWanRuleItem, "LoRaWAN uplink list[1].");
    expectAll(image::ImageBlock::LoRaWanRuleItem, "LoRaWAN downlink list[0].");
    // Unused entries are left out: one rule per CANopen table, one downlink rule.
    QVERIFY(!values.contains("SDO server read[1].Index"));
    QVERIFY(!values.contains("LoRaWAN downlink list[1].NumByte"));

    // Values from the fixture's files.
    QCOMPARE(values["General parameter block.Ethernet_IP"], QString("192.168.10.20"));
    QCOMPARE(values["General parameter block.CANopen_IDDev"], QString("5"));
    // The decoded text keeps the quotes around the device name.
    QCOMPARE(values["General parameter block.Eth_Conn_Device_Name"], QString("\"GW-Hall3\""));
    // QString::number makes "8193", so decoded values are written in decimal, not hexadecimal.
    QCOMPARE(values["SDO server write[0].Index"], QString::number(0x2001));
    QCOMPARE(values["LoRaWAN downlink list[0].StartByte"], QString("200"));

    // The text form: one line per field, in the same order.
    const CliRun text = cli({"decode", m_bank1, m_bank2});
    QCOMPARE(text.code, 0);
    // trimmed drops the final newline so split yields no empty last element, and the line count
    // can equal the JSON field count.
    const QList<QByteArray> lines = text.out.trimmed().split('\n');
    QCOMPARE(lines.size(), fields.size());
    // A line is the bank name, the offset as five hex digits, the field name and the value; bank2
    // offsets such as 0x08004 show the same width.
    QCOMPARE(lines.first(), QByteArray("bank1 0x00000 General parameter block.CANopen_BitRate = 500000"));
    QVERIFY(lines.contains("bank2 0x08004 SDO client read[0].Index = 24576"));
}

void TestImageCommands::damagedImagesAreStillDecoded_data()
{
    QTest::addColumn<int>("bank");
    // A size smaller than the file truncates it and a larger one pads it with zero bytes.
    QTest::addColumn<int>("size");  // -1: unchanged
    QTest::addColumn<int>("flip");  // offset of a byte to change, -1: none
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("absent");

    // With 2000 of 2048 bytes, fields that are still whole are decoded and the checksum field is
    // expected to be left out.
    QTest::newRow("short bank 1") << 1 << 2000 << -1 << "bank1.bin has 2000 bytes instead of 2048"
                                  << "General parameter block.Address_LoRaWAN_Block"
                                  << "General parameter block.Checksum";
    // An empty absent string means the row checks no field for absence; extra bytes must not hide
    // any field.
    QTest::newRow("long bank 1") << 1 << 2100 << -1 << "bank1.bin has 2100 bytes instead of 2048"
                                 << "General parameter block.Checksum" << "";
    // Flipping one bit at offset 160 of bank 1 breaks the checksum, yet the fields must all be
    // decoded.
    QTest::newRow("bad checksum") << 1 << -1 << 160 << "bank1.bin: the checksum is"
                                  << "LoRaWAN downlink list[0].StartByte" << "";
    QTest::newRow("short bank 2") << 2 << 60000 << -1 << "bank2.bin has 60000 bytes instead of 65536"
                                  << "LoRaWAN uplink list[0].NumByte"
                                  << "LoRaWAN downlink list[0].StartByte";
    // With bank 2 empty its header fields are gone, but bank 1's fields are still decoded.
    QTest::newRow("empty bank 2") << 2 << 0 << -1 << "bank2.bin has 0 bytes instead of 65536"
                                  << "General parameter block.Checksum" << "LoRaWAN header.Band";
}

void TestImageCommands::damagedImagesAreStillDecoded()
{
    QFETCH(int, bank);
    QFETCH(int, size);
    QFETCH(int, flip);
    QFETCH(QString, problem);
    QFETCH(QString, present);
    QFETCH(QString, absent);

    QByteArray damaged = readFile(bank == 1 ? m_bank1 : m_bank2);
    // resize truncates for the short rows and pads with '\0' for the long row.
    if (size >= 0)
        damaged.resize(size, '\0');
    if (flip >= 0)
        damaged[flip] = char(damaged[flip] ^ 0x01);
    // One file name is reused and overwritten by each row.
    const QString path = m_dir.filePath("damaged.bin");
    QVERIFY(writeFile(path, damaged));

    // The damaged file takes the place of its own bank, and the other argument stays the intact
    // baseline file.
    const QStringList files = bank == 1 ? QStringList{path, m_bank2} : QStringList{m_bank1, path};
    const CliRun run = cli(QStringList{"decode"} + files + QStringList{"--json"});
    // Exit 1 means the images were decoded with a problem, unlike 0 for clean images and 2 for
    // usage errors in wrongArguments.
    QCOMPARE(run.code, 1);
    QVERIFY2(run.err.contains(problem.toUtf8()), run.err.constData());
    const QJsonObject document = QJsonDocument::fromJson(run.out).object();
    // Exactly one problem is reported, and the JSON entry starts with the same text that standard
    // error contains.
    QCOMPARE(document["problems"].toArray().size(), 1);
    QVERIFY(document["problems"].toArray().first().toString().startsWith(problem));
    QStringList names;
    for (const QJsonValue &field : document["fields"].toArray())
        names.append(field["name"].toString());
    QVERIFY2(names.contains(present), qPrintable(present));
    if (!absent.isEmpty())
        QVERIFY2(!names.contains(absent), qPrintable(absent));
}

void TestImageCommands::diffShowsExactlyTheChangedFields_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QStringList>("lines");

    // An empty file name makes compiled build the fixture unchanged, so diff finds nothing and
    // must exit 0 with no output.
    QTest::newRow("same project") << "" << QByteArray() << QByteArray() << QStringList{};
    QTest::newRow("uplink rule size")
        << "LoRaWAN_SetAccess.xml" << QByteArray("NumByte=\"10\"") << QByteArray("NumByte=\"12\"")
        << QStringList{"LoRaWAN uplink list[0].NumByte: 10 -> 12"};
    QTest::newRow("SDO server index")
        << "SDO_Server_CANopen.xml" << QByteArray("Index=\"8192\"") << QByteArray("Index=\"8193\"")
        << QStringList{"SDO server read[0].Index: 8192 -> 8193"};
    // Disabling the only downlink rule lowers the header count from 1 to 0, and each field of
    // entry [0] shows "(none)" on the new side.
    QTest::newRow("downlink rule removed")
        << "LoRaWAN_SetAccess.xml" << QByteArray("Enable=\"Y\" StartByte=\"200\"")
        << QByteArray("Enable=\"N\" StartByte=\"200\"")
        << QStringList{"LoRaWAN header.Count_Downlink: 1 -> 0",
                       "LoRaWAN downlink list[0].StartByte: 200 -> (none)",
                       "LoRaWAN downlink list[0].NumByte: 4 -> (none)",
                       "LoRaWAN downlink list[0].Trigger_Flags: 0 -> (none)",
                       "LoRaWAN downlink list[0].FPort: 7 -> (none)",
                       "LoRaWAN downlink list[0].Time: 0 -> (none)"};
}

void TestImageCommands::diffShowsExactlyTheChangedFields()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QStringList, lines);

    // The data tag is the project name, so each row compiles into a folder of its own.
    const QString bin = compiled(QTest::currentDataTag(), file, from, to);
    QVERIFY(!bin.isEmpty());
    const CliRun run = cli({"diff", m_bank1, m_bank2, bin + "bank1.bin", bin + "bank2.bin"});
    // diff exits 1 when it prints any difference and 0 when the images are equal.
    QCOMPARE(run.code, lines.isEmpty() ? 0 : 1);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    const QString out = QString::fromUtf8(run.out);
    // SkipEmptyParts drops the piece after the final newline; comparing whole lists proves no
    // other field is reported.
    QCOMPARE(out.split('\n', Qt::SkipEmptyParts), lines);
}

void TestImageCommands::wrongArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("errContains");

    QTest::newRow("decode missing file") << QStringList{"decode", "nowhere/bank1.bin", "nowhere/bank2.bin"}
                                         << 2
                                         << "cannot read " + QDir::toNativeSeparators("nowhere/bank1.bin");
    QTest::newRow("decode one file") << QStringList{"decode", "bank1.bin"} << 2 << "usage:";
    QTest::newRow("diff three files") << QStringList{"diff", "a", "b", "c"} << 2 << "usage:";
    // @1 and @2 stand for the baseline banks, replaced in wrongArguments because the paths are
    // known only after initTestCase.
    QTest::newRow("diff missing file") << QStringList{"diff", "@1", "@2", "@1", "nowhere.bin"} << 2
                                       << "cannot read nowhere.bin";
    // An empty errContains always matches, since every byte array contains the empty one; help
    // rows are checked on standard output instead.
    QTest::newRow("decode help") << QStringList{"decode", "--help"} << 0 << "";
    QTest::newRow("diff help") << QStringList{"diff", "--help"} << 0 << "";
    QTest::newRow("import two arguments") << QStringList{"import", "@1", "@2"} << 2 << "usage:";
    QTest::newRow("import help") << QStringList{"import", "--help"} << 0 << "";
}

void TestImageCommands::wrongArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, errContains);
    arguments.replaceInStrings("@1", m_bank1);
    arguments.replaceInStrings("@2", m_bank2);
    const CliRun run = cli(arguments);
    QCOMPARE(run.code, code);
    QVERIFY2(run.err.contains(errContains.toUtf8()), run.err.constData());
    if (code == 0)
        QVERIFY(run.out.startsWith("usage: swz8k20-cli " + arguments.first().toUtf8()));
}

void TestImageCommands::importMakesAProjectThatCompilesBack()
{
    const QString folder = m_dir.filePath("Imported");
    const CliRun run = cli({"import", m_bank1, m_bank2, folder});
    QVERIFY2(run.code == 0, run.err.constData());
    // One summary line on standard error; --quiet leaves it out, and only it.
    QCOMPARE(QString::fromUtf8(run.err),
             QString("swz8k20-cli: import: project written to %1; %2 fields filled in as a new "
                     "project has them\n")
                 .arg(QDir::toNativeSeparators(folder))
                 .arg(run.out.count('\n')));
    // A separate target folder is needed because import refuses a folder that is not empty, as
    // importRefuses shows.
    const CliRun quiet = cli({"import", "--quiet", m_bank1, m_bank2, m_dir.filePath("Quiet")});
    QCOMPARE(quiet.code, 0);
    QVERIFY2(quiet.err.isEmpty(), quiet.err.constData());
    QCOMPARE(quiet.out, run.out);
    // One filled-in field per line, each naming its file.
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    QVERIFY(!lines.isEmpty());
    // ParGen.xml lines name a single word; lines of the rule files name a word and then a token
    // that may contain hyphens.
    const QRegularExpression line(
        "^(ParGen\\.xml: \\w+|(LoRaWAN_SetAccess|SDO_Server_CANopen|SDO_Client_CANopen|PDO_CANopen)"
        "\\.xml: \\w+ [\\w-]+)$");
    for (const QByteArray &text : lines)
        QVERIFY2(line.match(QString::fromUtf8(text)).hasMatch(), text.constData());

    // Compiling the imported project must reproduce both baseline banks byte for byte.
    const CliRun compiledBack = cli({"compile", folder});
    QVERIFY2(compiledBack.code == 0, compiledBack.err.constData());
    QCOMPARE(readFile(folder + "/bin/bank1.bin"), readFile(m_bank1));
    QCOMPARE(readFile(folder + "/bin/bank2.bin"), readFile(m_bank2));
}

void TestImageCommands::importRefuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("errContains");

    // Swapped banks are refused with exit 1; giving bank 1 twice makes the second file fail on its
    // 2048 bytes; an unreadable file gives exit 2.
    QTest::newRow("swapped") << QStringList{"@2", "@1"} << 1 << "wrong order";
    QTest::newRow("same file twice") << QStringList{"@1", "@1"} << 1 << "bank1.bin has 2048 bytes";
    QTest::newRow("missing") << QStringList{"@1", "nowhere/bank2.bin"} << 2
                             << QDir::toNativeSeparators("nowhere/bank2.bin");
}

void TestImageCommands::importRefuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, errContains);
    arguments.replaceInStrings("@1", m_bank1);
    arguments.replaceInStrings("@2", m_bank2);
    // Into a folder that holds a file: refused even for good images, and left as it was.
    const QString folder = m_dir.filePath("Occupied");
    QDir().mkpath(folder);
    writeFile(folder + "/keep.txt", "mine");
    // Each refusal is tried on a new path and on the occupied folder; the new path must never be
    // created, even partly.
    for (const QString &target : {m_dir.filePath("Refused"), folder}) {
        const CliRun run = cli(QStringList{"import"} + arguments + QStringList{target});
        QCOMPARE(run.code, code);
        QVERIFY2(run.err.contains(errContains.toUtf8()), run.err.constData());
        QVERIFY(run.out.isEmpty());
        QVERIFY(!QFileInfo::exists(m_dir.filePath("Refused")));
    }
    // Good images are refused too when the target holds a file.
    const CliRun good = cli({"import", m_bank1, m_bank2, folder});
    QCOMPARE(good.code, 1);
    QVERIFY2(good.err.contains("is not empty"), good.err.constData());
    // Listing hidden entries as well proves import wrote nothing beside keep.txt, whose content is
    // also unchanged.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"keep.txt"});
    QCOMPARE(readFile(folder + "/keep.txt"), QByteArray("mine"));
}

QTEST_GUILESS_MAIN(TestImageCommands)
#include "test_image_commands.moc"
