// A project made from device images compiles back to the same images, and every image no
// project compiles to is refused without anything being written.
#include "core/canopen/canopen_rules.h"
#include "core/editors/rule_editors.h"
#include "core/files/write_faults.h"
#include "core/image/device_image.h"
#include "core/lorawan/lorawan_rules.h"
#include "core/params/par_gen.h"
#include "core/params/regional_rules.h"
#include "core/project/project.h"
#include "core/text/language_files.h"
#include "core/text/text_table.h"
#include "core/workflows/project_check.h"
#include "core/workflows/project_import.h"
#include "test_support.h"

#include <QDir>
#include <cerrno>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace swz;

namespace {

// How full the generated rule lists are.
enum class Fill { Empty, Random, Full };

// Builds random project contents from a seeded QRandomGenerator, so a given data row produces the
// same project on every run. m_fill decides how many rows each rule list gets.
class ProjectGenerator
{
public:
    ProjectGenerator(quint32 seed, Fill fill) : m_random(seed), m_fill(fill) {}

    // Inclusive at both ends because bounded's upper limit is exclusive: between(0, 3) yields 0,
    // 1, 2 or 3.
    int between(int low, int high) { return m_random.bounded(low, high + 1); }
    bool coin() { return m_random.bounded(2) == 1; }
    // Chooses an element by a random index in 0 to size - 1.
    template<typename T>
    T pick(const QList<T> &list) { return list.at(between(0, int(list.size()) - 1)); }
    // Hexadecimal only when the coin lands, the value is non-negative and a one-in-five draw hits,
    // so about one value in ten. For example, 255 becomes "0xff" in lower case.
    QString number(int low, int high)
    {
        const int value = between(low, high);
        // Hexadecimal now and then: the image keeps the value, not how it was written.
        return coin() && value >= 0 && between(0, 4) == 0 ? QStringLiteral("0x%1").arg(value, 0, 16)
                                                           : QString::number(value);
    }
    // One time in six the result is empty, so blank keys and addresses are generated too.
    // Otherwise it gives count digits drawn from the 22 listed characters, hence indexes 0 to 21.
    QString hexDigits(int count)
    {
        if (between(0, 5) == 0)
            return QString();
        QString text;
        for (int i = 0; i < count; ++i)
            text += QStringLiteral("0123456789ABCDEFabcdef").at(between(0, 21));
        return text;
    }
    // Length is 0 to maxLength, and each character comes from the 64-character alphabet, indexes 0
    // to 63.
    QString word(int maxLength)
    {
        QString text;
        const int length = between(0, maxLength);
        for (int i = 0; i < length; ++i)
            text += QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_")
                        .at(between(0, 63));
        return text;
    }

    // Starts from the no-file defaults and overwrites each field below with a random value that
    // fits the window's choices.
    ParGen parameters(const QString &band, const QString &activation)
    {
        ParGen p = ParGen::noFileDefaults();
        p.ethConnDeviceName = word(31);
        p.ethConnDhcpCable = coin();
        p.ethConnEnableDns = coin();
        // Twenty address fields, each given a number from 0 to 255.
        for (QString *octet : {&p.ethConnPrimaryDns1, &p.ethConnPrimaryDns2, &p.ethConnPrimaryDns3,
                               &p.ethConnPrimaryDns4, &p.ethConnSecondaryDns1,
                               &p.ethConnSecondaryDns2, &p.ethConnSecondaryDns3,
                               &p.ethConnSecondaryDns4, &p.ethernetIp1, &p.ethernetIp2,
                               &p.ethernetIp3, &p.ethernetIp4, &p.ethernetSm1, &p.ethernetSm2,
                               &p.ethernetSm3, &p.ethernetSm4, &p.ethernetGat1, &p.ethernetGat2,
                               &p.ethernetGat3, &p.ethernetGat4})
            *octet = QString::number(between(0, 255));
        p.ethernetEnGat = coin();
        p.loraRfBand = band;
        p.loraNetworkType = pick(parGenNetworkTypes());
        p.loraAdaptiveDataRate = coin();
        p.loraDataRate = pick(loRaDataRateTexts(band));
        p.loraTransmissionType = pick(parGenTransmissionTypes());
        // Called only after the band, data rate and transmission type are chosen, so it works on
        // the values picked here.
        p.applyMaxPayloadSize();
        p.loraActivationMethod = activation;
        p.loraDeviceAddress = hexDigits(8);
        p.loraJoinEui = hexDigits(16);
        p.loraNetworkSessionKey = hexDigits(32);
        p.loraApplicationSessionKey = hexDigits(32);
        p.loraApplicationKey = hexDigits(32);
        p.loraFPort = pick(parGenPortFields());
        p.loraFrequencySubBand = pick(loRaSubBands());
        // The node ID is drawn from 1 to 127 and the bit rate index from 0 to 8.
        p.canopenIdDev = QString::number(between(1, 127));
        p.canopenBitRate = between(0, 8);
        p.canopenSetOperational = coin();
        p.canopenNetworkStart = coin();
        p.canopenDelay = QString::number(between(0, 255));
        p.canopenSdoTimeOut = QString::number(between(0, 100000));
        return p;
    }

