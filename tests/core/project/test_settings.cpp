/*
 * Tests the settings file and the start-up that relies on it. readSettings parses a file into an
 * AppState, and settingsDocument renders an AppState into exact bytes. saveSettings and
 * saveSessionSettings write those bytes to disk, and runStartup builds the workspace folders,
 * reads the settings, reopens the project and loads the interface language. Each startup test gets
 * a fresh QTemporaryDir as its base folder. Later checks in a test reuse the Shell that runStartup
 * filled in, so they depend on that call coming first.
 */
#include "core/project/app_state.h"
#include "core/project/shell.h"
#include "core/project/system_language.h"
#include "core/files/xml_file.h"
#include "core/text/text_table.h"
#include "test_support.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace swz;
using testing_support::failureMessage;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// Wraps a body in the root element the tests normally use; readSettings also accepts other root
// names, as the "any root name" row shows.
QByteArray settingsXml(const QByteArray &body)
{
    return "<Conf_Settings>" + body + "</Conf_Settings>";
}

// A file with every setting set away from its default, so a row that reads back these values
// proves each one was parsed and not defaulted. Every switch here is the exact text "1".
const QByteArray kFullBody =
    "<lastproj><projectname>Plant</projectname></lastproj>"
    "<lastipadd><ipaddress>10.0.0.7</ipaddress></lastipadd>"
    "<lastlang><language>Italiano</language></lastlang>"
    "<lastinternet><enable_internet>1</enable_internet><enable_update>1</enable_update>"
    "<enable_jump_field_tables>1</enable_jump_field_tables>"
    "<Double_Click_Auto_Size>1</Double_Click_Auto_Size></lastinternet>";

// Makes a folder unwritable for the test's lifetime: by its permissions, or, for root, whom
// permissions do not stop, by the immutable attribute where the machine allows it.
class ReadOnlyFolder
{
public:
    // Removes write permission first. If a probe write still succeeds, as it does for root, the
    // constructor falls back to chattr +i. effective() is true only when one of the two steps
    // really blocked writing.
    explicit ReadOnlyFolder(const QString &folder)
        : m_folder(folder)
    {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        if (!writable()) {
            m_effective = true;
            return;
        }
        // QProcess::execute returns the exit code, or a negative value if chattr cannot be started
        // or crashes, so only a successful run sets the immutable flag.
        m_immutable = QProcess::execute("chattr", {"+i", folder}) == 0;
        m_effective = m_immutable && !writable();
    }
    // Clears the immutable attribute only if this object set it, then restores owner read, write
    // and execute so QTemporaryDir can delete the folder afterwards.
    ~ReadOnlyFolder()
    {
        if (m_immutable)
            QProcess::execute("chattr", {"-i", m_folder});
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool effective() const { return m_effective; }

private:
    // Checks writability by actually creating a file, because permission bits alone do not show
    // whether root or the file system will refuse the write. The probe is removed again so it does
    // not leave anything behind in the folder.
    bool writable() const
    {
        QFile probe(m_folder + "/probe");
        const bool ok = probe.open(QIODevice::WriteOnly);
        if (ok)
            probe.remove();
        return ok;
    }

    QString m_folder;
    bool m_immutable = false;
    bool m_effective = false;
};

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void writtenDocumentIsExact();
    void writeReadRoundTrip();
    void edsStrictFormReading_data();
    void edsStrictFormReading();
    void edsStrictFormWrittenOnlyWhenOn();
    void failedSaveReportsFileAndReason();
    void failedSaveKeepsOldFile();
    void firstStartCreatesFoldersAndDefaults();
    void startupReopensLastProject();
    void startupWithVanishedProjectKeepsName();
    void startupWithUnsafeRememberedName();
    void startupWithMissingLanguage();
    void startupWithMalformedSettings();
    void languageForSystem_data();
    void languageForSystem();
    void firstStartSpeaksSystemLanguage();
};

