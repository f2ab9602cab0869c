#pragma once

#include "core/project/project.h"
#include "ui/widgets/window_parts.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>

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
    void okClicked();
    // "From device images…": the two bank files become the new project of the typed name.
    void fromImagesClicked();


protected:
    void showEvent(QShowEvent *event) override;

private:
    // The refusal of a name: the message, and below it why, when there is a reason.
    void showRefusal(NewProjectResult result, std::optional<TextId> reason);

    Shell &m_shell;
    TitleBand m_title;
    QLabel *m_nameLabel = nullptr;
    QLineEdit *m_name = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_fromImages = nullptr;
};

} // namespace swz
