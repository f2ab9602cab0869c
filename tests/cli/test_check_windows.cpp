// The first fault `check` lists for a file is what that file's window shows at OK: each window
// is opened on the same faulty project and its own check is run. What the compile and the EDS
// writer refuse beyond the window's view is listed too, while the window still passes.
#include "cli_run.h"

#include "core/project/shell.h"
#include "ui/canopen/canopen_windows.h"
#include "core/text/messages.h"
#include "core/image/image_support.h"
#include "core/text/text_table.h"
#include "ui/lorawan/lorawan_rules_window.h"
#include "ui/params/par_gen_window.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace swz;

class TestCheckWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { uiTexts().loadBuiltin(); }
    void firstFaultIsTheWindowsMessage_data();
    void firstFaultIsTheWindowsMessage();
    void listsWhatTheWindowCannotShow_data();
    void listsWhatTheWindowCannotShow();
};

namespace {

// Opens the window of a section file on the project, as its main-window step does, and runs
// the check of its OK button: whether it passes, nothing when the window does not open. The
// messages go to the recorder the caller installed.
std::optional<bool> windowCheckPasses(const QString &folder, const QString &file)
{
    Shell shell;
    shell.files = ProjectFiles::of(folder);
    QStringList buffer;
    RuleTableContext context;
    context.rowBuffer = &buffer;
    context.text = [](TextId id) { return uiText(id); };
    context.jumpOnEnter = [] { return true; };
    context.autoSizeOnDoubleClick = [] { return false; };
    const QString path = folder + '/' + file;
    context.sectionFile = [path] { return path; };

    if (file == "ParGen.xml") {
        ParGenWindow window(shell);
        if (!window.prepareToShow())
            return std::nullopt;
        return window.checkParGen();
    }
    std::unique_ptr<RuleTableWindow> window;
    if (file == "LoRaWAN_SetAccess.xml")
        window = std::make_unique<LoRaWanRulesWindow>(context, [&] { return shell.files.parGen; });
    else if (file == "SDO_Server_CANopen.xml")
        window = std::make_unique<SdoServerWindow>(context);
    else if (file == "SDO_Client_CANopen.xml")
        window = std::make_unique<SdoClientWindow>(context);
    else
        window = std::make_unique<PdoWindow>(context);
    if (!window->prepareToShow())
        return std::nullopt;
    return window->checkAndReport();
}

// The messages `check --json` lists for one file.
QStringList checkMessages(const CliRun &run, const QString &file)
{
    QStringList listed;
    for (const QJsonValue &value : QJsonDocument::fromJson(run.out).array()) {
        if (value["file"].toString() == file)
            listed.append(value["message"].toString());
    }
    return listed;
}

} // namespace

void TestCheckWindows::firstFaultIsTheWindowsMessage_data()
{
    QTest::addColumn<QString>("file");
    for (const char *file : {"ParGen.xml", "LoRaWAN_SetAccess.xml", "SDO_Server_CANopen.xml",
                             "SDO_Client_CANopen.xml", "PDO_CANopen.xml"})
        QTest::newRow(file) << QString(file);
}

void TestCheckWindows::firstFaultIsTheWindowsMessage()
{
    QFETCH(QString, file);
    QTemporaryDir dir;
    const QString folder = image_support::makeProject(dir, "Faulty", "cli/faulty");

    const CliRun run = cli({"check", folder, "--json"});
    QCOMPARE(run.code, 1);
    const QStringList listed = checkMessages(run, file);
    QVERIFY(listed.size() >= 2);

    MessageRecorder recorder;
    QCOMPARE(windowCheckPasses(folder, file), std::optional<bool>(false));
    QCOMPARE(recorder.recorded().size(), 1);
    QCOMPARE(recorder.lastText(), listed.first());
}

void TestCheckWindows::listsWhatTheWindowCannotShow_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("refusedBy"); // the commands whose message check lists

    // A rule without its key ends the window's grid; the compile and eds read on and both stop
    // at that missing Index, a cell that is listed once, with the compile's message.
    QTest::newRow("SDO server rule without Index")
        << "SDO_Server_CANopen.xml"
        << QByteArray(R"(<SDO_Server_CANopen><SDO_Read>)"
                      R"(<row SubIndex="1" NByte="1" Address_B1="0" Address_B2="" Address_B3="" )"
                      R"(Address_B4="" Mnemonic=""/></SDO_Read><SDO_Write/></SDO_Server_CANopen>)")
        << QStringList{"compile"};
    QTest::newRow("element that is no rule in the PDO list")
        << "PDO_CANopen.xml"
        << QByteArray(R"(<PDO_CANopen><Receive_PDO><note/>)"
                      R"(<row COB-ID="0x181" Dimension="1" Address_B1="0" Address_B2="" )"
                      R"(Address_B3="" Address_B4="" Address_B5="" Address_B6="" Address_B7="" )"
                      R"(Address_B8="" TimeOut="100" Mnemonic=""/></Receive_PDO><Transmit_PDO/>)"
                      R"(</PDO_CANopen>)")
        << QStringList{"compile"};
}

void TestCheckWindows::listsWhatTheWindowCannotShow()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, refusedBy);
    QTemporaryDir dir;
    const QString folder = image_support::makeProject(dir, "P", "cli/sound");
    QVERIFY(testing_support::writeFile(folder + '/' + file, content));

    MessageRecorder recorder;
    QCOMPARE(windowCheckPasses(folder, file), std::optional<bool>(true));
    QCOMPARE(recorder.recorded().size(), 0);

    const CliRun check = cli({"check", folder, "--json"});
    QCOMPARE(check.code, 1);
    QStringList expected;
    for (const QString &command : refusedBy) {
        const CliRun run = command == "eds" ? cli({"eds", folder, dir.filePath("out.eds")})
                                            : cli({"compile", folder});
        QCOMPARE(run.code, 1);
        const QString said = QString::fromUtf8(run.err.trimmed());
        QVERIFY2(said.startsWith("swz8k20-cli: "), run.err.constData());
        expected.append(said.mid(int(qstrlen("swz8k20-cli: "))));
    }
    QCOMPARE(checkMessages(check, file), expected);
}

QTEST_MAIN(TestCheckWindows)
#include "test_check_windows.moc"
