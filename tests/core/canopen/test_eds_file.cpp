/*
 * Tests the generator that turns a project folder's PDO and SDO section files into an EDS text,
 * using the Qt Test framework. Each test either builds a project in a fresh temporary folder or
 * takes a fixture folder under SWZ_TEST_DATA. It then makes an EdsGenerator, with a fixed clock
 * where the date matters, and calls buildText (text in memory) or writeEdsFile (text on disk).
 * Results are checked byte for byte against expected documents, or section by section through
 * eds_reader::parse and find, and eds_reader::structuralFaults must report nothing. The built-in
 * text table is loaded once before all slots, and the one slot that changes a text reloads it
 * before it checks anything.
 */
#include "core/canopen/eds_file.h"
#include "core/canopen/eds_reader.h"
#include "core/text/text_table.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <QTest>

using namespace swz;
using testing_support::failureText;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// Fixtures live in the eds subfolder of the folder named by SWZ_TEST_DATA; with the variable unset
// the path starts at "/eds/" and no fixture is found.
QString dataPath(const QString &name)
{
    return qEnvironmentVariable("SWZ_TEST_DATA") + QStringLiteral("/eds/") + name;
}

// The lambda captures the moment by value and returns it on every call, so creation and
// modification time come out equal and every run writes the same FileInfo lines.
EdsClock fixedClock(const QDateTime &moment)
{
    return [moment] { return moment; };
}

