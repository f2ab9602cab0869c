/*
 * Checks the language chooser's paging, its listing of language files in a folder and its choice
 * of flag picture. pages feeds generated file names through languagePageCount, languageSlots and
 * languageOfSlot and checks that the three agree page by page and slot by slot.
 * listFiltersAndSorts fills a temporary folder with files that should and should not be offered,
 * using file attributes on Windows and permissions and links elsewhere. flagFallback checks that a
 * language's own bitmap wins over DefaultFlag.bmp, which wins over nothing.
 */
#include "core/workflows/language_choice.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#  include <qt_windows.h>
#endif

using namespace swz;
using testing_support::writeFile;

class TestLanguageChoice : public QObject
{
    Q_OBJECT

private slots:
    void pages_data();
    void pages();
    void listFiltersAndSorts();
    void flagFallback();
};

namespace {

// Zero-padded to two digits so string order matches numeric order: a count of 3 gives Lang01.lng,
// Lang02.lng and Lang03.lng, and 0 gives an empty list.
QStringList languageFiles(int count)
{
    QStringList files;
    for (int i = 1; i <= count; ++i)
        files.append(QStringLiteral("Lang%1.lng").arg(i, 2, 10, QChar(u'0')));
    return files;
}

} // namespace

// Each page holds six slots, so 7 files give pages of 6 and 1, 13 give 6, 6 and 1, and no files
// give no pages at all.
void TestLanguageChoice::pages_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<QList<int>>("slotsPerPage");
    QTest::newRow("none") << 0 << QList<int>{};
    QTest::newRow("one") << 1 << QList<int>{1};
    QTest::newRow("six") << 6 << QList<int>{6};
    QTest::newRow("seven") << 7 << QList<int>{6, 1};
    QTest::newRow("thirteen") << 13 << QList<int>{6, 6, 1};
}

void TestLanguageChoice::pages()
{
    QFETCH(int, files);
    QFETCH(QList<int>, slotsPerPage);
    const QStringList list = languageFiles(files);
    // For the "none" row this expects zero pages, so the page loop is skipped and both seen and
    // expected stay empty.
    QCOMPARE(languagePageCount(files), int(slotsPerPage.size()));

    QStringList seen;
    for (int page = 1; page <= slotsPerPage.size(); ++page) {
        // The flag folder does not exist, so every slot's picture must come back empty.
        const QList<LanguageSlot> shown = languageSlots(list, page, QStringLiteral("/nonexistent"));
        QCOMPARE(shown.size(), slotsPerPage[page - 1]);
        // All six slots are probed even on a short last page; a slot past the shown count must
        // name no language.
        for (int slot = 1; slot <= 6; ++slot) {
            const QString name = languageOfSlot(list, page, slot);
            QCOMPARE(name.isEmpty(), slot > shown.size());
            if (!name.isEmpty()) {
                QCOMPARE(shown[slot - 1].name, name);
                QVERIFY(shown[slot - 1].picture.isEmpty());
                seen.append(name);
            }
        }
    }
    // Every language appears exactly once, in list order, without its extension.
    QStringList expected = list;
    // chop(4) drops the four characters of ".lng".
    for (QString &name : expected)
        name.chop(4);
    QCOMPARE(seen, expected);
    // One page past the last and page 0 both yield an empty name; for "none" the page past the
    // last is page 1.
    QVERIFY(languageOfSlot(list, int(slotsPerPage.size()) + 1, 1).isEmpty());
    QVERIFY(languageOfSlot(list, 0, 1).isEmpty());
}

