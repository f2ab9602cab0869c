#include "core/project/project.h"
#include "core/project/shell.h"
#include "core/text/text_table.h"
#include "test_support.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using namespace swz;
using testing_support::writeFile;

namespace {

// True when the file system of folder treats names that differ in case as one.
bool ignoresCase(const QString &folder)
{
    QFile probe(folder + "/CaseProbe");
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.close();
    const bool same = QFile::exists(folder + "/caseprobe");
    QFile::remove(folder + "/CaseProbe");
    return same;
}

QStringList allEntries(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(QDir(folder).relativeFilePath(it.next()));
    entries.sort();
    return entries;
}

} // namespace

class TestProjects : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void createProject_data();
    void createProject();
    void folderNotCreated_data();
    void folderNotCreated();
    void nameDifferingOnlyInCase();
    void createdProjectIsActive();
    void listingAndSearch();
    void openingChoosesOrClears();
    void fileSet();
    void pathLimit();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    Workspace m_workspace;
};

void TestProjects::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_workspace = Workspace::beside(m_dir->path());
    m_workspace.createFolders();
    QVERIFY(QDir(m_workspace.projectsFolder).mkdir("Existing"));
}

void TestProjects::createProject_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("message"); // -1: created
    QTest::addColumn<int>("reason");  // UI text saying why, -1: none
    const int invalid = int(text::kNewProjectNameNotValid);

    QTest::newRow("plain") << "Plant" << -1 << -1;
    QTest::newRow("blanks inside and in front") << "  My plant 2" << -1 << -1;
    QTest::newRow("empty") << "" << int(text::kNewProjectNameEmpty) << -1;
    QTest::newRow("existing folder") << "Existing" << int(text::kNewProjectNameExists) << -1;
    QTest::newRow("colon") << "a:b" << invalid << int(text::kNewProjectNameForbiddenCharacter);
    QTest::newRow("slash") << "a/b" << invalid << int(text::kNewProjectNameForbiddenCharacter);
    QTest::newRow("backslash") << "a\\b" << invalid << int(text::kNewProjectNameForbiddenCharacter);
    QTest::newRow("parent") << ".." << invalid << int(text::kNewProjectNameDotName);
    QTest::newRow("dot") << "." << invalid << int(text::kNewProjectNameDotName);
    QTest::newRow("escapes PROJECTS") << "../escaped" << invalid << int(text::kNewProjectNameForbiddenCharacter);
    QTest::newRow("absolute") << "/tmp/escaped" << invalid << int(text::kNewProjectNameForbiddenCharacter);
    QTest::newRow("wildcard") << "a*" << invalid << int(text::kNewProjectNameForbiddenCharacter);
    QTest::newRow("control character") << "a\tb" << invalid << int(text::kNewProjectNameControlCharacter);
    QTest::newRow("trailing blank") << "Plant " << invalid << int(text::kNewProjectNameTrailingBlankOrDot);
    QTest::newRow("trailing dot") << "Plant." << invalid << int(text::kNewProjectNameTrailingBlankOrDot);
    QTest::newRow("only blanks") << "   " << invalid << int(text::kNewProjectNameTrailingBlankOrDot);
    QTest::newRow("device name") << "nul" << invalid << int(text::kNewProjectNameDeviceName);
    QTest::newRow("device name with extension") << "COM1.cfg" << invalid << int(text::kNewProjectNameDeviceName);
    QTest::newRow("device name inside a word") << "CONSOLE" << -1 << -1;
    // Safe characters, but more than a folder name may hold on any common file system; Windows
    // refuses the path before the folder is tried, elsewhere the system refuses the folder
    // (folderNotCreated).
#ifdef Q_OS_WIN
    QTest::newRow("too long for a folder") << QString(300, u'a') << invalid << int(text::kNewProjectPathTooLong);
#endif
}

void TestProjects::folderNotCreated_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("projectsFolder"); // empty: the workspace's, else a file put there
    QTest::addColumn<int>("error");              // the system's error the reason is made from

#ifndef Q_OS_WIN
    QTest::newRow("too long for a folder") << QString(300, u'a') << QString() << int(ENAMETOOLONG);
#endif
    QTest::newRow("a file where PROJECTS should be") << "Plant" << "PROJECTS-file" << int(ENOTDIR);
}

