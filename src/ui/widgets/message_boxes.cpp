/*
 * Builds and shows the configurator's modal message boxes. makeMessageBox sets the common form:
 * the title profile::softwareCode, plain text, an optional informative text, Yes/No with No as
 * default for questions and a single OK otherwise, Return handling on each button, and label
 * widths that keep short lines whole. askAfterError and makeChoiceBox start from that box and then
 * replace its buttons. Each box's parent is the active modal widget, or else the active window.
 */
#include "ui/widgets/message_boxes.h"

#include "core/project/model_profile.h"
#include "ui/widgets/window_parts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace swz {

namespace {

// Prefers the active modal dialog, so a box raised from inside one opens over it; the result is
// null when no window is active.
QWidget *messageParent()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// The widest a message line may grow before it wraps: wide enough for every short message of
// the text table, narrow enough to stay well inside the screen.
int widestLine(const QWidget *box)
{
    // Falls back to the primary screen while the box is not on a screen yet, and to 1024 pixels
    // when there is no screen at all.
    const QScreen *screen = box->screen() ? box->screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    // The limit is three quarters of the screen, capped at 720 pixels: a 1920-pixel screen gives
    // 720 and an 800-pixel one gives 600.
    return qMin(720, screenWidth * 3 / 4);
}

// QMessageBox wraps any text wider than about half the screen (500 pixels at most), so a
// one-line message ends in a lone last word. Asking the label for its whole width keeps such
// a text on one line; a longer one still wraps, at the wider limit.
void keepLineWhole(QLabel *label, int limit)
{
    // findChild returns null when the box has no label of that name.
    if (!label)
        return;
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString &line : label->text().split(u'\n'))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    // Each line is measured on its own and the widest one decides, plus 2 pixels of margin. A
    // 300-pixel line sets a 302-pixel minimum; a 900-pixel line is held at the limit and wraps.
    label->setMinimumWidth(qMin(widest + 2, limit));
}

void showBox(QMessageBox::Icon icon, const QString &text, const QString &reason = {})
{
    // The unique_ptr deletes the box once exec returns.
    const std::unique_ptr<QMessageBox> box = makeMessageBox(icon, text, reason, messageParent());
    box->exec();
}

} // namespace

std::unique_ptr<QMessageBox> makeMessageBox(QMessageBox::Icon icon, const QString &text,
                                            const QString &reason, QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(icon, profile::softwareCode, QString(),
                                             QMessageBox::NoButton, parent);
    applyWindowLook(box.get());
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    if (!reason.isEmpty())
        box->setInformativeText(reason);
    if (icon == QMessageBox::Question) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::No);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
        // The same glyph as on every other OK of the configurator, whatever the style's habit.
        setDialogButtonIcon(box->button(QMessageBox::Ok), DialogButton::Ok);
    }
    // Only buttons that exist at this point get the Return handling, so callers that replace the
    // buttons repeat this loop, as askAfterError and makeChoiceBox do.
    for (QAbstractButton *button : box->buttons())
        clickOnReturn(button);
    const int limit = widestLine(box.get());
    // These are the object names Qt gives the box's text label and informative label.
    keepLineWhole(box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")), limit);
    keepLineWhole(box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")), limit);
    return box;
}

void MessageBoxService::showError(const QString &text)
{
    showBox(QMessageBox::Critical, text);
}

void MessageBoxService::showErrorWithReason(const QString &text, const QString &reason)
{
    showBox(QMessageBox::Critical, text, reason);
}

void MessageBoxService::showWarning(const QString &text)
{
    showBox(QMessageBox::Warning, text);
}

void MessageBoxService::showInformation(const QString &text)
{
    showBox(QMessageBox::Information, text);
}

bool MessageBoxService::askYesNo(const QString &text)
{
    const std::unique_ptr<QMessageBox> box =
        makeMessageBox(QMessageBox::Question, text, QString(), messageParent());
    // Every result other than Yes, including closing the box, gives false.
    return box->exec() == QMessageBox::Yes;
}

bool MessageBoxService::askAfterError(const QString &text, const QString &detail,
                                      const QString &question)
{
    // The question goes below the detail after a blank line; with no detail, the question stands
    // alone.
    const QString below = detail.isEmpty() ? question : detail + QStringLiteral("\n\n") + question;
    const std::unique_ptr<QMessageBox> box =
        makeMessageBox(QMessageBox::Critical, text, below, messageParent());
    // Replaces the OK from makeMessageBox, and Yes is the default here, unlike in askYesNo.
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::Yes);
    for (QAbstractButton *button : box->buttons())
        clickOnReturn(button);
    return box->exec() == QMessageBox::Yes;
}

std::unique_ptr<QMessageBox> makeChoiceBox(const MessageService::Choice &choice, QWidget *parent)
{
    // Every look other than Warning shows the question icon.
    const QMessageBox::Icon icon = choice.look == MessageService::Kind::Warning
                                       ? QMessageBox::Warning
                                       : QMessageBox::Question;
    std::unique_ptr<QMessageBox> box = makeMessageBox(icon, choice.text, choice.question, parent);
    // Removes the OK from makeMessageBox before the two captioned buttons are added.
    box->setStandardButtons(QMessageBox::NoButton);
    QPushButton *first = box->addButton(choice.first, QMessageBox::AcceptRole);
    QPushButton *second = box->addButton(choice.second, QMessageBox::RejectRole);
    // Fixed object names let askChoice tell the buttons apart without using their translated
    // captions.
    first->setObjectName(QStringLiteral("ChoiceFirst"));
    second->setObjectName(QStringLiteral("ChoiceSecond"));
    QPushButton *chosenByDefault = choice.firstIsDefault ? first : second;
    box->setDefaultButton(chosenByDefault);
    // Escape and the close box pick the same button as the default, so dismissing the box gives
    // the default choice.
    box->setEscapeButton(chosenByDefault);
    for (QAbstractButton *button : box->buttons()) {
        button->setAccessibleName(button->text());
        clickOnReturn(button);
    }
    return box;
}

bool MessageBoxService::askChoice(const Choice &choice)
{
    const std::unique_ptr<QMessageBox> box = makeChoiceBox(choice, messageParent());
    box->exec();
    const QAbstractButton *clicked = box->clickedButton();
    // If no button was clicked, the default choice is returned.
    if (!clicked)
        return choice.firstIsDefault;
    // Any button other than ChoiceFirst gives false.
    return clicked->objectName() == QLatin1String("ChoiceFirst");
}

void BrowserUrlOpener::openUrl(const QString &url)
{
    QDesktopServices::openUrl(QUrl(url));
}

} // namespace swz