// Seconds are always zero; the EDS time format tested below shows only hours and minutes.
QDateTime at(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// Expected documents are kept with plain line ends in the repository.
QByteArray expectedDocument(const QString &name)
{
    // replace works in place and turns every "\n" into "\r\n", so a fixture that already had
    // "\r\n" would gain a second carriage return.
    QByteArray text = readFile(dataPath(name));
    return text.replace("\n", "\r\n");
}

// Receive rows and transmit rows go into their own lists, and a comment line follows the root
// element, so the reader is always fed content after the root.
QString pdoFile(const QString &receiveRows, const QString &transmitRows)
{
    return QStringLiteral("<PDO_CANopen><Receive_PDO>%1</Receive_PDO><Transmit_PDO>%2"
                          "</Transmit_PDO></PDO_CANopen>\n<!--SW_VERSION = 1.000-->\n")
        .arg(receiveRows, transmitRows);
}

// Only Index, SubIndex and NByte vary; every other attribute is written the same for each row,
// with Address_B1 always 0 and the rest empty.
QString sdoRow(const QString &index, const QString &sub, const QString &size)
{
    return QStringLiteral("<row Index=\"%1\" SubIndex=\"%2\" NByte=\"%3\" Address_B1=\"0\" "
                          "Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"/>")
        .arg(index, sub, size);
}

// The read rows and the write rows go into the two lists of the SDO server file; either may be
// empty text, which gives an empty list.
QString sdoFile(const QString &readRows, const QString &writeRows)
{
    return QStringLiteral("<SDO_Server_CANopen><SDO_Read>%1</SDO_Read><SDO_Write>%2</SDO_Write>"
                          "</SDO_Server_CANopen>\n")
        .arg(readRows, writeRows);
}

// Lines keep the order of section.keys, so comparisons against these lists check key order as well
// as content.
QStringList linesOf(const eds_reader::Section &section)
{
    QStringList lines;
    for (const auto &[key, value] : section.keys)
        lines << key + QLatin1Char('=') + value;
    return lines;
}

// An absent section yields one marker line instead of an empty list, so a failed comparison names
// the section and an expected empty list cannot pass by accident.
QStringList sectionLines(const QByteArray &text, const QString &name)
{
    const QList<eds_reader::Section> sections = eds_reader::parse(text);
    const eds_reader::Section *section = eds_reader::find(sections, name);
    if (!section)
        return {QStringLiteral("<no section %1>").arg(name)};
    return linesOf(*section);
}

// COB-ID texts are passed through unchanged, so hexadecimal, decimal and negative spellings all
// reach the reader; every row maps one byte.
QStringList pdoRows(std::initializer_list<const char *> cobIds)
{
    QStringList rows;
    for (const char *cobId : cobIds)
        rows << QStringLiteral("<row COB-ID=\"%1\" Dimension=\"1\"/>").arg(QLatin1String(cobId));
    return rows;
}

// A project at every limit: 35 frames per list (only 30 fit the tables), every length, one
// without Dimension; many objects, sub-indexes up to 255, duplicates within and across the
// lists.
std::pair<QString, QString> maximalProject()
{
    // Receive rows accumulate here and transmit rows in transmit; both get the same Dimension
    // pattern.
    QString receive;
    QString transmit;
    for (int i = 0; i < 35; ++i) {
        // The fifth frame (i == 4) gets no Dimension attribute; the others cycle through lengths 1
        // to 8 by i % 8 + 1, so i = 0 gives 1, i = 7 gives 8 and i = 8 gives 1 again.
        const QString dim = i == 4 ? QString() : QStringLiteral(" Dimension=\"%1\"").arg(i % 8 + 1);
        // Receive COB-IDs are written in hexadecimal, 0x200 to 0x222; transmit COB-IDs are
        // decimal, 384 (0x180) to 418.
        receive += QStringLiteral("<row COB-ID=\"0x%1\"%2/>").arg(0x200 + i, 0, 16).arg(dim);
        transmit += QStringLiteral("<row COB-ID=\"%1\"%2/>").arg(0x180 + i).arg(dim);
    }
    QString reads;
    QString writes;
    // Each i adds one read rule and one write rule on the same index, which gives duplicates
    // across the two lists.
    for (int i = 0; i < 300; ++i) {
        // The index steps by 37 from 0x2000; 299 * 37 = 11063 stays below 0x4000, so the modulo
        // never wraps, the largest index is 0x4B37, and each list names 300 distinct objects.
        const int index = 0x2000 + (i * 37) % 0x4000;
        // The read sub-index is i % 256, so i = 255 reaches 255 and i = 256 comes back to 0; the
        // sizes cycle 1, 2, 4 bytes by 1 << (i % 3).
        reads += sdoRow(QStringLiteral("0x%1").arg(index, 0, 16), QString::number(i % 256),
                        QString::number(1 << (i % 3)));
        // Write rules use sub-index 7i mod 256 and always 4 bytes; for example i = 73 gives 511
        // mod 256 = 255 on object 0x2A8D.
        writes += sdoRow(QStringLiteral("0x%1").arg(index, 0, 16), QString::number((i * 7) % 256),
                         "4");
    }
    // Two rules on 0x5FFF sub-index 255 within one list, one byte and then two bytes; no loop row
    // reaches 0x5FFF, so only these two name that object.
    writes += sdoRow("0x5FFF", "255", "1") + sdoRow("0x5FFF", "255", "2");
    return {pdoFile(receive, transmit), sdoFile(reads, writes)};
}

// The lines of an object written as a plain variable by the strict form.
QStringList plainVariable(int bytes, const QString &access)
{
    // Two hex digits for one byte, four for two, eight for any other count; the DataType follows
    // the same choice, 0x0005, 0x0006 or 0x0007.
    const QString digits(bytes == 1 ? 2 : bytes == 2 ? 4 : 8, QLatin1Char('0'));
    // HighLimit has as many digits as the low limit, all F, so the limits span the whole unsigned
    // range of that size.
    const QString high(digits.size(), QLatin1Char('F'));
    return {"ParameterName=Application Variable", "ObjectType=0x7",
            QStringLiteral("DataType=0x000%1").arg(bytes == 1 ? 5 : bytes == 2 ? 6 : 7),
            "LowLimit=0x" + digits, "HighLimit=0x" + high, "DefaultValue=0x" + digits,
            "AccessType=" + access, "PDOMapping=0"};
}

} // namespace

// Sections the strict form writes otherwise than the default form: their lines, or no lines for
// a section it leaves out.
using SectionChanges = QMap<QString, QStringList>;

// QTest runs each private slot in declaration order, calls init before each, and feeds every slot
// from the _data slot of the same name, one row at a time.
class TestEdsFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void wholeDocuments_data();
    void wholeDocuments();
    void dateAndTime_data();
    void dateAndTime();
    void maximalProjectIsStructurallySound();
    void dataObjectPrefixes_data();
    void dataObjectPrefixes();
    void pdoDefaultsAndTransmitNames();
    void readOrderAndStableSort();
    void nothingSurvivesBetweenCalls();
    void badSectionFilesWriteNothing_data();
    void badSectionFilesWriteNothing();
    void unwritableOutputIsReported();
    void fileNameKeepsNonAsciiCharacters();
    void strictForm_data();
    void strictForm();
    void restrictedCobIds_data();
    void restrictedCobIds();
    void strictCommentsStayEnglish();
    void strictWarningMessage_data();
    void strictWarningMessage();

private:
    // A null string writes no file at all, while an empty string writes an empty file; the tests
    // rely on that difference.
    ProjectFiles projectWith(const QString &pdo, const QString &sdo);
    // Replaced in init, so each slot starts with an empty folder and the previous folder is
    // removed when its QTemporaryDir is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestEdsFile::initTestCase()
{
    // The messages compared below are the built-in English texts, so the table must be loaded
    // before any slot runs.
    uiTexts().loadBuiltin();
}

void TestEdsFile::init()
{
    // Destroying the previous QTemporaryDir removes everything the last slot wrote.
    m_dir = std::make_unique<QTemporaryDir>();
}

ProjectFiles TestEdsFile::projectWith(const QString &pdo, const QString &sdo)
{
    // Every project made here lives in the same "Plant" folder of this slot's temporary folder, so
    // a slot calling it twice would share the files.
    const QString folder = m_dir->filePath(QStringLiteral("Plant"));
    // mkpath succeeds when the folder already exists, so calling this twice in one slot is
    // harmless.
    QDir().mkpath(folder);
    // ProjectFiles::of only derives the section file paths; whether those files exist is decided
    // by the two checks below.
    const ProjectFiles files = ProjectFiles::of(folder);
    if (!pdo.isNull())
        writeFile(files.pdo, pdo.toUtf8());
    if (!sdo.isNull())
        writeFile(files.sdoServer, sdo.toUtf8());
    return files;
}

void TestEdsFile::wholeDocuments_data()
{
    // One column per input plus the expected document name, which also names the output file.
    QTest::addColumn<QString>("project"); // fixture folder; empty: a project without files
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<bool>("strict");

    // Midnight and noon rows exercise the 12-hour clock edges in whole documents.
    QTest::newRow("empty project, midnight")
        << QString() << "empty.eds" << at(2026, 3, 7, 0, 5) << false;
    QTest::newRow("one RPDO, noon")
        << "one_rpdo" << "one_rpdo.eds" << at(2026, 12, 31, 12, 30) << false;
    QTest::newRow("SDO objects, afternoon")
        << "sdo_objects" << "sdo_objects.eds" << at(2026, 1, 2, 13, 7) << false;
    QTest::newRow("strict form: empty project")
        << QString() << "strict_empty.eds" << at(2026, 3, 7, 0, 5) << true;
    QTest::newRow("strict form: SDO objects and PDOs")
        << "strict_cases" << "strict_cases.eds" << at(2026, 1, 2, 13, 7) << true;
}

void TestEdsFile::wholeDocuments()
{
    QFETCH(QString, project);
    QFETCH(QString, expected);
    QFETCH(QDateTime, moment);
    QFETCH(bool, strict);

    // The "Empty" folder is never created, so the generator sees a project with no section files
    // at all.
    const QString folder = project.isEmpty() ? m_dir->filePath("Empty") : dataPath(project);
    const QString out = m_dir->filePath(expected);
    // The fixed clock makes the FileInfo date and time lines match the expected document exactly.
    EdsGenerator generator(ProjectFiles::of(folder), fixedClock(moment));
    if (strict)
        generator.setForm(EdsForm::Strict);
    // failureText gives std::nullopt on success and the failure message otherwise, so a failing
    // run prints its message in the comparison.
    QCOMPARE(failureText(generator.writeEdsFile(out)), std::nullopt);

    const QByteArray written = readFile(out);
    // Both sides are read as Latin-1, which maps each byte to one character, so the comparison is
    // exact and a mismatch prints as readable text.
    QCOMPARE(QString::fromLatin1(written), QString::fromLatin1(expectedDocument(expected)));
    // Besides matching the fixture, the document must pass the reader's own structural checks.
    QCOMPARE(eds_reader::structuralFaults(written), QStringList());
}

void TestEdsFile::dateAndTime_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");

    // Times use a 12-hour clock with two-digit hours, so midnight is 12:00AM and noon 12:00PM;
    // dates are month-day-year.
    QTest::newRow("midnight") << at(2026, 1, 9, 0, 0) << "12:00AM" << "01-09-2026";
    QTest::newRow("one in the night") << at(2026, 1, 9, 1, 2) << "01:02AM" << "01-09-2026";
    QTest::newRow("before noon") << at(2026, 10, 31, 11, 59) << "11:59AM" << "10-31-2026";
    QTest::newRow("noon") << at(2026, 7, 4, 12, 0) << "12:00PM" << "07-04-2026";
    QTest::newRow("after noon") << at(2026, 7, 4, 13, 45) << "01:45PM" << "07-04-2026";
    QTest::newRow("late") << at(2030, 12, 1, 23, 9) << "11:09PM" << "12-01-2030";
}

