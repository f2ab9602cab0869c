// Writing and reading under faults: a full disk, a file-size limit, special files at the
// target, hostile XML. Every writer of the configurator is driven through the same table, so a
// writer that bypasses the one write path shows here.

#include "core/project/app_state.h"
#include "core/canopen/canopen_rules.h"
#include "core/canopen/eds_file.h"
#include "core/files/file_io.h"
#include "core/files/write_faults.h"
#include "core/rules/rule_table.h"
#include "core/files/xml_file.h"
#include "core/image/device_image.h"
#include "core/text/text_table.h"
#include "core/params/par_gen.h"
#include "core/update/update_job.h"
#include "test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <functional>
#include <map>

#ifndef Q_OS_WIN
#  include <fcntl.h>
#  include <sys/mount.h>
#  include <sys/resource.h>
#  include <sys/stat.h>
#  include <sys/sysmacros.h>
#  include <unistd.h>
#endif

using namespace swz;
using testing_support::failureMessage;

namespace {

// Returns the file's bytes, or the marker "<unreadable>" when it cannot be opened, so a missing
// file makes a content comparison fail with a readable difference instead of stopping the test
// here.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// QVERIFY and QCOMPARE in this void helper return from the helper only; QTest still records the
// failure, and the calling test goes on. Truncate makes an existing file shrink to exactly the new
// bytes.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// One writer of the configurator: the files it replaces inside a folder and the call that
// replaces them, returning the failure message.
struct Writer
{
    // These paths are what producedSizes measures, plantOldFiles fills with old content and the
    // tests compare afterwards, so they must match the names the write call actually produces.
    QStringList files; // relative to the folder
    // Returns std::nullopt when every file was saved, else the failure text; the fault tests look
    // inside that text for the system's error string.
    std::function<std::optional<QString>(const QString &folder)> write;
};

// Each writer is run against a folder that may hold no project files at all, so every one of them
// must succeed from defaults there; producedSizes depends on that. A std::map keeps the data rows
// in name order, and each call builds fresh lambdas with no shared state.
std::map<QString, Writer> writers()
{
    std::map<QString, Writer> all;
    all["section file"] = {{"SDO_Server_CANopen.xml"}, [](const QString &folder) {
                               QStringList buffer;
                               RuleTable table(sdoServerDefinition(), buffer);
                               table.prepare();
                               table.list(0).setCell(1, 1, "0x2000");
                               return failureMessage(table.save(folder + "/SDO_Server_CANopen.xml"));
                           }};
    all["ParGen.xml"] = {{"ParGen.xml"}, [](const QString &folder) {
                             return failureMessage(saveParGen(folder + "/ParGen.xml", ParGen{}));
                         }};
    all["Corvane.xml"] = {{"Corvane.xml"}, [](const QString &folder) {
                              return failureMessage(saveSettings(folder + "/Corvane.xml", AppState{}));
                          }};
    all["job file"] = {{"Ethernet_Update.xml"}, [](const QString &folder) {
                           const QByteArray job =
                               updateJobContent(UpdateRequest{}, folder, folder);
                           return failureMessage(saveUpdateJob(folder + "/Ethernet_Update.xml", job));
                       }};
    // The generator is built on the folder's project files; in a scratch folder none exist, and
    // the write is still expected to succeed.
    all["EDS"] = {{"out.eds"}, [](const QString &folder) {
                      EdsGenerator eds(ProjectFiles::of(folder));
                      return failureMessage(eds.writeEdsFile(folder + "/out.eds"));
                  }};
    // The only writer with two files, in a subfolder that the callers create before writing. A
    // failed compile returns a text without EFBIG or ENOSPC, so the fault tests would report it
    // rather than pass.
    all["banks"] = {{"bin/bank1.bin", "bin/bank2.bin"},
                    [](const QString &folder) -> std::optional<QString> {
                        image::DeviceImageCompiler compiler;
                        if (!compiler.compileDeviceImage(ProjectFiles::of(folder)).has_value())
                            return QStringLiteral("compile failed");
                        return failureMessage(compiler.saveDeviceImage(folder + "/bin"));
                    }};
    return all;
}

#ifndef Q_OS_WIN // for the write failures only Linux can make
// Sizes of the files a writer produces, from a run in a scratch folder.
QList<qint64> producedSizes(const Writer &writer)
{
    // The scratch run has no size limit, so the sizes are those of a full, successful write; bin
    // is made first for the banks writer.
    QTemporaryDir scratch;
    QDir(scratch.path()).mkpath("bin");
    // A failed scratch write gives an empty list, which the caller's size-count comparison then
    // rejects.
    if (writer.write(scratch.path()))
        return {};
    QList<qint64> sizes;
    // Sizes follow the order of writer.files, so first() is the first file's size.
    for (const QString &file : writer.files)
        sizes.append(QFileInfo(scratch.filePath(file)).size());
    return sizes;
}

// Lowers the file-size limit of this process for its lifetime; a write past it fails with
// EFBIG instead of killing the process.
class FileSizeLimit
{
public:
    // Only the soft limit is lowered; the hard limit stays, so the destructor can raise it again.
    // SIGXFSZ is ignored because its default action ends the process when a write crosses the
    // limit. With a limit of 0, the very first byte written fails.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_saved;
        lowered.rlim_cur = bytes;
        m_ok = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    // Undoes the constructor in reverse order: the old limit first, then the old signal handler.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    // Not copyable, so the saved limit and handler are restored exactly once.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool ok() const { return m_ok; }

private:
    rlimit m_saved{};
    // The handler that was in place before SIG_IGN, given back in the destructor.
    void (*m_handler)(int) = nullptr;
    // False when setrlimit refused the new limit; the caller checks it before writing, since
    // without the limit the write would not fail.
    bool m_ok = false;
};

// Old content in every file of the writer; returns it by file.
QMap<QString, QByteArray> plantOldFiles(const QString &folder, const Writer &writer)
{
    // bin must exist before the bank files can be planted in it.
    QDir(folder).mkpath("bin");
    QMap<QString, QByteArray> old;
    for (const QString &file : writer.files) {
        // Each file's old content names the file, for example "old content of bin/bank1.bin\n", so
        // a file swapped with another one, or only partly restored, shows up in the comparison.
        const QByteArray bytes = "old content of " + file.toUtf8() + "\n";
        writeBytes(folder + "/" + file, bytes);
        old.insert(file, bytes);
    }
    return old;
}

// Lists the folder and its bin subfolder, hidden names included, each entry prefixed with its
// subfolder and the whole list sorted. Comparing this before and after a write shows any temporary
// file left behind.
QStringList allEntries(const QString &folder)
{
    QStringList entries;
    for (const QString &sub : {QString("."), QString("bin")}) {
        for (const QString &name :
             QDir(folder + "/" + sub).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            entries.append(sub + "/" + name);
    }
    entries.sort();
    return entries;
}
#endif

} // namespace

class TestFileIo final : public QObject
{
    Q_OBJECT

private slots:
    void writersKeepOldFilesWhenTheWriteFails_data();
    void writersKeepOldFilesWhenTheWriteFails();
    void writersOnAFullDisk();
    void onlyRegularFilesAreReplaced_data();
    void onlyRegularFilesAreReplaced();
    void linkIsReplacedNotWrittenThrough();
    void permissionsAreKept();
    void fileSetIsAllOrNothing();
    void pathsBeyondTheLimitAreRefused();
    void failedSystemCallsKeepOldFiles_data();
    void failedSystemCallsKeepOldFiles();
    void failedRestoreIsReported();
    void readingOpensRegularFilesOnly_data();
    void readingOpensRegularFilesOnly();
    void hostileXmlIsRefusedFast_data();
    void hostileXmlIsRefusedFast();
    void productFilesStayWithinBounds();
    void languageFileBounds();
};

// For every writer, one row per failure point; a writer with one file skips "last byte of the
// largest file", since for it that is the same point as the first file's last byte.
void TestFileIo::writersKeepOldFilesWhenTheWriteFails_data()
{
#ifdef Q_OS_WIN
    // A skip in the data function skips every row of the test.
    QSKIP("Windows has no file-size limit per process to make a write fail part way");
#endif
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("where");
    for (const auto &[name, writer] : writers()) {
        for (const char *where : {"first byte", "last byte of the first file", "last byte of the largest file"}) {
            if (writer.files.size() == 1 && QByteArray(where) == "last byte of the largest file")
                continue;
            QTest::addRow("%s, %s", qPrintable(name), where) << name << QString(where);
        }
    }
}

// The limit makes the write fail where a full disk would: at once, or only at the very end,
// which a save that checks only its buffered writes misses.
void TestFileIo::writersKeepOldFilesWhenTheWriteFails()
{
#ifndef Q_OS_WIN
    QFETCH(QString, writer);
    QFETCH(QString, where);
    // at() throws on an unknown name, and each row names a key that writers() built.
    const Writer w = writers().at(writer);
    const QList<qint64> sizes = producedSizes(w);
    QCOMPARE(sizes.size(), w.files.size());
    // A limit of 0 stays for "first byte": the write fails at once.
    qint64 limit = 0;
    // Everything but the last byte fits; for a 2048-byte first file the limit is 2047, so the
    // write fails only at the very end.
    if (where == "last byte of the first file")
        limit = sizes.first() - 1;
    else if (where == "last byte of the largest file")
        limit = *std::max_element(sizes.begin(), sizes.end()) - 1;

    QTemporaryDir dir;
    const QMap<QString, QByteArray> old = plantOldFiles(dir.path(), w);
    const QStringList before = allEntries(dir.path());
    std::optional<QString> failure;
    {
        FileSizeLimit fsize{rlim_t(limit)};
        QVERIFY(fsize.ok());
        failure = w.write(dir.path());
    }
    QVERIFY2(failure.has_value(), "a failed write was reported as saved");
    // The reason must carry the system's text for EFBIG; other failure text would not show that
    // the write failed where the limit was set.
    QVERIFY2(failure->contains(qt_error_string(EFBIG)), qPrintable(*failure));
    for (const QString &file : w.files)
        QCOMPARE(readBytes(dir.filePath(file)), old.value(file));
    // Same entries as before: no temporary file was left and no new name appeared.
    QCOMPARE(allEntries(dir.path()), before);
#endif
}

// A real full disk: a small file system, filled up. Needs root to mount it.
void TestFileIo::writersOnAFullDisk()
{
#ifdef Q_OS_WIN
    // Skipping before anything is mounted leaves nothing to clean up.
    QSKIP("a small file system to fill up is mounted the Linux way only");
#else
    // Without root the mount call fails, so the test is skipped rather than failed.
    if (::geteuid() != 0)
        QSKIP("mounting a small file system needs root");
    QTemporaryDir dir;
    const QString mountPoint = dir.filePath("disk");
    QDir().mkpath(mountPoint);
    // 256 KiB is the whole disk; its space is shared by the old files, the filler and each
    // writer's attempt.
    if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=256k") != 0)
        QSKIP("cannot mount a tmpfs here");
    // Declared after dir, so it unmounts before the QTemporaryDir destructor removes the folder,
    // and it also runs when a QVERIFY returns early.
    const auto unmount = qScopeGuard([&] { ::umount(QFile::encodeName(mountPoint).constData()); });

    // Each writer gets its own subfolder on the same small disk, which is refilled before every
    // write.
    for (const auto &[name, writer] : writers()) {
        const QString folder = mountPoint + "/" + name;
        QVERIFY(QDir().mkpath(folder));
        const QMap<QString, QByteArray> old = plantOldFiles(folder, writer);
        const QStringList before = allEntries(folder);
        // Fill the rest of the disk.
        {
            QFile filler(mountPoint + "/filler");
            // Unbuffered, so every write reaches the file system and the loop stops at the first
            // write the disk cannot take; buffered writes could report success for bytes still
            // held in memory.
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(4096, 'x');
            // Ends on a short write or an error, when the disk has no more room for a full block.
            while (filler.write(block) == block.size()) {
            }
        }
        // The old files were planted before the disk filled, so they are still there for the
        // writer to replace.
        const std::optional<QString> failure = writer.write(folder);
        QVERIFY2(failure.has_value(), qPrintable(name + ": a failed write was reported as saved"));
        QVERIFY2(failure->contains(qt_error_string(ENOSPC)), qPrintable(name + ": " + *failure));
        for (const QString &file : writer.files)
            QCOMPARE(readBytes(folder + "/" + file), old.value(file));
        QCOMPARE(allEntries(folder), before);
        // Removing the filler frees space for the next writer's planted files; its refill then
        // fills the disk again.
        QVERIFY(QFile::remove(mountPoint + "/filler"));
    }
#endif
}

void TestFileIo::onlyRegularFilesAreReplaced_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << "folder";
#ifndef Q_OS_WIN // Windows has neither in its file system
    // mkfifo and mknod cases exist only on systems that have these node types.
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("device") << "device";
#endif
}

