#pragma once

#include "ui/widgets/window_parts.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace swz {

struct Shell;

// Asks for the name of a new configuration project and creates it.
class NewProjectWindow final : public QDialog, public LanguageAware
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NewProjectWindow)

public:
    explicit NewProjectWindow(Shell &shell, QWidget *parent = nullptr);

    void applyLanguage() override;
    void prepareToShow();
    void onOkClicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Shell &m_shell;
    TitleBand m_title;
    QLabel *m_label1 = nullptr;
    QLineEdit *m_name = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    ChangeWatch *m_changes = nullptr;
};

} // namespace swz