void TestEdsFile::dateAndTime()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, time);
    QFETCH(QString, date);

    EdsGenerator generator(ProjectFiles::of(m_dir->filePath("Empty")), fixedClock(moment));
    QByteArray text;
    // buildText builds the document in memory; the path it takes is only used for the FileName
    // line, and nothing is written to disk.
    const Result<QByteArray> textBuilt = generator.buildText(m_dir->filePath("a.eds"));
    QCOMPARE(failureText(textBuilt), std::nullopt);
    text = *textBuilt;
    const QStringList info = sectionLines(text, "FileInfo");
    // Filtering on "Time=" picks both CreationTime and ModificationTime, which must both show the
    // fixed moment.
    QCOMPARE(info.filter("Time="), QStringList({"CreationTime=" + time, "ModificationTime=" + time}));
    QCOMPARE(info.filter("Date="), QStringList({"CreationDate=" + date, "ModificationDate=" + date}));
}

void TestEdsFile::maximalProjectIsStructurallySound()
{
    // The structured binding splits the pair into the PDO file text and the SDO file text.
    const auto [pdo, sdo] = maximalProject();
    const ProjectFiles files = projectWith(pdo, sdo);

    // The clock is fixed only so the run is repeatable; the date lines are not checked here.
    EdsGenerator generator(files, fixedClock(at(2026, 5, 5, 5, 5)));
    QByteArray text;
    const Result<QByteArray> textBuilt = generator.buildText(m_dir->filePath("max.eds"));
    QCOMPARE(failureText(textBuilt), std::nullopt);
    text = *textBuilt;
    // Of the 35 frames per list only the first 30 are counted.
    QCOMPARE(generator.rpdoCount(), 30);
    QCOMPARE(generator.tpdoCount(), 30);
    QCOMPARE(eds_reader::structuralFaults(text), QStringList());

    const QList<eds_reader::Section> sections = eds_reader::parse(text);
    QCOMPARE(eds_reader::find(sections, "OptionalObjects")->value("SupportedObjects"),
             QString("188"));
    // The last optional object is the data object of the 30th transmit PDO, 0x7050 + 29 = 0x706D.
    QCOMPARE(eds_reader::find(sections, "OptionalObjects")->value("188"), QString("0x706D"));
    QCOMPARE(eds_reader::find(sections, "DeviceInfo")->value("NrOfRXPDO"), QString("30"));
    // Receive communication objects start at 0x1400, so the 31st would be 0x141E.
    QVERIFY(!eds_reader::find(sections, "141E")); // the 31st frame is not described
    // The frame without Dimension maps 8 bytes.
    QCOMPARE(eds_reader::find(sections, "1604")->value("SubNumber"), QString("9"));
    QCOMPARE(eds_reader::find(sections, "7054")->value("SubNumber"), QString("9"));
    // Sub-index 255 twice in the write list: one section, the last rule's size.
    QCOMPARE(sectionLines(text, "5FFFsubFF").filter("DataType"), QStringList("DataType=0x0006"));
    // The number of entries of 0x5FFF is its highest sub-index, 255.
    QCOMPARE(sectionLines(text, "5FFFsub0").filter("DefaultValue"),
             QStringList("DefaultValue=0xFF"));
}

void TestEdsFile::dataObjectPrefixes_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("name");

    // Data object 0x7000 + n - 1 belongs to receive PDO n, and 0x7050 + n - 1 to transmit PDO n;
    // the number after the letters is the byte number, which is also the sub-index.
    QTest::newRow("RPDO 1") << "7000sub1" << "b1";
    QTest::newRow("RPDO 7") << "7006sub2" << "h2";
    QTest::newRow("RPDO 8 is j") << "7007sub1" << "j1";
    QTest::newRow("RPDO 9 is k") << "7008sub1" << "k1";
    QTest::newRow("RPDO 10 is i") << "7009sub1" << "i1";
    QTest::newRow("RPDO 11") << "700Asub1" << "aa1";
    QTest::newRow("RPDO 19") << "7012sub1" << "ai1";
    QTest::newRow("RPDO 20 skips aj, ak") << "7013sub1" << "al1";
    QTest::newRow("RPDO 30") << "701Dsub8" << "av8";
    QTest::newRow("TPDO 1") << "7050sub1" << "l1";
    QTest::newRow("TPDO 2 byte 3") << "7051sub3" << "m3";
    QTest::newRow("TPDO 10") << "7059sub1" << "u1";
    QTest::newRow("TPDO 11") << "705Asub1" << "ca1";
    QTest::newRow("TPDO 20") << "7063sub1" << "cl1";
    QTest::newRow("TPDO 30") << "706Dsub8" << "cv8";
}

void TestEdsFile::dataObjectPrefixes()
{
    QFETCH(QString, section);
    QFETCH(QString, name);

    QString rows;
    // Thirty eight-byte frames in both lists, decimal COB-IDs 1 to 30, so every data object exists
    // with sub-indexes 1 to 8.
    for (int i = 0; i < 30; ++i)
        rows += QStringLiteral("<row COB-ID=\"%1\" Dimension=\"8\"/>").arg(i + 1);
    // No clock is given, so the generator uses its own; nothing here depends on the date.
    EdsGenerator generator(projectWith(pdoFile(rows, rows), QString()));
    QByteArray text;
    const Result<QByteArray> textBuilt = generator.buildText(m_dir->filePath("p.eds"));
    QCOMPARE(failureText(textBuilt), std::nullopt);
    text = *textBuilt;
    // ParameterName is the first key of a data variable section, so value(0) yields it.
    QCOMPARE(sectionLines(text, section).value(0), "ParameterName=" + name);
}