// Whatever node sits at the target path, the save must refuse it and leave the same node in place.
void TestFileIo::onlyRegularFilesAreReplaced()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath("target");
#ifdef Q_OS_WIN
    QCOMPARE(kind, QString("folder"));
    QVERIFY(QDir().mkdir(path));
    const Result<void> saved = saveFileAtomically(path, QByteArray("new"));
    QVERIFY(!saved);
    QCOMPARE(saved.error().reason, QString("Not a regular file"));
    QVERIFY(QFileInfo(path).isDir());
#else
    const QByteArray name = QFile::encodeName(path);
    if (kind == "folder")
        QVERIFY(QDir().mkdir(path));
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    else if (::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
        QSKIP("cannot make a device node here");
    // lstat does not follow the node, so comparing mode and inode afterwards shows the same node
    // remains, not a new file under the old name.
    struct stat before = {};
    QCOMPARE(::lstat(name.constData(), &before), 0);

    const Result<void> saved = saveFileAtomically(path, QByteArray("new"));
    QVERIFY(!saved);
    QCOMPARE(saved.error().reason, QString("Not a regular file"));
    struct stat after = {};
    QCOMPARE(::lstat(name.constData(), &after), 0);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_ino, before.st_ino);
#endif
    // QDir::System is included so FIFOs and device nodes are listed; the only entry must be the
    // target, with no temporary file beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{"target"});

    // The EDS writer, the one writer whose target a user names freely, says so too.
    EdsGenerator eds(ProjectFiles::of(dir.path()));
    // The EDS writer's failure text ends with the same reason the write path gives.
    const std::optional<QString> edsFailure = failureMessage(eds.writeEdsFile(path));
    QVERIFY(edsFailure && edsFailure->endsWith("Not a regular file"));
}