void TestSettings::reading_data()
{
    // An empty byte array stands for a missing file, so the test writes nothing for that row; no
    // row needs a zero-byte file.
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("switches");

    // The address a missing or unparsable file falls back to; writtenDocumentIsExact shows a
    // default AppState writes it as 192.168.2.205.
    const QString def = kDefaultDeviceAddress;
    QTest::newRow("no file") << QByteArray() << "" << def << "English" << false;
    QTest::newRow("all values") << settingsXml(kFullBody) << "Plant" << "10.0.0.7" << "Italiano"
                                << true;
    QTest::newRow("any root name, declaration")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Other>" + kFullBody + "</Other>"
        << "Plant" << "10.0.0.7" << "Italiano" << true;
    QTest::newRow("empty root") << settingsXml("") << "" << def << "English" << false;
    // Byte for byte what the Windows installer writes at a first installation (UTF-8).
    QTest::newRow("installer's language")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Conf_Settings>\n"
                      "    <lastlang>\n        <language>Fran\xC3\xA7" "ais</language>\n"
                      "    </lastlang>\n</Conf_Settings>\n")
        << "" << def << QString::fromUtf8("Français") << false;
    // An unclosed element gives all defaults rather than the values parsed before the error.
    QTest::newRow("malformed") << QByteArray("<Conf_Settings><lastproj>") << "" << def
                               << "English" << false;
    // A switch counts as on only for the exact text "1". The word true, leading or trailing
    // blanks, "01" and an empty element all read as off.
    QTest::newRow("switch word true")
        << settingsXml("<lastinternet><enable_internet>true</enable_internet>"
                       "<enable_update>true</enable_update>"
                       "<enable_jump_field_tables>true</enable_jump_field_tables>"
                       "<Double_Click_Auto_Size>true</Double_Click_Auto_Size></lastinternet>")
        << "" << def << "English" << false;
    QTest::newRow("switch blank then 1")
        << settingsXml("<lastinternet><enable_internet> 1</enable_internet>"
                       "<enable_update>1 </enable_update>"
                       "<enable_jump_field_tables>01</enable_jump_field_tables>"
                       "<Double_Click_Auto_Size></Double_Click_Auto_Size></lastinternet>")
        << "" << def << "English" << false;
    // An element that is present but empty yields an empty string, not the default, for both the
    // address and the language.
    QTest::newRow("empty address and language")
        << settingsXml("<lastipadd><ipaddress></ipaddress></lastipadd>"
                       "<lastlang><language/></lastlang>")
        << "" << "" << "" << false;
    // Values are looked up only inside their container elements, so a bare projectname or
    // ipaddress under the root is ignored.
    QTest::newRow("value outside its container")
        << settingsXml("<projectname>Plant</projectname><ipaddress>1.2.3.4</ipaddress>")
        << "" << def << "English" << false;
    QTest::newRow("address kept untrimmed")
        << settingsXml("<lastipadd><ipaddress> 10.0.0.1 </ipaddress></lastipadd>") << ""
        << " 10.0.0.1 " << "English" << false;
    QByteArray noInternet = kFullBody;
    // Cutting the body at the lastinternet opening tag drops the whole switch block, so all four
    // switches must fall back to off while the other values survive.
    noInternet.truncate(noInternet.indexOf("<lastinternet>"));
    QTest::newRow("lastinternet missing") << settingsXml(noInternet) << "Plant" << "10.0.0.7"
                                          << "Italiano" << false;
}

void TestSettings::reading()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, project);
    QFETCH(QString, address);
    QFETCH(QString, language);
    QFETCH(bool, switches);

    QTemporaryDir dir;
    const QString path = dir.filePath("Corvane.xml");
    // With no file written, readSettings has to cope with a path that does not exist.
    if (!content.isEmpty())
        QVERIFY(writeFile(path, content));
    const AppState state = readSettings(path);
    QCOMPARE(state.projectName, project);
    // The project folder is never read from the file; it is derived at startup, so it stays empty
    // after reading.
    QVERIFY(state.projectFolder.isEmpty());
    QCOMPARE(state.deviceAddress, address);
    QCOMPARE(state.language, language);
    QCOMPARE(state.enableInternet, switches);
    QCOMPARE(state.enableUpdate, switches);
    QCOMPARE(state.enableJumpFieldTables, switches);
    QCOMPARE(state.doubleClickAutoSize, switches);
}

