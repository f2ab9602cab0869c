/*
 * Tests the options window, the information window and the mapping of language names to Qt's own
 * translations, mostly by reaching them through a MainWindow built on a fresh temporary folder.
 * Language files and their flag pictures are written into the LANGUAGE folder under that root,
 * which is where the main window looks for them. Update checks run against a FakeHttpClient handed
 * to the main window with setHttpClient, and URLs opened by link labels are captured by
 * RecordingUrlOpener. The text table returned by uiTexts() is shared by every window, so init and
 * cleanup both reload the built-in texts to keep one test's language out of the next.
 */
#include "ui/app/about_window.h"
#include "ui/app/main_window.h"
#include "ui/app/options_window.h"
#include "ui/widgets/message_boxes.h"
#include "ui/widgets/qt_translations.h"
#include "core/project/desktop.h"
#include "core/text/messages.h"
#include "core/workflows/fake_http_client.h"
#include "core/text/text_table.h"
#include "test_support.h"
#include "ui_support.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace swz;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// The page the new-version link must open.
const QString kDownloadPage = QStringLiteral("http://www.corvane.example/Home/download/download.asp#HDZ8K20");
// The page opened from the web address and the picture of the information window.
const QString kHomePage = QStringLiteral("http://www.corvane.example/HOME/default.asp?frompg=SWZ8K20");

// Stops the whole test program with qFatal when a control is missing, so callers can dereference
// the result without checking it.
template <typename T>
T *child(QWidget *window, const char *name)
{
    T *widget = window->findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("missing control %s", name);
    return widget;
}

QString labelText(QWidget *window, const char *name)
{
    return child<QLabel>(window, name)->text();
}

// Writes a 48 by 48 BMP of one colour, so a test can tell which file a shown flag came from by
// sampling a single pixel.
void writeFlag(const QString &path, Qt::GlobalColor colour)
{
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "BMP"));
}

// Chooses the first language of the options window's page, as a user does, and confirms it
// with OK; the recorder answers the question before the change.
void chooseFirstLanguage(MainWindow &main, MessageRecorder &recorder)
{
    // The answer is queued before the click because choosing a language asks first whether to
    // change it.
    whenModalShown([&recorder](QWidget *dialog) {
        recorder.queueAnswer(true);
        QTest::mouseClick(child<QLabel>(dialog, "Image_Lang1"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(dialog, "Btn_OK"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QToolButton>(&main, "Btn_Opz"), Qt::LeftButton);
}

// Clicks the middle of a link label, where its one link lies.
void clickLink(QLabel *label)
{
    // Clicks at the centre of the label; the mouse position matters here, as it decides whether
    // the press falls on the link.
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(label->width() / 2, label->height() / 2));
}

} // namespace

// Runs each private slot as a test case, with _data slots supplying the rows.
class TestOptionsWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void optionsLayout();
    void languagePages_data();
    void languagePages();
    void flagsFallBack();
    void chooseLanguageAskAndCancel();
    void chooseLanguageAndConfirm();
    void checkBoxesDependAndOkStores();
    void checkNowShowsResult();
    void timerIntervalsAndLink();
    void aboutWindow();
    void qtTextsFollowLanguage_data();
    void qtTextsFollowLanguage();

private:
    // Owns the temporary workspace root, replaced before each test.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The LANGUAGE folder under the root, where each test writes its .lng files and flags.
    QString m_languages;
};

void TestOptionsWindows::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_languages = m_dir->filePath("LANGUAGE");
    QVERIFY(QDir().mkpath(m_languages));
    // The text table is shared, so a language loaded by an earlier test would otherwise still be
    // in force here.
    uiTexts().loadBuiltin();
}

void TestOptionsWindows::cleanup()
{
    // Undoes any language the test loaded, even when the test fails partway.
    uiTexts().loadBuiltin();
}