void TestEdsFile::pdoDefaultsAndTransmitNames()
{
    // No Dimension, a COB-ID that is no integer, and a COB-ID with the top bit set.
    const ProjectFiles files = projectWith(
        pdoFile("<row COB-ID=\"abc\" Dimension=\"x\"/>",
                "<row COB-ID=\"0x181\"/><row COB-ID=\"-2147483263\" Dimension=\"1\"/>"),
        QString());
    // One receive frame and two transmit frames; the default clock is used and no date is checked.
    EdsGenerator generator(files);
    QByteArray text;
    const Result<QByteArray> textBuilt = generator.buildText(m_dir->filePath("p.eds"));
    QCOMPARE(failureText(textBuilt), std::nullopt);
    text = *textBuilt;
    QCOMPARE(eds_reader::structuralFaults(text), QStringList());

    // The COB-ID "abc" is no integer and is written as 0.
    QCOMPARE(sectionLines(text, "1400sub1").filter("DefaultValue"),
             QStringList("DefaultValue=0x00000000"));
    // A Dimension of "x" is treated like an absent one, eight bytes, so the mapping object has
    // sub-index 0 plus eight entries.
    QCOMPARE(sectionLines(text, "1600").value(0), QString("SubNumber=9"));
    // The mapping entry packs index, sub-index and bit length, index in the upper 16 bits: 0x7000,
    // sub-index 8, 0x08 bits for one byte.
    QCOMPARE(sectionLines(text, "1600sub8").filter("DefaultValue"),
             QStringList("DefaultValue=0x70000808"));
    // The communication object section itself holds only these three keys.
    QCOMPARE(sectionLines(text, "1800"),
             QStringList({"SubNumber=4", "ParameterName=Transmit PDO Communication Parameter 1",
                          "ObjectType=0x09"}));
    // -2147483263 is -2147483648 + 385, which as 32 bits is 0x80000000 + 0x181.
    QCOMPARE(sectionLines(text, "1801sub1").filter("DefaultValue"),
             QStringList("DefaultValue=0x80000181"));
    // A one-byte frame gives two sub-entries, sub-index 0 plus one mapping entry.
    QCOMPARE(sectionLines(text, "1A01"),
             QStringList({"SubNumber=2", "ParameterName=Transmit PDO Mapping Parameter 2",
                          "ObjectType=0x09"}));
    // Object 0x7051, sub-index 1, 8 bits: the single byte of the second transmit frame.
    QCOMPARE(sectionLines(text, "1A01sub1"),
             QStringList({"ParameterName=Mapping Entry 1", "ObjectType=0x07", "DataType=0x0007",
                          "AccessType=ro", "DefaultValue=0x70510108", "PDOMapping=0"}));
    // The transmit data object is named TPDO1 and has its count plus eight bytes, because the
    // first transmit frame has no Dimension.
    QCOMPARE(sectionLines(text, "7050"),
             QStringList({"SubNumber=9", "ParameterName=TPDO1", "ObjectType=0x08"}));
    QCOMPARE(sectionLines(text, "7050sub0"),
             QStringList({"ParameterName=Number of Entries", "ObjectType=0x07", "DataType=0x0005",
                          "AccessType=rw", "DefaultValue=0x08", "PDOMapping=0"}));
    // Transmit data bytes take the prefix m for the second frame, with access type rwr and PDO
    // mapping allowed.
    QCOMPARE(sectionLines(text, "7051sub1"),
             QStringList({"ParameterName=m1", "ObjectType=0x07", "DataType=0x0005",
                          "AccessType=rwr", "DefaultValue=0x00", "PDOMapping=1"}));

    // Communication objects of both directions, then mapping objects, then data objects.
    QStringList order;
    // Four-character names without "sub" compared as strings from "1400" up keep only the object
    // sections of the PDO area.
    for (const eds_reader::Section &s : eds_reader::parse(text))
        if (!s.name.contains("sub") && s.name.size() == 4 && s.name >= "1400")
            order << s.name;
    QCOMPARE(order, QStringList({"1400", "1600", "1800", "1801", "1A00", "1A01", "7000", "7050",
                                 "7051"}));
}

void TestEdsFile::readOrderAndStableSort()
{
    // Objects in order of first occurrence, read list first; equal sub-indexes keep their order.
    const ProjectFiles files =
        projectWith(QString(), sdoFile(sdoRow("0x3000", "4", "1") + sdoRow("0x2000", "2", "2"),
                                       sdoRow("0x4000", "1", "1") + sdoRow("0x3000", "4", "2")
                                           + sdoRow("0x3000", "1", "4")));
    EdsGenerator generator(files);
    QByteArray text;
    const Result<QByteArray> textBuilt = generator.buildText(m_dir->filePath("s.eds"));
    QCOMPARE(failureText(textBuilt), std::nullopt);
    text = *textBuilt;
    // sdoObjects reflects the last build; objects appear in order of first occurrence, read list
    // before write list.
    const QList<SdoObject> &objects = generator.sdoObjects();
    QCOMPARE(objects.size(), 3);
    QCOMPARE(objects[0].index, quint16(0x3000));
    QCOMPARE(objects[1].index, quint16(0x2000));
    QCOMPARE(objects[2].index, quint16(0x4000));
    // findSdoObject returns the position in that list, or -1 when the index is absent.
    QCOMPARE(generator.findSdoObject(0x4000), 2);
    QCOMPARE(generator.findSdoObject(0x5000), -1);
    // Sub-indexes are sorted ascending; the two rules on sub-index 4 keep their list order, read
    // before write.
    const QList<SdoSubIndex> &subs = objects[0].subIndexes;
    QCOMPARE(subs.size(), 3);
    QCOMPARE(subs[0].sub, quint8(1));
    QCOMPARE(subs[1].sub, quint8(4));
    QVERIFY(subs[1].readonly);
    QCOMPARE(subs[2].sub, quint8(4));
    QVERIFY(!subs[2].readonly);

    // ManufacturerObjects lists the objects in the same first-occurrence order.
    QCOMPARE(sectionLines(text, "ManufacturerObjects"),
             QStringList({"SupportedObjects=3", "1=0x3000", "2=0x2000", "3=0x4000"}));
    // Merged sub-index 4: writable, the size of the write rule that came last.
    QCOMPARE(sectionLines(text, "3000sub4").filter(QRegularExpression("DataType|AccessType")),
             QStringList({"DataType=0x0006", "AccessType=rw"}));
    // Sub-index 0 plus sub-indexes 1 and 4 gives three entries, the two rules on 4 merged into
    // one.
    QCOMPARE(sectionLines(text, "3000").value(0), QString("SubNumber=3"));
}

