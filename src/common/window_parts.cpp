/*
 * Builds the pieces shared by the fixed-size windows: the window font, the title band, named
 * buttons and labels, grey text, the dialog frame and centring on screen. makeTitleBand relies on
 * makeSoftwareCodeLabel and makeBoldGreyLabel. Both go through makeLabel and setGreyText, and
 * setUpFixedDialog applies the window font.
 */
#include "common/window_parts.h"

#include "common/model_profile.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>

namespace swz {

void applyWindowFont(QWidget *window)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(8);
    window->setFont(font);
}

TitleBand makeTitleBand(QWidget *window, int width, int height)
{
    TitleBand band;
    band.panel = new QFrame(window);
    band.panel->setObjectName(QStringLiteral("P_Title"));
    band.panel->setGeometry(0, 0, width, height);
    // Lets the panel fill its background from its palette.
    band.panel->setAutoFillBackground(true);

    band.L_SW_Code = makeSoftwareCodeLabel(band.panel);
    band.L_SW_Desc = makeBoldGreyLabel(band.panel, QStringLiteral("L_SW_Desc"), 16, 44);
    return band;
}

QLabel *makeSoftwareCodeLabel(QWidget *parent)
{
    QLabel *label = makeLabel(parent, QStringLiteral("L_SW_Code"), 16, 8);
    QFont big = label->font();
    // A pixel size keeps the code at 32 px whatever the point size of the inherited font.
    big.setPixelSize(32);
    label->setFont(big);
    setGreyText(label);
    setLabelText(label, profile::softwareCode);
    return label;
}

QLabel *makeBoldGreyLabel(QWidget *parent, const QString &name, int left, int top)
{
    QLabel *label = makeLabel(parent, name, left, top);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    setGreyText(label);
    return label;
}

void setGreyText(QWidget *widget)
{
    QPalette palette = widget->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    widget->setPalette(palette);
}

QPushButton *makeButton(QWidget *parent, const QString &name, int left, int top, int width,
                        int height)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setGeometry(left, top, width, height);
    // A focused button is not made the dialog's default, so Enter does not press it.
    button->setAutoDefault(false);
    return button;
}

QLabel *makeLabel(QWidget *parent, const QString &name, int left, int top)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // Project names and translated texts are shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    // Only the position is set; setLabelText sizes the label to its text.
    label->move(left, top);
    return label;
}

} // namespace swz

namespace swz {

void setLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    // The label is resized after each text change, so a longer translation is not cut off.
    label->adjustSize();
}

} // namespace swz

namespace swz {

void setUpFixedDialog(QWidget *dialog, const QString &name, int width, int height)
{
    dialog->setObjectName(name);
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint
                           | Qt::WindowCloseButtonHint);
    dialog->setWindowModality(Qt::ApplicationModal);
    applyWindowFont(dialog);
    dialog->setFixedSize(width, height);
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    // The frame geometry includes the title bar, so the whole window is centred. Without a screen,
    // the window stays where it is.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace swz