void TestOptionsWindows::optionsLayout()
{
    Shell shell;
    MainWindow main(shell, m_dir->path());
    OptionsWindow *options = main.optionsWindow();
    // Checked before the window is shown; the page that is current changes on showing, as
    // languagePages shows.
    QCOMPARE(options->size(), QSize(509, 373));
    QCOMPARE(options->windowTitle(), QString("Software Options"));
    QCOMPARE(labelText(options, "L_SW_Code"), QString("SWZ8K20"));
    QCOMPARE(labelText(options, "L_SW_Desc"), QString("Software Options"));
    auto *pages = child<QTabWidget>(options, "PC_Options");
    QCOMPARE(pages->count(), 3);
    QCOMPARE(pages->tabText(0), QString("Language"));
    QCOMPARE(pages->tabText(1), QString("Connection Options"));
    QCOMPARE(pages->tabText(2), QString("Software Settings"));
    // A freshly created window shows the connection page and one page of languages.
    QCOMPARE(pages->currentWidget()->objectName(), QString("TS_Con_Options"));
    QCOMPARE(labelText(options, "L_Page_Lang"), QString("Page 1 / 1"));

    struct Place { const char *name; QPoint pos; QString caption; };
    const Place places[] = {
        {"L_Sel_Lang", {12, 11}, {}},
        {"L_Page_Lang", {220, 212}, {}},
        {"Btn_Prev", {12, 204}, "Previous"},
        {"Btn_Next", {379, 205}, "Next"},
        {"CB_En_Con", {12, 16}, "Enable Internet Connection"},
        {"CB_Update", {36, 47}, "Check Software Update at Start of Program"},
        {"Btn_Check_Update", {36, 78}, "Check Available Update"},
        {"LL_Check_Update", {40, 120}, {}},
        {"CB_Soft_Set_Jump_Table", {12, 16}, "Jump into next field in the tables by pressing the Enter Key"},
        {"CB_DoubleClick_Auto_Size", {12, 39}, "Enable Auto Size of Table Columns by Double Click"},
        {"Btn_OK", {16, 6}, "OK"},
        {"Btn_Cancel", {134, 6}, "Cancel"},
        {"Image_Lang1", {24, 40}, {}}, {"Image_Lang2", {26, 94}, {}}, {"Image_Lang3", {24, 148}, {}},
        {"Image_Lang4", {254, 40}, {}}, {"Image_Lang5", {254, 94}, {}}, {"Image_Lang6", {254, 148}, {}},
        {"L_Lang1", {80, 56}, {}}, {"L_Lang2", {80, 110}, {}}, {"L_Lang3", {80, 164}, {}},
        {"L_Lang4", {310, 56}, {}}, {"L_Lang5", {310, 110}, {}}, {"L_Lang6", {310, 164}, {}},
    };
    // Positions are relative to each control's parent page; captions are compared only for buttons
    // given one in the table.
    for (const Place &place : places) {
        QWidget *widget = child<QWidget>(options, place.name);
        QCOMPARE(widget->pos(), place.pos);
        if (auto *button = qobject_cast<QAbstractButton *>(widget); button && !place.caption.isEmpty())
            QCOMPARE(button->text(), place.caption);
    }
    QCOMPARE(child<QWidget>(options, "Btn_Prev")->size(), QSize(110, 28));
    QCOMPARE(child<QWidget>(options, "Btn_Check_Update")->size(), QSize(204, 28));
    QCOMPARE(child<QWidget>(options, "P_Bottom")->geometry(), QRect(0, 333, 509, 40));
    QCOMPARE(child<QWidget>(options, "Image_Lang1")->size(), QSize(48, 48));
    // Every control of every page fits inside the window, with its text.
    options->show();
    // Each page is made current in turn, so the controls of that page count as visible to the
    // window.
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        for (QWidget *widget : pages->widget(page)->findChildren<QWidget *>()) {
            // Hidden controls, such as unused language slots or the update result, are skipped
            // because their place does not matter.
            if (!widget->isVisibleTo(options))
                continue;
            // mapTo turns the control's origin into window coordinates, so controls inside nested
            // pages compare against the same tab widget geometry.
            const QRect inWindow(widget->mapTo(options, QPoint(0, 0)), widget->size());
            QVERIFY2(pages->geometry().contains(inWindow), qPrintable(widget->objectName()));
        }
    }
    options->reject();
}

