/*
 * Builds a folding panel whose header is a bold, flat tool button. Each click on the header flips
 * the panel between unfolded (down arrow, body shown) and folded (right arrow, body hidden), and
 * each change emits expandedChanged so the owner can place header and body again. The panel starts
 * unfolded, and the header's caption also serves as its accessible name.
 */
#include "ui/widgets/collapsible_panel.h"

#include "ui/widgets/window_parts.h"

#include <QFont>
#include <QToolButton>

namespace swz {

CollapsiblePanel::CollapsiblePanel(QWidget *parent, const QString &name)
    : QWidget(parent)
    , m_header(new QToolButton(this))
    , m_body(new QWidget(this))
{
    setObjectName(name);
    m_header->setObjectName(name + QStringLiteral("_Header"));
    m_header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_header->setArrowType(Qt::DownArrow);
    m_header->setAutoRaise(true);
    QFont bold = m_header->font();
    bold.setBold(true);
    m_header->setFont(bold);
    m_header->setStyleSheet(QStringLiteral("QToolButton { background-color: #E4E2D4; "
                                           "border: 1px solid #C0C0C0; text-align: left; }"
                                           "QToolButton:focus { border: 1px solid #3875D7; }"));
    // Return folds and unfolds like Space and a click.
    clickOnReturn(m_header);
    // Toggles from the stored flag, not from the body's visibility, because isVisible is also
    // false while the whole panel is hidden.
    connect(m_header, &QToolButton::clicked, this, [this] { setExpanded(!m_expanded); });
    setAutoFillBackground(true);
}

void CollapsiblePanel::setCaption(const QString &caption)
{
    m_header->setText(caption);
    m_header->setAccessibleName(caption);
}

QString CollapsiblePanel::caption() const
{
    return m_header->text();
}

void CollapsiblePanel::setExpanded(bool expanded)
{
    m_expanded = expanded;
    m_header->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    m_body->setVisible(expanded);
    // The signal is emitted on every call, even when the state stays the same, for example
    // setExpanded(true) on an unfolded panel.
    emit expandedChanged();
}

} // namespace swz
