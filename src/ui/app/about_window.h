/*
 * Declares a dialog, neither copyable nor movable, that presents the model's identity through a
 * picture, a software name, caption labels with their value labels, a description, a clickable web
 * label and an OK button. It overrides showEvent and eventFilter, and offers prepareToShow and
 * Label4Click beside its constructor.
 */
#pragma once

#include "ui/widgets/window_parts.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace swz {

// The model's identity. Its texts are fixed: they do not follow the user-interface language.
class AboutWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AboutWindow)

public:
    explicit AboutWindow(QWidget *parent = nullptr);

    void prepareToShow();
    void Label4Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_picture = nullptr;
    QLabel *m_software = nullptr;
    QLabel *m_softwareCodeCaption = nullptr;
    QLabel *m_versionCaption = nullptr;
    QLabel *m_documentCodeCaption = nullptr;
    QLabel *m_description = nullptr;
    QLabel *m_softwareCode = nullptr;
    QLabel *m_version = nullptr;
    QLabel *m_documentCode = nullptr;
    ClickableLabel *m_web = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace swz
