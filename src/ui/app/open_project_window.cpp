/*
 * A resizable modal dialog that lists the workspace's project folders and lets the user pick one
 * to open. Each showing reloads the names through listProjects, refills the list with its signals
 * blocked, and preselects the active project or else the first. Selection changes keep
 * m_chosenProject current, and accept() refuses it when its folder path is too long. The caller
 * reads chosenProject() after the dialog closes. placeControls sets every position from the
 * current size and runs at construction and on each resize. A further button opens the projects
 * folder in the system's file manager.
 */
#include "ui/app/open_project_window.h"

#include "core/files/path_limit.h"
#include "core/project/desktop.h"
#include "core/project/project.h"
#include "core/project/shell.h"
#include "core/text/messages.h"
#include "core/text/text_table.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QUrl>

namespace swz {

OpenProjectWindow::OpenProjectWindow(Shell &shell, QWidget *parent)
    : QDialog(parent)
    , m_shell(shell)
{
    setObjectName(QStringLiteral("TFOpenConf"));
    // Resizable, so it may be maximized; still the close box only.
    setWindowFlags(closeBoxOnly(Qt::Dialog));
    setModal(true);
    applyWindowLook(this);
    // The starting size must be set before placeControls runs, since every position is derived
    // from width() and height().
    resize(377, 351);
    setMinimumSize(260, 200);

    m_title = makeTitleBand(this, 377);
    m_listLabel = makeLabel(this, QStringLiteral("Label1"), 16, 76);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listLabel->setBuddy(m_list);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &OpenProjectWindow::projectSelected);

    // The buttons are made at 0,0 because placeControls moves them to their real places.
    m_ok = makeButton(this, QStringLiteral("Btn_OK"), 0, 0, 110, 28);
    m_cancel = makeButton(this, QStringLiteral("Btn_Cancel"), 0, 0, 110, 28);
    setDialogButtonIcon(m_ok, DialogButton::Ok);
    setDialogButtonIcon(m_cancel, DialogButton::Cancel);
    // Return in the list opens the chosen project; Escape cancels (nothing is typed here).
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Double-clicking a project opens it, as a user of a list expects.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    // Projects live beside the program, on Windows in a hidden AppData folder: users look
    // for them, to copy one or send it on.
    m_showFolder = makeButton(this, QStringLiteral("Btn_Show_Folder"), 16, 0, 110, 28);
    m_showFolder->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    connect(m_showFolder, &QPushButton::clicked, this, &OpenProjectWindow::showProjectsFolder);
    // Tab goes as the eye does: the list, the button below it, then OK and Cancel.
    setTabOrder(m_list, m_showFolder);
    setTabOrder(m_showFolder, m_ok);
    setTabOrder(m_ok, m_cancel);

    // This runs only after every control exists, because placeControls touches the title panel,
    // the list and all three buttons.
    placeControls();
    applyLanguage();
}

void OpenProjectWindow::placeControls()
{
    const int w = width();
    const int h = height();
    m_title.panel->resize(w, m_title.panel->height());
    // At the starting size of 377 by 351, the list is 345 wide and 175 high and ends at 271. The
    // 80 pixels below it hold two button rows of 28, with gaps of 6.
    m_list->setGeometry(16, 96, w - 32, h - 96 - 80);
    // This button sits one row above OK and Cancel: at a height of 351 its top is at 277, and the
    // OK row's top is at 311.
    m_showFolder->move(16, h - 6 - 28 - 6 - 28 - 6);
    m_cancel->move(w - 16 - 110, h - 6 - 28 - 6);
    // OK sits 8 pixels left of Cancel. At a width of 377, Cancel is at 251 and OK is at 133.
    m_ok->move(w - 16 - 110 - 8 - 110, h - 6 - 28 - 6);
}

void OpenProjectWindow::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first, so width() and height() already hold the new size when the
    // controls are placed.
    QDialog::resizeEvent(event);
    placeControls();
}

