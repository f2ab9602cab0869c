/*
 * Tests the updater's job file: updateJobContent is compared text for text with a document rebuilt
 * from the helpers below, so field order, indentation and escaping all count. The rows cover the
 * three update options with and without read back, and address fields written exactly as typed.
 * They also cover where the job and the updater live, what a failed save reports, and which
 * folders checkJobFolders refuses.
 */
#include "core/update/update_job.h"

#include "core/text/text_table.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace swz;
using testing_support::failureMessage;

namespace {

// QDir::separator() is a backslash on Windows and a slash elsewhere, so the expected file names
// below match the native form the job writes.
const QString kSep = QDir::separator();

// One Operation element as the updater expects it, field by field.
QString operation(const QString &file, const char *start, const char *bank, bool readBack,
                  const char *writeCss, const char *writeInternal, const char *goToApp)
{
    // %1 to %7 take the file, start address, bank type, read back, CSS write, internal data write
    // and go-to-application flag; every other field is the same in each operation.
    return QStringLiteral("        <Operation>\n"
                          "            <Ope_Protection_Enabled></Ope_Protection_Enabled>\n"
                          "            <Ope_GoToBoot_Before>0</Ope_GoToBoot_Before>\n"
                          "            <Ope_GoToApp_Before>0</Ope_GoToApp_Before>\n"
                          "            <Ope_IP_Address></Ope_IP_Address>\n"
                          "            <Ope_Port>2008</Ope_Port>\n"
                          "            <Ope_Port_Sec>2007</Ope_Port_Sec>\n"
                          "            <Ope_Erase_Memory>0</Ope_Erase_Memory>\n"
                          "            <Ope_FileName>%1</Ope_FileName>\n"
                          "            <Ope_Start_Address>%2</Ope_Start_Address>\n"
                          "            <Ope_Memory_Type>0</Ope_Memory_Type>\n"
                          "            <Ope_Bank_Type>%3</Ope_Bank_Type>\n"
                          "            <Ope_Read_Back>%4</Ope_Read_Back>\n"
                          "            <Ope_Write_CSS>%5</Ope_Write_CSS>\n"
                          "            <Ope_Address_CSS>0x07A00</Ope_Address_CSS>\n"
                          "            <Ope_Command_CSS>0x02</Ope_Command_CSS>\n"
                          "            <Ope_Write_Internal_Data>%6</Ope_Write_Internal_Data>\n"
                          "            <Ope_WID_Address>0x07810</Ope_WID_Address>\n"
                          "            <Ope_WID_Command>0x02</Ope_WID_Command>\n"
                          "            <Ope_WID_Data>0x00, 0x00, 0x00, 0x01</Ope_WID_Data>\n"
                          "            <Ope_GoToApp_After>%7</Ope_GoToApp_After>\n"
                          "        </Operation>\n")
        .arg(file, start, bank, readBack ? "1" : "0", writeCss, writeInternal, goToApp);
}

// The header is fixed apart from the device address in %1; %2 takes the operations, already
// indented.
QString document(const QString &address, const QString &operations)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<Ethernet_Update>\n"
                          "    <Version>1000</Version>\n"
                          "    <Title>www.corvane.example - SWZ8K20 Ethernet Update</Title>\n"
                          "    <IP_Address_Dev>%1</IP_Address_Dev>\n"
                          "    <Application_Port>10000</Application_Port>\n"
                          "    <Boot_Port>2008</Boot_Port>\n"
                          "    <Boot_Port_Sec>2007</Boot_Port_Sec>\n"
                          "    <Address_Protection>0x07800</Address_Protection>\n"
                          "    <Protections>\n"
                          "        <Protection>0x5E3</Protection>\n"
                          "    </Protections>\n"
                          "    <Operations>\n"
                          "%2"
                          "    </Operations>\n"
                          "</Ethernet_Update>\n")
        .arg(address, operations);
}

// Both folders begin with a separator, and the project name keeps its space as written.
const QString kMaster = kSep + "cfg" + kSep + "MASTER";
const QString kProject = kSep + "cfg" + kSep + "PROJECTS" + kSep + "Plant A";