// A folder the system does not create is reported with the folder and the system's reason,
// never as a name that is not valid; nothing is created and the state stays.
void TestProjects::folderNotCreated()
{
    QFETCH(QString, name);
    QFETCH(QString, projectsFolder);
    QFETCH(int, error);

    Workspace workspace = m_workspace;
    if (!projectsFolder.isEmpty()) {
        workspace.projectsFolder = QDir(m_dir->path()).filePath(projectsFolder);
        QFile file(workspace.projectsFolder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QStringList before = allEntries(m_dir->path());
    AppState state;
    state.projectName = "Previous";
    const AppState unchanged = state;

    std::optional<TextId> reasonText;
    const Result<NewProjectResult> created = swz::createProject(workspace, name, state, &reasonText);
    QVERIFY(!created);
    const QString folder = QDir::toNativeSeparators(workspace.projectsFolder + QDir::separator() + name);
    QCOMPARE(created.error().file, folder);
#ifdef Q_OS_WIN
    Q_UNUSED(error); // Windows has its own numbers; its reason is checked for being there
    const QString reason = created.error().reason;
    QVERIFY(!reason.isEmpty());
#else
    const QString reason = qt_error_string(error);
    QCOMPARE(created.error().reason, reason);
#endif
    QCOMPARE(fileFailureMessage(created.error()), uiText(text::kCannotWriteFile) + folder + u'\n' + reason);
    QCOMPARE(state, unchanged);
    QCOMPARE(allEntries(m_dir->path()), before);
}

void TestProjects::createProject()
{
    QFETCH(QString, name);
    QFETCH(int, message);
    QFETCH(int, reason);

    const QStringList before = allEntries(m_dir->path());
    AppState state;
    state.projectName = "Previous";
    state.projectFolder = m_workspace.projectsFolder + QDir::separator() + "Previous";
    const AppState unchanged = state;

    std::optional<TextId> reasonText = text::kMainBegin; // overwritten
    const Result<NewProjectResult> created = swz::createProject(m_workspace, name, state, &reasonText);
    QVERIFY2(created, qPrintable(created ? QString() : fileFailureMessage(created.error())));
    const NewProjectResult result = *created;
    const std::optional<TextId> messageText = messageTextFor(result);
    QCOMPARE(messageText ? int(*messageText) : -1, message);
    QCOMPARE(reasonText ? int(*reasonText) : -1, reason);
    // Every reason is a text of the built-in table, never a blank slot.
    if (reason >= 0) {
        TextTable english;
        english.loadBuiltin();
        QVERIFY(english.text(reason).trimmed().size() > 10);
    }
    if (message >= 0) {
        QCOMPARE(state, unchanged);
        QCOMPARE(allEntries(m_dir->path()), before);
        QVERIFY(!QFileInfo::exists(QDir(m_dir->path()).filePath("escaped")));
    } else {
        QCOMPARE(state.projectName, name);
        QCOMPARE(state.projectFolder, m_workspace.projectsFolder + QDir::separator() + name);
        QVERIFY(QFileInfo(state.projectFolder + "/bin").isDir());
        QCOMPARE(allEntries(m_dir->path()).size(), before.size() + 2);
    }
}

void TestProjects::nameDifferingOnlyInCase()
{
    AppState state;
    const NewProjectResult result = *swz::createProject(m_workspace, "EXISTING", state);
    if (ignoresCase(m_workspace.projectsFolder)) {
        QCOMPARE(result, NewProjectResult::AlreadyExists);
    } else {
        // Where case matters both folders can live side by side.
        QCOMPARE(result, NewProjectResult::Created);
        QVERIFY(QFileInfo(m_workspace.projectsFolder + "/Existing").isDir());
    }
}

void TestProjects::createdProjectIsActive()
{
    Shell shell;
    runStartup(shell, m_dir->path());
    QVERIFY(!shell.state.projectActive());
    QCOMPARE(*swz::createProject(shell.workspace, "Plant", shell.state), NewProjectResult::Created);
    shell.refreshProjectFiles();
    QVERIFY(shell.state.projectActive());
    QCOMPARE(shell.files.loRaWanRules,
             QDir::toNativeSeparators(m_dir->filePath("PROJECTS/Plant/LoRaWAN_SetAccess.xml")));
    QVERIFY(saveSessionSettings(shell));

    Shell next;
    runStartup(next, m_dir->path());
    QVERIFY(next.state.projectActive());
    QCOMPARE(next.state.projectName, QString("Plant"));
}

void TestProjects::listingAndSearch()
{
    QDir projects(m_workspace.projectsFolder);
    QVERIFY(projects.mkdir("Plant"));
    QVERIFY(projects.mkdir("Other"));
    QVERIFY(projects.mkdir("boiler"));
    QVERIFY(projects.mkdir("area 2"));
    QVERIFY(projects.mkdir("Äpfel"));
    QVERIFY(projects.mkdir(".hidden"));
    QVERIFY(writeFile(projects.filePath("a file.xml"), "x"));

    // By name whatever the case and accents, not in the file system's order nor upper case
    // first.
    QStringList listed = listProjects(m_workspace);
    QCOMPARE(listed, QStringList({"Äpfel", "area 2", "boiler", "Existing", "Other", "Plant"}));

    QCOMPARE(indexOfProject(listed, "plant"), int(listed.indexOf("Plant")));
    QCOMPARE(indexOfProject(listed, "PLANT"), int(listed.indexOf("Plant")));
    QCOMPARE(indexOfProject(listed, "Plan"), -1);
    QCOMPARE(indexOfProject(listed, ""), -1);
    QCOMPARE(indexOfProject({}, "Plant"), -1);
    QCOMPARE(indexOfProject({"b", "B"}, "b"), 0);

    AppState state;
    QCOMPARE(activeProjectFolderName(m_workspace, state), QString());
    openProject(m_workspace, "plant", state);
    QCOMPARE(activeProjectFolderName(m_workspace, state), QString("plant"));
}

void TestProjects::openingChoosesOrClears()
{
    AppState state;
    openProject(m_workspace, "Existing", state);
    QCOMPARE(state.projectName, QString("Existing"));
    QCOMPARE(state.projectFolder, m_workspace.projectsFolder + QDir::separator() + "Existing");
    openProject(m_workspace, QString(), state);
    QVERIFY(state.projectName.isEmpty());
    QVERIFY(!state.projectActive());
}

void TestProjects::fileSet()
{
    const ProjectFiles files = ProjectFiles::of("P");
    const QString s = QDir::separator();
    QCOMPARE(files.parGen, "P" + s + "ParGen.xml");
    QCOMPARE(files.loRaWanRules, "P" + s + "LoRaWAN_SetAccess.xml");
    QCOMPARE(files.sdoServer, "P" + s + "SDO_Server_CANopen.xml");
    QCOMPARE(files.sdoClient, "P" + s + "SDO_Client_CANopen.xml");
    QCOMPARE(files.pdo, "P" + s + "PDO_CANopen.xml");
    QCOMPARE(files.binFolder, "P" + s + "bin");
}

// A project is made, reopened or taken by the command line only where every file it writes
// stays within the path limit, and each refusal says why.
void TestProjects::pathLimit()
{
    uiTexts().loadBuiltin();
    const QString projects =
        QDir::toNativeSeparators(QFileInfo(m_workspace.projectsFolder).absoluteFilePath());
    // PROJECTS, a separator, a five-letter name, a separator, the longest file name and the
    // temporary suffix of the write path.
    const int fitsFive = int(projects.size() + 1 + 5 + 1 + QString("SDO_Client_CANopen.xml").size() + 7);
    const testing_support::MaxPathLength limit(fitsFive);
    QCOMPARE(longestProjectName(m_workspace), 5);

    AppState state;
    std::optional<TextId> reason;
    QCOMPARE(*swz::createProject(m_workspace, "Plant6", state, &reason), NewProjectResult::InvalidName);
    QCOMPARE(reason, std::optional<TextId>(text::kNewProjectPathTooLong));
    QCOMPARE(reasonText(m_workspace, *reason),
             QString("The paths of the project's files would be too long: here a name can have at "
                     "most 5 characters; a shorter name, or the configurator in a folder with a "
                     "shorter path, makes room"));
    QVERIFY(!QFileInfo::exists(projectFolderFor(m_workspace, "Plant6")));
    QVERIFY(!state.projectActive());
    QCOMPARE(*swz::createProject(m_workspace, "Plant", state, &reason), NewProjectResult::Created);

    // A folder that no longer fits (the workspace moved deeper, a folder renamed by hand) is not
    // reopened at start-up.
    QVERIFY(QDir(m_workspace.projectsFolder).mkdir("Plant6"));
    AppState next;
    next.projectName = "Plant6";
    reopenLastProject(m_workspace, next);
    QVERIFY(!next.projectActive());
    next.projectName = "Plant";
    reopenLastProject(m_workspace, next);
    QVERIFY(next.projectActive());

    // The command line says why it cannot take a folder; one that exists but does not fit is
    // refused as the open window refuses it.
    const auto refusal = [this](const QString &name) {
        const std::optional<Failure> refused = projectFolderRefusal(projectFolderFor(m_workspace, name));
        return refused ? refused->text : QString();
    };
    QVERIFY(!projectFolderRefusal(projectFolderFor(m_workspace, "Plant")));
    QVERIFY(refusal("Plant6").startsWith("the project folder's path is too long (its files need"));
    QCOMPARE(refusal("None"), "not a project folder: " + projects + QDir::separator() + "None");
    QCOMPARE(refusal("Absent"),
             QString("the project folder's path is too long (its files need %1 characters, at most "
                     "%2 are allowed): %3")
                 .arg(fitsFive + 1)
                 .arg(fitsFive)
                 .arg(projects + QDir::separator() + "Absent"));
}

QTEST_APPLESS_MAIN(TestProjects)
#include "test_projects.moc"