void TestEdsFile::nothingSurvivesBetweenCalls()
{
    const ProjectFiles files = projectWith(pdoFile("<row COB-ID=\"1\" Dimension=\"1\"/>", ""),
                                           sdoFile(sdoRow("0x2000", "1", "1"), ""));
    // A fixed clock lets two runs produce byte-identical files.
    EdsGenerator generator(files, fixedClock(at(2026, 1, 1, 8, 0)));
    const QString out = m_dir->filePath("again.eds");
    QCOMPARE(failureText(generator.writeEdsFile(out)), std::nullopt);
    const QByteArray first = readFile(out);
    // A second write with the same inputs must give the same bytes, so no state from the first run
    // shows up.
    QCOMPARE(failureText(generator.writeEdsFile(out)), std::nullopt);
    QCOMPARE(readFile(out), first);

    // With both section files gone the project is empty, and the next write must read the folder
    // again instead of reusing what it held.
    QVERIFY(QFile::remove(files.pdo));
    QVERIFY(QFile::remove(files.sdoServer));
    QCOMPARE(failureText(generator.writeEdsFile(out)), std::nullopt);
    QCOMPARE(generator.rpdoCount(), 0);
    QVERIFY(generator.sdoObjects().isEmpty());
    // An empty project writes an empty ManufacturerObjects section with a count of zero.
    QCOMPARE(sectionLines(readFile(out), "ManufacturerObjects"), QStringList("SupportedObjects=0"));
}

void TestEdsFile::badSectionFilesWriteNothing_data()
{
    QTest::addColumn<QString>("pdo");
    QTest::addColumn<QString>("sdo");
    QTest::addColumn<QString>("file");   // the section file the message names
    QTest::addColumn<QString>("detail"); // what the message says about it

    // A valid row placed ahead of the bad one shows that row numbers count every row of the list.
    const QString ok = sdoRow("0x2000", "0", "1");
    // Malformed XML reports a line position instead of a row and attribute.
    QTest::newRow("SDO file malformed") << QString() << "<SDO_Server_CANopen><SDO_Read>"
                                        << "SDO_Server_CANopen.xml" << "line ";
    // The PDO file is broken while the SDO file is valid; the PDO failure is still reported.
    QTest::newRow("PDO file malformed") << "<PDO_CANopen><Receive_PDO><row" << sdoFile(ok, "")
                                        << "PDO_CANopen.xml" << "line ";
    QTest::newRow("Index missing")
        << QString() << sdoFile(ok + "<row SubIndex=\"1\" NByte=\"1\"/>", "")
        << "SDO_Server_CANopen.xml" << "row 2 of SDO_Read, attribute Index: missing";
    // Row 3 of the write list, after two valid rows, carries "1x".
    QTest::newRow("SubIndex no integer")
        << QString() << sdoFile(ok, ok + ok + sdoRow("0x2001", "1x", "1"))
        << "SDO_Server_CANopen.xml"
        << "row 3 of SDO_Write, attribute SubIndex: \"1x\" is not an integer";
    QTest::newRow("NByte missing")
        << QString() << sdoFile("<row Index=\"0x2000\" SubIndex=\"1\"/>", "")
        << "SDO_Server_CANopen.xml" << "row 1 of SDO_Read, attribute NByte: missing";
    QTest::newRow("NByte empty") << QString() << sdoFile(sdoRow("0x2000", "1", ""), "")
                                 << "SDO_Server_CANopen.xml"
                                 << "row 1 of SDO_Read, attribute NByte: \"\" is not an integer";
    // Valid indexes run from 0x2000 to 0x5FFF; 0x1018 lies below, 0x12000 above.
    QTest::newRow("Index below the range")
        << QString() << sdoFile(sdoRow("0x1018", "1", "1"), "") << "SDO_Server_CANopen.xml"
        << "row 1 of SDO_Read, attribute Index: \"0x1018\" is not between 0x2000 and 0x5FFF";
    QTest::newRow("Index above the range")
        << QString() << sdoFile("", sdoRow("0x12000", "1", "1")) << "SDO_Server_CANopen.xml"
        << "row 1 of SDO_Write, attribute Index: \"0x12000\" is not between 0x2000 and 0x5FFF";
    // SubIndex must fit in one byte, so both 256 and -1 fail.
    QTest::newRow("SubIndex 256")
        << QString() << sdoFile(sdoRow("0x2000", "256", "1"), "") << "SDO_Server_CANopen.xml"
        << "row 1 of SDO_Read, attribute SubIndex: \"256\" is not between 0x00 and 0xFF";
    QTest::newRow("negative SubIndex")
        << QString() << sdoFile(sdoRow("0x2000", "-1", "1"), "") << "SDO_Server_CANopen.xml"
        << "row 1 of SDO_Read, attribute SubIndex: \"-1\" is not between 0x00 and 0xFF";
    QTest::newRow("Dimension 300")
        << pdoFile("<row COB-ID=\"1\" Dimension=\"300\"/>", "") << QString() << "PDO_CANopen.xml"
        << "row 1 of Receive_PDO, attribute Dimension: \"300\" is not between 1 and 8";
    // The first transmit row, with no Dimension, is accepted; the second, with 0, is refused.
    QTest::newRow("Dimension 0")
        << pdoFile("", "<row COB-ID=\"1\"/><row COB-ID=\"2\" Dimension=\"0\"/>") << QString()
        << "PDO_CANopen.xml"
        << "row 2 of Transmit_PDO, attribute Dimension: \"0\" is not between 1 and 8";
}

