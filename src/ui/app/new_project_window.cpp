#include "ui/app/new_project_window.h"
#include "core/project/model_profile.h"

#include "core/project/shell.h"
#include "core/text/messages.h"
#include "core/text/text_table.h"
#include "core/workflows/project_import.h"
#include "ui/widgets/file_dialogs.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace swz {

namespace {

// The window's height: the name row, the row of "From device images…" and the button band.
constexpr int kHeight = 196;
constexpr int kBandHeight = 40;

// Asks for the two bank files in one dialog; an empty list means the user cancelled.
QStringList askForImages(QWidget *parent)
{
    FileRequest request;
    request.mode = FileRequest::Mode::OpenMany;
    request.objectName = QStringLiteral("OpenImages");
    request.title = uiText(text::kNewProjectChooseImages);
    // The bank files are named as the device names them, whatever the language.
    request.filters = {uiText(text::kNewProjectImagesFilter).arg(profile::bank1FileName + QLatin1Char(' ') + profile::bank2FileName),
                       uiText(text::kAllFilesFilter)};
    return chooseFile(parent, request).paths;
}

} // namespace

NewProjectWindow::NewProjectWindow(Shell &shell, QWidget *parent)
    : QDialog(parent)
    , m_shell(shell)
{
    setUpFixedDialog(this, QStringLiteral("TFNew_Project"), 331, kHeight);

    m_title = makeTitleBand(this, 331);
    m_nameLabel = makeLabel(this, QStringLiteral("Label1"), 16, 70);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("E_New_Proj"));
    m_name->setGeometry(16, 94, 297, 21);
    // The label names the field for screen readers.
    m_nameLabel->setBuddy(m_name);
    // Enter in the name field confirms, like the OK button.
    connect(m_name, &QLineEdit::returnPressed, this, &NewProjectWindow::okClicked);

    m_fromImages = makeButton(this, QStringLiteral("Btn_From_Images"), 16, 124, 297, 26);
    connect(m_fromImages, &QPushButton::clicked, this, &NewProjectWindow::fromImagesClicked);

    auto *bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("P_Button"));
    bottom->setGeometry(0, kHeight - kBandHeight, 331, kBandHeight);
    m_ok = makeButton(bottom, QStringLiteral("Btn_OK"), 85, 6, 110, 28);
    m_cancel = makeButton(bottom, QStringLiteral("Btn_Cancel"), 203, 6, 110, 28);
    setDialogButtonIcon(m_ok, DialogButton::Ok);
    setDialogButtonIcon(m_cancel, DialogButton::Cancel);
    connect(m_ok, &QPushButton::clicked, this, &NewProjectWindow::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    applyLanguage();
}

void NewProjectWindow::applyLanguage()
{
    setWindowTitle(uiText(text::kNewProjectCaption));
    setLabelText(m_title.descriptionLabel, uiText(text::kNewProjectDescription));
    setLabelText(m_nameLabel, uiText(text::kNewProjectNameLabel));
    m_name->setToolTip(uiText(text::kNewProjectNameHint));
    m_ok->setText(uiText(text::kNewProjectOk));
    m_ok->setToolTip(uiText(text::kNewProjectOkHint));
    m_cancel->setText(uiText(text::kNewProjectCancel));
    m_cancel->setToolTip(uiText(text::kNewProjectCancelHint));
    m_fromImages->setText(uiText(text::kNewProjectFromImages));
    m_fromImages->setToolTip(uiText(text::kNewProjectFromImagesHint));
    m_fromImages->setAccessibleName(uiText(text::kNewProjectFromImages));
}

void NewProjectWindow::showEvent(QShowEvent *event)
{
    centreOnScreen(this);
    QDialog::showEvent(event);
    prepareToShow();
}

void NewProjectWindow::prepareToShow()
{
    m_name->clear();
    m_name->setFocus();
}

void NewProjectWindow::showRefusal(NewProjectResult result, std::optional<TextId> reason)
{
    // The message stays as it is; what was wrong with the name follows below it.
    const TextId message = *messageTextFor(result);
    if (reason)
        messages().showErrorWithReason(uiText(message), reasonText(m_shell.workspace, *reason));
    else
        showError(message);
}

void NewProjectWindow::okClicked()
{
    std::optional<TextId> reason;
    const Result<NewProjectResult> result =
        createProject(m_shell.workspace, m_name->text(), m_shell.state, &reason);
    if (!result) {
        // The system would not make the folder: its reason, not a verdict on the name.
        messages().showError(fileFailureMessage(result.error()));
        return;
    }
    if (*result != NewProjectResult::Created) {
        showRefusal(*result, reason);
        return;
    }
    m_shell.refreshProjectFiles();
    accept();
}

void NewProjectWindow::fromImagesClicked()
{
    // The name is checked first, as OK checks it, so that nothing is asked for in vain.
    const QString name = m_name->text();
    std::optional<TextId> reason;
    const NewProjectResult named = checkNewProjectName(m_shell.workspace, name, &reason);
    if (named != NewProjectResult::Created) {
        showRefusal(named, reason);
        return;
    }

    QStringList files = askForImages(this);
    if (files.isEmpty())
        return;
    if (files.size() != 2) {
        showError(text::kNewProjectImagesNeeded);
        return;
    }
    // One dialog gives both files in no set order: bank1.bin before bank2.bin by name. Files
    // named otherwise keep the dialog's order, and the sizes tell when they are swapped.
    std::stable_sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
        return QFileInfo(a).fileName().compare(QFileInfo(b).fileName(), Qt::CaseInsensitive) < 0;
    });

    const QString folder = projectFolderFor(m_shell.workspace, name);
    const Result<ImportedProject> imported = importProjectFromImages(files.at(0), files.at(1), folder);
    if (!imported) {
        messages().showError(fileFailureMessage(imported.error()));
        return;
    }
    m_shell.state.projectName = name;
    m_shell.state.projectFolder = folder;
    m_shell.refreshProjectFiles();

    QString report = uiText(text::kNewProjectImported).arg(name) + QStringLiteral("\n\n");
    if (imported->filledIn.isEmpty())
        report += uiText(text::kImportNothingFilledIn);
    else
        report += uiText(text::kImportFilledIn) + u'\n'
                  + filledInCaptions(imported->filledIn).join(u'\n');
    messages().showWarning(report);
    accept();
}

} // namespace swz
