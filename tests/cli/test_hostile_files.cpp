// The command-line tool against special and hostile files, run as its own process so that a
// command that blocks shows as a failure here instead of hanging the suite.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#ifndef Q_OS_WIN
#  include <sys/stat.h>
#  include <sys/sysmacros.h>
#  include <unistd.h>
#endif

namespace {

// Result of one run of the built tool. finished stays false, and code stays -1, when the run is
// killed after the time limit.
struct Outcome
{
    bool finished = false;
    int code = -1;
    QString err;
};

Outcome runCli(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(SWZ_CLI_PATH), arguments);
    Outcome outcome;
    // 20 seconds is the limit; a command that blocks on a FIFO or a device node shows up here as
    // unfinished.
    outcome.finished = process.waitForFinished(20000);
    if (!outcome.finished) {
        // Killed and reaped, so no blocked process outlives the test or holds its temporary
        // folder.
        process.kill();
        process.waitForFinished();
        return outcome;
    }
    outcome.code = process.exitCode();
    outcome.err = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // Returns an empty array when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestHostileFiles final : public QObject
{
    Q_OBJECT

private slots:
    void commandsFinishWithAClearMessage_data();
    void commandsFinishWithAClearMessage();
    void linkedBankIsReplacedNotWrittenThrough();
};

void TestHostileFiles::commandsFinishWithAClearMessage_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("arguments"); // P stands for the project folder
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

#ifndef Q_OS_WIN // Windows has no FIFOs, device nodes or /dev in its file system
    QTest::newRow("compile, bank 1 is a FIFO")
        << "fifo bank1" << QStringList{"compile", "P"} << 1 << "Not a regular file";
#endif
    QTest::newRow("compile, bank 2 is a folder")
        << "folder bank2" << QStringList{"compile", "P"} << 1 << "Not a regular file";
#ifndef Q_OS_WIN
    QTest::newRow("decode, a bank is a FIFO")
        << "fifo bank1" << QStringList{"decode", "P/bin/bank1.bin", "P/bin/bank2.bin"} << 2
        << "Not a regular file";
    // /dev/zero never ends, so reading it without the regular-file check would not finish.
    QTest::newRow("decode, /dev/zero")
        << "" << QStringList{"decode", "/dev/zero", "/dev/zero"} << 2 << "Not a regular file";
    QTest::newRow("eds onto a device node")
        << "device out" << QStringList{"eds", "P", "P/out"} << 1 << "Not a regular file";
#endif
    QTest::newRow("eds name with a line break")
        << "" << QStringList{"eds", "P", "P/a\r\nLines=9.eds"} << 1 << "control character";
    QTest::newRow("check, document type declaration")
        << "dtd" << QStringList{"check", "P"} << 2 << "Document type declarations are not accepted";
    // 100000 nested elements against a limit of 64: the error must come from the depth check, not
    // from running out of stack.
    QTest::newRow("check, nesting 100000 deep")
        << "deep" << QStringList{"check", "P"} << 2 << "Elements nested more than 64 deep";
    QTest::newRow("compile, nesting 100000 deep")
        << "deep" << QStringList{"compile", "P"} << 1 << "Elements nested more than 64 deep";
    // One entity used a million times would expand into a very large document; the declaration is
    // refused before any expansion.
    QTest::newRow("eds, entity used 1000000 times")
        << "entities" << QStringList{"eds", "P", "P/out.eds"} << 1
        << "Document type declarations are not accepted";
}

void TestHostileFiles::commandsFinishWithAClearMessage()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, message);

    QTemporaryDir dir;
    const QString project = dir.filePath("P");
    QVERIFY(QDir().mkpath(project + "/bin"));
    const QByteArray bank1 = QFile::encodeName(project + "/bin/bank1.bin");
    const QString sdoServer = project + "/SDO_Server_CANopen.xml";
    if (setup == "folder bank2") {
        QVERIFY(QDir().mkpath(project + "/bin/bank2.bin"));
#ifndef Q_OS_WIN
    } else if (setup == "fifo bank1") {
        QCOMPARE(::mkfifo(bank1.constData(), 0600), 0);
    } else if (setup == "device out") {
        // Making a device node needs privileges that the test runner may lack, so the row is
        // skipped rather than failed.
        if (::mknod(QFile::encodeName(project + "/out").constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            QSKIP("cannot make a device node here");
#endif
    } else if (setup == "dtd") {
        writeBytes(sdoServer, "<!DOCTYPE SDO_Server>\n<SDO_Server/>");
    } else if (setup == "deep") {
        writeBytes(sdoServer, QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000));
    } else if (setup == "entities") {
        writeBytes(project + "/PDO_CANopen.xml",
                   "<!DOCTYPE r [<!ENTITY e \"<row COB-ID='0x181' Dimension='1'/>\">]>\n<PDO>"
                       "<Receive_PDO>" + QByteArray("&e;").repeated(1000000) + "</Receive_PDO></PDO>");
    }
    for (QString &argument : arguments) {
        // "P" and arguments starting with "P/" get the project path in place of the P; "/dev/zero"
        // and the other arguments are left as they are.
        if (argument == "P" || argument.startsWith("P/"))
            argument.replace(0, 1, project);
    }

#ifdef Q_OS_WIN
    const bool hadBank1 = QFileInfo::exists(QFile::decodeName(bank1));
#else
    struct stat before = {};
    // lstat, not stat, so a FIFO or link at bank1.bin is recorded as itself rather than what it
    // points to.
    const bool hadBank1 = ::lstat(bank1.constData(), &before) == 0;
#endif
    const Outcome outcome = runCli(arguments);
    QVERIFY2(outcome.finished, "the command did not finish");
    QCOMPARE(outcome.code, code);
    QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
    // What was there is still there, as it was; nothing half-written beside it.
#ifdef Q_OS_WIN
    QCOMPARE(QFileInfo::exists(QFile::decodeName(bank1)), hadBank1);
#else
    struct stat after = {};
    QCOMPARE(::lstat(bank1.constData(), &after) == 0, hadBank1);
    if (hadBank1)
        QCOMPARE(after.st_mode, before.st_mode);
#endif
    // Only the two bank names may be in bin: no temporary or half-written file is left beside
    // them.
    for (const QString &name : QDir(project + "/bin").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        QVERIFY2(name == "bank1.bin" || name == "bank2.bin", qPrintable(name));
    QVERIFY(!QFileInfo::exists(project + "/out.eds"));
}

void TestHostileFiles::linkedBankIsReplacedNotWrittenThrough()
{
    QTemporaryDir dir;
    const QString project = dir.filePath("P");
    QVERIFY(QDir().mkpath(project + "/bin"));
    writeBytes(dir.filePath("elsewhere"), "not a bank");
    // bank1.bin becomes a link to a file outside the project, to see whether compile writes
    // through it.
    QVERIFY(QFile::link(dir.filePath("elsewhere"), project + "/bin/bank1.bin"));
    const Outcome outcome = runCli({"compile", project});
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.code, 0);
    // The link's target keeps its bytes: compile replaced the link rather than writing into what
    // it pointed to.
    QCOMPARE(readBytes(dir.filePath("elsewhere")), QByteArray("not a bank"));
    QVERIFY(!QFileInfo(project + "/bin/bank1.bin").isSymLink());
    // A regular bank file of 2048 bytes now stands where the link was.
    QCOMPARE(QFileInfo(project + "/bin/bank1.bin").size(), 2048);
}

QTEST_APPLESS_MAIN(TestHostileFiles)
#include "test_hostile_files.moc"