void TestSettings::writtenDocumentIsExact()
{
    AppState state;
    state.projectName = "Plant";
    state.enableUpdate = true;
    state.doubleClickAutoSize = true;
    // The writer's exact layout: a UTF-8 declaration, four-space indentation per level, fixed
    // element order, switches as 0 or 1, and a final newline. Any change to formatting breaks this
    // comparison.
    const QByteArray expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<Conf_Settings>\n"
                                "    <lastproj>\n"
                                "        <projectname>Plant</projectname>\n"
                                "    </lastproj>\n"
                                "    <lastipadd>\n"
                                "        <ipaddress>192.168.2.205</ipaddress>\n"
                                "    </lastipadd>\n"
                                "    <lastlang>\n"
                                "        <language>English</language>\n"
                                "    </lastlang>\n"
                                "    <lastinternet>\n"
                                "        <enable_internet>0</enable_internet>\n"
                                "        <enable_update>1</enable_update>\n"
                                "        <enable_jump_field_tables>0</enable_jump_field_tables>\n"
                                "        <Double_Click_Auto_Size>1</Double_Click_Auto_Size>\n"
                                "    </lastinternet>\n"
                                "</Conf_Settings>\n";
    QCOMPARE(settingsDocument(state), expected);
}

void TestSettings::writeReadRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Corvane.xml");
    // The old file holds an element the writer does not know; after saving, the check for "extra"
    // shows the whole document is rewritten rather than merged.
    QVERIFY(writeFile(path, settingsXml(kFullBody + "<extra>dropped</extra>")));
    AppState state;
    // Angle brackets, an ampersand and a non-ASCII letter test that the project name is escaped on
    // writing and decoded back on reading.
    state.projectName = QString::fromUtf8("Anlage <1> & \xc3\xbc");
    // Set only to show it is not saved; the expected state below clears it before comparing.
    state.projectFolder = "ignored";
    state.deviceAddress = "10.1.2.3";
    state.language = "Deutsch";
    state.enableInternet = true;
    state.enableJumpFieldTables = true;
    QVERIFY(saveSettings(path, state));
    QVERIFY(!readFile(path).contains("extra"));

    AppState expected = state;
    expected.projectFolder.clear();
    QCOMPARE(readSettings(path), expected);
}

void TestSettings::edsStrictFormReading_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("strict");

    auto withSwitch = [](const QByteArray &element) {
        QByteArray body = kFullBody;
        // Puts the given element just before the closing lastinternet tag, so it sits beside the
        // four other switches.
        return settingsXml(body.replace("</lastinternet>", element + "</lastinternet>"));
    };
    QTest::newRow("a file of older versions") << settingsXml(kFullBody) << false;
    QTest::newRow("on") << withSwitch("<eds_strict_form>1</eds_strict_form>") << true;
    QTest::newRow("off") << withSwitch("<eds_strict_form>0</eds_strict_form>") << false;
    QTest::newRow("the word true") << withSwitch("<eds_strict_form>true</eds_strict_form>")
                                   << false;
    QTest::newRow("blank then 1") << withSwitch("<eds_strict_form> 1</eds_strict_form>") << false;
    QTest::newRow("outside lastinternet")
        << settingsXml("<eds_strict_form>1</eds_strict_form>") << false;
    QTest::newRow("malformed file") << QByteArray("<Conf_Settings><lastinternet><eds_strict_form>1")
                                    << false;
}

void TestSettings::edsStrictFormReading()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, strict);
    QTemporaryDir dir;
    const QString path = dir.filePath("Corvane.xml");
    QVERIFY(writeFile(path, content));
    const AppState state = readSettings(path);
    QCOMPARE(state.edsStrictForm, strict);
    // The switch has an element of its own: the other four do not follow it.
    if (content.contains("Plant"))
        QVERIFY(state.enableInternet && state.doubleClickAutoSize);
}

