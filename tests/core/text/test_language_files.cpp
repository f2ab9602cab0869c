/*
 * Checks the language files bundled with the program and the tools around them. Many checks
 * compare against englishFile, a language file generated from the built-in English table. That
 * generated file has to match the shipped English.lng, and it serves as the clean baseline that
 * checkNamesEachFault edits one line at a time. The flag tests read the raw BMP bytes through
 * readLittleEndian and pixel, so they fix the exact header fields and pixel layout. The command
 * tests go through cli and check exit codes and printed lines. firstStartPutsThemInPlace ends by
 * calling loadBuiltin on uiTexts().
 */
#include "cli/cli_run.h"
#include "core/project/shell.h"
#include "core/text/language_files.h"
#include "core/text/text_table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace swz;

class TestLanguageFiles : public QObject
{
    Q_OBJECT

private slots:
    void shipsEnglishAndFiveTranslations();
    void everyShippedLanguageIsComplete();
    void translationsAreNotCopies();
    void everyLanguageHasItsFlag();
    void flagPictures_data();
    void flagPictures();
    void checkNamesEachFault_data();
    void checkNamesEachFault();
    void checkCommand();
    void installKeepsWhatIsThere();
    void firstStartPutsThemInPlace();
};

namespace {

// These are the six languages expected among the shipped files. English comes first, and
// translationsAreNotCopies skips it with mid(1).
const QStringList kLanguages{"English", "Deutsch", "Français", "Italiano", "Español", "Polski"};

// Finds a shipped file by its exact name. An unknown name gives an empty array, which then fails
// checks such as startsWith("BM") or the byte-order-mark test.
QByteArray shipped(const QString &name)
{
    for (const ShippedFile &file : shippedLanguageFiles()) {
        if (file.name == name)
            return file.content;
    }
    return {};
}

// A language file holding the English texts, with one line replaced, added or left out.
QByteArray englishFile()
{
    // Loads the built-in English texts and turns them into a language file. checkNamesEachFault
    // edits the returned bytes.
    TextTable table;
    table.loadBuiltin();
    return languageFileFromTable(table);
}

// Builds the value from the highest byte down. For width 2 with the bytes 0x18 0x00 at offset, i
// runs 1 then 0, giving (0x00 << 8) | 0x18 = 24.
quint32 readLittleEndian(const QByteArray &bytes, int offset, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(offset + i));
    return value;
}

// The colour of a pixel of a 48 x 48 24-bit bottom-up BMP, row 0 at the top.
quint32 pixel(const QByteArray &bmp, int row, int column)
{
    // Bytes 10 to 13 of a BMP hold where the pixel data starts. Rows are stored bottom first, so
    // row 0 is stored row 47, and each row is 48 pixels of 3 bytes. For row 0, column 47 with data
    // at 54: 54 + 47*144 + 141 = 6963.
    const int offset = int(readLittleEndian(bmp, 10, 4)) + (47 - row) * 48 * 3 + column * 3;
    // BMP stores each pixel as blue, green, red. Read little-endian, those three bytes give
    // 0xRRGGBB, which compares directly with the colours in flagPictures_data.
    return readLittleEndian(bmp, offset, 3);
}

} // namespace

void TestLanguageFiles::shipsEnglishAndFiveTranslations()
{
    QStringList names;
    for (const ShippedFile &file : shippedLanguageFiles())
        names.append(file.name);
    for (const QString &language : kLanguages) {
        QVERIFY2(names.contains(language + ".lng"), qPrintable(language));
        QVERIFY2(names.contains(language + ".bmp"), qPrintable(language));
    }
    QVERIFY(names.contains("DefaultFlag.bmp"));
    // The shipped English file must equal, byte for byte, what languageFileFromTable makes from
    // the built-in table.
    QCOMPARE(shipped("English.lng"), englishFile());
}

