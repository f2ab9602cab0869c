#include "ui/app/new_project_window.h"

#include "core/project/shell.h"
#include "core/text/messages.h"
#include "core/text/text_table.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace swz {

NewProjectWindow::NewProjectWindow(Shell &shell, QWidget *parent)
    : QDialog(parent)
    , m_shell(shell)
{
    setUpFixedDialog(this, QStringLiteral("TFNew_Project"), 331, 162);

    m_title = makeTitleBand(this, 331);
    m_label1 = makeLabel(this, QStringLiteral("Label1"), 16, 70);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("E_New_Proj"));
    m_name->setGeometry(16, 94, 297, 21);
    // The label names the field for screen readers.
    m_label1->setBuddy(m_name);
    // Enter in the name field confirms, like the OK button.
    connect(m_name, &QLineEdit::returnPressed, this, &NewProjectWindow::onOkClicked);
    // Escape cancels until a name has been typed.
    m_changes = new ChangeWatch(this);
    m_changes->watchControls(m_name);

    auto *bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("P_Button"));
    bottom->setGeometry(0, 162 - 40, 331, 40);
    m_ok = makeButton(bottom, QStringLiteral("Btn_OK"), 85, 6, 110, 28);
    m_cancel = makeButton(bottom, QStringLiteral("Btn_Cancel"), 203, 6, 110, 28);
    setDialogButtonIcon(m_ok, DialogButton::Ok);
    setDialogButtonIcon(m_cancel, DialogButton::Cancel);
    connect(m_ok, &QPushButton::clicked, this, &NewProjectWindow::onOkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    applyLanguage();
}

void NewProjectWindow::applyLanguage()
{
    setWindowTitle(uiText(text::kNewProjectCaption));
    setLabelText(m_title.descriptionLabel, uiText(text::kNewProjectDescription));
    setLabelText(m_label1, uiText(text::kNewProjectNameLabel));
    m_name->setToolTip(uiText(text::kNewProjectNameHint));
    m_ok->setText(uiText(text::kNewProjectOk));
    m_ok->setToolTip(uiText(text::kNewProjectOkHint));
    m_cancel->setText(uiText(text::kNewProjectCancel));
    m_cancel->setToolTip(uiText(text::kNewProjectCancelHint));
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
    m_changes->reset();
    m_name->setFocus();
}

void NewProjectWindow::onOkClicked()
{
    std::optional<TextId> reason;
    const NewProjectResult result =
        createProject(m_shell.workspace, m_name->text(), m_shell.state, &reason);
    if (result != NewProjectResult::Created) {
        // The message stays as it is; what was wrong with the name follows below it.
        const TextId message = *messageTextFor(result);
        if (reason)
            messages().showErrorWithReason(uiText(message), uiText(*reason));
        else
            showError(message);
        return;
    }
    m_shell.refreshProjectFiles();
    accept();
}

} // namespace swz