void TestSettings::edsStrictFormWrittenOnlyWhenOn()
{
    AppState state;
    state.projectName = "Plant";
    // A default state must not emit eds_strict_form at all, so files stay identical to the format
    // without it.
    const QByteArray off = settingsDocument(state);
    QVERIFY(!off.contains("eds_strict_form"));

    state.edsStrictForm = true;
    QByteArray on = off;
    // Builds the expected "on" document by inserting the element right after
    // Double_Click_Auto_Size. This places it as the last child of lastinternet.
    on.replace("        <Double_Click_Auto_Size>0</Double_Click_Auto_Size>\n",
               "        <Double_Click_Auto_Size>0</Double_Click_Auto_Size>\n"
               "        <eds_strict_form>1</eds_strict_form>\n");
    QVERIFY(on != off);
    QCOMPARE(settingsDocument(state), on);

    QTemporaryDir dir;
    const QString path = dir.filePath("Corvane.xml");
    QVERIFY(saveSettings(path, state));
    QCOMPARE(readSettings(path), state);
    state.edsStrictForm = false;
    // Turning the switch off again must reproduce the "off" bytes exactly, with no leftover
    // element.
    QVERIFY(saveSettings(path, state));
    QCOMPARE(readFile(path), off);
    QCOMPARE(readSettings(path), state);
}

void TestSettings::failedSaveReportsFileAndReason()
{
    QTemporaryDir dir;
    Shell shell;
    runStartup(shell, dir.path());
    // A folder in the way of the settings file: the message names the file and the reason.
    QVERIFY(QDir().mkdir(shell.workspace.settingsFile()));
    const std::optional<QString> failure = failureMessage(saveSessionSettings(shell));
    QVERIFY(failure.has_value());
    // The message is the cannot-write text, then the path, then a newline. The size check below
    // requires that a reason follows it.
    const QString head = uiText(text::kCannotWriteFile) + shell.workspace.settingsFile() + "\n";
    QVERIFY2(failure->startsWith(head), qPrintable(*failure));
    QVERIFY(failure->size() > head.size());
    // The failed save must not remove the directory that blocked it.
    QVERIFY(QFileInfo(shell.workspace.settingsFile()).isDir());
}

void TestSettings::failedSaveKeepsOldFile()
{
    QTemporaryDir dir;
    Shell shell;
    runStartup(shell, dir.path());
    const QString path = shell.workspace.settingsFile();
    QVERIFY(writeFile(path, "old settings"));
    // The folder holding the settings file becomes unwritable, so a save that first writes a new
    // file beside it fails before reaching the old file.
    ReadOnlyFolder readOnly(dir.path());
    if (!readOnly.effective())
        QSKIP("this machine offers no way to make a folder unwritable");
    const std::optional<QString> failure = failureMessage(saveSessionSettings(shell));
    QVERIFY(failure.has_value());
    QVERIFY2(failure->contains(path), qPrintable(*failure));
    // The original bytes survive the failed save, so the old file is not truncated or replaced
    // when writing fails.
    QCOMPARE(readFile(path), QByteArray("old settings"));
}

void TestSettings::firstStartCreatesFoldersAndDefaults()
{
    QTemporaryDir dir;
    Shell shell;
    runStartup(shell, dir.path());
    // A first start creates these three folders under the base folder.
    for (const char *folder : {"MASTER", "PROJECTS", "LANGUAGE"})
        QVERIFY2(QFileInfo(dir.filePath(folder)).isDir(), folder);
    QCOMPARE(shell.workspace.projectsFolder, QDir::toNativeSeparators(dir.filePath("PROJECTS")));
    // Startup alone creates no settings file; the file appears only when the session settings are
    // saved.
    QVERIFY(!QFile::exists(shell.workspace.settingsFile()));
    QCOMPARE(shell.state, AppState());
    QCOMPARE(uiTexts().size(), 6300);
    QCOMPARE(uiText(text::kMainBegin), QString("Begin"));

    // Saving a default state writes every element, with an empty project name and switches as 0,
    // rather than leaving elements out.
    QVERIFY(saveSessionSettings(shell));
    const AppState written = readSettings(shell.workspace.settingsFile());
    QCOMPARE(written, AppState());
    const QByteArray bytes = readFile(shell.workspace.settingsFile());
    QVERIFY(bytes.contains("<projectname></projectname>"));
    QVERIFY(bytes.contains("<enable_internet>0</enable_internet>"));
}

