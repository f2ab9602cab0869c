/*
 * Shows a fixed-size About dialog: a drawn badge, the software's name and description, and three
 * caption-value rows filled from profile, with an OK button and a clickable web address. The
 * labels sit at fixed positions. prepareToShow refills the captions from the text table and moves
 * the values to the right of the widest caption. It runs in the constructor and again on each show
 * the program asks for, so a changed language is picked up. Clicking the badge or the address
 * opens the home page.
 */
#include "ui/app/about_window.h"

#include "core/project/model_profile.h"
#include "core/project/desktop.h"
#include "core/text/text_table.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace swz {

namespace {

constexpr int kWidth = 425;
constexpr int kHeight = 148;
constexpr int kValueLeft = 240; // where the values start when their captions leave room

// The product's badge, drawn rather than shipped as a file so the window never lacks it.
QPixmap productBadge()
{
    QPixmap pixmap(81, 81);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 2));
    painter.setBrush(QColor(0xE4, 0xE4, 0xDC));
    painter.drawRoundedRect(QRectF(2, 2, 77, 77), 10, 10);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(22);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawText(QRect(0, 8, 81, 40), Qt::AlignCenter, QStringLiteral("K20"));
    font.setPixelSize(10);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRect(0, 46, 81, 24), Qt::AlignCenter, profile::makerName);
    return pixmap;
}

} // namespace

AboutWindow::AboutWindow(QWidget *parent)
    : QDialog(parent)
{
    setUpFixedDialog(this, QStringLiteral("TFAbout"), kWidth, kHeight);
    setWindowTitle(profile::softwareCode);

    // The badge is scaled into its 81 by 81 label; the event filter installed below makes it act
    // as a link to the home page, as the address does.
    m_picture = makeLabel(this, QStringLiteral("Image2"), 32, 24);
    m_picture->resize(81, 81);
    m_picture->setScaledContents(true);
    m_picture->setPixmap(productBadge());
    m_picture->setCursor(Qt::PointingHandCursor);
    m_picture->setAccessibleName(profile::makerWebAddress);
    m_picture->installEventFilter(this);

    m_software = makeLabel(this, QStringLiteral("Label1"), 128, 24);
    m_description = makeLabel(this, QStringLiteral("Label2"), 128, 39);
    m_softwareCodeCaption = makeLabel(this, QStringLiteral("Label6"), 128, 62);
    m_softwareCode = makeLabel(this, QStringLiteral("Label9"), kValueLeft, 62);
    m_versionCaption = makeLabel(this, QStringLiteral("Label3"), 128, 77);
    m_version = makeLabel(this, QStringLiteral("Label10"), kValueLeft, 77);
    m_documentCodeCaption = makeLabel(this, QStringLiteral("Label8"), 128, 93);
    m_documentCode = makeLabel(this, QStringLiteral("Label12"), kValueLeft, 93);

    // Placed near the bottom right, then pulled left below if its text makes it wider than the
    // room left.
    m_web = makeClickableLabel(this, QStringLiteral("Label4"), 316, 131, QAccessible::Link);
    connect(m_web, &ClickableLabel::activated, this, &AboutWindow::Label4Click);
    setLabelText(m_web, profile::makerWebAddress);
    // A long address in a wide fallback font must not run past the window's edge.
    if (m_web->x() + m_web->width() > kWidth - 4)
        m_web->move(kWidth - 4 - m_web->width(), m_web->y());

    m_ok = makeButton(this, QStringLiteral("LbButton1"), 32, 115, 81, 22);
    m_ok->setText(QStringLiteral("OK"));
    setDialogButtonIcon(m_ok, DialogButton::Ok);
    // OK has the focus when the window opens (see showEvent); Tab reaches the web address.
    m_ok->setDefault(true);
    setTabOrder(m_ok, m_web);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    prepareToShow();
}

void AboutWindow::prepareToShow()
{
    // The captions in the language in use; the values start after the widest of them, so a
    // longer translation pushes them right rather than under the caption.
    setLabelText(m_software, uiText(text::kAboutSoftware));
    setLabelText(m_softwareCodeCaption, uiText(text::kAboutSoftwareCode));
    setLabelText(m_versionCaption, uiText(text::kAboutVersion));
    setLabelText(m_documentCodeCaption, uiText(text::kAboutDocumentCode));
    int valueLeft = kValueLeft;
    // Example: a caption at x 128 that is 120 wide ends at 248, plus 4 gives 252, so all three
    // values move from 240 to 252; short captions leave them at 240.
    for (const QLabel *caption : {m_softwareCodeCaption, m_versionCaption, m_documentCodeCaption})
        valueLeft = std::max(valueLeft, caption->x() + caption->width() + 4);
    for (QLabel *value : {m_softwareCode, m_version, m_documentCode})
        value->move(valueLeft, value->y());
    setLabelText(m_description, profile::modelDescription);
    setLabelText(m_softwareCode, profile::softwareCode);
    setLabelText(m_version, profile::softwareVersion);
    setLabelText(m_documentCode, profile::documentCode);
    // Reasserts the fixed 425 by 148 size after the labels have been refilled and moved.
    setFixedSize(kWidth, kHeight);
}

void AboutWindow::Label4Click()
{
    urlOpener().openUrl(profile::homePageUrl());
}

void AboutWindow::showEvent(QShowEvent *event)
{
    // Spontaneous shows come from the window system, such as restoring a minimised window, and
    // keep the layout and focus as they were; only shows the program asks for refill, recentre and
    // refocus.
    if (!event->spontaneous()) {
        prepareToShow();
        centreOnScreen(this);
        m_ok->setFocus(Qt::OtherFocusReason);
    }
    QDialog::showEvent(event);
}

bool AboutWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The page opens on release, not on press, as for a button; returning true stops the label
    // from handling the event further.
    if (watched == m_picture && event->type() == QEvent::MouseButtonRelease) {
        Label4Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace swz