    // Empty gives 0 rows and Full gives the whole capacity. Random leaves one list in four empty
    // and otherwise draws 1 to min(capacity, 40): a capacity of 20 gives 1 to 20 rows.
    int ruleCount(int capacity)
    {
        switch (m_fill) {
        case Fill::Empty: return 0;
        case Fill::Full: return capacity;
        case Fill::Random: break;
        }
        return between(0, 3) == 0 ? 0 : between(1, std::min(capacity, 40));
    }

    // One rule list's rows as the window would have them: every cell of the declaration.
    QList<QStringList> rows(const RuleListDefinition &list, int capacity,
                            const std::function<QString(const QString &attribute, const QStringList &row)> &cell)
    {
        // The cell callback receives the row built so far, so later columns can depend on earlier
        // ones, as the address bytes depend on NByte or Dimension.
        QList<QStringList> result;
        const int count = ruleCount(capacity);
        for (int r = 0; r < count; ++r) {
            QStringList row;
            for (const RuleColumn &column : list.columns)
                row.append(cell(column.attribute, row));
            result.append(row);
        }
        return result;
    }

private:
    QRandomGenerator m_random;
    Fill m_fill;
};

// The value of an attribute already given in a row being built.
QString cellOf(const RuleListDefinition &list, const QStringList &row, const QString &attribute)
{
    // Looks only at the columns already filled, in declaration order. An attribute not yet given,
    // or not declared, yields an empty string.
    for (int c = 0; c < row.size(); ++c) {
        if (list.columns[c].attribute == attribute)
            return row[c];
    }
    return QString();
}

// The table is prepared with at least its definition's row count and at least one more than the
// longer list. For example, lists of 40 and 12 rows with a row count of 30 give prepare(41). Rows
// are set from index 1 in both lists.
void saveRules(const RuleEditor &editor, const QString &path, const std::array<QList<QStringList>, 2> &lists)
{
    QStringList buffer;
    RuleTable table(editor.definition(), buffer);
    table.prepare(std::max(editor.definition().rowCount,
                           int(std::max(lists[0].size(), lists[1].size())) + 1));
    for (int l = 0; l < 2; ++l)
        table.list(l).setRows(1, lists[std::size_t(l)]);
    QVERIFY(table.save(path));
}

// Writes a project the editors could have saved into folder.
void generateProject(const QString &folder, quint32 seed, Fill fill, const QString &band,
                     const QString &activation)
{
    using namespace canopen_names;
    ProjectGenerator g(seed, fill);
    // The bin folder is made before anything is saved into the project folder.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/bin")));
    const ProjectFiles files = ProjectFiles::of(folder);
    const ParGen parameters = g.parameters(band, activation);
    QVERIFY(saveParGen(files.parGen, parameters));
    // Whether the port is fixed sets the LoRaWAN grid's capacity and allows empty FPort cells.
    const bool fixedPort = parameters.loraFPort == QLatin1String("Fixed");
    const int payload = parameters.maxPayloadSize();

    for (const RuleEditor &editor : ruleEditors()) {
        const RuleTableDefinition &d = editor.definition();
        std::array<QList<QStringList>, 2> lists;
        for (int l = 0; l < 2; ++l) {
            const RuleListDefinition &list = d.lists[std::size_t(l)];
            // One row fewer than the definition's row count. LoRaWAN rules take their size from
            // loRaGridRows instead, which depends on the fixed port.
            int capacity = d.rowCount - 1;
            if (editor.file == &ProjectFiles::loRaWanRules)
                capacity = loRaGridRows(fixedPort) - 1;
            const bool second = l == 1;
            lists[std::size_t(l)] = g.rows(list, capacity, [&](const QString &a, const QStringList &row) -> QString {
                if (a == kMnemonic || a == lora::kMnemonicAttribute)
                    return g.word(20);
                if (editor.file == &ProjectFiles::loRaWanRules) {
                    if (a == lora::kEnableAttribute)
                        return g.between(0, 4) == 0 ? kFlagNo : kFlagYes;
                    if (a == lora::kStartByteAttribute)
                        return g.number(0, 1536);
                    // NumByte is bounded by the payload size less two: a payload of 51 allows 0 to
                    // 49.
                    if (a == lora::kNumByteAttribute)
                        return g.number(0, payload - 2);
                    if (a == lora::kTimeAttribute)
                        return g.number(30, 86400);
                    if (a == lora::kFPortAttribute)
                        return fixedPort && g.coin() ? QString() : g.number(1, 223);
                    return g.coin() ? kFlagYes : kFlagNo; // the trigger flags
                }
                const QString nByte = cellOf(list, row, kNByte);
                const QString dimension = cellOf(list, row, kDimension);
                for (int byte = 1; byte <= 8; ++byte) {
                    if (a != addressAttribute(byte))
                        continue;
                    // Base 0 parsing reads "0x4" as 4. NByte wins over Dimension when both are
                    // given: with NByte "2", bytes 3 to 8 may be blank or hold any number.
                    const int used = (!nByte.isEmpty() ? nByte : dimension).toInt(nullptr, 0);
                    // Bytes beyond the rule's length are not compiled: anything may stand there.
                    if (byte > 1 && byte > used)
                        return g.coin() ? QString() : g.number(0, 1499);
                    return g.number(0, 1499);
                }
                if (a == kOnChange)
                    return g.coin() ? kFlagYes : kFlagNo;
                if (a == kNByte)
                    return QString::number(g.pick(QList<int>{1, 2, 4}));
                if (a == kSubIndex)
                    return g.number(0, 255);
                if (a == kDeviceId)
                    return g.number(1, 127);
                // Only the second list allows a poll time of 0.
                if (a == kPollTime)
                    return g.number(second ? 0 : 1, 100000000);
                if (a == kIndex)
                    return editor.file == &ProjectFiles::sdoServer ? g.number(0x2000, 0x5FFF)
                                                                   : g.number(0x1000, 0xFFFF);
                if (a == kCobId)
                    return g.number(0, 0x7FF);
                if (a == kDimension)
                    return g.number(1, 8);
                if (a == kTimeOut)
                    return g.number(0, 65535);
                if (a == kSendTime)
                    return g.number(0, 100000000);
                // Any other attribute is left empty.
                return QString();
            });
        }
        // The editor's member pointer picks which of the project's file paths receives this table.
        saveRules(editor, files.*editor.file, lists);
    }
}

// The used bytes of the two banks one compilation produced.
struct Images
{
    QByteArray bank1;
    QByteArray bank2;
};

// A failed compilation is only logged. The banks returned are whatever the compiler holds, so the
// caller's own checks decide the test.
Images compile(const QString &folder)
{
    image::DeviceImageCompiler compiler;
    const Result<void> compiled = compiler.compileDeviceImage(ProjectFiles::of(folder));
    if (!compiled)
        qWarning() << compiled.error().text;
    return {compiler.bank1().used(), compiler.bank2().used()};
}

// A project with every list full, generated into folder, compiled and imported back.
Result<ImportedProject> importFullProject(const QString &folder)
{
    // A fixed seed, Full fill, US915 and OTAA, so every test that calls this works on the same
    // project.
    generateProject(folder, 11, Fill::Full, QStringLiteral("US915"),
                    QString::fromLatin1(kActivationOtaa));
    const Images images = compile(folder);
    return importDeviceImages(images.bank1, images.bank2);
}

// Turns both the check's faults and its read failures into text, so an empty list means the
// project passed and a failure can print every reason.
QStringList faultsOf(const QString &folder)
{
    QStringList texts;
    const ProjectCheck check = checkProject(ProjectFiles::of(folder));
    for (const ProjectFault &fault : check.faults)
        texts.append(fault.file + QStringLiteral(": ") + fault.fault.message);
    for (const Failure &failure : check.readFailures)
        texts.append(fileFailureMessage(failure));
    return texts;
}

// Every file and folder under root, with the contents of the files.
QMap<QString, QByteArray> treeOf(const QString &root)
{
    // Hidden and system entries are included so that any leftover staging file shows up. A folder
    // cannot be opened as a file, so it is recorded as "<folder>".
    QMap<QString, QByteArray> tree;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        tree.insert(QDir(root).relativeFilePath(path),
                    file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<folder>"));
    }
    return tree;
}

void putChecksum(QByteArray &bank1)
{
    // Sums the first 2044 bytes modulo 2^32 and stores the sum little endian in bytes 2044 to
    // 2047. A sum of 0x00012345 is stored as 45 23 01 00. bank1 must hold at least 2048 bytes.
    quint32 sum = 0;
    for (int i = 0; i < 2044; ++i)
        sum += quint8(bank1[i]);
    for (int i = 0; i < 4; ++i)
        bank1[2044 + i] = char(sum >> (8 * i));
}

// Little endian over width bytes; bytes beyond the value's own four are zero.
void put(QByteArray &bytes, int offset, quint32 value, int width)
{
    // put(b, 4, 0x2000, 2) writes 00 20 at offsets 4 and 5, and put(b, 20, 0, 8) writes eight
    // zeros.
    for (int i = 0; i < width; ++i)
        bytes[offset + i] = i < 4 ? char(value >> (8 * i)) : '\0';
}

} // namespace