void TestSettings::startupReopensLastProject()
{
    QTemporaryDir dir;
    // A project folder with a bin subfolder counts as reopenable; the test gives it no data files.
    QVERIFY(QDir(dir.path()).mkpath("PROJECTS/Plant/bin"));
    QVERIFY(writeFile(dir.filePath("Corvane.xml"), settingsXml(kFullBody)));
    // A language file with only one entry, enough to show the interface text now comes from it.
    QVERIFY(writeFile(dir.filePath("LANGUAGE/Italiano.lng"), "STR0 = Inizio\n"));
    Shell shell;
    // Stale contents that startup must clear.
    shell.rowBuffer = {"stale"};
    runStartup(shell, dir.path());
    QVERIFY(shell.state.projectActive());
    // Project paths are built under PROJECTS from the remembered name and returned with native
    // separators.
    QCOMPARE(shell.state.projectFolder, QDir::toNativeSeparators(dir.filePath("PROJECTS/Plant")));
    QCOMPARE(shell.files.parGen, QDir::toNativeSeparators(dir.filePath("PROJECTS/Plant/ParGen.xml")));
    QCOMPARE(shell.files.pdo, QDir::toNativeSeparators(dir.filePath("PROJECTS/Plant/PDO_CANopen.xml")));
    QCOMPARE(shell.state.language, QString("Italiano"));
    QCOMPARE(uiText(text::kMainBegin), QString("Inizio"));
    QVERIFY(shell.rowBuffer.isEmpty());
}

void TestSettings::startupWithVanishedProjectKeepsName()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("Corvane.xml"), settingsXml(kFullBody)));
    Shell shell;
    runStartup(shell, dir.path());
    QVERIFY(!shell.state.projectActive());
    QCOMPARE(shell.state.projectName, QString("Plant"));
    // With no project open, the data file path is built from an empty folder, leaving just a
    // separator before the file name.
    QCOMPARE(shell.files.parGen, QDir::separator() + QString("ParGen.xml"));
    QVERIFY(saveSessionSettings(shell));
    // The remembered name is written back unchanged even though its folder is missing.
    QCOMPARE(readSettings(shell.workspace.settingsFile()).projectName, QString("Plant"));
}

void TestSettings::startupWithUnsafeRememberedName()
{
    // A hand-edited name pointing outside PROJECTS is not opened.
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("Corvane.xml"),
                      settingsXml("<lastproj><projectname>..</projectname></lastproj>")));
    Shell shell;
    runStartup(shell, dir.path());
    QVERIFY(!shell.state.projectActive());
    // A path that leaves PROJECTS for the sibling MASTER folder must be refused as well. The same
    // Shell is reused, so this also shows a second startup does not keep an earlier state.
    QVERIFY(writeFile(dir.filePath("Corvane.xml"),
                      settingsXml("<lastproj><projectname>../MASTER</projectname></lastproj>")));
    runStartup(shell, dir.path());
    QVERIFY(!shell.state.projectActive());
}

void TestSettings::startupWithMissingLanguage()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("Corvane.xml"), settingsXml(kFullBody)));
    // Not the first start: the language folder is there, without the chosen language's file.
    QVERIFY(QDir().mkpath(dir.filePath("LANGUAGE")));
    Shell shell;
    runStartup(shell, dir.path());
    // A missing language file falls back to English, and that fallback is what gets saved.
    QCOMPARE(shell.state.language, QString("English"));
    QCOMPARE(uiText(text::kMainBegin), QString("Begin"));
    QVERIFY(saveSessionSettings(shell));
    QCOMPARE(readSettings(shell.workspace.settingsFile()).language, QString("English"));
}