void TestEdsFile::badSectionFilesWriteNothing()
{
    QFETCH(QString, pdo);
    QFETCH(QString, sdo);
    QFETCH(QString, file);
    QFETCH(QString, detail);

    const ProjectFiles files = projectWith(pdo, sdo);
    const QString out = m_dir->filePath("kept.eds");
    // The output already holds data, which a failed run must leave untouched.
    QVERIFY(writeFile(out, "the old data sheet"));
    EdsGenerator generator(files);
    const std::optional<QString> failure = failureText(generator.writeEdsFile(out));
    QVERIFY(failure);
    // The message names the full path of the section file that failed.
    const QString path = file == "PDO_CANopen.xml" ? files.pdo : files.sdoServer;
    QVERIFY2(failure->startsWith("Error! Cannot read the file " + path + ": "), qPrintable(*failure));
    QVERIFY2(failure->contains(detail), qPrintable(*failure));
    QCOMPARE(readFile(out), QByteArray("the old data sheet"));
    // No temporary or partial file stays beside the output; the Plant folder is not listed because
    // only files are asked for.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList("kept.eds"));
}

void TestEdsFile::unwritableOutputIsReported()
{
    // A plain file named "plain" makes any path below it impossible to create.
    QVERIFY(writeFile(m_dir->filePath("plain"), "a file, not a folder"));
    const QString out = m_dir->filePath("plain/out.eds");
    EdsGenerator generator(projectWith(QString(), QString()));
    const std::optional<QString> failure = failureText(generator.writeEdsFile(out));
    QVERIFY(failure);
    const QString head = "Error! Cannot write the file " + out + "\n";
    // The head of the message is followed by a reason, so the text must be longer than the head
    // alone.
    QVERIFY2(failure->startsWith(head) && failure->size() > head.size(), qPrintable(*failure));
    QCOMPARE(readFile(m_dir->filePath("plain")), QByteArray("a file, not a folder"));

    // A folder of the chosen name is not replaced either.
    QVERIFY(QDir(m_dir->path()).mkdir("taken.eds"));
    // A Result tests false on failure, as writeEdsFile does here.
    QVERIFY(!generator.writeEdsFile(m_dir->filePath("taken.eds")));
    QVERIFY(QFileInfo(m_dir->filePath("taken.eds")).isDir());
}

void TestEdsFile::fileNameKeepsNonAsciiCharacters()
{
    // A file name with a non-ASCII character, built from its UTF-8 bytes.
    const QString name = QString::fromUtf8("Anlage \xc3\x9c" "bersicht.eds");
    EdsGenerator generator(projectWith(QString(), QString()));
    const QString out = m_dir->filePath(name);
    QCOMPARE(failureText(generator.writeEdsFile(out)), std::nullopt);
    const QByteArray text = readFile(out);
    // The FileName line comes first and holds the name in the local 8-bit encoding, followed by
    // "\r\n".
    QVERIFY(text.startsWith("[FileInfo]\r\nFileName=" + name.toLocal8Bit() + "\r\n"));
}

void TestEdsFile::strictForm_data()
{
    QTest::addColumn<QString>("pdo");
    QTest::addColumn<QString>("sdo");
    QTest::addColumn<SectionChanges>("changes"); // beside [DeviceInfo] and [Comments]
    QTest::addColumn<QStringList>("comments");   // the lines after "Product number K20"
    QTest::addColumn<QStringList>("warnings");

    QTest::newRow("empty project") << QString() << QString() << SectionChanges() << QStringList()
                                   << QStringList();
    // Plain rules in every list produce no strict findings and no section changes.
    QTest::newRow("one rule of each kind")
        << pdoFile("<row COB-ID=\"0x201\" Dimension=\"2\"/>", "<row COB-ID=\"0x181\" Dimension=\"1\"/>")
        << sdoFile(sdoRow("0x2000", "1", "2"), sdoRow("0x2001", "2", "4")) << SectionChanges()
        << QStringList() << QStringList();
    // Read only, written only, and in both lists (merged: writable, the size of the last).
    QTest::newRow("sub-index 0 only")
        << QString()
        << sdoFile(sdoRow("0x2000", "0", "1") + sdoRow("0x2002", "0", "1"),
                   sdoRow("0x2001", "0", "2") + sdoRow("0x2002", "0x00", "4"))
        << SectionChanges{{"2000", plainVariable(1, "ro")},
                          {"2000sub0", {}},
                          {"2001", plainVariable(2, "rw")},
                          {"2001sub0", {}},
                          {"2002", plainVariable(4, "rw")},
                          {"2002sub0", {}}}
        << QStringList() << QStringList();
    // A one-byte sub-index 0 beside others is read as the number of entries and changes nothing.
    QTest::newRow("sub-index 0 of one byte beside others")
        << QString() << sdoFile(sdoRow("0x2000", "0", "1") + sdoRow("0x2000", "2", "4"), "")
        << SectionChanges() << QStringList() << QStringList();
    // A two- or four-byte sub-index 0 beside others is written as it is, with a warning; the
    // three-byte rule on 0x3001 is reported as a 32-bit value.
    QTest::newRow("sub-index 0 of two and four bytes beside others")
        << QString()
        << sdoFile(sdoRow("0x2000", "1", "1") + sdoRow("0x2000", "0", "2"),
                   sdoRow("0x3000", "0", "4") + sdoRow("0x3000", "7", "1")
                       + sdoRow("0x3001", "0", "3") + sdoRow("0x3001", "1", "1"))
        << SectionChanges()
        << QStringList{"Object 0x2000 sub-index 0 is a 16-bit variable beside other sub-indexes, "
                       "not the 8-bit number of entries",
                       "Object 0x3000 sub-index 0 is a 32-bit variable beside other sub-indexes, "
                       "not the 8-bit number of entries",
                       "Object 0x3001 sub-index 0 is a 32-bit variable beside other sub-indexes, "
                       "not the 8-bit number of entries"}
        << QStringList{"Warning! Object 0x2000: sub-index 0 holds a 16-bit value beside other "
                       "sub-indexes, not the 8-bit number of entries; written as it is",
                       "Warning! Object 0x3000: sub-index 0 holds a 32-bit value beside other "
                       "sub-indexes, not the 8-bit number of entries; written as it is",
                       "Warning! Object 0x3001: sub-index 0 holds a 32-bit value beside other "
                       "sub-indexes, not the 8-bit number of entries; written as it is"};
    // Sub-index 255 is flagged, whether written in decimal or as "0xFF", while 254 is not.
    QTest::newRow("sub-index 255")
        << QString()
        << sdoFile(sdoRow("0x2000", "255", "1"),
                   sdoRow("0x5FFF", "0", "4") + sdoRow("0x5FFF", "0xFF", "2")
                       + sdoRow("0x4000", "254", "1"))
        << SectionChanges()
        << QStringList{"Object 0x2000 sub-index 255 is reserved in CiA 301",
                       "Object 0x5FFF sub-index 0 is a 32-bit variable beside other sub-indexes, "
                       "not the 8-bit number of entries",
                       "Object 0x5FFF sub-index 255 is reserved in CiA 301"}
        << QStringList{"Warning! Object 0x2000: sub-index 255 is reserved in CiA 301; written as "
                       "it is",
                       "Warning! Object 0x5FFF: sub-index 0 holds a 32-bit value beside other "
                       "sub-indexes, not the 8-bit number of entries; written as it is",
                       "Warning! Object 0x5FFF: sub-index 255 is reserved in CiA 301; written as "
                       "it is"};
    // COB-ID 0, a reserved one, the ones either side of a reserved range, a PDO marked not
    // valid on CAN-ID 0 and one on a 29-bit CAN-ID.
    QTest::newRow("reserved COB-IDs")
        << pdoFile(pdoRows({"0", "0x181", "0x100", "0x80", "-2147483648"}).join(""),
                   pdoRows({"0x580", "1921", "0x20000000", "0x6E0"}).join(""))
        << QString() << SectionChanges()
        << QStringList{"RPDO 1 (object 0x1400) COB-ID 0x00000000 is reserved in CiA 301",
                       "TPDO 2 (object 0x1801) COB-ID 0x00000781 is reserved in CiA 301",
                       "TPDO 4 (object 0x1803) COB-ID 0x000006E0 is reserved in CiA 301"}
        << QStringList{"Warning! Receive PDO 1: the COB-ID 0x00000000 is reserved in CiA 301; "
                       "written as it is",
                       "Warning! Transmit PDO 2: the COB-ID 0x00000781 is reserved in CiA 301; "
                       "written as it is",
                       "Warning! Transmit PDO 4: the COB-ID 0x000006E0 is reserved in CiA 301; "
                       "written as it is"};
    // Objects 0x2000 and 0x4500 have their rules on sub-index 0 alone, in both lists.
    const auto [maxPdo, maxSdo] = maximalProject();
    // Read row i = 255 puts sub-index 255 on 0x2000 + 255 * 37 = 0x44DB, and write row i = 73 on
    // 0x2A8D; rows i = 0 and i = 256 (256 * 37 = 0x2500) put sub-index 0 alone in both lists on
    // 0x2000 and 0x4500.
    QTest::newRow("maximal project")
        << maxPdo << maxSdo
        << SectionChanges{{"2000", plainVariable(4, "rw")},
                          {"2000sub0", {}},
                          {"4500", plainVariable(4, "rw")},
                          {"4500sub0", {}}}
        << QStringList{"TPDO 1 (object 0x1800) COB-ID 0x00000180 is reserved in CiA 301",
                       "Object 0x2A8D sub-index 255 is reserved in CiA 301",
                       "Object 0x44DB sub-index 255 is reserved in CiA 301",
                       "Object 0x5FFF sub-index 255 is reserved in CiA 301"}
        << QStringList{"Warning! Transmit PDO 1: the COB-ID 0x00000180 is reserved in CiA 301; "
                       "written as it is",
                       "Warning! Object 0x2A8D: sub-index 255 is reserved in CiA 301; written as "
                       "it is",
                       "Warning! Object 0x44DB: sub-index 255 is reserved in CiA 301; written as "
                       "it is",
                       "Warning! Object 0x5FFF: sub-index 255 is reserved in CiA 301; written as "
                       "it is"};
}