void TestOptionsWindows::languagePages_data()
{
    // Each page holds six language slots, so 13 files give two full pages and one page with a
    // single slot; no files still give one empty page.
    QTest::addColumn<int>("files");
    QTest::addColumn<QList<int>>("slotsPerPage");
    QTest::newRow("none") << 0 << QList<int>{0};
    QTest::newRow("one") << 1 << QList<int>{1};
    QTest::newRow("six") << 6 << QList<int>{6};
    QTest::newRow("seven") << 7 << QList<int>{6, 1};
    QTest::newRow("thirteen") << 13 << QList<int>{6, 6, 1};
}

void TestOptionsWindows::languagePages()
{
    QFETCH(int, files);
    QFETCH(QList<int>, slotsPerPage);
    for (int i = 0; i < files; ++i)
        QVERIFY(writeFile(m_languages + QString("/L%1.lng").arg(char('a' + i)), "STR0 = x\n"));
    // A default flag is written so every used slot has a picture; without one a slot with no flag
    // of its own shows its name only.
    writeFlag(m_languages + "/DefaultFlag.bmp", Qt::blue);

    Shell shell;
    MainWindow main(shell, m_dir->path());
    OptionsWindow *options = main.optionsWindow();
    options->show();
    // Once shown, the window is on the language page in every row, even with no files at all.
    QCOMPARE(child<QTabWidget>(options, "PC_Options")->currentWidget()->objectName(),
             QString("TS_Language"));
    QCOMPARE(labelText(options, "L_Sel_Lang"), QString("Selected Language : English"));
    // The page count comes from the number of entries in the row, so "none" still has one page.
    const int pageCount = int(slotsPerPage.size());
    auto *prev = child<QPushButton>(options, "Btn_Prev");
    auto *next = child<QPushButton>(options, "Btn_Next");
    char letter = 'a';
    for (int page = 1; page <= pageCount; ++page) {
        QCOMPARE(labelText(options, "L_Page_Lang"), QString("Page %1 / %2").arg(page).arg(pageCount));
        // Previous is hidden on the first page and Next on the last; with one page both are
        // hidden.
        QCOMPARE(prev->isVisible(), page != 1);
        QCOMPARE(next->isVisible(), page != pageCount);
        for (int slot = 1; slot <= 6; ++slot) {
            auto *name = child<QLabel>(options, qPrintable(QString("L_Lang%1").arg(slot)));
            auto *picture = child<QLabel>(options, qPrintable(QString("Image_Lang%1").arg(slot)));
            const bool used = slot <= slotsPerPage[page - 1];
            QCOMPARE(name->isVisible(), used);
            QCOMPARE(picture->isVisible(), used);
            if (used)
                QCOMPARE(name->text(), QString("L%1").arg(letter++));
        }
        if (page < pageCount)
            QTest::mouseClick(next, Qt::LeftButton);
    }
    // Past the last page and back to the first.
    if (next->isVisible())
        QTest::mouseClick(next, Qt::LeftButton);
    // m_languagePage counts from 1, so after the last click it equals the number of pages.
    QCOMPARE(options->m_languagePage, pageCount);
    for (int page = pageCount; page > 1; --page)
        QTest::mouseClick(prev, Qt::LeftButton);
    QCOMPARE(options->m_languagePage, 1);
    QCOMPARE(labelText(options, "L_Page_Lang"), QString("Page 1 / %1").arg(pageCount));
    options->reject();
}

void TestOptionsWindows::flagsFallBack()
{
    // Two languages, with a flag written for only one of them.
    for (const char *name : {"Deutsch.lng", "Italiano.lng"})
        QVERIFY(writeFile(m_languages + "/" + name, "STR0 = x\n"));
    writeFlag(m_languages + "/Deutsch.bmp", Qt::red);
    Shell shell;
    MainWindow main(shell, m_dir->path());
    OptionsWindow *options = main.optionsWindow();
    options->show();
    QCOMPARE(labelText(options, "L_Lang1"), QString("Deutsch"));
    QCOMPARE(labelText(options, "L_Lang2"), QString("Italiano"));
    auto *flag1 = child<QLabel>(options, "Image_Lang1");
    auto *flag2 = child<QLabel>(options, "Image_Lang2");
    QVERIFY(flag1->isVisible());
    // Red comes from Deutsch.bmp, showing that a language's own flag is used when present.
    QCOMPARE(flag1->pixmap().toImage().pixelColor(10, 10), QColor(Qt::red));
    // Neither Italiano.bmp nor DefaultFlag.bmp: the name alone.
    QVERIFY(!flag2->isVisible());
    QVERIFY(child<QLabel>(options, "L_Lang2")->isVisible());
    options->reject();

    // The flags are looked up again on each showing, so a default flag written after the first
    // showing appears on the next.
    writeFlag(m_languages + "/DefaultFlag.bmp", Qt::green);
    options->show();
    QVERIFY(flag2->isVisible());
    QCOMPARE(flag2->pixmap().toImage().pixelColor(10, 10), QColor(Qt::green));
    // Writing the default flag does not replace a language's own flag.
    QCOMPARE(flag1->pixmap().toImage().pixelColor(10, 10), QColor(Qt::red));
    options->reject();
}

