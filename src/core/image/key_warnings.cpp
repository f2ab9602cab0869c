#include "core/image/key_warnings.h"

#include "core/image/value_encoders.h"
#include "core/params/par_gen_form.h"
#include "core/text/text_table.h"

#include <algorithm>

namespace swz {

namespace {

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace

QList<KeyWarning> keyWarnings(const ParGen &values)
{
    QList<KeyWarning> warnings;
    // The hexadecimal fields are the address, the EUI and the keys; the ones the window shows
    // for the activation method are the ones the compiler sends.
    for (const ParGenField &field : parGenFields()) {
        if (field.kind != FieldKind::Hex || !parGenFieldState(field, values).shown)
            continue;
        const QString &typed = values.*std::get<QString ParGen::*>(field.member);
        const int digits = field.maxLength;
        // What the compiler puts into the image, digit pair by digit pair.
        const QString sent =
            QString::fromLatin1(image::hexPairsToBytes(typed, digits / 2).toHex().toUpper());
        const QString caption = uiText(field.caption).trimmed();
        QString message;
        if (!std::all_of(typed.cbegin(), typed.cend(), isHexDigit)) {
            message = uiText(text::kKeyNotHex).arg(caption, sent);
        } else if (typed.size() < digits) {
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
