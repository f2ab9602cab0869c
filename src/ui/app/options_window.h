#pragma once

#include "ui/widgets/window_parts.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace swz {

struct Shell;

// The software options: the user-interface language, the internet switches, an update check
// on demand and the two behaviour switches of the rule tables.
class OptionsWindow final : public QDialog, public LanguageAware
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionsWindow)

public:
    // changeLanguage re-applies the texts of every window; checkVersion asks the web site
    // whether a newer version exists.
    OptionsWindow(Shell &shell, std::function<void()> changeLanguage,
                  std::function<bool()> checkVersion, QWidget *parent = nullptr);

    void applyLanguage() override;
    // Cancel, Escape and the close box: with changes, asks before they are thrown away.
    void reject() override;
    void prepareToShow();
    void listLanguages();
    void showLanguagePage(int page);
    void turnLanguagePage(bool next);
    void chooseLanguage(int slot);
    void internetSwitchClicked();
    void updateSwitches();
    void checkUpdateClicked();
    void checkUpdateLinkClicked(const QString &link);
    void okClicked();

    // Fields of the window, kept between showings.
    QStringList m_languages;
    int m_languagePage = 1;
    QString m_languageInUse;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Slot
    {
        QLabel *picture = nullptr;
        ClickableLabel *name = nullptr;
    };

    void layOut();
    // Arrow key on the name of slot from (0 to 5); true when the key was an arrow.
    bool moveBetweenSlots(int from, int key);
    void showPageLabel();

    Shell &m_shell;
    std::function<void()> m_changeLanguage;
    std::function<bool()> m_checkVersion;

    TitleBand m_title;
    QTabWidget *m_pages = nullptr;
    QWidget *m_languageTab = nullptr;
    QWidget *m_connectionTab = nullptr;
    QWidget *m_settingsTab = nullptr;
    QLabel *m_selectedLanguage = nullptr;
    QLabel *m_pageLang = nullptr;
    QPushButton *m_prev = nullptr;
    QPushButton *m_next = nullptr;
    std::array<Slot, 6> m_slots{};
    QCheckBox *m_enableInternet = nullptr;
    QCheckBox *m_update = nullptr;
    QPushButton *m_checkUpdate = nullptr;
    QLabel *m_checkUpdateLink = nullptr;
    QCheckBox *m_jumpTable = nullptr;
    QCheckBox *m_autoSize = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    ChangeWatch *m_changes = nullptr;
};

} // namespace swz
