#include "ui/widgets/octet_inputs.h"

#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>

namespace swz {

void setUpOctetField(QLineEdit *field)
{
    // Centred between its dots, like the numbers of a written address.
    field->setAlignment(Qt::AlignCenter);
}

OctetChain::OctetChain(QObject *parent)
    : QObject(parent)
{
}

void OctetChain::link(QLineEdit *from, QLineEdit *to)
{
    m_next.insert(from, to);
    from->installEventFilter(this);
}

void OctetChain::addChain(const QList<QLineEdit *> &fields)
{
    for (qsizetype i = 0; i < fields.size(); ++i)
        link(fields[i], i + 1 < fields.size() ? fields[i + 1] : nullptr);
}

bool OctetChain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !m_next.contains(watched)
        || static_cast<QKeyEvent *>(event)->text() != QLatin1String("."))
        return QObject::eventFilter(watched, event);
    QLineEdit *next = m_next.value(watched);
    if (next && next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)) {
        next->setFocus(Qt::TabFocusReason);
        next->selectAll();
        emit movedTo(next);
    }
    return true;
}

bool isHexKey(QChar c)
{
    return c.unicode() <= 32 || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')
        || (c >= u'a' && c <= u'f');
}

namespace {

class HexKeyFilter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *field = qobject_cast<QLineEdit *>(watched);
        if (!field || event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (text.size() == 1 && !isHexKey(text.front()))
            return true; // dropped
        if (text.size() == 1 && text.front().isLower()) {
            if (!field->isReadOnly())
                field->insert(text.toUpper());
            return true;
        }
        return false;
    }
};

} // namespace

void filterHexKeys(QLineEdit *field)
{
    field->installEventFilter(new HexKeyFilter(field));
}

void setUpHexField(QLineEdit *field)
{
    QFont mono = field->font();
    mono.setFamily(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    field->setFont(mono);
    filterHexKeys(field);
    // Pasted text passes the same filter as typed keys.
    QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString &text) {
        QString filtered;
        for (QChar c : text) {
            if (isHexKey(c))
                filtered.append(c.toUpper());
        }
        if (filtered != text) {
            const int cursor = field->cursorPosition() - int(text.size() - filtered.size());
            field->setText(filtered);
            field->setCursorPosition(qMax(0, cursor));
        }
    });
}

} // namespace swz
