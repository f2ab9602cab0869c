#include "core/project/project_model.h"
#include "test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace swz;

// The project model reads each file once and then answers from what it read: the readers that
// share one model (step 8's gate and compile, the check) see the same snapshot of the project.
class TestProjectModel : public QObject
{
    Q_OBJECT

private slots:
    void eachFileIsReadOnceAndKept();
    void faultyFilesKeepTheParsersMessage();
    void parameterTexts();
};

void TestProjectModel::eachFileIsReadOnceAndKept()
{
    QTemporaryDir dir;
    const ProjectFiles files = ProjectFiles::of(dir.path());
    QVERIFY(testing_support::writeFile(files.pdo, "<PDO_CANopen><Receive_PDO><row COB-ID=\"0x181\"/>"
                                                  "</Receive_PDO></PDO_CANopen>"));
    QVERIFY(testing_support::writeFile(files.parGen, "<Par_Gen><LoRa_FPort>Variable</LoRa_FPort></Par_Gen>"));
    const ProjectModel project(files);
    const XmlSection &first = project.pdo();
    QCOMPARE(first.rows(u"Receive_PDO").size(), 1);
    QCOMPARE(parameterText(project.parGen(), QStringLiteral("LoRa_FPort")), std::optional<QString>("Variable"));

    // Changed or gone on disk: the model keeps what it read, at the same place.
    QVERIFY(testing_support::writeFile(files.pdo, "<PDO_CANopen/>"));
    QVERIFY(QFile::remove(files.parGen));
    QCOMPARE(&project.section(&ProjectFiles::pdo), &first);
    QCOMPARE(project.pdo().rows(u"Receive_PDO").size(), 1);
    QVERIFY(project.parGen().loaded());
    // A file asked for later is read then; a missing one reads as missing.
    QCOMPARE(project.sdoServer().status, XmlLoad::Status::Missing);
    // A new model sees the disk as it is now.
    const ProjectModel again(files);
    QCOMPARE(again.pdo().rows(u"Receive_PDO").size(), 0);
    QCOMPARE(again.parGen().status, XmlLoad::Status::Missing);
}

void TestProjectModel::faultyFilesKeepTheParsersMessage()
{
    QTemporaryDir dir;
    const ProjectFiles files = ProjectFiles::of(dir.path());
    QVERIFY(testing_support::writeFile(files.sdoClient, "<SDO_Client_CANopen>\n<SDO_Read>\n</SDO_Write>"));
    const ProjectModel project(files);
    QVERIFY(project.sdoClient().failed());
    QVERIFY(project.sdoClient().failure);
    QCOMPARE(project.sdoClient().failure, loadXmlFile(files.sdoClient).failure);
    QVERIFY(project.sdoClient().failure->reason.contains(QStringLiteral("(line 3, column")));
}

void TestProjectModel::parameterTexts()
{
    XmlLoad missing;
    QCOMPARE(parameterText(missing, QStringLiteral("A")), std::nullopt);
    QTemporaryDir dir;
    const QString path = dir.filePath("ParGen.xml");
    QVERIFY(testing_support::writeFile(path, "<Par_Gen><A>one</A><A>two</A><B/></Par_Gen>"));
    const XmlLoad xml = loadXmlFile(path);
    QCOMPARE(parameterText(xml, QStringLiteral("A")), std::optional<QString>("one"));
    QCOMPARE(parameterText(xml, QStringLiteral("B")), std::optional<QString>(QString()));
    QCOMPARE(parameterText(xml, QStringLiteral("C")), std::nullopt);
}

QTEST_APPLESS_MAIN(TestProjectModel)
#include "test_project_model.moc"
