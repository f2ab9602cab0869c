#include "core/image/key_warnings.h"

#include "core/image/value_encoders.h"
#include "core/params/par_gen_check.h"
#include "core/params/par_gen_form.h"
#include "core/text/text_table.h"

namespace swz {

QList<KeyWarning> keyWarnings(const ParGen &values)
{
    QList<KeyWarning> warnings;
    // The hexadecimal fields are the address, the EUI and the keys; the ones the window shows
    // for the activation method are the ones the compiler sends.
    for (const ParGenField &field : parGenFields()) {
        if (field.kind != FieldKind::Hex || !parGenFieldState(field, values).shown)
            continue;
        const QString &stored = values.*std::get<QString ParGen::*>(field.member);
        // A character that is no hexadecimal digit is a fault of the check, not a warning.
        if (firstNonHexPlace(stored) > 0)
            continue;
        // Separators and a leading 0x are no digits; the compiler leaves them out too.
        const QString typed = keyDigits(stored);
        const int digits = field.maxLength;
        // What the compiler puts into the image, digit pair by digit pair.
        const QString sent =
            QString::fromLatin1(image::hexPairsToBytes(typed, digits / 2).toHex().toUpper());
        const QString caption = uiText(field.caption).trimmed();
        QString message;
        if (typed.size() < digits) {
            const TextId form = typed.size() % 2 ? text::kKeyOddDigits : text::kKeyTooShort;
            message = uiText(form).arg(caption).arg(typed.size()).arg(digits).arg(sent);
        } else if (typed.size() > digits) {
            message = uiText(text::kKeyTooLong).arg(caption).arg(typed.size()).arg(digits).arg(sent);
        } else {
            continue;
        }
        warnings.append({QString::fromLatin1(field.control), message});
    }
    return warnings;
}

} // namespace swz