// A link planted where a file of the configurator belongs must not make it overwrite the
// link's target: the link is replaced by the new file.
void TestFileIo::linkIsReplacedNotWrittenThrough()
{
    // The link points at a file outside the project; after the save, that file must be unchanged.
    QTemporaryDir dir;
    const QString outside = dir.filePath("outside.txt");
    writeBytes(outside, "precious");
    QVERIFY(QDir().mkpath(dir.filePath("project/bin")));
    QVERIFY(QFile::link(outside, dir.filePath("project/bin/bank1.bin")));

    image::DeviceImageCompiler compiler;
    // Compiling from a project folder with no project files succeeds and gives banks to save.
    QVERIFY(compiler.compileDeviceImage(ProjectFiles::of(dir.filePath("project"))).has_value());
    QCOMPARE(testing_support::failureOf(compiler.saveDeviceImage(dir.filePath("project/bin"))), std::nullopt);
    QCOMPARE(readBytes(outside), QByteArray("precious"));
    const QFileInfo bank1(dir.filePath("project/bin/bank1.bin"));
    // The link itself was replaced by a regular file, not written through.
    QVERIFY(!bank1.isSymLink());
    // bank1 now holds the compiled bank, 2048 bytes long.
    QCOMPARE(bank1.size(), 2048);
}