QString firmware(bool readBack, const char *goToApp)
{
    // The firmware goes to 0x8000 in bank 1 and is the only operation here that writes CSS.
    return operation(kMaster + kSep + "SimZ8K20.sim", "0x8000", "1", readBack, "1", "0", goToApp);
}

QString banks(bool readBack)
{
    // Only bank1 writes the internal data, and only bank2 goes to the application afterwards,
    // since it is the last operation of a configuration job.
    return operation(kProject + kSep + "bin" + kSep + "bank1.bin", "0x07000", "2", readBack, "0",
                     "1", "0")
           + operation(kProject + kSep + "bin" + kSep + "bank2.bin", "0x80000", "2", readBack, "0",
                       "0", "1");
}

} // namespace

class TestUpdateJob : public QObject
{
    Q_OBJECT

private slots:
    // The built-in texts are loaded first because the failure messages checked below are expected
    // in their built-in wording.
    void initTestCase() { uiTexts().loadBuiltin(); }
    void document_data();
    void document();
    void addressFieldsAreWrittenAsTyped_data();
    void addressFieldsAreWrittenAsTyped();
    void savedBesideTheExecutable();
    void saveFailureNamesTheFile();
    void foldersTheJobCannotName_data();
    void foldersTheJobCannotName();
};

void TestUpdateJob::document_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("readBack");
    QTest::addColumn<QString>("operations");

    for (const bool readBack : {true, false}) {
        const char *rb = readBack ? " read back" : " no read back";
        // With both parts the firmware's go-to-application flag is 0 and bank2 sets it, while
        // firmware alone sets it itself, so each job goes to the application once, at its end.
        QTest::newRow(QByteArray("firmware + configuration").append(rb))
            << 0 << readBack << firmware(readBack, "0") + banks(readBack);
        QTest::newRow(QByteArray("firmware").append(rb)) << 1 << readBack << firmware(readBack, "1");
        QTest::newRow(QByteArray("configuration").append(rb)) << 2 << readBack << banks(readBack);
    }
}

void TestUpdateJob::document()
{
    QFETCH(int, option);
    QFETCH(bool, readBack);
    QFETCH(QString, operations);

    UpdateRequest request;
    request.addressFields = {"192", "168", "2", "205"};
    // The ints 0, 1 and 2 rely on UpdateOption's order matching the row names.
    request.option = UpdateOption(option);
    request.readBack = readBack;
    QCOMPARE(QString::fromUtf8(updateJobContent(request, kMaster, kProject)),
             ::document("192.168.2.205", operations));
}

void TestUpdateJob::addressFieldsAreWrittenAsTyped_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("written");

    QTest::newRow("plain") << QStringList{"10", "0", "0", "7"} << "10.0.0.7";
    // Leading zeros and blanks are kept, not trimmed or normalised.
    QTest::newRow("leading zeros and blanks")
        << QStringList{"010", " 1", "2 ", "003"} << "010. 1.2 .003";
    // Markup characters are escaped as XML entities, so the address cannot break the document.
    QTest::newRow("markup characters") << QStringList{"<a>", "&", "\"", "4"}
                                       << "&lt;a&gt;.&amp;.&quot;.4";
}

void TestUpdateJob::addressFieldsAreWrittenAsTyped()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, written);

    UpdateRequest request;
    request.addressFields = {fields[0], fields[1], fields[2], fields[3]};
    const QString text = QString::fromUtf8(updateJobContent(request, kMaster, kProject));
    QVERIFY2(text.contains("<IP_Address_Dev>" + written + "</IP_Address_Dev>"), qPrintable(text));
}