class TestProjectImport : public QObject
{
    Q_OBJECT

private slots:
    // Built-in texts are loaded so the messages and captions compared below are the English ones.
    void initTestCase() { uiTexts().loadBuiltin(); }
    void compilesBackToTheSameImages_data();
    void compilesBackToTheSameImages();
    void refusesWithoutWriting_data();
    void refusesWithoutWriting();
    void writesWholeOrNothing();
    void refusesPathsBeyondTheLimit();
    void filledInByCaption();
};

void TestProjectImport::compilesBackToTheSameImages_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("fill");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("activation");

    // Each band and activation pair gets its own seed, counting up from 1.
    quint32 seed = 1;
    // Every region with both activation methods, at random fills.
    for (const QString &band : loRaBandNames()) {
        for (const QString &activation : parGenActivationMethods()) {
            // Only the first 12 characters of the activation method go into the row name.
            QTest::addRow("%s %s", qPrintable(band), qPrintable(activation.left(12)))
                << seed << int(Fill::Random) << band << activation;
            ++seed;
        }
    }
    // A project whose parameters were never confirmed has no ParGen.xml (and so no LoRaWAN
    // rules that could pass their check): an empty band stands for it.
    QTest::newRow("no parameter file") << 50u << int(Fill::Random) << QString()
                                       << parGenActivationMethods().value(0);
    // Seeds 100 to 103 alternate the activation method by parity. The full rows also cycle through
    // the bands.
    for (quint32 s = 100; s < 104; ++s) {
        QTest::addRow("empty %u", s) << s << int(Fill::Empty) << QStringLiteral("EU868")
                                      << parGenActivationMethods().value(int(s % 2));
        QTest::addRow("full %u", s) << s << int(Fill::Full)
                                     << loRaBandNames().value(int(s) % loRaBandNames().size())
                                     << parGenActivationMethods().value(int(s % 2));
    }
}