void TestEdsFile::strictForm()
{
    QFETCH(QString, pdo);
    QFETCH(QString, sdo);
    QFETCH(SectionChanges, changes);
    QFETCH(QStringList, comments);
    QFETCH(QStringList, warnings);

    // One generator builds both forms, so anything left over from one form would show in the
    // other.
    EdsGenerator generator(projectWith(pdo, sdo), fixedClock(at(2026, 6, 1, 9, 30)));
    const QString out = m_dir->filePath("p.eds");
    QByteArray plain;
    const Result<QByteArray> plainBuilt = generator.buildText(out);
    QCOMPARE(failureText(plainBuilt), std::nullopt);
    plain = *plainBuilt;
    // The default form records no strict findings.
    QVERIFY(generator.strictFindings().isEmpty());
    generator.setForm(EdsForm::Strict);
    QByteArray strict;
    const Result<QByteArray> strictBuilt = generator.buildText(out);
    QCOMPARE(failureText(strictBuilt), std::nullopt);
    strict = *strictBuilt;
    QCOMPARE(eds_reader::structuralFaults(strict), QStringList());
    // Warnings come in order of the objects and sub-indexes they name.
    QCOMPARE(generator.strictWarnings(), warnings);

    // The strict form is the default form, section by section, but for what it is there for.
    const QList<eds_reader::Section> before = eds_reader::parse(plain);
    const QList<eds_reader::Section> after = eds_reader::parse(strict);
    QStringList expectedNames;
    QHash<QString, QStringList> plainLines;
    // Expected names are the default-form sections, less those that changes maps to no lines.
    for (const eds_reader::Section &section : before) {
        if (!changes.contains(section.name) || !changes.value(section.name).isEmpty())
            expectedNames << section.name;
        plainLines.insert(section.name, linesOf(section));
    }
    QStringList names;
    for (const eds_reader::Section &section : after)
        names << section.name;
    QCOMPARE(names, expectedNames);

    QStringList deviceInfo = plainLines.value("DeviceInfo");
    // The strict form writes ProductNumber as a number and keeps "Product number K20" as the first
    // comment line.
    deviceInfo.replace(deviceInfo.indexOf("ProductNumber=K20"), "ProductNumber=0x00000000");
    // Lines counts the findings plus the fixed first line.
    QStringList expectedComments = {QStringLiteral("Lines=%1").arg(comments.size() + 1),
                                    "Line1=Product number K20"};
    for (int i = 0; i < comments.size(); ++i)
        expectedComments << QStringLiteral("Line%1=").arg(i + 2) + comments[i];
    for (const eds_reader::Section &section : after) {
        const QString &name = section.name;
        const QStringList lines = linesOf(section);
        if (name == "DeviceInfo")
            QCOMPARE(lines, deviceInfo);
        else if (name == "Comments")
            QCOMPARE(lines, expectedComments);
        else if (changes.contains(name))
            QCOMPARE(lines, changes.value(name));
        else
            QVERIFY2(lines == plainLines.value(name), qPrintable(name));
    }

    // Nothing of the strict form stays behind for the next default file.
    generator.setForm(EdsForm::Default);
    QByteArray again;
    const Result<QByteArray> againBuilt = generator.buildText(out);
    QCOMPARE(failureText(againBuilt), std::nullopt);
    again = *againBuilt;
    QCOMPARE(again, plain);
    QVERIFY(generator.strictFindings().isEmpty());
}

