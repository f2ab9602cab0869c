#pragma once

#include "core/project/desktop.h"
#include "core/text/messages.h"

#include <QMessageBox>

#include <memory>

namespace swz {

// Message boxes of the configurator: error, warning, information, Yes/No question and a choice
// between two captioned buttons, modal.
class MessageBoxService final : public MessageService
{
public:
    void showError(const QString &text) override;
    void showErrorWithReason(const QString &text, const QString &reason) override;
    void showWarning(const QString &text) override;
    void showInformation(const QString &text) override;
    bool askYesNo(const QString &text) override;
    bool askAfterError(const QString &text, const QString &detail,
                       const QString &question) override;
    bool askChoice(const Choice &choice) override;
};

// The box askChoice shows, not yet shown: the two buttons with their captions, the default one
// pressed by Return, Escape and the close box choosing the default too.
std::unique_ptr<QMessageBox> makeChoiceBox(const MessageService::Choice &choice, QWidget *parent);

// One message box as the service shows it, not yet shown: the configurator's font and
// background, the text as plain text, the reason (if any) as a second paragraph, glyphs on its
// buttons, and a text that fits a line kept on one line.
std::unique_ptr<QMessageBox> makeMessageBox(QMessageBox::Icon icon, const QString &text,
                                            const QString &reason, QWidget *parent);

class BrowserUrlOpener final : public UrlOpener
{
public:
    void openUrl(const QString &url) override;
};

} // namespace swz