void TestFileIo::permissionsAreKept()
{
#ifdef Q_OS_WIN
    QSKIP("Windows files have no permission bits; a new file takes the folder's access list");
#else
    QTemporaryDir dir;
    const QString path = dir.filePath("Corvane.xml");
    writeBytes(path, "old");
    // The replacement must carry over these bits: the file is written anew, yet afterwards it is
    // still 0640 rather than what the umask would give.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    QCOMPARE(testing_support::failureOf(saveFileAtomically(path, QByteArray("new"))), std::nullopt);
    struct stat info = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
    QCOMPARE(readBytes(path), QByteArray("new"));

    // Files holding secrets: a new one is its owner's alone whatever the umask allows; an
    // existing one loses what group and others had and keeps its owner's bits.
    const QString fresh = dir.filePath("devices.csv");
    // A umask of 0 would let a new file get every bit it asks for, so the 0600 below comes from
    // the write path, not the umask. The old umask is put back right after the save.
    const mode_t umaskBefore = ::umask(0);
    // One new file and one existing file, both holding secrets, in a single set.
    const Result<void> secret =
        saveFilesAtomically({{fresh, "key"}, {path, "key"}}, FileAccess::OwnerOnly);
    ::umask(umaskBefore);
    QCOMPARE(testing_support::failureOf(secret), std::nullopt);
    QCOMPARE(::stat(QFile::encodeName(fresh).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0600));
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    // The existing file was 0640; group read is dropped and the owner's read and write bits stay,
    // giving 0600.
    QCOMPARE(info.st_mode & 07777, mode_t(0600));
#endif
}

// A set of files is written together: if one target cannot be written, none is.
void TestFileIo::fileSetIsAllOrNothing()
{
    QTemporaryDir dir;
    writeBytes(dir.filePath("a"), "old a");
    // b is a folder, so the second file of the set is refused.
    QVERIFY(QDir().mkdir(dir.filePath("b")));
    const Result<void> saved =
        saveFilesAtomically({{dir.filePath("a"), "new a"}, {dir.filePath("b"), "new b"}});
    // The set fails on b even though a comes first and could be written on its own.
    QVERIFY(!saved);
    QCOMPARE(saved.error().file, dir.filePath("b"));
    QCOMPARE(saved.error().reason, QString("Not a regular file"));
    QCOMPARE(readBytes(dir.filePath("a")), QByteArray("old a"));
    // Only a and b exist afterwards: a keeps its old content and no temporary file of either
    // remains.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"a", "b"}));

    // With a regular target for the second file, here the not-yet-existing c, the whole set
    // succeeds: a is replaced and c is created.
    QCOMPARE(testing_support::failureOf(
                 saveFilesAtomically({{dir.filePath("a"), "new a"}, {dir.filePath("c"), "new c"}})),
             std::nullopt);
    QCOMPARE(readBytes(dir.filePath("a")), QByteArray("new a"));
    QCOMPARE(readBytes(dir.filePath("c")), QByteArray("new c"));
}