void TestOptionsWindows::chooseLanguageAskAndCancel()
{
    // A language file with only a few texts: the start caption, the selected-language prefix, the
    // Cancel caption and the start of the change question.
    QVERIFY(writeFile(m_languages + "/Italiano.lng",
                      testing_support::utf8LanguageFile(
                          "STR0 = Inizio\nSTR304 = \xc2\xb6Lingua scelta : \xc2\xb6\nSTR313 = Annulla\n"
                          "STR316 = \xc2\xb6" "Cambiare la lingua da \xc2\xb6\n")));
    MessageRecorder recorder;
    Shell shell;
    MainWindow main(shell, m_dir->path());
    main.show();
    OptionsWindow *options = main.optionsWindow();
    options->show();

    // Answered No: nothing changes.
    recorder.queueAnswer(false);
    // Clicking the language's name label chooses it as well as clicking its picture.
    QTest::mouseClick(child<QLabel>(options, "L_Lang1"), Qt::LeftButton);
    QCOMPARE(recorder.recorded().size(), 1);
    QCOMPARE(recorder.recorded().first().kind, MessageService::Kind::Question);
    // The built-in English question, since no other language is loaded yet.
    QCOMPARE(recorder.lastText(), QString("Do you want to change the Language from English to Italiano?"));
    QCOMPARE(options->m_languageInUse, QString("English"));
    QCOMPARE(labelText(&main, "L_Begin"), QString("Begin"));

    // Yes: the texts of every window change at once, the setting does not.
    recorder.queueAnswer(true);
    QTest::mouseClick(child<QLabel>(options, "L_Lang1"), Qt::LeftButton);
    QCOMPARE(options->m_languageInUse, QString("Italiano"));
    QCOMPARE(labelText(options, "L_Sel_Lang"), QString("Lingua scelta : Italiano"));
    QCOMPARE(child<QPushButton>(options, "Btn_Cancel")->text(), QString("Annulla"));
    QCOMPARE(labelText(&main, "L_Begin"), QString("Inizio"));
    // Choosing a language changes the texts at once, but the stored setting changes only on OK.
    QCOMPARE(shell.state.language, QString("English"));

    // Cancel: a language chosen but not saved is a change, discarded after the question;
    // the setting stays old and nothing is written, the texts stay for the run.
    recorder.clear();
    recorder.queueAnswer(true);
    QTest::mouseClick(child<QPushButton>(options, "Btn_Cancel"), Qt::LeftButton);
    QCOMPARE(recorder.recorded().size(), 1);
    QCOMPARE(recorder.recorded().first().text, uiText(text::kDiscardChangesQuestion));
    QVERIFY(!options->isVisible());
    // After the discard question is answered yes, the window closes with a rejected result.
    QCOMPARE(options->result(), int(QDialog::Rejected));
    QCOMPARE(shell.state.language, QString("English"));
    QVERIFY(!QFile::exists(shell.workspace.settingsFile()));
    QCOMPARE(labelText(&main, "L_Begin"), QString("Inizio"));

    // The next showing starts again from the setting.
    options->show();
    QCOMPARE(options->m_languageInUse, QString("English"));
    recorder.queueAnswer(false);
    QTest::mouseClick(child<QLabel>(options, "L_Lang1"), Qt::LeftButton);
    // The question now starts with the Italian text the file supplies; the rest of the question is
    // still in English because the file has no text for it.
    QCOMPARE(recorder.lastText(), QString("Cambiare la lingua da English to Italiano?"));
    options->reject();
}

