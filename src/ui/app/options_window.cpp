/*
 * An options dialog with three tab pages: languages, the internet and update switches, and two
 * software settings. The language page pages through the files in the workspace's language folder,
 * showing a flag and a name in each slot. Choosing a language asks for confirmation, loads its
 * texts at once and calls the changeLanguage callback. prepareToShow copies AppState into the
 * controls at each showing, and okClicked copies them back. A ChangeWatch tracks the check boxes
 * and the language in use, so Cancel asks before throwing edits away. Arrow keys between slot
 * names are handled in eventFilter.
 */
#include "ui/app/options_window.h"

#include "core/workflows/language_choice.h"
#include "core/project/model_profile.h"
#include "core/project/shell.h"
#include "core/project/desktop.h"
#include "core/text/messages.h"
#include "core/text/text_table.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>

#include <algorithm>

namespace swz {

namespace {

constexpr int kWidth = 509;
// The tab widget gets what remains between the title band and the bottom band: 373 - 69 - 40 = 264
// pixels.
constexpr int kHeight = 373;
constexpr int kTitleHeight = 69;
constexpr int kBottomHeight = 40;

// Slot positions: pictures and labels of the left column (slots 1 to 3) and the right column.
constexpr int kPictureLeft[6] = {24, 26, 24, 254, 254, 254};
constexpr int kNameLeft[6] = {80, 80, 80, 310, 310, 310};
// Rows are indexed by slot % 3. The fifth slot (index 4) is in the right column's second row: its
// picture top is 94 and its name top is 110.
constexpr int kPictureTop[3] = {40, 94, 148};
constexpr int kNameTop[3] = {56, 110, 164};

// The box is only placed here; its size comes later from setCheckBoxText.
QCheckBox *makeCheckBox(QWidget *parent, const QString &name, int left, int top)
{
    auto *box = new QCheckBox(parent);
    box->setObjectName(name);
    box->move(left, top);
    return box;
}

void setCheckBoxText(QCheckBox *box, const QString &text)
{
    box->setText(text);
    // The box is resized after each text change, so a longer translation is not clipped.
    box->adjustSize();
}

} // namespace

// changeLanguage is run after a language's texts are loaded, and checkVersion reports whether a
// newer version exists. Either may be empty; both are tested before they are called.
OptionsWindow::OptionsWindow(Shell &shell, std::function<void()> changeLanguage,
                             std::function<bool()> checkVersion, QWidget *parent)
    : QDialog(parent)
    , m_shell(shell)
    , m_changeLanguage(std::move(changeLanguage))
    , m_checkVersion(std::move(checkVersion))
{
    layOut();
    // buildLayout: the software code, the connection page, the texts.
    setLabelText(m_title.codeLabel, profile::softwareCode);
    // At each showing, prepareToShow switches to the language page.
    m_pages->setCurrentWidget(m_connectionTab);
    applyLanguage();
}

void OptionsWindow::layOut()
{
    setUpFixedDialog(this, QStringLiteral("TFSoftOptions"), kWidth, kHeight);
    m_title = makeTitleBand(this, kWidth, kTitleHeight);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PC_Options"));
    m_pages->setGeometry(0, kTitleHeight, kWidth, kHeight - kTitleHeight - kBottomHeight);

    // The pages are made without a parent; addTab gives them to the tab widget.
    m_languageTab = new QWidget;
    m_languageTab->setObjectName(QStringLiteral("TS_Language"));
    m_connectionTab = new QWidget;
    m_connectionTab->setObjectName(QStringLiteral("TS_Con_Options"));
    m_settingsTab = new QWidget;
    m_settingsTab->setObjectName(QStringLiteral("TS_Soft_Settings"));
    for (QWidget *page : {m_languageTab, m_connectionTab, m_settingsTab}) {
        // The window's own background, not the style's lighter pane.
        page->setAutoFillBackground(true);
        m_pages->addTab(page, QString());
    }

    // Language page.
    m_selectedLanguage = makeLabel(m_languageTab, QStringLiteral("L_Sel_Lang"), 12, 11);
    for (int i = 0; i < kLanguageSlots; ++i) {
        Slot &slot = m_slots[std::size_t(i)];
        // Object names count slots from 1, while the loop index counts from 0.
        slot.picture = makeLabel(m_languageTab, QStringLiteral("Image_Lang%1").arg(i + 1),
                                 kPictureLeft[i], kPictureTop[i % 3]);
        slot.picture->resize(48, 48);
        slot.picture->setScaledContents(true);
        // The name is the keyboard's way to a language: Tab reaches it, the arrow keys move
        // between the slots, Return or Space choose. The flag is the mouse's second target.
        slot.name = makeClickableLabel(m_languageTab, QStringLiteral("L_Lang%1").arg(i + 1),
                                       kNameLeft[i], kNameTop[i % 3], QAccessible::Button);
        // chooseLanguage takes a 1-based slot, hence i + 1.
        connect(slot.name, &ClickableLabel::activated, this, [this, i] { chooseLanguage(i + 1); });
        // Filtered for the arrow keys between names, while clicks on the picture are caught by the
        // filter installed below.
        slot.name->installEventFilter(this);
        slot.picture->setCursor(Qt::PointingHandCursor);
        slot.picture->installEventFilter(this);
        // The slots stay hidden until showLanguagePage fills them with languages.
        slot.picture->hide();
        slot.name->hide();
    }
    m_pageLang = makeLabel(m_languageTab, QStringLiteral("L_Page_Lang"), 220, 212);
    m_prev = makeButton(m_languageTab, QStringLiteral("Btn_Prev"), 12, 204, 110, 28);
    m_next = makeButton(m_languageTab, QStringLiteral("Btn_Next"), 379, 205, 110, 28);
    connect(m_prev, &QPushButton::clicked, this, [this] { turnLanguagePage(false); });
    connect(m_next, &QPushButton::clicked, this, [this] { turnLanguagePage(true); });

    // Connection page.
    m_enableInternet = makeCheckBox(m_connectionTab, QStringLiteral("CB_En_Con"), 12, 16);
    m_update = makeCheckBox(m_connectionTab, QStringLiteral("CB_Update"), 36, 47);
    m_checkUpdate = makeButton(m_connectionTab, QStringLiteral("Btn_Check_Update"), 36, 78, 204, 28);
    connect(m_checkUpdate, &QPushButton::clicked, this, &OptionsWindow::checkUpdateClicked);
    m_checkUpdateLink = makeLabel(m_connectionTab, QStringLiteral("LL_Check_Update"), 40, 120);
    m_checkUpdateLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse
                                               | Qt::LinksAccessibleByKeyboard);
    // A click goes through checkUpdateLinkClicked and urlOpener, not through Qt's own link
    // opening.
    m_checkUpdateLink->setOpenExternalLinks(false);
    connect(m_checkUpdateLink, &QLabel::linkActivated, this,
            &OptionsWindow::checkUpdateLinkClicked);
    m_checkUpdateLink->hide();