void TestUpdateJob::savedBesideTheExecutable()
{
    QTemporaryDir dir;
    const QString folder = QDir::toNativeSeparators(dir.path());
    const QString path = updateJobPath(folder);
    QCOMPARE(path, folder + kSep + "Ethernet_Update.xml");
#ifdef Q_OS_WIN
    QCOMPARE(updaterPath(folder), folder + "\\Ethernet_Update.exe");
#else
    QCOMPARE(updaterPath(folder), folder + "/Ethernet_Update");
#endif

    // An existing job is written first; the exact comparison below then shows that the save
    // replaces the whole file and leaves none of the old content.
    QVERIFY(testing_support::writeFile(path, "old job, longer than the new one? no: replaced"));
    UpdateRequest request;
    const QByteArray job = updateJobContent(request, kMaster, kProject);
    QVERIFY(saveUpdateJob(path, job));
    QCOMPARE(testing_support::readFile(path), job);
}

void TestUpdateJob::saveFailureNamesTheFile()
{
    QTemporaryDir dir;
    // A folder where the job file should be: nothing can replace it.
    const QString path = updateJobPath(QDir::toNativeSeparators(dir.path()));
    // A folder in the job file's place makes the write fail without anything being removed, as the
    // last check shows.
    QVERIFY(QDir().mkpath(path));
    const std::optional<QString> failure = failureMessage(saveUpdateJob(path, "<Ethernet_Update/>"));
    QVERIFY(failure);
    QVERIFY2(failure->startsWith("Error! Cannot write the file " + path + "\n"),
             qPrintable(*failure));
    // The message must go on past the newline, where a reason follows the file name.
    QVERIFY(failure->size() > QString("Error! Cannot write the file \n").size() + path.size());
    QVERIFY(QFileInfo(path).isDir());
}

void TestUpdateJob::foldersTheJobCannotName_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<bool>("refused");
    // XML 1.0 cannot hold a lone surrogate, U+FFFF or control characters other than tab, line feed
    // and carriage return, and an XML reader turns a carriage return into a line feed.
    QTest::newRow("plain") << "/p/PROJECTS/Plant 4" << false;
    QTest::newRow("tab and accents") << "/p/PROJECTS/Kessel\tä€" << false;
    QTest::newRow("pair of surrogates") << QString("/p/PROJECTS/") + QChar(0xD83D) + QChar(0xDE00) << false;
    QTest::newRow("line break") << "/p/PROJECTS/a\nb" << true;
    QTest::newRow("carriage return") << "/p/PROJECTS/a\rb" << true;
    QTest::newRow("control character") << "/p/PROJECTS/a\x01" << true;
    QTest::newRow("lone surrogate") << QString("/p/PROJECTS/") + QChar(0xD800) << true;
    QTest::newRow("non-character") << QString("/p/PROJECTS/") + QChar(0xFFFF) << true;
}

// What the job file names must come back from it as written; otherwise the updater would be
// sent to another path.
void TestUpdateJob::foldersTheJobCannotName()
{
    QFETCH(QString, project);
    QFETCH(bool, refused);
    const std::optional<QString> problem = failureMessage(checkJobFolders("/p/MASTER", project));
    // A refusal names the project folder in native separators.
    QCOMPARE(problem.has_value(), refused);
    if (refused)
        QCOMPARE(*problem, "Error! The job file of the updater cannot name the folder "
                               + QDir::toNativeSeparators(project));
    // The same folder is refused when passed as the master folder too, so both arguments are
    // checked.
    QCOMPARE(!checkJobFolders(project, "/p/PROJECTS/x"), refused);
    if (!refused) {
        // And what passes does come back exactly.
        const QByteArray job = updateJobContent(UpdateRequest{}, "/p/MASTER", project);
        // The job is read back with an XML parser, so escaping and line handling are seen as a
        // reader would see them.
        QXmlStreamReader reader(job);
        QStringList names;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == u"Ope_FileName")
                names.append(reader.readElementText());
        }
        // A parse error would mean that an accepted folder name broke the document.
        QVERIFY(!reader.hasError());
        // bank1.bin under the project must be named exactly, in native separators.
        QVERIFY(names.contains(QDir::toNativeSeparators(project + "/bin/bank1.bin")));
    }
}

QTEST_APPLESS_MAIN(TestUpdateJob)
#include "test_update_job.moc"