void TestLanguageFiles::everyShippedLanguageIsComplete()
{
    for (const QString &language : kLanguages) {
        const QByteArray file = shipped(language + ".lng");
        QVERIFY2(file.startsWith("\xEF\xBB\xBF"), qPrintable(language + ": no byte-order mark"));
        const QList<LanguageFileIssue> issues = checkLanguageFile(file);
        QStringList shown;
        for (const LanguageFileIssue &issue : issues)
            shown.append(QString("%1: %2").arg(issue.line).arg(issue.message));
        // Only the first ten issues go into the failure message.
        QVERIFY2(issues.isEmpty(), qPrintable(language + ":\n" + shown.mid(0, 10).join('\n')));
    }
}

void TestLanguageFiles::translationsAreNotCopies()
{
    // Some texts rightly stay as they are ("OK", "CANopen", "FPort"); a file that leaves more
    // than a tenth of the table in English was copied, not translated.
    TextTable english;
    english.loadBuiltin();
    for (const QString &language : kLanguages.mid(1)) {
        TextTable translated;
        translated.loadBuiltin();
        applyLanguageText(translated, decodeLanguageFile(shipped(language + ".lng")));
        int used = 0;
        int same = 0;
        for (int i = 0; i < english.size(); ++i) {
            // Entries that are blank in English are left out of both counts.
            if (english.text(i).trimmed().isEmpty())
                continue;
            ++used;
            same += translated.text(i) == english.text(i) ? 1 : 0;
        }
        // The lower bound catches a table that loads almost nothing, which would otherwise pass
        // the ratio test.
        QVERIFY(used > 500);
        // The test fails once a tenth or more are unchanged. With 600 used texts, 60 unchanged
        // gives 600 < 600, which is false.
        QVERIFY2(same * 10 < used, qPrintable(QString("%1: %2 of %3 texts as in English").arg(language).arg(same).arg(used)));
    }
}

void TestLanguageFiles::everyLanguageHasItsFlag()
{
    // DefaultFlag.bmp is held to the same rules as the language flags.
    for (const QString &name : kLanguages + QStringList{"DefaultFlag"}) {
        const QByteArray bmp = shipped(name + ".bmp");
        QVERIFY2(bmp.startsWith("BM"), qPrintable(name));
        // Bytes 2 to 5 give the file size written in the header, and it must match the real size.
        QCOMPARE(int(readLittleEndian(bmp, 2, 4)), bmp.size());
        QCOMPARE(readLittleEndian(bmp, 18, 4), 48u); // width
        QCOMPARE(readLittleEndian(bmp, 22, 4), 48u); // height
        QCOMPARE(readLittleEndian(bmp, 28, 2), 24u); // bits per pixel
        // The total is 54 header bytes plus 48 rows of 144 bytes, which is 6966. There is no row
        // padding, because 144 is already a multiple of 4.
        QCOMPARE(bmp.size(), 54 + 48 * 48 * 3);
    }
}

void TestLanguageFiles::flagPictures_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<quint32>("colour");

    const QString three = "X horizontal #000000 #DD0000 #FFCE00";
    // Three stripes over 48 rows are 16 rows each: rows 0 to 15, 16 to 31 and 32 to 47. Rows 16
    // and 31 test both edges of the middle stripe.
    QTest::newRow("top stripe") << three << 0 << 47 << 0x000000u;
    QTest::newRow("middle stripe") << three << 16 << 0 << 0xDD0000u;
    QTest::newRow("last row of the middle") << three << 31 << 10 << 0xDD0000u;
    QTest::newRow("bottom stripe") << three << 47 << 0 << 0xFFCE00u;
    const QString vertical = "X vertical #0055A4 #FFFFFF #EF4135";
    // Vertical stripes run from the left, so column 0 takes the first colour and column 47 the
    // last.
    QTest::newRow("at the pole") << vertical << 47 << 0 << 0x0055A4u;
    QTest::newRow("fly end") << vertical << 0 << 47 << 0xEF4135u;
    const QString cross = "X cross #FFFFFF #C8102E";
    // The second colour is the cross. Row 20, column 0 lies on its horizontal arm, while row 19,
    // column 19 lies outside both arms, in the field.
    QTest::newRow("cross centre") << cross << 24 << 24 << 0xC8102Eu;
    QTest::newRow("cross arm") << cross << 20 << 0 << 0xC8102Eu;
    QTest::newRow("field") << cross << 19 << 19 << 0xFFFFFFu;
}