void TestLanguageChoice::listFiltersAndSorts()
{
    QTemporaryDir dir;
    const QString folder = dir.path();
#ifdef Q_OS_WIN
    // File attributes decide here, and names match as the file system matches them, without
    // regard to letter case.
    for (const char *name : {"italiano.lng", "Deutsch.lng", "English.lng", "Zulu.lng", "Hidden.lng",
                             "System.lng", "Archive.lng", "ReadOnly.lng", "notes.txt", "Upper.LNG",
                             ".lng", "Deutsch.bmp", "lng"})
        QVERIFY(writeFile(folder + "/" + name, "STR0 = x\n"));
    // A folder named like a language file must not be offered.
    QVERIFY(QDir(folder).mkdir("x.lng"));
    const auto setAttributes = [&folder](const char *name, DWORD attributes) {
        const std::wstring path = QDir::toNativeSeparators(folder + "/" + name).toStdWString();
        return SetFileAttributesW(path.c_str(), attributes) != 0;
    };
    QVERIFY(setAttributes("Hidden.lng", FILE_ATTRIBUTE_HIDDEN));
    QVERIFY(setAttributes("System.lng", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN));
    QVERIFY(setAttributes("Archive.lng", FILE_ATTRIBUTE_ARCHIVE));
    QVERIFY(setAttributes("ReadOnly.lng", FILE_ATTRIBUTE_READONLY));

    // The list is taken before ReadOnly.lng's attribute is reset. Hidden, system and archive files
    // stay in, the read-only one and every name without a .lng extension drop out, Upper.LNG
    // matches, and the order ignores letter case.
    const QStringList offered = listLanguages(folder);
    // A read-only file cannot be removed with its folder.
    QVERIFY(setAttributes("ReadOnly.lng", FILE_ATTRIBUTE_NORMAL));
    QCOMPARE(offered, QStringList({"Archive.lng", "Deutsch.lng", "English.lng", "Hidden.lng",
                                   "italiano.lng", "System.lng", "Upper.LNG", "Zulu.lng"}));
#else
    for (const char *name : {"italiano.lng", "Deutsch.lng", "English.lng", "Zulu.lng", ".Hidden.lng",
                             "ReadOnly.lng", "OwnerOnly.lng", "notes.txt", "Upper.LNG", ".lng",
                             "Deutsch.bmp", "lng"})
        QVERIFY(writeFile(folder + "/" + name, "STR0 = x\n"));
    QVERIFY(QDir(folder).mkdir("x.lng"));
    // Both links, one to a real file and one to nothing, are left out of the expected list.
    QVERIFY(QFile::link(folder + "/English.lng", folder + "/Link.lng"));
    QVERIFY(QFile::link(folder + "/gone", folder + "/Broken.lng"));
    // No write bit at all: read-only, even for root, who could still write it.
    QVERIFY(QFile::setPermissions(folder + "/ReadOnly.lng",
                                  QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // One write bit is enough to be writable.
    QVERIFY(QFile::setPermissions(folder + "/OwnerOnly.lng",
                                  QFile::ReadOwner | QFile::WriteOwner));

    // On this side Upper.LNG is left out because the extension match is case-sensitive.
    // .Hidden.lng is kept and sorts first, and the rest sort without regard to case.
    QCOMPARE(listLanguages(folder),
             QStringList({".Hidden.lng", "Deutsch.lng", "English.lng", "italiano.lng",
                          "OwnerOnly.lng", "Zulu.lng"}));
#endif
    // A folder that does not exist gives an empty list, not a failure.
    QVERIFY(listLanguages(folder + "/missing").isEmpty());
}

void TestLanguageChoice::flagFallback()
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    QVERIFY(writeFile(folder + "/Deutsch.bmp", "BM"));
    // A bitmap named after the language is found directly.
    QCOMPARE(flagPicture(folder, "Deutsch"), QDir(folder).filePath("Deutsch.bmp"));
    // With neither the language's bitmap nor a default, the result is an empty string.
    QCOMPARE(flagPicture(folder, "Italiano"), QString());
    QVERIFY(writeFile(folder + "/DefaultFlag.bmp", "BM"));
    QCOMPARE(flagPicture(folder, "Italiano"), QDir(folder).filePath("DefaultFlag.bmp"));
    // Once DefaultFlag.bmp exists, the language's own bitmap is still preferred.
    QCOMPARE(flagPicture(folder, "Deutsch"), QDir(folder).filePath("Deutsch.bmp"));
    // A folder of that name is no picture.
    QVERIFY(QDir(folder).mkdir("Zulu.bmp"));
    // The directory Zulu.bmp is passed over, so the default is used.
    QCOMPARE(flagPicture(folder, "Zulu"), QDir(folder).filePath("DefaultFlag.bmp"));
}

QTEST_APPLESS_MAIN(TestLanguageChoice)
#include "test_language_choice.moc"
