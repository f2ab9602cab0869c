#pragma once

#include <QHash>
#include <QList>
#include <QObject>

class QLineEdit;

namespace swz {

// Every octet field of an address is aligned alike, whichever window it is in.
void setUpOctetField(QLineEdit *field);

// "." in an octet field moves the focus on to the next field, as the dots of a written address
// do, and is never typed into a field. Where a window writes several addresses one after the
// other, a chain runs on from the fourth octet of one to the first of the next. A next field
// that is hidden, greyed or out of the Tab order keeps the focus where it is. Other keys are
// typed as they come; the window's check judges the value.
class OctetChain final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OctetChain)

public:
    explicit OctetChain(QObject *parent);

    // "." in from moves to to; a null to ends the chain there ("." does nothing).
    void link(QLineEdit *from, QLineEdit *to);
    // Links the fields in order, the last one ending the chain.
    void addChain(const QList<QLineEdit *> &fields);

signals:
    // The focus has moved on to field by a ".", its text selected so that typing replaces it.
    void movedTo(QLineEdit *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHash<const QObject *, QLineEdit *> m_next;
};

// Whether a key's character goes into a hexadecimal field: a digit, A to F in either case, or a
// blank or control character (Backspace, Tab and the like are never dropped).
bool isHexKey(QChar c);

// A field of a LoRaWAN address, EUI or key, in a fixed-width font so that the digits line up.
// It takes the value as people copy it: blanks, hyphens and colons between the digits and a
// leading 0x, typed or pasted, are left out (keyDigits), letters a to f become upper case, and
// its limit of maxDigits counts digits, not the characters pasted. A typed letter other than
// a to f and x is dropped; a pasted one stays, for the window's check to name with its place.
void setUpHexField(QLineEdit *field, int maxDigits);

// Only the key filter of a hexadecimal field, for one that shows a number and takes no typing.
void filterHexKeys(QLineEdit *field);

} // namespace swz