void TestLanguageFiles::flagPictures()
{
    QFETCH(QString, description);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(quint32, colour);
    const QByteArray bmp = flagPicture(description);
    QCOMPARE(bmp.size(), 54 + 48 * 48 * 3);
    QCOMPARE(QString::number(pixel(bmp, row, column), 16), QString::number(colour, 16));

    // These run for every data row. An unknown layout, a colour not written as #hex, or a cross
    // with only one colour gives an empty array.
    QVERIFY(flagPicture("X diagonal #000000 #FFFFFF").isEmpty());
    QVERIFY(flagPicture("X horizontal red").isEmpty());
    QVERIFY(flagPicture("X cross #000000").isEmpty());
}

void TestLanguageFiles::checkNamesEachFault_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");

    // Index 12 is "Information", the 13th line of the English file; 11 ends in a blank.
    QTest::newRow("missing") << QByteArray("STR12 = \xC2\xB6Information\xC2\xB6\n") << QByteArray() << 0
                             << "STR12 is missing (English: Information)";
    QTest::newRow("not in the table") << QByteArray("STR12 =") << QByteArray("STR27 = \xC2\xB6x\xC2\xB6\nSTR12 =")
                                      << 13 << "STR27: the table has no text 27";
    QTest::newRow("ignored") << QByteArray("STR12 =") << QByteArray("TXT12 = x\nSTR12 =") << 13
                             << "the reader ignores this line: TXT12 = x";
    QTest::newRow("end blank lost") << QByteArray("Converter : \xC2\xB6") << QByteArray("Converter :\xC2\xB6")
                                    << 12 << "STR11: 0 blank(s) at the start and 0 at the end, the English has 0 and 1";
    // Dropping %4 from the text is reported as a difference in the placeholder set of STR96.
    QTest::newRow("placeholder lost") << QByteArray("file %1, list %2, row %3, attribute %4")
                                      << QByteArray("file %1, list %2, row %3") << 0 << "STR96: placeholders %1 %2 %3, the English has %1 %2 %3 %4";
    QTest::newRow("given twice") << QByteArray("STR12 =") << QByteArray("STR0 = \xC2\xB6" "Begin\xC2\xB6\nSTR12 =")
                                 << 13 << "STR0: given again (first on line 1); the last one counts";
}

void TestLanguageFiles::checkNamesEachFault()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(int, line);
    QFETCH(QString, message);
    QByteArray file = englishFile();
    // The unedited file must be clean, so the single issue expected afterwards can only come from
    // the edit.
    QVERIFY(checkLanguageFile(file).isEmpty());
    QVERIFY(file.contains(from));
    file.replace(file.indexOf(from), from.size(), to);
    const QList<LanguageFileIssue> issues = checkLanguageFile(file);
    QCOMPARE(issues.size(), 1);
    QCOMPARE(issues.first().message, message);
    // A line of 0 in the data leaves the line number unchecked.
    if (line > 0)
        QCOMPARE(issues.first().line, line);
}