void OpenProjectWindow::applyLanguage()
{
    setWindowTitle(uiText(text::kOpenConfigurationCaption));
    setLabelText(m_title.descriptionLabel, uiText(text::kOpenConfigurationDescription));
    setLabelText(m_listLabel, uiText(text::kOpenConfigurationListLabel));
    m_list->setToolTip(uiText(text::kOpenConfigurationListHint));
    // A list is named by its own accessible name only; its label does not reach it.
    m_list->setAccessibleName(uiText(text::kOpenConfigurationListLabel));
    m_ok->setText(uiText(text::kOpenConfigurationOk));
    m_ok->setToolTip(uiText(text::kOpenConfigurationOkHint));
    m_cancel->setText(uiText(text::kOpenConfigurationCancel));
    m_cancel->setToolTip(uiText(text::kOpenConfigurationCancelHint));
    // Windows users know the file manager by its name.
#ifdef Q_OS_WIN
    const QString showFolder = uiText(text::kOpenConfigurationShowInExplorer);
#else
    const QString showFolder = uiText(text::kOpenConfigurationShowInFileManager);
#endif
    m_showFolder->setText(showFolder);
    m_showFolder->setAccessibleName(showFolder);
    m_showFolder->setToolTip(
        uiText(text::kOpenConfigurationShowFolderHint).arg(m_shell.workspace.projectsFolder));
    // The translated text may be wider than 110 pixels, so the button is fitted after its text is
    // set.
    fitButtonToText(m_showFolder, 110, ButtonEdge::Left);
}

void OpenProjectWindow::showProjectsFolder()
{
    // QUrl::fromLocalFile expects forward slashes, so Windows backslashes are converted first.
    const QString folder = QDir::fromNativeSeparators(m_shell.workspace.projectsFolder);
    urlOpener().openUrl(QUrl::fromLocalFile(folder).toString());
}

void OpenProjectWindow::showEvent(QShowEvent *event)
{
    centreOnScreen(this);
    QDialog::showEvent(event);
    prepareToShow();
}

void OpenProjectWindow::loadProjectList()
{
    m_projectNames = listProjects(m_shell.workspace);
}

void OpenProjectWindow::prepareToShow()
{
    loadProjectList();
    // The hint is set again at each showing, so it names the projects folder as it is at that
    // moment.
    m_showFolder->setToolTip(
        uiText(text::kOpenConfigurationShowFolderHint).arg(m_shell.workspace.projectsFolder));
    {
        // Clearing and refilling would emit itemSelectionChanged, and projectSelected would then
        // overwrite m_chosenProject while the list is only half built.
        const QSignalBlocker blocker(m_list);
        m_list->clear();
        m_list->addItems(m_projectNames);
    }
    const QString current = activeProjectFolderName(m_shell.workspace, m_shell.state);
    // For example, with names A and B and an active project C that is not listed, the index is -1.
    // It falls back to 0, so A is chosen.
    int index = indexOfProject(m_projectNames, current);
    if (index < 0 && !m_projectNames.isEmpty())
        index = 0;
    // With an empty list the index stays -1, and m_chosenProject keeps its old value.
    // chosenProject() still returns empty in that case.
    if (index >= 0) {
        m_list->setCurrentRow(index);
        m_chosenProject = m_projectNames.at(index);
    }
    m_list->setFocus();
}

void OpenProjectWindow::accept()
{
    // An empty list has no project to check, so the dialog closes and chosenProject() returns
    // empty.
    if (!m_projectNames.isEmpty()) {
        const QString folder = projectFolderFor(m_shell.workspace, m_chosenProject);
        // When the path is too long, the error shows the path's length and the limit, and the
        // dialog stays open.
        if (!projectFolderFits(folder)) {
            messages().showError(uiText(text::kOpenConfigurationPathTooLong)
                                     .arg(projectPathLength(folder))
                                     .arg(maxPathLength()));
            return;
        }
    }
    QDialog::accept();
}

void OpenProjectWindow::projectSelected()
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    // A cleared selection leaves the previous choice in place.
    if (!selected.isEmpty())
        m_chosenProject = selected.first()->text();
}

} // namespace swz
