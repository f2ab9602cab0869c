/*
 * Turns texts read from section files into the numbers and byte strings the image stores. Choice
 * lists are matched by name, mostly after trimming and upper-casing, with 0 for any unmatched
 * text; numbers go through readInteger; hex fields are padded or cut to their width before being
 * split into bytes.
 */
#include "core/image/value_encoders.h"

#include "core/params/par_gen_check.h"

#include "core/project/model_profile.h"
#include "core/text/text_values.h"

#include <QList>

#include <array>

namespace swz::image {

qint64 numberOr(QStringView text, qint64 fallback)
{
    const std::optional<qint32> value = readInteger(text);
    // A text readInteger rejects gives the fallback; accepted values fit 32 bits and are widened.
    return value ? *value : fallback;
}

std::optional<qint64> strictNumber(QStringView text)
{
    const std::optional<qint32> value = readInteger(text);
    if (!value)
        return std::nullopt;
    return *value;
}

std::optional<qint64> strictNumber64(QStringView text)
{
    return readInteger64(text);
}

bool switchIsOn(QStringView text)
{
    return text == u"1";
}

quint8 bandCode(QStringView text)
{
    struct Band
    {
        QStringView name;
        quint8 code;
    };
    static constexpr std::array<Band, 7> kBands{{{u"AS923", 0},
                                                 {u"AU915", 1},
                                                 {u"EU868", 5},
                                                 {u"KR920", 6},
                                                 {u"IN865", 7},
                                                 {u"US915", 8},
                                                 {u"US915-HYBRID", 9}}};
    // Matching ignores case and surrounding blanks, so " eu868 " gives 5; any other text gives 0,
    // the same code as AS923.
    const QString band = trimBlanks(text.toString().toUpper());
    for (const Band &b : kBands) {
        if (band == b.name)
            return b.code;
    }
    return 0;
}

quint8 networkTypeCode(QStringView text)
{
    return trimBlanks(text).toUpper() == u"PUBLIC" ? 1 : 0;
}

quint8 activationMethodCode(QStringView text)
{
    return trimBlanks(text).toUpper() == u"OVER-THE-AIR ACTIVATION [OTAA]" ? 1 : 0;
}

quint8 transmissionTypeCode(QStringView text)
{
    // Compared exactly, with no trimming or case folding, unlike the other choice codes.
    return text == u"Confirmed" ? 1 : 0;
}

qint64 dataRateIndex(QStringView text)
{
    const qsizetype hyphen = text.indexOf(u'-');
    if (hyphen < 0)
        return 0;
    // Only the text before the first hyphen counts: "10 - LoRa" gives 10; a non-number there gives
    // 0.
    return numberOr(trimBlanks(text.left(hyphen)), 0);
}

quint8 fPortMode(QStringView text)
{
    return trimBlanks(text).toUpper() == u"VARIABLE" ? 1 : 0;
}

QString padWithZeros(const QString &text, int width)
{
    // Longer texts come back whole; hexPairsToBytes cuts them afterwards.
    if (text.size() >= width)
        return text;
    return QString(width - text.size(), u'0') + text;
}

QByteArray hexPairsToBytes(const QString &text, int byteCount)
{
    const int digits = 2 * byteCount;
    // Read as the window and the check read it: separators and a leading 0x are no digits.
    // Surplus digits have no room in the field: the first ones are kept.
    const QString padded = padWithZeros(keyDigits(text), digits).left(digits);
    QByteArray bytes(byteCount, '\0');
    for (int i = 0; i < byteCount; ++i) {
        // The 0x prefix makes the pair read as hexadecimal; a pair that does not read gives 0.
        const QString pair = QStringLiteral("0x") + padded.mid(2 * i, 2);
        bytes[i] = char(quint8(numberOr(pair, 0)));
    }
    return bytes;
}

QByteArray shortText(const QString &text, int maxChars)
{
    QByteArray bytes;
    bytes.reserve(maxChars);
    for (const char32_t c : text.toUcs4()) {
        if (bytes.size() >= maxChars)
            break;
        // Only the low 8 bits of each code point are kept, so U+20AC becomes 0xAC.
        bytes.append(char(quint8(c)));
    }
    return bytes;
}

QByteArray imageVersionCode()
{
    // Padded with zero bytes or cut, so the result is always exactly 8 bytes.
    return profile::softwareVersion.toLatin1().leftJustified(8, '\0', true);
}

quint32 canBitRate(qint64 position)
{
    static constexpr std::array<quint32, 9> kRates{10000,  20000,  50000,  100000, 125000,
                                                   250000, 500000, 800000, 1000000};
    const quint64 index = quint64(position);
    // A negative position becomes a huge unsigned index and gets 1000000, as does any position
    // past the last entry; position 4 gives 125000.
    return index < kRates.size() ? kRates[index] : 1000000;
}

} // namespace swz::image