void TestLanguageFiles::checkCommand()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString good = dir.filePath("Deutsch.lng");
    const QString bad = dir.filePath("Broken.lng");
    QFile goodFile(good);
    QVERIFY(goodFile.open(QIODevice::WriteOnly));
    goodFile.write(shipped("Deutsch.lng"));
    goodFile.close();
    QFile badFile(bad);
    QVERIFY(badFile.open(QIODevice::WriteOnly));
    // Changing "STR12" to "STRl2" makes the key unreadable. That yields two issues: the ignored
    // line and the now missing STR12.
    badFile.write(QByteArray(shipped("Deutsch.lng")).replace("STR12 =", "STRl2 ="));
    badFile.close();

    const CliRun clean = cli({"texts", "--check", good});
    // A clean file exits with 0 and prints nothing.
    QCOMPARE(clean.code, 0);
    QCOMPARE(clean.out, QByteArray());

    const CliRun faults = cli({"texts", "--check", bad});
    // Faults exit with 1 and print one line per issue. Each line starts with the path, followed by
    // the line number when the issue has one.
    QCOMPARE(faults.code, 1);
    const QStringList lines = QString::fromUtf8(faults.out).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).startsWith(bad + ":13: the reader ignores this line: STRl2 ="), qPrintable(lines.at(0)));
    QCOMPARE(lines.at(1), bad + ": STR12 is missing (English: Information)");

    const CliRun missing = cli({"texts", "--check", dir.filePath("none.lng")});
    // A file that does not exist exits with 2 and names the file in err.
    QCOMPARE(missing.code, 2);
    QVERIFY(missing.err.contains("none.lng"));
}

void TestLanguageFiles::installKeepsWhatIsThere()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath("LANGUAGE");
    // Installs into a LANGUAGE folder that does not exist yet. Each shipped file must then be
    // there with exactly its shipped content.
    QCOMPARE(cli({"texts", "--install", folder}).code, 0);
    const QList<ShippedFile> files = shippedLanguageFiles();
    for (const ShippedFile &file : files) {
        QFile written(QDir(folder).filePath(file.name));
        QVERIFY2(written.open(QIODevice::ReadOnly), qPrintable(file.name));
        QCOMPARE(written.readAll(), file.content);
    }

    // A translation the user edited stays; a flag that was deleted comes back.
    const QString edited = QDir(folder).filePath("Deutsch.lng");
    QFile editedFile(edited);
    QVERIFY(editedFile.open(QIODevice::WriteOnly));
    editedFile.write("\xEF\xBB\xBFSTR0 = \xC2\xB6Anfang\xC2\xB6\n");
    editedFile.close();
    QVERIFY(QFile::remove(QDir(folder).filePath("Polski.bmp")));
    // A second install returns an empty list. It writes Polski.bmp again but leaves the edited
    // Deutsch.lng alone, so the file count is back to the shipped count.
    QVERIFY(installShippedLanguages(folder).isEmpty());
    QVERIFY(editedFile.open(QIODevice::ReadOnly));
    QCOMPARE(editedFile.readAll(), QByteArray("\xEF\xBB\xBFSTR0 = \xC2\xB6Anfang\xC2\xB6\n"));
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), files.size());
}

void TestLanguageFiles::firstStartPutsThemInPlace()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Shell shell;
    // Starting in an empty folder puts the shipped languages into its LANGUAGE subfolder.
    runStartup(shell, dir.path());
    const QDir languages(dir.filePath("LANGUAGE"));
    for (const QString &language : kLanguages) {
        QVERIFY2(languages.exists(language + ".lng"), qPrintable(language));
        QVERIFY2(languages.exists(language + ".bmp"), qPrintable(language));
    }

    // A language taken out later stays out.
    QVERIFY(QFile::remove(languages.filePath("Polski.lng")));
    // A second start in the same folder does not bring back the removed language file.
    runStartup(shell, dir.path());
    QVERIFY(!languages.exists("Polski.lng"));
    QVERIFY(languages.exists("Deutsch.lng"));
    // Puts uiTexts() back to the built-in English table after the startup runs.
    uiTexts().loadBuiltin();
}

QTEST_GUILESS_MAIN(TestLanguageFiles)
#include "test_language_files.moc"