void TestEdsFile::restrictedCobIds_data()
{
    QTest::addColumn<quint32>("cobId");
    QTest::addColumn<bool>("restricted");

    // Among the 11-bit IDs, 0x000 to 0x07F, 0x101 to 0x180, 0x581 to 0x5FF, 0x601 to 0x67F, 0x6E0
    // to 0x6FF and 0x701 to 0x7FF are restricted; the IDs just outside those ranges, 0x080, 0x100,
    // 0x181, 0x580, 0x600, 0x680 and 0x700, are not.
    QTest::newRow("0, NMT") << 0x000u << true;
    QTest::newRow("0x07F") << 0x07Fu << true;
    QTest::newRow("0x080, SYNC") << 0x080u << false;
    QTest::newRow("0x100, TIME") << 0x100u << false;
    QTest::newRow("0x101") << 0x101u << true;
    QTest::newRow("0x180") << 0x180u << true;
    QTest::newRow("0x181, TPDO 1 of node 1") << 0x181u << false;
    QTest::newRow("0x580") << 0x580u << false;
    QTest::newRow("0x581, SDO response") << 0x581u << true;
    QTest::newRow("0x5FF") << 0x5FFu << true;
    QTest::newRow("0x600") << 0x600u << false;
    QTest::newRow("0x601, SDO request") << 0x601u << true;
    QTest::newRow("0x67F") << 0x67Fu << true;
    QTest::newRow("0x680") << 0x680u << false;
    QTest::newRow("0x6DF") << 0x6DFu << false;
    QTest::newRow("0x6E0") << 0x6E0u << true;
    QTest::newRow("0x6FF") << 0x6FFu << true;
    QTest::newRow("0x700") << 0x700u << false;
    QTest::newRow("0x701, heartbeat") << 0x701u << true;
    QTest::newRow("0x7FF") << 0x7FFu << true;
    // With bit 31 set the PDO is marked not valid and is never restricted, even on CAN-ID 0 or
    // 0x701; bit 30 alone leaves CAN-ID 0 restricted, and bit 29, a 29-bit ID, is not.
    QTest::newRow("not valid, CAN-ID 0") << 0x80000000u << false;
    QTest::newRow("not valid, CAN-ID 0x701") << 0x80000701u << false;
    QTest::newRow("no RTR, CAN-ID 0") << 0x40000000u << true;
    QTest::newRow("29-bit CAN-ID 0") << 0x20000000u << false;
}

void TestEdsFile::restrictedCobIds()
{
    QFETCH(quint32, cobId);
    QFETCH(bool, restricted);
    // The check is a free function on the raw 32-bit COB-ID value.
    QCOMPARE(isRestrictedPdoCobId(cobId), restricted);
}

void TestEdsFile::strictCommentsStayEnglish()
{
    // The file is read by master tools, whatever language the configurator speaks; the warning
    // is for the user and follows the text table.
    const ProjectFiles files = projectWith(QString(), sdoFile(sdoRow("0x2000", "255", "1"), ""));
    // The replacement warning keeps the %1 placeholder, which receives the object index as
    // hexadecimal digits.
    uiTexts().setText(int(text::kEdsWarningSubIndex255), "Avviso! Oggetto 0x%1: sottoindice 255");
    EdsGenerator generator(files);
    generator.setForm(EdsForm::Strict);
    const Result<QByteArray> built = generator.buildText(m_dir->filePath("i.eds"));
    const QStringList warnings = generator.strictWarnings();
    // The table is restored before any check, because a failing QCOMPARE returns from the slot and
    // would leave the changed text to later slots.
    uiTexts().loadBuiltin();
    QCOMPARE(failureText(built), std::nullopt);
    const QByteArray text = *built;
    // The warning follows the text table, while the Comments lines below stay in English.
    QCOMPARE(warnings, QStringList("Avviso! Oggetto 0x2000: sottoindice 255"));
    QCOMPARE(sectionLines(text, "Comments"),
             QStringList({"Lines=2", "Line1=Product number K20",
                          "Line2=Object 0x2000 sub-index 255 is reserved in CiA 301"}));
}

void TestEdsFile::strictWarningMessage_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("more"); // 0: no closing line

    QTest::newRow("one") << 1 << 0;
    // The boundary rows are count equal to kEdsWarningsShown, and one more than that.
    QTest::newRow("as many as are shown") << kEdsWarningsShown << 0;
    QTest::newRow("one more than are shown") << kEdsWarningsShown + 1 << 1;
    QTest::newRow("hundreds") << 300 << 300 - kEdsWarningsShown;
}

void TestEdsFile::strictWarningMessage()
{
    QFETCH(int, count);
    QFETCH(int, more);
    QStringList warnings;
    for (int i = 0; i < count; ++i)
        warnings << QStringLiteral("Warning %1").arg(i + 1);
    // The message is split on "\n" into one line per shown warning, plus a closing line when some
    // are left out.
    const QStringList lines = edsStrictWarningMessage(warnings).split('\n');
    // The first min(count, kEdsWarningsShown) lines are the warnings, in order.
    QCOMPARE(lines.mid(0, qMin(count, kEdsWarningsShown)),
             warnings.mid(0, kEdsWarningsShown));
    if (more == 0) {
        QCOMPARE(lines.size(), count);
    } else {
        // With 300 warnings the message has kEdsWarningsShown lines and a closing line counting
        // the other 300 - kEdsWarningsShown.
        QCOMPARE(lines.size(), kEdsWarningsShown + 1);
        QCOMPARE(lines.last(),
                 QStringLiteral("and %1 more, all named in the [Comments] section of the file")
                     .arg(more));
    }
}

// The main function runs the slots with a QCoreApplication; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestEdsFile)
#include "test_eds_file.moc"