void TestProjectImport::compilesBackToTheSameImages()
{
    QFETCH(quint32, seed);
    QFETCH(int, fill);
    QFETCH(QString, band);
    QFETCH(QString, activation);

    QTemporaryDir dir;
    const QString original = dir.filePath(QStringLiteral("original"));
    // A project without parameters is still generated with EU868 and then has its ParGen.xml and
    // LoRaWAN rules removed.
    generateProject(original, seed, Fill(fill), band.isEmpty() ? QStringLiteral("EU868") : band,
                    activation);
    if (band.isEmpty()) {
        QVERIFY(QFile::remove(ProjectFiles::of(original).parGen));
        QVERIFY(QFile::remove(ProjectFiles::of(original).loRaWanRules));
    }
    const QStringList faults = faultsOf(original);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    const Images images = compile(original);
    // bank1 must come out at 2048 bytes.
    QCOMPARE(images.bank1.size(), 2048);

    const Result<ImportedProject> imported = importDeviceImages(images.bank1, images.bank2);
    QVERIFY2(imported, qPrintable(imported ? QString() : imported.error().text));
    const QString copy = dir.filePath(QStringLiteral("imported"));
    QVERIFY(writeImportedProject(*imported, copy));

    const Images again = compile(copy);
    // Recompiling the imported project must reproduce both banks byte for byte.
    QCOMPARE(again.bank1, images.bank1);
    QCOMPARE(again.bank2, images.bank2);
    const QStringList importedFaults = faultsOf(copy);
    QVERIFY2(importedFaults.isEmpty(), qPrintable(importedFaults.join(u'\n')));
    // The files are those the editors write: loading and saving changes nothing.
    QStringList buffer;
    for (const RuleEditor &editor : ruleEditors()) {
        const QString path = ProjectFiles::of(copy).*editor.file;
        RuleTable table(editor.definition(), buffer);
        table.prepare(600);
        QVERIFY(table.load(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The loaded table must serialize to exactly the file's bytes, so loading and saving in
        // the editor would leave the file unchanged.
        QCOMPARE(table.document(), file.readAll());
    }
    // What was filled in is named, and only what the images cannot hold.
    QStringList filled;
    for (const FilledInValue &value : imported->filledIn)
        filled.append(value.elementLine());
    // Without ParGen.xml, the first filled-in entry names the whole file and the copy has no such
    // file.
    if (band.isEmpty()) {
        QCOMPARE(filled.first(), QStringLiteral("ParGen.xml"));
        QVERIFY(!QFileInfo::exists(ProjectFiles::of(copy).parGen));
    } else {
        // The application key is reported as filled in exactly when the activation method is not
        // OTAA; the != acts as an exclusive or.
        QVERIFY(filled.contains(QStringLiteral("ParGen.xml: LoRa_Application_Key"))
                != (activation == QLatin1String(kActivationOtaa)));
    }
    // No Index or StartByte value may be reported as filled in, since the images carry them.
    for (const QString &line : filled)
        QVERIFY2(!line.contains(QLatin1String("Index")) && !line.contains(QLatin1String("StartByte")),
                 qPrintable(line));
}

void TestProjectImport::refusesWithoutWriting_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message"); // a part the message must hold

    QTest::newRow("bank 1 too short") << "bank1 size 2047" << "bank1.bin has 2047 bytes";
    QTest::newRow("bank 2 too long") << "bank2 size 65537" << "bank2.bin has 65537 bytes";
    QTest::newRow("files swapped") << "swap" << "wrong order";
    QTest::newRow("bank 1 checksum") << "bank1 spoil 40" << "checksum of";
    QTest::newRow("host name with a control character") << "bank1 byte 1300 7" << "offset 1300";
    QTest::newRow("bank 1 erased") << "bank1 erased" << "bank1.bin holds no configuration";
    QTest::newRow("bank 2 erased") << "bank2 erased" << "bank2.bin holds no configuration";
    QTest::newRow("SDO server read count") << "bank1 count 172 513" << "offset 172";
    QTest::newRow("receive PDO count") << "bank1 count 188 129" << "offset 188";
    QTest::newRow("uplink count") << "bank2 count 57424 257" << "offset 57424";
    QTest::newRow("unknown band code") << "bank2 byte 57344 3" << "offset 57344";
    QTest::newRow("CAN bit rate not in the list") << "bank1 word 0 300000" << "offset 0";
    QTest::newRow("network start delay in milliseconds") << "bank1 word 164 1500" << "offset 164";
    QTest::newRow("transmit interval") << "bank2 word 57412 2" << "offset 57412";
    QTest::newRow("node ID the window refuses") << "bank1 word 156 200" << "offset 156 (General parameter block, CANopen_IDDev)";
    QTest::newRow("SDO server index the window refuses")
        << "bank2 rule 0 4 4096" << "offset 4 (SDO server read, Index, entry 1)";
    QTest::newRow("SDO byte count the window refuses")
        << "bank2 rule 0 28 3" << "offset 28 (SDO server read, NByte, entry 1)";
    QTest::newRow("byte of the padding") << "bank2 byte 65000 1" << "offset 65000";
    QTest::newRow("unused entry changed") << "bank2 byte 16000 1" << "offset 16000";
    QTest::newRow("target folder not empty") << "folder" << "is not empty";
    QTest::newRow("bank 1 missing") << "bank1 missing" << "";
}

void TestProjectImport::refusesWithoutWriting()
{
    QFETCH(QString, change);
    QFETCH(QString, message);

    QTemporaryDir dir;
    const QString original = dir.filePath(QStringLiteral("original"));
    generateProject(original, 7, Fill::Random, QStringLiteral("EU868"),
                    QString::fromLatin1(kActivationAbp));
    // One rule in the SDO server read list, so that entry 1 exists.
    Images images = compile(original);
    // bank2 is expected at 65536 bytes before any change.
    QCOMPARE(images.bank2.size(), 65536);
    // These writes lay out entry 1 of the SDO server read list at the start of bank2, with Index
    // 0x2000 at offset 4 and NByte 1 at offset 28. The "rule" changes below address entries 32
    // bytes apart.
    put(images.bank2, 4, 0x2000, 2);
    put(images.bank2, 6, 0, 1);
    put(images.bank2, 7, 0, 1);
    put(images.bank2, 8, 0, 4);
    put(images.bank2, 12, 0, 4);
    put(images.bank2, 16, 0, 4);
    put(images.bank2, 20, 0, 8);
    put(images.bank2, 28, 1, 1);
    put(images.bank2, 29, 0, 1);
    // Only byte 172 is checked. When it is zero, the count there is set to 1 so the entry written
    // above counts.
    if (quint8(images.bank1[172]) == 0)
        put(images.bank1, 172, 1, 4);
    // The checksum is recomputed so the untouched images import, as the next line requires.
    putChecksum(images.bank1);
    QVERIFY2(importDeviceImages(images.bank1, images.bank2),
             "the unchanged images import");

    // The first word names the bank, the second the kind of change, and the rest give offsets and
    // values.
    const QStringList words = change.split(u' ');
    QByteArray &bank = words[0] == QLatin1String("bank1") ? images.bank1 : images.bank2;
    // After a bank1 edit the checksum is refreshed, so the reported fault is the edit itself.
    // Size, erase and spoil changes turn this off, since the bank's size changes, it holds no
    // configuration, or the checksum is the fault under test.
    bool fixChecksum = words[0] == QLatin1String("bank1");
    if (words.value(1) == QLatin1String("size"))
        bank.resize(words[2].toInt(), '\0'), fixChecksum = false;
    else if (words.value(1) == QLatin1String("erased"))
        bank.fill('\xFF'), fixChecksum = false;
    else if (words.value(1) == QLatin1String("byte"))
        bank[words[2].toInt()] = char(words[3].toInt());
    else if (words.value(1) == QLatin1String("spoil"))
        bank[words[2].toInt()] = char(bank[words[2].toInt()] + 1), fixChecksum = false;
    else if (words.value(1) == QLatin1String("count") || words.value(1) == QLatin1String("word"))
        put(bank, words[2].toInt(), words[3].toUInt(), words[0] == QLatin1String("bank2") && words[1] == QLatin1String("count") ? 2 : 4);
    else if (words.value(1) == QLatin1String("rule"))
        put(bank, words[2].toInt() * 32 + words[3].toInt(), words[4].toUInt(), 2);
    if (fixChecksum)
        putChecksum(images.bank1);
    // The swap happens after the checksum, so each file's contents are valid but in the wrong
    // order.
    if (change == QLatin1String("swap"))
        std::swap(images.bank1, images.bank2);

    const QString bank1Path = dir.filePath(QStringLiteral("bank1.bin"));
    const QString bank2Path = dir.filePath(QStringLiteral("bank2.bin"));
    for (const auto &[path, bytes] : {std::pair{bank1Path, images.bank1}, std::pair{bank2Path, images.bank2}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The file is removed after writing, so the import finds bank1.bin unreadable.
    if (change == QLatin1String("bank1 missing"))
        QVERIFY(QFile::remove(bank1Path));
    const QString target = dir.filePath(QStringLiteral("target"));
    if (change == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(target + QStringLiteral("/notes")));
        QFile note(target + QStringLiteral("/notes/keep.txt"));
        QVERIFY(note.open(QIODevice::WriteOnly));
        note.write("mine");
    }
    // The snapshot covers both image files and the target, so any file the import writes or
    // changes is caught.
    const QMap<QString, QByteArray> before = treeOf(dir.path());

    const Result<ImportedProject> result = importProjectFromImages(bank1Path, bank2Path, target);
    QVERIFY(!result);
    const QString text = result.error().text;
    QVERIFY2(text.contains(message), qPrintable(text));
    // Only the missing file counts as unreadable. Every other refusal must start with "Error!" and
    // name a file.
    QCOMPARE(result.error().unreadable, change == QLatin1String("bank1 missing"));
    if (!result.error().unreadable)
        QVERIFY2(text.startsWith(QLatin1String("Error!")) && !result.error().file.isEmpty(),
                 qPrintable(text));
    QCOMPARE(treeOf(dir.path()), before);
}

void TestProjectImport::writesWholeOrNothing()
{
#ifdef Q_OS_WIN
    QSKIP("the write path's system calls can be made to fail on Linux only");
#endif
    QTemporaryDir dir;
    const Result<ImportedProject> imported = importFullProject(dir.filePath(QStringLiteral("original")));
    QVERIFY(imported);

    // The disk fills up on the third file: nothing appears, nothing is left beside it.
    const QString target = dir.filePath(QStringLiteral("target"));
    QVERIFY(QDir().mkdir(target));
    const QMap<QString, QByteArray> before = treeOf(dir.path());
    {
        // The third write call fails with ENOSPC. The fault is cleared straight after, so the
        // later writes in this test succeed.
        write_faults::failCall(write_faults::Call::Write, 3, ENOSPC);
        const Result<void> written = writeImportedProject(*imported, target);
        write_faults::clear();
        QVERIFY(!written);
        QVERIFY2(written.error().reason.contains(QLatin1String("space")),
                 qPrintable(written.error().reason));
    }
    // No partial project and no staging folder may remain beside the target.
    QCOMPARE(treeOf(dir.path()), before);

    // Into the empty folder it goes whole, with its bin folder.
    QVERIFY(writeImportedProject(*imported, target));
    QVERIFY(QFileInfo(target + QStringLiteral("/bin")).isDir());
    // A folder like any other the user makes, not one only its owner may read.
    const QString reference = dir.filePath(QStringLiteral("reference"));
    QVERIFY(QDir().mkdir(reference));
    // The written folder must get the same permissions as a folder made normally next to it.
    QCOMPARE(QFileInfo(target).permissions(), QFileInfo(reference).permissions());
    // Every document the import produces must be on disk byte for byte.
    for (const auto &[name, bytes] : importedDocuments(*imported)) {
        QFile file(QDir(target).filePath(name));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
        QCOMPARE(file.readAll(), bytes);
    }
}

// Every file written, the staging folder's included, stays within the path limit; a target
// beyond it is refused before anything is made.
void TestProjectImport::refusesPathsBeyondTheLimit()
{
    QTemporaryDir dir;
    const Result<ImportedProject> imported = importFullProject(dir.filePath(QStringLiteral("original")));
    QVERIFY(imported);
    const QMap<QString, QByteArray> before = treeOf(dir.path());

    // The staging folder's name is shorter than this one, so the limit of the target alone holds.
    const QString target = dir.filePath(QStringLiteral("a project with a long name"));
    {
        // One below the path length the target's project needs, so the target is refused and named
        // as the failing file.
        const testing_support::MaxPathLength limit(projectPathLength(target) - 1);
        const Result<void> written = writeImportedProject(*imported, target);
        QVERIFY(!written);
        QCOMPARE(written.error().file, target);
        QVERIFY2(written.error().reason.startsWith(QLatin1String("The path is too long")),
                 qPrintable(written.error().reason));
        QCOMPARE(treeOf(dir.path()), before);
    }
    // A short name fits, but the staging folder beside it does not.
    const QString shortTarget = dir.filePath(QStringLiteral("p"));
    {
        // The limit fits the short target exactly, but the staging folder's longer path exceeds
        // it.
        const testing_support::MaxPathLength limit(projectPathLength(shortTarget));
        QVERIFY(!writeImportedProject(*imported, shortTarget));
        QCOMPARE(treeOf(dir.path()), before);
    }
    // At exactly the long target's length the write succeeds, because the staging folder's name is
    // shorter.
    const testing_support::MaxPathLength limit(projectPathLength(target));
    QVERIFY(writeImportedProject(*imported, target));
    QVERIFY(QFileInfo(ProjectFiles::of(target).sdoClient).isFile());
}

// The window's report names what was filled in as the user sees it, in the language in use; the
// command line keeps the element names.
void TestProjectImport::filledInByCaption()
{
    // An entry with no element names the whole file. The second and third map to the same caption,
    // Primary DNS.
    const QList<FilledInValue> filled = {
        {&ProjectFiles::parGen, QString(), QString()},
        {&ProjectFiles::parGen, QString(), "Eth_Conn_Primary_DNS1"},
        {&ProjectFiles::parGen, QString(), "Eth_Conn_Primary_DNS2"},
        {&ProjectFiles::sdoServer, canopen_names::kSdoRead, "Mnemonic"},
    };
    QStringList lines;
    for (const FilledInValue &value : filled)
        lines.append(value.elementLine());
    QCOMPARE(lines, QStringList({"ParGen.xml", "ParGen.xml: Eth_Conn_Primary_DNS1",
                                 "ParGen.xml: Eth_Conn_Primary_DNS2",
                                 "SDO_Server_CANopen.xml: SDO_Read Mnemonic"}));
    QCOMPARE(filledInCaptions(filled),
             QStringList({"Set Communication", "Set Communication: Primary DNS",
                          "Set SDO Server Access: SDO in Read, Mnemonic"}));

    // Applying the shipped Deutsch.lng switches the captions without touching the element lines.
    for (const ShippedFile &file : shippedLanguageFiles()) {
        if (file.name == QLatin1String("Deutsch.lng"))
            applyLanguageText(uiTexts(), decodeLanguageFile(file.content));
    }
    QCOMPARE(filledInCaptions(filled),
             QStringList({"Kommunikation", "Kommunikation: Primärer DNS",
                          "SDO-Server-Zugriff: SDO-Lesezugriff, Bezeichnung"}));
    // The built-in texts are restored so that no later test sees German.
    uiTexts().loadBuiltin();
}

// Runs without a GUI application object.
QTEST_GUILESS_MAIN(TestProjectImport)
#include "test_project_import.moc"