    // Software settings page.
    m_jumpTable = makeCheckBox(m_settingsTab, QStringLiteral("CB_Soft_Set_Jump_Table"), 12, 16);
    m_autoSize = makeCheckBox(m_settingsTab, QStringLiteral("CB_DoubleClick_Auto_Size"), 12, 39);
    // Toggling any box recomputes which connection controls are enabled.
    for (QCheckBox *box : {m_enableInternet, m_update, m_jumpTable, m_autoSize})
        connect(box, &QCheckBox::toggled, this, &OptionsWindow::internetSwitchClicked);

    // Bottom panel.
    auto *bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("P_Bottom"));
    bottom->setGeometry(0, kHeight - kBottomHeight, kWidth, kBottomHeight);
    m_ok = makeButton(bottom, QStringLiteral("Btn_OK"), 16, 6, 110, 28);
    m_cancel = makeButton(bottom, QStringLiteral("Btn_Cancel"), 134, 6, 110, 28);
    setDialogButtonIcon(m_ok, DialogButton::Ok);
    setDialogButtonIcon(m_cancel, DialogButton::Cancel);
    // Nothing is typed in this window: Return means OK and Escape means Cancel, wherever the
    // focus is, except on a button or a language, which Return presses.
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &OptionsWindow::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The switches and a language chosen are taken only at OK: not thrown away unasked.
    m_changes = new ChangeWatch(this);
    for (QCheckBox *box : {m_enableInternet, m_update, m_jumpTable, m_autoSize})
        m_changes->watchControls(box);
    // Choosing a language changes m_languageInUse, so the watch counts it as a change that Cancel
    // must confirm.
    m_changes->watchValue([this] { return m_languageInUse; });
}

// Cancel, Escape and the close box all arrive here. The dialog closes only when confirmDiscard
// agrees.
void OptionsWindow::reject()
{
    if (m_changes->confirmDiscard())
        QDialog::reject();
}

