#include "ui/widgets/octet_inputs.h"

#include "core/params/par_gen_check.h"

#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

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

// A character that may be typed into a key field: besides the digits, what keyDigits leaves out
// (blanks, hyphens, colons, the x of a leading 0x), so that a key typed as it is printed
// arrives as its digits.
bool isKeyFieldKey(QChar c)
{
    return isHexKey(c) || c == u'-' || c == u':' || c == u'x' || c == u'X';
}

class HexKeyFilter final : public QObject
{
public:
    HexKeyFilter(QObject *parent, bool keyField) : QObject(parent), m_keyField(keyField) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *field = qobject_cast<QLineEdit *>(watched);
        if (!field || event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        // Shortcuts (Ctrl+V, Ctrl+Z, ...) are no typed characters, whatever text they carry.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const QString text = key->text();
        if (text.size() != 1)
            return false;
        if (!(m_keyField ? isKeyFieldKey(text.front()) : isHexKey(text.front())))
            return true; // dropped
        if (text.front() >= u'a' && text.front() <= u'f') {
            if (!field->isReadOnly())
                field->insert(text.toUpper());
            return true;
        }
        return false;
    }

private:
    bool m_keyField;
};

// The text of a key field after an edit: its digits as keyDigits reads them, at most maxDigits
// of them. What does not fit is cut from the edit's end, as a length limit cuts a paste, and
// the cursor stays after what was typed.
void normaliseKeyField(QLineEdit *field, const QString &text, int maxDigits)
{
    QString digits = keyDigits(text);
    qsizetype cursor = std::min(keyDigits(QStringView(text).left(field->cursorPosition())).size(),
                                digits.size());
    if (maxDigits > 0 && digits.size() > maxDigits) {
        const qsizetype surplus = digits.size() - maxDigits;
        if (cursor >= surplus) {
            digits.remove(cursor - surplus, surplus);
            cursor -= surplus;
        } else {
            digits.truncate(maxDigits);
            cursor = std::min(cursor, digits.size());
        }
    }
    if (digits == text)
        return;
    field->setText(digits);
    field->setCursorPosition(int(cursor));
}

} // namespace

void filterHexKeys(QLineEdit *field)
{
    field->installEventFilter(new HexKeyFilter(field, false));
}

void setUpHexField(QLineEdit *field, int maxDigits)
{
    QFont mono = field->font();
    mono.setFamily(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    field->setFont(mono);
    field->installEventFilter(new HexKeyFilter(field, true));
    // The length limit counts digits, so the field itself takes any length: a key pasted with
    // blanks between its pairs is longer than its digits. Typed and pasted text alike become
    // digits here; a character that is no separator stays for the check to name.
    field->setMaxLength(32767);
    QObject::connect(field, &QLineEdit::textEdited, field, [field, maxDigits](const QString &text) {
        normaliseKeyField(field, text, maxDigits);
    });
}

} // namespace swz