// Other programs cannot open a path beyond the limit (MAX_PATH on Windows), so the write path
// refuses one, with its length, before any file of the set is touched.
void TestFileIo::pathsBeyondTheLimitAreRefused()
{
    QTemporaryDir dir;
    const QString shortFile = dir.filePath("a");
    const QString longFile = dir.filePath("abc");
    writeBytes(shortFile, "old a");
    // The temporary file's name is the target's name plus a suffix, so the longest path the write
    // path opens is the target's system length plus kTemporarySuffixLength.
    const int needed = systemPathLength(longFile) + kTemporarySuffixLength;

    {
        // One character short: the long file is refused even though the short file comes first and
        // would fit.
        const testing_support::MaxPathLength limit(needed - 1);
        const Result<void> saved = saveFilesAtomically({{shortFile, "new a"}, {longFile, "new"}});
        QVERIFY(!saved);
        QCOMPARE(saved.error().file, longFile);
        // The reason gives both numbers; with a limit of needed - 1, it reads needed characters
        // against needed - 1 allowed.
        QCOMPARE(saved.error().reason,
                 QString("The path is too long: writing it needs %1 characters, at most %2 are allowed")
                     .arg(needed)
                     .arg(needed - 1));
        // The short file keeps its old content and no temporary file was created, so the length
        // check ran before any file of the set was touched.
        QCOMPARE(readBytes(shortFile), QByteArray("old a"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"a"});
    }
    {
        // At exactly the needed length the write is allowed.
        const testing_support::MaxPathLength limit(needed);
        QCOMPARE(testing_support::failureOf(saveFileAtomically(longFile, QByteArray("new"))),
                 std::nullopt);
        QCOMPARE(readBytes(longFile), QByteArray("new"));
    }
}

#ifndef Q_OS_WIN
namespace {

struct WriteStep
{
    // Appears in the data row names.
    const char *name;
    write_faults::Call call;
};

// The steps of one save in the order the rows list them; a failure at the last two steps comes
// after the new file already took the target's name.
const WriteStep kWriteSteps[] = {
    {"write", write_faults::Call::Write},
    {"sync of the file", write_faults::Call::SyncFile},
    {"close", write_faults::Call::CloseFile},
    {"rename", write_faults::Call::Rename},
    {"open of the folder", write_faults::Call::OpenFolder},
    {"sync of the folder", write_faults::Call::SyncFolder},
};

// Disarms whatever a failed test left armed, so that it cannot fail a later write.
struct ArmedFailures
{
    // Runs even when a QVERIFY returns early, so a fault left armed cannot make a later write in
    // another test fail.
    ~ArmedFailures() { write_faults::clear(); }
};

} // namespace
#endif

// Every step times two errors times three targets: 6 × 2 × 3 = 36 rows.
void TestFileIo::failedSystemCallsKeepOldFiles_data()
{
#ifdef Q_OS_WIN
    QSKIP("the system calls of the write path can be made to fail on Linux only");
#else
    QTest::addColumn<int>("call");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("file"); // 0: a single file; 1, 2: the bank whose call fails
    for (const WriteStep &step : kWriteSteps) {
        for (const int error : {ENOSPC, EIO}) {
            // Only ENOSPC and EIO are used, so every other value gets the EIO label.
            const char *errorName = error == ENOSPC ? "ENOSPC" : "EIO";
            QTest::addRow("single file, %s, %s", step.name, errorName) << int(step.call) << error << 0;
            for (const int bank : {1, 2})
                QTest::addRow("bank%d.bin, %s, %s", bank, step.name, errorName)
                    << int(step.call) << error << bank;
        }
    }
#endif
}

