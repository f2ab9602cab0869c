// The commissioning report: its content through the document model, and the command's PDF read
// back as a user's tools read it.
#include "cli/commands.h"
#include "cli/cli_run.h"
#include "report/report_document.h"
#include "test_support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace swz;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

QString dataFolder(const QString &name)
{
    // The path lies under the cli subfolder of SWZ_TEST_DATA. If that variable is unset, QDir of
    // an empty string is the current directory, so the path becomes relative.
    return QDir(qEnvironmentVariable("SWZ_TEST_DATA")).filePath(QStringLiteral("cli/") + name);
}

// A copy of a test project, which the test may compile and change.
QString copyProject(const QTemporaryDir &dir, const QString &name)
{
    const QString target = dir.filePath(name);
    // The bin folder is created up front so that compile has somewhere to write its images.
    QDir().mkpath(target + QStringLiteral("/bin"));
    const QDir source(dataFolder(name));
    // Only the top-level files are copied, with no subfolders, so a fresh copy has no images until
    // it is compiled.
    for (const QString &file : source.entryList(QDir::Files))
        QFile::copy(source.filePath(file), QDir(target).filePath(file));
    return target;
}

QString valueOf(const ReportDocument &document, const QString &caption)
{
    // Panels and rows are searched in order, and the first row with a matching caption wins.
    for (const ReportParameterPanel &panel : document.parameters) {
        for (const ReportParameter &row : panel.rows) {
            if (row.caption == caption)
                return row.value;
        }
    }
    // A placeholder rather than an empty string, so a missing row fails its comparison with a
    // readable value.
    return QStringLiteral("<no such row>");
}

QString sha256Of(const QString &path)
{
    // toHex gives lowercase hex, the form the report's image lines and sha256sum use. A file that
    // cannot be read hashes as empty data.
    return QString::fromLatin1(
        QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256).toHex());
}

} // namespace

class TestReport : public QObject
{
    Q_OBJECT

private slots:
    // Loads the built-in texts, so that the captions compared below come from those texts.
    void initTestCase() { uiTexts().loadBuiltin(); }

    void parametersByTheirCaptions()
    {
        QTemporaryDir dir;
        const ReportDocument document = buildReport(copyProject(dir, QStringLiteral("sound")));
        QCOMPARE(document.projectName, QStringLiteral("sound"));
        QVERIFY(document.faults.isEmpty());
        // Four parameter panels, the second of them captioned 2. LoRaWAN.
        QCOMPARE(document.parameters.size(), 4);
        QCOMPARE(document.parameters.at(1).caption, QStringLiteral("2. LoRaWAN"));
        QCOMPARE(valueOf(document, QStringLiteral("RF Band")), QStringLiteral("EU868"));
        QCOMPARE(valueOf(document, QStringLiteral("Device Address")), QStringLiteral("260B1A2C"));
        // A choice by its shown text, a switch as Yes or No, an address as one dotted value.
        QCOMPARE(valueOf(document, QStringLiteral("Activation Method")),
                 QStringLiteral("Activation by Personalization [ABP]"));
        QCOMPARE(valueOf(document, QStringLiteral("Enable DNS")), QStringLiteral("Yes"));
        QCOMPARE(valueOf(document, QStringLiteral("IP Address")), QStringLiteral("192.168.10.20"));
        QCOMPARE(valueOf(document, QStringLiteral("Max Payload Size")), QStringLiteral("51"));
    }

    void keysMaskedUnlessAsked_data()
    {
        QTest::addColumn<bool>("showKeys");
        QTest::addColumn<QString>("networkSessionKey");
        QTest::addColumn<QString>("applicationSessionKey");
        // A masked key keeps its last four characters behind 28 stars, so both keys keep their
        // full 32-character length. For example, the key ending in 0E0F shows as 28 stars followed
        // by 0E0F.
        QTest::newRow("masked") << false << QString(28, u'*') + QStringLiteral("0E0F")
                                << QString(28, u'*') + QStringLiteral("1000");
        QTest::newRow("shown") << true << QStringLiteral("000102030405060708090A0B0C0D0E0F")
                               << QStringLiteral("f0e0d0c0b0a090807060504030201000");
    }
    void keysMaskedUnlessAsked()
    {
        QFETCH(bool, showKeys);
        QFETCH(QString, networkSessionKey);
        QFETCH(QString, applicationSessionKey);
        QTemporaryDir dir;
        ReportOptions options;
        options.showKeys = showKeys;
        const ReportDocument document = buildReport(copyProject(dir, QStringLiteral("sound")), options);
        QCOMPARE(valueOf(document, QStringLiteral("Network Session Key")), networkSessionKey);
        QCOMPARE(valueOf(document, QStringLiteral("Application Session Key")), applicationSessionKey);
        // The EUI and the address are no secrets.
        QCOMPARE(valueOf(document, QStringLiteral("JoinEUI")), QStringLiteral("70B3D57ED0001234"));
        // The keys note is present exactly when the keys are masked.
        QCOMPARE(document.keysNote.isEmpty(), showKeys);
    }