void TestOptionsWindows::chooseLanguageAndConfirm()
{
    QVERIFY(writeFile(m_languages + "/Deutsch.lng", "STR0 = Anfang\n"));
    writeFlag(m_languages + "/Deutsch.bmp", Qt::red);
    MessageRecorder recorder;
    Shell shell;
    MainWindow main(shell, m_dir->path());
    main.show();
    // Deutsch is the only file, so it fills the first slot.
    chooseFirstLanguage(main, recorder);
    QCOMPARE(shell.state.language, QString("Deutsch"));
    QVERIFY(readFile(shell.workspace.settingsFile()).contains("<language>Deutsch</language>"));
    QCOMPARE(labelText(&main, "L_Begin"), QString("Anfang"));
    // The single message is the question answered inside chooseFirstLanguage.
    QCOMPARE(recorder.recorded().size(), 1);

    // The file goes away before it is chosen: English texts, and the window says English.
    QVERIFY(QFile::remove(m_languages + "/Deutsch.lng"));
    OptionsWindow *options = main.optionsWindow();
    options->show();
    // The list of languages is replaced with a file that does not exist, and slot 1 is chosen
    // directly, counting from 1.
    options->m_languages = {"Gone.lng"};
    recorder.queueAnswer(true);
    options->chooseLanguage(1);
    // A missing language file falls back to the English texts instead of leaving the previous ones
    // in place.
    QCOMPARE(labelText(&main, "L_Begin"), QString("Begin"));
    QCOMPARE(options->m_languageInUse, QString("English"));
    options->reject();
}