// Every step of the path can fail, the last two after the new file has already taken the
// target's name; a reported failure leaves what was there before, the bank pair included,
// and no temporary file.
void TestFileIo::failedSystemCallsKeepOldFiles()
{
#ifndef Q_OS_WIN
    QFETCH(int, call);
    QFETCH(int, error);
    QFETCH(int, file);
    // Declared before the write, so any failure still armed when the test ends is cleared.
    const ArmedFailures disarm;
    QTemporaryDir dir;

    if (file == 0) {
        const QString path = dir.filePath("Corvane.xml");
        writeBytes(path, "old settings");
        // A single save makes each call once, so its first call of this kind is the one that
        // fails.
        write_faults::failCall(write_faults::Call(call), 1, error);
        const Result<void> saved = saveFileAtomically(path, QByteArray("new settings"));
        QVERIFY2(!saved, "a failed write was reported as saved");
        // The whole failure must match: the target path and the system's text for the injected
        // error.
        QCOMPARE(saved.error(), Failure::writing(path, qt_error_string(error)));
        QCOMPARE(readBytes(path), QByteArray("old settings"));
        // Only the original file remains: no temporary file, even after a failure past the rename.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"Corvane.xml"});
        return;
    }

    image::DeviceImageCompiler compiler;
    QVERIFY(compiler.compileDeviceImage(ProjectFiles::of(dir.path())).has_value());
    const QString bin = dir.filePath("bin");
    QVERIFY(QDir().mkpath(bin));
    writeBytes(bin + "/bank1.bin", "old bank 1");
    writeBytes(bin + "/bank2.bin", "old bank 2");
    // The file number picks which bank's call fails: 1 fails bank 1's call, 2 fails bank 2's,
    // after bank 1 was already replaced.
    write_faults::failCall(write_faults::Call(call), file, error);
    const Result<void> saved = compiler.saveDeviceImage(bin);
    QVERIFY2(!saved, "a failed write was reported as saved");
    // The path is joined with the native separator, as the write path reports it.
    QCOMPARE(saved.error(),
             Failure::writing(bin + QDir::separator() + QString("bank%1.bin").arg(file), qt_error_string(error)));
    // Both banks keep their old content, even when bank 2's call failed after bank 1 was already
    // written.
    QCOMPARE(readBytes(bin + "/bank1.bin"), QByteArray("old bank 1"));
    QCOMPARE(readBytes(bin + "/bank2.bin"), QByteArray("old bank 2"));
    QCOMPARE(QDir(bin).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"bank1.bin", "bank2.bin"}));

    // The same compile is saved once the disk works again.
    QCOMPARE(testing_support::failureOf(compiler.saveDeviceImage(bin)), std::nullopt);
    QCOMPARE(readBytes(bin + "/bank1.bin"), compiler.bank1().used());
    QCOMPARE(readBytes(bin + "/bank2.bin"), compiler.bank2().used());
#endif
}

// When the earlier bank 1 cannot be put back either, the reason says which file holds what.
void TestFileIo::failedRestoreIsReported()
{
#ifdef Q_OS_WIN
    QSKIP("the system calls of the write path can be made to fail on Linux only");
#else
    const ArmedFailures disarm;
    QTemporaryDir dir;
    image::DeviceImageCompiler compiler;
    QVERIFY(compiler.compileDeviceImage(ProjectFiles::of(dir.path())).has_value());
    const QString bin = dir.filePath("bin");
    QVERIFY(QDir().mkpath(bin));
    writeBytes(bin + "/bank1.bin", "old bank 1");
    writeBytes(bin + "/bank2.bin", "old bank 2");
    // Built with the native separator to match how the failure names the file.
    const QString bank1 = bin + QDir::separator() + "bank1.bin";

    // Bank 1's folder sync fails, and so does the rename that would put the old bank 1 back.
    write_faults::failCall(write_faults::Call::SyncFolder, 1, EIO);
    // The second rename is the one that would put the old bank 1 back, as the expected reason
    // below shows.
    write_faults::failCall(write_faults::Call::Rename, 2, ENOSPC);
    const Result<void> saved = compiler.saveDeviceImage(bin);
    QVERIFY(!saved);
    QCOMPARE(saved.error().file, bank1);
    // The reason joins the first error and the failed restore, naming the file that was not
    // restored.
    QCOMPARE(saved.error().reason, qt_error_string(EIO) + "; " + bank1 + " not restored: " + qt_error_string(ENOSPC));
    // Since the restore failed, bank 1 holds the new content, while bank 2 was never written.
    QCOMPARE(readBytes(bank1), compiler.bank1().used());
    QCOMPARE(readBytes(bin + "/bank2.bin"), QByteArray("old bank 2"));
    QCOMPARE(QDir(bin).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"bank1.bin", "bank2.bin"}));

    // The old bank 1 is back, but its folder could not be synced either.
    writeBytes(bank1, "old bank 1");
    // The extra argument makes the folder sync fail again after the restore, so the restore
    // succeeds but cannot be synced, as the expected reason states.
    write_faults::failCall(write_faults::Call::SyncFolder, 1, EIO, 2);
    const Result<void> unsynced = compiler.saveDeviceImage(bin);
    QVERIFY(!unsynced);
    QCOMPARE(unsynced.error().file, bank1);
    QCOMPARE(unsynced.error().reason,
             qt_error_string(EIO) + "; " + bank1 + " restored, but its folder not synced: " + qt_error_string(EIO));
    // The restore itself worked, so bank 1 holds its old content again.
    QCOMPARE(readBytes(bank1), QByteArray("old bank 1"));
    QCOMPARE(readBytes(bin + "/bank2.bin"), QByteArray("old bank 2"));