void OptionsWindow::applyLanguage()
{
    setWindowTitle(uiText(text::kOptionsCaption));
    setLabelText(m_title.descriptionLabel, uiText(text::kOptionsDescription));
    m_pages->setTabText(m_pages->indexOf(m_languageTab), uiText(text::kOptionsLanguagePage));
    m_pages->setTabText(m_pages->indexOf(m_connectionTab), uiText(text::kOptionsConnectionPage));
    m_pages->setTabText(m_pages->indexOf(m_settingsTab), uiText(text::kOptionsSettingsPage));
    m_prev->setText(uiText(text::kOptionsPrevious));
    m_next->setText(uiText(text::kOptionsNext));
    setCheckBoxText(m_enableInternet, uiText(text::kOptionsEnableInternet));
    setCheckBoxText(m_update, uiText(text::kOptionsCheckUpdateAtStart));
    m_checkUpdate->setText(uiText(text::kOptionsCheckUpdate));
    setCheckBoxText(m_jumpTable, uiText(text::kOptionsEnterJumpsToNextField));
    setCheckBoxText(m_autoSize, uiText(text::kOptionsAutoSizeColumns));
    m_ok->setText(uiText(text::kOptionsOk));
    m_cancel->setText(uiText(text::kOptionsCancel));
    setLabelText(m_selectedLanguage, uiText(text::kOptionsSelectedLanguage) + m_languageInUse);
    showPageLabel();
}

void OptionsWindow::showPageLabel()
{
    // With no language file at all the page still reads "1 / 1", as on a fresh window.
    const int pages = std::max(1, languagePageCount(int(m_languages.size())));
    // On page 2 of 3, this shows the page text, then 2, then the "of" text, then 3.
    setLabelText(m_pageLang, uiText(text::kOptionsPage) + QString::number(m_languagePage)
                                 + uiText(text::kOptionsPageOf) + QString::number(pages));
}

void OptionsWindow::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, for example when a window is restored.
    // Only the program's own show resets the controls, so restoring the window keeps the user's
    // edits.
    if (!event->spontaneous()) {
        prepareToShow();
        centreOnScreen(this);
    }
    QDialog::showEvent(event);
}

void OptionsWindow::prepareToShow()
{
    // This is read before listLanguages, because showLanguagePage prints the language in use.
    m_languageInUse = m_shell.state.language;
    listLanguages();
    updateSwitches();
    m_checkUpdateLink->hide();
    m_pages->setCurrentWidget(m_languageTab);
    // Every change below runs updateSwitches through the toggled signal.
    m_enableInternet->setChecked(m_shell.state.enableInternet);
    m_update->setChecked(m_shell.state.enableUpdate);
    m_jumpTable->setChecked(m_shell.state.enableJumpFieldTables);
    m_autoSize->setChecked(m_shell.state.doubleClickAutoSize);
    // setChecked emits toggled only when the value changes, so this call covers boxes that already
    // held the stored value.
    updateSwitches();
    // The reset comes after the controls are filled, so the stored values become the baseline and
    // are not counted as changes.
    m_changes->reset();
}

void OptionsWindow::listLanguages()
{
    // The swz:: qualifier calls the free function rather than this member of the same name.
    m_languages = swz::listLanguages(m_shell.workspace.languageFolder);
    m_languagePage = 1;
    showLanguagePage(m_languagePage);
}

void OptionsWindow::showLanguagePage(int page)
{
    const int pages = languagePageCount(int(m_languages.size()));
    setLabelText(m_selectedLanguage, uiText(text::kOptionsSelectedLanguage) + m_languageInUse);
    showPageLabel();
    // Previous is hidden on the first page, and Next is hidden from the last page on.
    m_prev->setVisible(page != 1);
    // Without any language file there is no further page to go to.
    m_next->setVisible(page < pages);

    const QList<LanguageSlot> shown =
        languageSlots(m_languages, page, m_shell.workspace.languageFolder);
    for (int i = 0; i < kLanguageSlots; ++i) {
        Slot &slot = m_slots[std::size_t(i)];
        // On a page with fewer languages than slots, the slots left over are hidden.
        if (i >= shown.size()) {
            slot.picture->hide();
            slot.name->hide();
            continue;
        }
        const LanguageSlot &language = shown[i];
        setLabelText(slot.name, language.name);
        slot.name->show();
        // An empty picture path gives a null pixmap. A flag that is missing or fails to load is
        // hidden, but its name still shows.
        const QPixmap flag = language.picture.isEmpty() ? QPixmap() : QPixmap(language.picture);
        slot.picture->setPixmap(flag);
        // The flag carries the language's name, so a screen reader names the picture too.
        slot.picture->setAccessibleName(language.name);
        slot.picture->setVisible(!flag.isNull());
    }
}

void OptionsWindow::turnLanguagePage(bool next)
{
    const int pages = languagePageCount(int(m_languages.size()));
    // The page moves only within 1 to pages; otherwise it stays the same and is drawn again.
    if (next && pages >= m_languagePage + 1)
        ++m_languagePage;
    else if (!next && m_languagePage - 1 > 0)
        --m_languagePage;
    showLanguagePage(m_languagePage);
}