    void ruleTablesWithTheGridsCaptions()
    {
        QTemporaryDir dir;
        const ReportDocument document = buildReport(copyProject(dir, QStringLiteral("sound")));
        // The uplink table comes first.
        QCOMPARE(document.ruleTables.size(), 8); // two lists for each of the four editors
        const ReportRuleTable &uplink = document.ruleTables.first();
        QVERIFY2(uplink.caption.endsWith(QStringLiteral("LoRaWAN Uplink")), qPrintable(uplink.caption));
        QCOMPARE(uplink.columns.mid(0, 4), (QStringList{QStringLiteral("N"), QStringLiteral("Enable"),
                                                        QStringLiteral("Start Byte"),
                                                        QStringLiteral("Num. Byte")}));
        // The disabled rule is counted, not listed.
        QCOMPARE(uplink.disabled, 1);
        // With one rule disabled, a single row remains.
        QCOMPARE(uplink.rows.size(), 1);
        // A row runs from the rule number to the last column's text, one cell per column.
        QCOMPARE(uplink.rows.first().first(), QStringLiteral("1"));
        QCOMPARE(uplink.rows.first().last(), QStringLiteral("Temperatures"));
        QCOMPARE(uplink.rows.first().size(), uplink.columns.size());
    }

    void imageHashesAndVerdict()
    {
        QTemporaryDir dir;
        const QString folder = copyProject(dir, QStringLiteral("sound"));
        ReportDocument document = buildReport(folder);
        // A fresh copy has no images yet, so the verdict is Missing and the first image line says
        // missing.
        QCOMPARE(document.verdict, ImageVerdict::Missing);
        QVERIFY(!document.images.at(0).present);
        QCOMPARE(document.images.at(0).line, QStringLiteral("bin/bank1.bin: missing"));

        // Compiling writes both banks, after which the images match what the project compiles to.
        QCOMPARE(cli({QStringLiteral("compile"), folder, QStringLiteral("--quiet")}).code, 0);
        document = buildReport(folder);
        QCOMPARE(document.verdict, ImageVerdict::Matches);
        for (const char *bank : {"bank1.bin", "bank2.bin"}) {
            const QString file = QStringLiteral("bin/") + QLatin1String(bank);
            // The fifth character of the file name picks the index: bank1.bin gives 0 and
            // bank2.bin gives 1.
            const ReportImage &image = document.images.at(bank[4] == '1' ? 0 : 1);
            // As sha256sum prints it.
            QCOMPARE(image.line, sha256Of(QDir(folder).filePath(file)) + QStringLiteral("  ") + file);
        }

        // One byte changed on disk: the images are not what the project compiles to.
        QByteArray bank1 = readFile(folder + QStringLiteral("/bin/bank1.bin"));
        // Flipping the lowest bit of byte 100 is enough to change the hash and turn the verdict to
        // Differs.
        bank1[100] = char(bank1[100] ^ 0x01);
        QVERIFY(writeFile(folder + QStringLiteral("/bin/bank1.bin"), bank1));
        document = buildReport(folder);
        QCOMPARE(document.verdict, ImageVerdict::Differs);
        QVERIFY(document.verdictText.contains(QStringLiteral("NOT")));
    }

    void faultyProjectListsChecksFaults()
    {
        // The faulty project is read in place, not copied, because neither buildReport nor check
        // writes to it here.
        const QString folder = dataFolder(QStringLiteral("faulty"));
        const ReportDocument document = buildReport(folder);
        const CliRun check = cli({QStringLiteral("check"), folder});
        QCOMPARE(check.code, 1);
        QStringList lines = QString::fromUtf8(check.out).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        // The report lists exactly the non-empty lines that check prints, in the same order.
        QCOMPARE(document.faults, lines);
        // The rest is reported all the same.
        QCOMPARE(document.parameters.size(), 4);
        QCOMPARE(document.ruleTables.size(), 8);
    }