#endif
}

void TestFileIo::readingOpensRegularFilesOnly_data()
{
    QTest::addColumn<QString>("kind");
    // "missing" also covers a link whose target does not exist.
    QTest::addColumn<QString>("outcome"); // read, missing or refused
    QTest::addColumn<QString>("error");
    const QString notRegular = "Not a regular file";
    QTest::newRow("regular") << "regular" << "read" << QString();
    QTest::newRow("missing") << "missing" << "missing" << QString();
#ifndef Q_OS_WIN // QFile::link makes a shortcut file there, and there are no FIFOs or /dev
    QTest::newRow("dangling link") << "dangling" << "missing" << QString();
#endif
    QTest::newRow("folder") << "folder" << "refused" << notRegular;
#ifndef Q_OS_WIN
    QTest::newRow("FIFO without a writer") << "fifo" << "refused" << notRegular;
    QTest::newRow("/dev/zero") << "zero" << "refused" << notRegular;
#endif
    // 1001 bytes against the limit of 1000 used below; the regular row's 1000 bytes sit exactly at
    // the limit and are read.
    QTest::newRow("one byte too large") << "large" << "refused"
                                        << QString("The file is larger than 1000 bytes");
}

// None of these may block or read without end; a FIFO with no writer would hang a plain open.
void TestFileIo::readingOpensRegularFilesOnly()
{
    QFETCH(QString, kind);
    QFETCH(QString, outcome);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QString path = dir.filePath("input");
    if (kind == "regular")
        writeBytes(path, QByteArray(1000, 'r'));
    else if (kind == "dangling")
        QVERIFY(QFile::link(dir.filePath("nothing"), path));
    else if (kind == "folder")
        QVERIFY(QDir().mkdir(path));
#ifndef Q_OS_WIN
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
    else if (kind == "zero")
        path = "/dev/zero";

    else if (kind == "large")
        writeBytes(path, QByteArray(1001, 'r'));

    // 1000 is the largest size accepted; it matches the byte counts of the regular and large rows.
    const Result<QByteArray> read = readInputFile(path, 1000);
    if (outcome == "read") {
        QVERIFY(read);
        QCOMPARE(read->size(), 1000);
        return;
    }
    QVERIFY(!read);
    // The failure names the path in the system's separators.
    QCOMPARE(read.error().file, QDir::toNativeSeparators(path)); // as the system spells it
    // The missing flag holds for a missing file and a dangling link, never for a refused one.
    QCOMPARE(read.error().missing, outcome == "missing");
    // A missing file carries the system's own reason, as every other failure does.
    if (outcome == "missing")
        QVERIFY(!read.error().reason.isEmpty());
    else
        QCOMPARE(read.error().reason, error);
}

void TestFileIo::hostileXmlIsRefusedFast_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    // The entity expands to a complete row element; used 200000 times it would build a huge
    // document, so it must be refused at the declaration, before any expansion.
    const QByteArray entity =
        "<!DOCTYPE r [<!ENTITY e \"<row Index='0x2000' SubIndex='1' NByte='1' Address='0'/>\">]>\n";
    QTest::newRow("entity used 200000 times")
        << entity + "<SDO_Server><SDO_Read>" + QByteArray("&e;").repeated(200000)
               + "</SDO_Read></SDO_Server>"
        << "Document type declarations are not accepted (line 1, column";
    // A declaration is refused even when it defines nothing.
    QTest::newRow("declaration without entities")
        << QByteArray("<!DOCTYPE SDO_Server>\n<SDO_Server/>")
        << "Document type declarations are not accepted (line 1, column";
    // Far past the limit of 64, and refused as soon as the depth is crossed.
    QTest::newRow("nesting 100000 deep")
        << QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000)
        << "Elements nested more than 64 deep (line 1, column";
    // 65 levels is one more than the 64 allowed; productFilesStayWithinBounds shows that 64 still
    // loads.
    QTest::newRow("nesting one too deep")
        << QByteArray("<a>").repeated(65) + QByteArray("</a>").repeated(65)
        << "Elements nested more than 64 deep (line 1, column";
    // 200000 rows plus the SDO_Server and SDO_Read elements make 200002 elements, just past the
    // limit.
    QTest::newRow("too many rows")
        << "<SDO_Server><SDO_Read>" + QByteArray("<row/>").repeated(200000)
               + "</SDO_Read></SDO_Server>"
        << "More than 200000 elements (line 1, column";
}