void TestOptionsWindows::checkBoxesDependAndOkStores()
{
    MessageRecorder recorder;
    Shell shell;
    MainWindow main(shell, m_dir->path());
    main.show();
    OptionsWindow *options = main.optionsWindow();
    options->show();
    auto *internet = child<QCheckBox>(options, "CB_En_Con");
    auto *update = child<QCheckBox>(options, "CB_Update");
    auto *checkNow = child<QPushButton>(options, "Btn_Check_Update");
    auto *jump = child<QCheckBox>(options, "CB_Soft_Set_Jump_Table");
    auto *autoSize = child<QCheckBox>(options, "CB_DoubleClick_Auto_Size");
    // All switches off at first start.
    QVERIFY(!internet->isChecked() && !update->isChecked() && !jump->isChecked());
    QVERIFY(!update->isEnabled());
    QVERIFY(!checkNow->isEnabled());
    QVERIFY(child<QLabel>(options, "LL_Check_Update")->isHidden());

    // The connection page is made current so its boxes are visible when clicked.
    child<QTabWidget>(options, "PC_Options")->setCurrentIndex(1);
    QTest::mouseClick(internet, Qt::LeftButton);
    QVERIFY(update->isEnabled());
    QVERIFY(!checkNow->isEnabled());
    QTest::mouseClick(update, Qt::LeftButton);
    QVERIFY(checkNow->isEnabled());
    // Unticking the internet disables both and keeps the tick of the update switch.
    QTest::mouseClick(internet, Qt::LeftButton);
    QVERIFY(!update->isEnabled());
    // The update box keeps its tick while disabled, and that tick is what OK stores.
    QVERIFY(update->isChecked());
    QVERIFY(!checkNow->isEnabled());
    child<QTabWidget>(options, "PC_Options")->setCurrentIndex(2);
    QTest::mouseClick(autoSize, Qt::LeftButton);

    QTest::mouseClick(child<QPushButton>(options, "Btn_OK"), Qt::LeftButton);
    QCOMPARE(options->result(), int(QDialog::Accepted));
    // OK copies every box into the shell's state, including the update switch ticked under a
    // disabled box.
    QVERIFY(!shell.state.enableInternet);
    QVERIFY(shell.state.enableUpdate);
    QVERIFY(!shell.state.enableJumpFieldTables);
    QVERIFY(shell.state.doubleClickAutoSize);
    QCOMPARE(shell.state.language, QString("English"));

    // Through the main window: OK writes Corvane.xml and sets the timer; Cancel does neither.
    whenModalShown([](QWidget *dialog) {
        QTest::mouseClick(child<QCheckBox>(dialog, "CB_En_Con"), Qt::LeftButton);
        QTest::mouseClick(child<QCheckBox>(dialog, "CB_Soft_Set_Jump_Table"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(dialog, "Btn_OK"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QToolButton>(&main, "Btn_Opz"), Qt::LeftButton);
    AppState stored = readSettings(shell.workspace.settingsFile());
    QVERIFY(stored.enableInternet && stored.enableUpdate && stored.enableJumpFieldTables
            && stored.doubleClickAutoSize);
    // Both internet and update are now on, so storing the options starts the timer.
    QVERIFY(main.updateTimer()->isActive());

    recorder.queueAnswer(true); // Discard, at the question Cancel asks after the change
    whenModalShown([](QWidget *dialog) {
        auto *box = child<QCheckBox>(dialog, "CB_En_Con");
        QVERIFY(box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(dialog, "Btn_Cancel"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QToolButton>(&main, "Btn_Opz"), Qt::LeftButton);
    // Cancel after a change leaves both the state and the settings file as they were and keeps the
    // timer running.
    QVERIFY(shell.state.enableInternet);
    QVERIFY(readSettings(shell.workspace.settingsFile()).enableInternet);
    QVERIFY(main.updateTimer()->isActive());
    QCOMPARE(recorder.recorded().size(), 1);
    QCOMPARE(recorder.lastText(), uiText(text::kDiscardChangesQuestion));
}

void TestOptionsWindows::checkNowShowsResult()
{
    RecordingUrlOpener opener;
    Shell shell;
    MainWindow main(shell, m_dir->path());
    // The fake reply reports version 1.001; the program's own version is 1.000, so this reply
    // counts as newer and 1.000 below does not.
    auto client = std::make_unique<FakeHttpClient>(QByteArray("VER. 1.001"));
    FakeHttpClient *fake = client.get();
    main.setHttpClient(std::move(client));
    // Set directly on the state so the check button is enabled when the window opens.
    shell.state.enableInternet = true;
    shell.state.enableUpdate = true;
    OptionsWindow *options = main.optionsWindow();
    options->show();
    child<QTabWidget>(options, "PC_Options")->setCurrentIndex(1);
    auto *checkNow = child<QPushButton>(options, "Btn_Check_Update");
    auto *link = child<QLabel>(options, "LL_Check_Update");
    QVERIFY(checkNow->isEnabled());

    QTest::mouseClick(checkNow, Qt::LeftButton);
    // One request per click, sent to the program's web host.
    QCOMPARE(fake->requests.size(), 1);
    QCOMPARE(fake->requests.first().host, QString("www.corvane.example"));
    QVERIFY(link->isVisible());
    // RichText makes the result an active link; the no-update result below switches back to
    // PlainText.
    QCOMPARE(link->textFormat(), Qt::RichText);
    QVERIFY(link->text().contains(">New Version Available. Click Here for more Details</a>"));
    QVERIFY(link->text().contains(kDownloadPage));
    clickLink(link);
    QCOMPARE(opener.urls, QStringList({kDownloadPage}));

    fake->reply = QByteArray("VER. 1.000");
    QTest::mouseClick(checkNow, Qt::LeftButton);
    QCOMPARE(link->textFormat(), Qt::PlainText);
    QCOMPARE(link->text(), QString("No Update Available"));
    // With no reply the check fails, and the result reads the same as when no update is available.
    fake->reply.reset(); // unreachable site
    // Cleared first, so the text seen after the failed check must have been written by that check.
    link->clear();
    QTest::mouseClick(checkNow, Qt::LeftButton);
    QCOMPARE(link->text(), QString("No Update Available"));
    clickLink(link);
    // The plain-text result holds no link, so the click opens nothing and the first URL stays the
    // only one.
    QCOMPARE(opener.urls.size(), 1);

    // The next showing hides the result again.
    options->reject();
    options->show();
    QVERIFY(link->isHidden());
    options->reject();
}

void TestOptionsWindows::timerIntervalsAndLink()
{
    RecordingUrlOpener opener;
    Shell shell;
    MainWindow main(shell, m_dir->path());
    main.show();
    auto client = std::make_unique<FakeHttpClient>(QByteArray("VER. 1.001"));
    FakeHttpClient *fake = client.get();
    main.setHttpClient(std::move(client));
    QTimer *timer = main.updateTimer();
    auto *link = child<QLabel>(&main, "LL_Update");
    // The interval is already one minute before the timer is ever started.
    QVERIFY(!timer->isActive());
    QCOMPARE(timer->interval(), 60000);

    // Switched on in the options: the first check one minute later.
    whenModalShown([](QWidget *dialog) {
        QTest::mouseClick(child<QCheckBox>(dialog, "CB_En_Con"), Qt::LeftButton);
        QTest::mouseClick(child<QCheckBox>(dialog, "CB_Update"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(dialog, "Btn_OK"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QToolButton>(&main, "Btn_Opz"), Qt::LeftButton);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 60000);
    QVERIFY(timer->isSingleShot() == false);
    QVERIFY(fake->requests.isEmpty());

    // A tick: a newer version shows the link, the next check in two hours.
    main.updateTimerFired();
    QCOMPARE(fake->requests.size(), 1);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 7200000);
    QVERIFY(link->isVisible());
    QVERIFY(link->text().contains(">New Version Available. Click Here for more Details</a>"));
    // The update link sits at this place on the main window whenever it is shown.
    QVERIFY(link->geometry().topLeft() == QPoint(208, 19));
    clickLink(link);
    QCOMPARE(opener.urls, QStringList({kDownloadPage}));

    // A failed check hides the link again but keeps the two-hour interval and the timer running.
    fake->reply.reset();
    main.updateTimerFired();
    QVERIFY(link->isHidden());
    QCOMPARE(timer->interval(), 7200000);
    QVERIFY(timer->isActive());

    // Switched off: no more checks; on again, the two-hour interval stays.
    whenModalShown([](QWidget *dialog) {
        QTest::mouseClick(child<QCheckBox>(dialog, "CB_En_Con"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(dialog, "Btn_OK"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QToolButton>(&main, "Btn_Opz"), Qt::LeftButton);
    QVERIFY(!timer->isActive());
    // Turning the internet off stops the timer but leaves the stored update switch on.
    QVERIFY(shell.state.enableUpdate);
}

void TestOptionsWindows::aboutWindow()
{
    RecordingUrlOpener opener;
    // Built alone, without a main window, since it needs nothing from one.
    AboutWindow about;
    about.show();
    QCOMPARE(about.size(), QSize(425, 148));
    struct Place { const char *name; QPoint pos; QString text; };
    const Place places[] = {
        {"Label1", {128, 24}, "Software Corvane "},
        {"Label2", {128, 39}, "CANopen / LoRaWAN - Converter"},
        {"Label6", {128, 62}, "Software Code : "},
        {"Label9", {240, 62}, "SWZ8K20"},
        {"Label3", {128, 77}, "Version :"},
        {"Label10", {240, 77}, "1.000"},
        {"Label8", {128, 93}, "Document Code :"},
        {"Label12", {240, 93}, "MNZ8K20"},
    };
    for (const Place &place : places) {
        QCOMPARE(child<QLabel>(&about, place.name)->pos(), place.pos);
        QCOMPARE(labelText(&about, place.name), place.text);
    }
    auto *web = child<QLabel>(&about, "Label4");
    QCOMPARE(web->text(), QString("www.corvane.example"));
    QCOMPARE(web->y(), 131);
    QVERIFY(web->geometry().right() < 425);
    QCOMPARE(web->cursor().shape(), Qt::PointingHandCursor);
    auto *picture = child<QLabel>(&about, "Image2");
    QCOMPARE(picture->geometry(), QRect(32, 24, 81, 81));
    QVERIFY(!picture->pixmap().isNull());
    QCOMPARE(child<QPushButton>(&about, "LbButton1")->geometry(), QRect(32, 115, 81, 22));

    // Both the web address and the picture open the home page, one URL per click.
    QTest::mouseClick(web, Qt::LeftButton);
    QTest::mouseClick(picture, Qt::LeftButton);
    QCOMPARE(opener.urls, QStringList({kHomePage, kHomePage}));

    // Its captions follow the language; a longer caption pushes the values right.
    uiTexts().setText(312, "Va bene");
    // The captions are changed in the shared text table; hiding and showing again makes the window
    // read them anew.
    uiTexts().setText(int(text::kAboutSoftwareCode), "Codice del software del convertitore : ");
    uiTexts().setText(int(text::kAboutVersion), "Versione :");
    about.hide();
    about.show();
    QCOMPARE(labelText(&about, "Label6"), QString("Codice del software del convertitore : "));
    QCOMPARE(labelText(&about, "Label3"), QString("Versione :"));
    // The values column starts right of the longest caption, and every value shares that left
    // edge.
    const int valuesLeft = child<QLabel>(&about, "Label9")->x();
    QVERIFY(valuesLeft > child<QLabel>(&about, "Label6")->geometry().right());
    QCOMPARE(child<QLabel>(&about, "Label10")->x(), valuesLeft);
    // Even with the longer caption, the values still end inside the 425-pixel window.
    QVERIFY(child<QLabel>(&about, "Label12")->geometry().right() < 425);
    QCOMPARE(child<QPushButton>(&about, "LbButton1")->text(), QString("OK"));
    QTest::mouseClick(child<QPushButton>(&about, "LbButton1"), Qt::LeftButton);
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Accepted));
}

void TestOptionsWindows::qtTextsFollowLanguage_data()
{
    // Maps a language name to the code of Qt's translation files; the match ignores case, and
    // English or an unknown name give an empty code.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("code");
    QTest::newRow("German") << "Deutsch" << "de";
    QTest::newRow("French") << "Français" << "fr";
    QTest::newRow("Italian") << "Italiano" << "it";
    QTest::newRow("Spanish") << "Español" << "es";
    QTest::newRow("Polish") << "Polski" << "pl";
    QTest::newRow("other case") << "deutsch" << "de";
    QTest::newRow("English") << "English" << "";
    QTest::newRow("no such language") << "Plantish" << "";
}

// Qt's own buttons and dialogs speak the chosen language, and English again after it.
void TestOptionsWindows::qtTextsFollowLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, code);
    QCOMPARE(qtLanguageCode(language), code);
    // Every row checks the code; only the German row also runs the full change of language.
    if (language != QLatin1String("Deutsch"))
        return;
#ifdef Q_OS_WIN
    // This Qt has none of its own: they go beside the program, as the Windows package has them.
    const QString source = qEnvironmentVariable("SWZ_QT_TRANSLATIONS");
    // Without that folder there are no German translations to load, so the rest cannot run here.
    if (source.isEmpty())
        QSKIP("no folder of Qt's translations to put beside the program");
    QVERIFY(QDir(m_dir->path()).mkpath("translations"));
    QVERIFY(QFile::copy(source + "/qtbase_de.qm", m_dir->filePath("translations/qtbase_de.qm")));
#endif
    QVERIFY(writeFile(m_languages + "/Deutsch.lng", "STR0 = Anfang\n"));
    writeFlag(m_languages + "/Deutsch.bmp", Qt::red);
    MessageRecorder recorder;
    Shell shell;
    MainWindow main(shell, m_dir->path());
    main.show();
    // A new message box is built on each call, so its buttons take whatever Qt translation is
    // installed at that moment.
    const auto buttonTexts = [] {
        const auto box = makeMessageBox(QMessageBox::Question, "?", QString(), nullptr);
        return QStringList{box->button(QMessageBox::Yes)->text(),
                           box->button(QMessageBox::No)->text()};
    };
    QCOMPARE(buttonTexts(), QStringList({"&Yes", "&No"}));
    // Choosing German on OK installs Qt's German translation along with the program's own texts.
    chooseFirstLanguage(main, recorder);
    QCOMPARE(labelText(&main, "L_Begin"), QString("Anfang"));
    QCOMPARE(buttonTexts(), QStringList({"&Ja", "&Nein"}));

    // The next start in German has them at once; back in English they are English again.
    {
        // A new shell and window read the stored Deutsch setting, so Qt's German texts are
        // installed while the window is built.
        Shell again;
        MainWindow restarted(again, m_dir->path());
        QCOMPARE(again.state.language, QString("Deutsch"));
        QCOMPARE(buttonTexts(), QStringList({"&Ja", "&Nein"}));
    }
    // Switching back to English must succeed and leave Qt's buttons in English again.
    QVERIFY(applyQtTranslations("English", QString()));
    QCOMPARE(buttonTexts(), QStringList({"&Yes", "&No"}));
}

QTEST_MAIN(TestOptionsWindows)
#include "test_options_windows.moc"
