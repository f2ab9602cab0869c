#pragma once

#include "ui/widgets/window_parts.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace swz {

struct Shell;

// Lists the project folders and lets the user pick the one to open.
class OpenProjectWindow final : public QDialog, public LanguageAware
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OpenProjectWindow)

public:
    explicit OpenProjectWindow(Shell &shell, QWidget *parent = nullptr);

    void applyLanguage() override;
    void prepareToShow();
    void loadProjectList();
    void projectSelected();
    // Opens the projects folder in the system's file manager (through the URL opener).
    void showProjectsFolder();
    // Refuses a project whose files' paths are too long to be saved, and says why.
    void accept() override;

    // The project chosen at the last showing; empty when the list had none.
    QString chosenProject() const { return m_projectNames.isEmpty() ? QString() : m_chosenProject; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeControls();

    Shell &m_shell;
    TitleBand m_title;
    // Project names found at the last showing, and the chosen one (kept between showings).
    QStringList m_projectNames;
    QString m_chosenProject;
    QLabel *m_listLabel = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_showFolder = nullptr;
};

} // namespace swz