// Both readers give the same refusal, long before the document is built.
void TestFileIo::hostileXmlIsRefusedFast()
{
    // The same file goes through the whole-document reader and the section reader.
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath("SDO_Server_CANopen.xml");
    writeBytes(path, content);

    QElapsedTimer timer;
    timer.start();
    const XmlLoad document = loadXmlFile(path);
    QCOMPARE(document.status, XmlLoad::Status::Malformed);
    QVERIFY(document.failure);
    QVERIFY2(document.failure->reason.startsWith(message), qPrintable(document.failure->reason));
    const XmlSection rows = loadXmlSection(path);
    QCOMPARE(rows.status, XmlLoad::Status::Malformed);
    // Both readers must give the same failure for the same file.
    QCOMPARE(rows.failure, document.failure);
    // A refused section gives no rows from either list.
    QVERIFY(rows.rows(u"SDO_Read").isEmpty() && rows.rows(u"SDO_Write").isEmpty());
    // The time is only logged, not asserted.
    qInfo("both readers refused it in %lld ms", timer.elapsed());
}

// The bounds sit far above what the configurator writes: depth 64 and a full table read.
void TestFileIo::productFilesStayWithinBounds()
{
    QTemporaryDir dir;
    const QString deep = dir.filePath("deep.xml");
    // Exactly 64 levels, the deepest nesting allowed.
    writeBytes(deep, QByteArray("<a>").repeated(64) + QByteArray("</a>").repeated(64));
    QCOMPARE(loadXmlFile(deep).status, XmlLoad::Status::Loaded);

    // Every cell of both lists up to lastRow is filled; row 2, column 3 gets "17". Saved and
    // loaded again, the full table must stay within the element bound.
    QStringList buffer;
    RuleTable table(sdoServerDefinition(), buffer);
    table.prepare();
    for (int list = 0; list < 2; ++list) {
        for (int row = 1; row <= table.list(list).lastRow(); ++row) {
            for (int column = 1; column <= table.list(list).dataColumnCount(); ++column)
                table.list(list).setCell(row, column, QString::number(row * 7 + column));
        }
    }
    const QString path = dir.filePath("SDO_Server_CANopen.xml");
    QCOMPARE(failureMessage(table.save(path)), std::nullopt);
    QStringList otherBuffer;
    RuleTable again(sdoServerDefinition(), otherBuffer);
    again.prepare();
    QCOMPARE(failureMessage(again.load(path)), std::nullopt);
    // The last row of the second list is read last, so finding it back shows the whole table was
    // read.
    QCOMPARE(again.list(1).rowTexts(again.list(1).lastRow()),
             table.list(1).rowTexts(table.list(1).lastRow()));
}

void TestFileIo::languageFileBounds()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath("LANGUAGE")));
    QVERIFY(QDir().mkpath(dir.filePath("outside")));
    // The same line is placed once inside LANGUAGE and once outside it, so which text appears
    // tells which file was read.
    const QByteArray line = testing_support::utf8LanguageFile("STR90 = \xC2\xB6" "Fehler \xC2\xB6\n");
    writeBytes(dir.filePath("outside/evil.lng"), line);
    writeBytes(dir.filePath("LANGUAGE/Deutsch.lng"), line);

    TextTable table;
    QString language = "Deutsch";
    // loadLanguage takes the language by reference and rewrites it when it falls back.
    loadLanguage(table, dir.filePath("LANGUAGE"), language);
    QCOMPARE(language, QString("Deutsch"));
    QCOMPARE(table.text(90), QString("Fehler "));

    // A relative path out of the folder, an absolute path and ".." itself each point outside
    // LANGUAGE; each must fall back to English.
    for (const QString &name : {QString("../outside/evil"), dir.filePath("outside/evil"), QString("..")}) {
        language = name;
        loadLanguage(table, dir.filePath("LANGUAGE"), language);
        QCOMPARE(language, QString("English"));
        // The fallback replaces the text 90 loaded from Deutsch above with the English one.
        QCOMPARE(table.text(90), QString("Error! Cannot write the file "));
    }

    // A huge language file is not read at all (sparse, so it costs no disk).
    const QString huge = dir.filePath("LANGUAGE/Huge.lng");
    writeBytes(huge, line);
    // resize makes the file one byte larger than kLanguageFileBytes without writing its bytes.
    QVERIFY(QFile::resize(huge, input_limits::kLanguageFileBytes + 1));
    // The table is reset to the built-in texts first, so the unchanged text 90 afterwards shows
    // the huge file added nothing.
    table.loadBuiltin();
    QVERIFY(!readLanguageFile(table, huge));
    QCOMPARE(table.text(90), QString("Error! Cannot write the file "));
}

// No application object is created; these tests need only file and process functions.
QTEST_APPLESS_MAIN(TestFileIo)
#include "test_file_io.moc"