    void commandWritesAPdfThatReadsBack()
    {
        QTemporaryDir dir;
        const QString folder = copyProject(dir, QStringLiteral("sound"));
        // Compiling first makes the verdict Matches, so the report carries the sentence saying the
        // images are what the project compiles to.
        QCOMPARE(cli({QStringLiteral("compile"), folder, QStringLiteral("--quiet")}).code, 0);
        const QString out = dir.filePath(QStringLiteral("sound-report.pdf"));
        const CliRun run = cli({QStringLiteral("report"), folder, out});
        QCOMPARE(run.code, 0);
        QVERIFY(readFile(out).startsWith("%PDF-"));

        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // Without pdftotext the text checks cannot run, so the test is skipped rather than failed.
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QProcess text;
        // The output argument - makes pdftotext write the text to standard output.
        text.start(pdftotext, {out, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString read = QString::fromUtf8(text.readAllStandardOutput());
        for (const QString &expected :
             {QStringLiteral("Commissioning report"), QStringLiteral("Configurator version"),
              QStringLiteral("Device Address"), QStringLiteral("260B1A2C"),
              QStringLiteral("192.168.10.20"), QString(28, u'*') + QStringLiteral("0E0F"),
              QStringLiteral("Temperatures"), QStringLiteral("Disabled rules: 1"),
              sha256Of(folder + QStringLiteral("/bin/bank1.bin")),
              sha256Of(folder + QStringLiteral("/bin/bank2.bin")),
              QStringLiteral("The images are what the project compiles to now."),
              QStringLiteral("Signature"), QStringLiteral("Page 1 of ")}) {
            QVERIFY2(read.contains(expected), qPrintable(expected));
        }
        // With default options the full key must not appear anywhere, only its masked form.
        QVERIFY(!read.contains(QStringLiteral("000102030405060708090A0B0C0D0E0F")));

        const QString pdffonts = QStandardPaths::findExecutable(QStringLiteral("pdffonts"));
        if (pdffonts.isEmpty())
            return;
        QProcess fonts;
        fonts.start(pdffonts, {out});
        QVERIFY(fonts.waitForFinished(30000));
        const QStringList rows =
            QString::fromUtf8(fonts.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY(!rows.isEmpty());
        // A yes in the embedded column means the font is embedded, so every font in the file must
        // be embedded.
        for (const QString &row : rows) // name, type, encoding, then "emb"
            QVERIFY2(row.contains(QStringLiteral(" yes ")), qPrintable(row));
    }

    void unwritableOutputLeavesNothing()
    {
        QTemporaryDir dir;
        const QString folder = copyProject(dir, QStringLiteral("sound"));
        // The output folder does not exist, so the report cannot be written there.
        const QString out = dir.filePath(QStringLiteral("no-such-folder/report.pdf"));
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const CliRun run = cli({QStringLiteral("report"), folder, out});
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains("Cannot write the file") && run.err.contains("report.pdf"),
                 run.err.constData());
        QVERIFY(!QFile::exists(out));
        // The listing must be unchanged: no partial file, no temporary file, and no created folder
        // are left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 before);
    }

    void fleetWritesEachGatewaysReport()
    {
        QTemporaryDir dir;
        const QString devices = dir.filePath(QStringLiteral("devices.csv"));
        // The device list is semicolon-separated, with a header row followed by one row per
        // gateway.
        QVERIFY(writeFile(devices, "name;ip_address\nHall1;10.0.0.1\nHall2;10.0.0.2\n"));
        const QString out = dir.filePath(QStringLiteral("out"));
        const CliRun run = cli({QStringLiteral("fleet"), dataFolder(QStringLiteral("sound")), devices,
                                out, QStringLiteral("--report"), QStringLiteral("--quiet")});
        QCOMPARE(run.code, 0);
        for (const QString &name : {QStringLiteral("Hall1"), QStringLiteral("Hall2")}) {
            // Each gateway gets its own project under PROJECTS/<name>, and its report lies inside
            // that project.
            const QString folder = out + QStringLiteral("/PROJECTS/") + name;
            QVERIFY(readFile(folder + u'/' + name + QStringLiteral("-report.pdf")).startsWith("%PDF-"));
            // The report is of the gateway's own project, its images as written.
            const ReportDocument document = buildReport(folder);
            QCOMPARE(document.projectName, name);
            QCOMPARE(valueOf(document, QStringLiteral("IP Address")),
                     name == QLatin1String("Hall1") ? QStringLiteral("10.0.0.1")
                                                    : QStringLiteral("10.0.0.2"));
            // Matches shows that the images written for each gateway are what its own project
            // compiles to.
            QCOMPARE(document.verdict, ImageVerdict::Matches);
        }
    }

    void commandArguments()
    {
        const CliRun unknown = cli({QStringLiteral("report"), QStringLiteral("--show-key"),
                                    QStringLiteral("a"), QStringLiteral("b.pdf")});
        // The near-miss --show-key is refused with exit code 2 instead of being taken as
        // --show-keys.
        QCOMPARE(unknown.code, 2);
        QVERIFY(unknown.err.contains("unknown option --show-key"));
        const CliRun help = cli({QStringLiteral("report"), QStringLiteral("--help")});
        QCOMPARE(help.code, 0);
        QVERIFY(help.out.contains("--show-keys"));
        // A project folder without an output path is also a usage error, giving exit code 2.
        QCOMPARE(cli({QStringLiteral("report"), dataFolder(QStringLiteral("sound"))}).code, 2);
    }
};

QTEST_MAIN(TestReport)
#include "test_report.moc"