void OptionsWindow::chooseLanguage(int slot)
{
    const QString language = languageOfSlot(m_languages, m_languagePage, slot);
    // An empty result means the slot holds no language, so nothing happens.
    if (language.isEmpty())
        return;
    // Answering No leaves the texts and the language in use unchanged.
    if (!messages().askYesNo(uiText(text::kOptionsChangeLanguageFrom) + m_languageInUse
                             + uiText(text::kOptionsChangeLanguageTo) + language
                             + uiText(text::kOptionsChangeLanguageEnd)))
        return;
    // The setting itself changes only on OK; the texts change now, for the rest of the run.
    QString loaded = language;
    loadLanguage(uiTexts(), m_shell.workspace.languageFolder, loaded);
    // A file that went away in the meantime leaves English in use, and says so.
    m_languageInUse = loaded;
    // The callback may be empty; when set, it is called after the texts are loaded.
    if (m_changeLanguage)
        m_changeLanguage();
    setLabelText(m_selectedLanguage, uiText(text::kOptionsSelectedLanguage) + m_languageInUse);
}

void OptionsWindow::internetSwitchClicked()
{
    updateSwitches();
}

void OptionsWindow::updateSwitches()
{
    // The update switch is usable only while the internet is enabled.
    m_update->setEnabled(m_enableInternet->isChecked());
    // For example, with the internet off, the check button is disabled even when the update box is
    // checked.
    m_checkUpdate->setEnabled(m_update->isEnabled() && m_update->isChecked());
}

void OptionsWindow::checkUpdateClicked()
{
    // With no callback set, the result counts as no newer version.
    const bool newer = m_checkVersion && m_checkVersion();
    if (newer) {
        m_checkUpdateLink->setTextFormat(Qt::RichText);
        // The URL and the text are both HTML-escaped, so characters such as & or < in them cannot
        // break the link markup.
        m_checkUpdateLink->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                       .arg(profile::downloadPageUrl().toHtmlEscaped(),
                                            uiText(text::kOptionsNewVersionAvailable).toHtmlEscaped()));
        m_checkUpdateLink->adjustSize();
    } else {
        // Plain format keeps the message from being read as HTML.
        m_checkUpdateLink->setTextFormat(Qt::PlainText);
        setLabelText(m_checkUpdateLink, uiText(text::kOptionsNoUpdateAvailable));
    }
    m_checkUpdateLink->setAccessibleName(uiText(newer ? text::kOptionsNewVersionAvailable
                                                      : text::kOptionsNoUpdateAvailable));
    m_checkUpdateLink->show();
}

void OptionsWindow::checkUpdateLinkClicked(const QString &link)
{
    // The link received here is the download page address from the href built in
    // checkUpdateClicked.
    urlOpener().openUrl(link);
}

void OptionsWindow::okClicked()
{
    AppState &state = m_shell.state;
    // AppState changes only here, so Cancel leaves it as it was.
    state.language = m_languageInUse;
    state.enableInternet = m_enableInternet->isChecked();
    state.enableUpdate = m_update->isChecked();
    state.enableJumpFieldTables = m_jumpTable->isChecked();
    state.doubleClickAutoSize = m_autoSize->isChecked();
    // The main window saves the settings and sets its update timer from the two switches.
    accept();
}

// from is a 0-based slot index. From 4, Up goes to 3 and Left goes to 1; from 3, Up stays at 3.
bool OptionsWindow::moveBetweenSlots(int from, int key)
{
    // Slots 1 to 3 form the left column and 4 to 6 the right one, top to bottom.
    int to = from;
    switch (key) {
    case Qt::Key_Up:
        to = from % 3 == 0 ? from : from - 1;
        break;
    case Qt::Key_Down:
        to = from % 3 == 2 ? from : from + 1;
        break;
    case Qt::Key_Left:
        to = from >= 3 ? from - 3 : from;
        break;
    case Qt::Key_Right:
        to = from < 3 ? from + 3 : from;
        break;
    default:
        // Keys other than the arrows return false, so Return and Space still reach the label,
        // which chooses the language.
        return false;
    }
    QLabel *target = m_slots[std::size_t(to)].name;
    // A hidden slot, which holds no language, never takes the focus.
    if (to != from && target->isVisible())
        target->setFocus(Qt::TabFocusReason);
    return true; // at an edge the focus stays, as in a group of choices
}

bool OptionsWindow::eventFilter(QObject *watched, QEvent *event)
{
    for (int i = 0; i < kLanguageSlots; ++i) {
        const Slot &slot = m_slots[std::size_t(i)];
        // Releasing the mouse on a flag chooses its language, and the event is consumed.
        if (watched == slot.picture && event->type() == QEvent::MouseButtonRelease) {
            chooseLanguage(i + 1);
            return true;
        }
        if (watched == slot.name && event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Only plain or keypad arrows move between slots; with other modifiers the key gets
            // the default handling.
            if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier)
                return moveBetweenSlots(i, key->key());
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace swz