void TestSettings::startupWithMalformedSettings()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("Corvane.xml"), "<Conf_Settings><lastproj>"));
    Shell shell;
    runStartup(shell, dir.path());
    // A malformed file yields a default state, but the start still creates the workspace folders.
    QCOMPARE(shell.state, AppState());
    QVERIFY(QFileInfo(dir.filePath("PROJECTS")).isDir());
}


void TestSettings::languageForSystem_data()
{
    QTest::addColumn<QStringList>("system");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("language");

    const QStringList shipped = {"Deutsch", "English", QString::fromUtf8("Español"),
                                 QString::fromUtf8("Français"), "Italiano", "Polski"};
    // Matching uses only the language part before a hyphen or underscore, so any region of that
    // language picks the same file.
    QTest::newRow("German") << QStringList{"de-DE"} << shipped << "Deutsch";
    QTest::newRow("Austrian German") << QStringList{"de-AT", "en-US"} << shipped << "Deutsch";
    QTest::newRow("Canadian French") << QStringList{"fr-CA"} << shipped
                                     << QString::fromUtf8("Français");
    QTest::newRow("Mexican Spanish") << QStringList{"es-MX"} << shipped
                                     << QString::fromUtf8("Español");
    QTest::newRow("Swiss Italian") << QStringList{"it-CH"} << shipped << "Italiano";
    QTest::newRow("Polish, underscore") << QStringList{"pl_PL"} << shipped << "Polski";
    // The first system language that has a file wins; English wins here because it comes first.
    QTest::newRow("English first") << QStringList{"en-GB", "de-DE"} << shipped << "English";
    QTest::newRow("not shipped, then German") << QStringList{"ja-JP", "de-DE"} << shipped
                                              << "Deutsch";
    // If no system language has a shipped file, and for the C locale or an empty list, the result
    // is English.
    QTest::newRow("not shipped") << QStringList{"ja-JP"} << shipped << "English";
    QTest::newRow("C locale") << QStringList{"C"} << shipped << "English";
    QTest::newRow("nothing set") << QStringList{} << shipped << "English";
    // A German system without the German file falls back to English, not to another file present
    // such as Polski.
    QTest::newRow("translation deleted") << QStringList{"de-DE"}
                                         << QStringList{"English", "Polski"} << "English";
    // The match ignores case, and the result keeps the file's own spelling, here the lower-case
    // "deutsch".
    QTest::newRow("name in another case") << QStringList{"de"} << QStringList{"deutsch"}
                                          << "deutsch";
}

void TestSettings::languageForSystem()
{
    QFETCH(QStringList, system);
    QFETCH(QStringList, files);
    QFETCH(QString, language);
    QCOMPARE(swz::languageForSystem(system, files), language);
}

void TestSettings::firstStartSpeaksSystemLanguage()
{
    QTemporaryDir dir;
    Shell shell;
    // No settings yet: the system's language, from the languages put in place at this start.
    runStartup(shell, dir.path(), {"de-DE", "en-US"});
    QCOMPARE(shell.state.language, QString("Deutsch"));
    QCOMPARE(uiTexts().language(), QString("Deutsch"));
    QCOMPARE(uiText(text::kMainStep1Caption), QString("Schritt 1"));
    AppState expected;
    expected.language = "Deutsch";
    // The only difference from a default state is the chosen language.
    QCOMPARE(shell.state, expected);

    // From then on the settings decide, whatever the system says.
    QVERIFY(writeFile(shell.workspace.settingsFile(),
                      settingsXml("<lastlang><language>English</language></lastlang>")));
    // Once a settings file names a language, that language is used and the system list is ignored.
    runStartup(shell, dir.path(), {"pl-PL"});
    QCOMPARE(shell.state.language, QString("English"));
    QCOMPARE(uiText(text::kMainStep1Caption), QString("Step 1"));
}

QTEST_APPLESS_MAIN(TestSettings)
#include "test_settings.moc"
