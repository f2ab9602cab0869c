/*
 * Turns a pair of bank files back into named text values, and compares two such decodings.
 * decodeImage walks every placement from the layout tables the compiler writes through. For each
 * record it reads the fields with readField or as raw bytes, skips unused table entries and fields
 * beyond the end of the file, and collects size and checksum problems without stopping. diffImages
 * then matches the fields of two decodings by their unique names.
 */
#include "core/image/image_decode.h"
#include "core/project/model_profile.h"

#include "core/image/image_layout.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <cstring>

namespace swz::image {

namespace {

// Little-endian fields show as decimal, except DeviceAddress, which shows as upper-case hex
// (0x84000, for example). AsWritten fields show as follows: Octets as dotted numbers, text up to
// its first zero byte in quotes, and anything else (key digits, the serial data-bit patterns) as
// lower-case hex of every byte.
QString fieldValue(const quint8 *record, const ImageField &field)
{
    const quint8 *at = record + field.offset;
    if (field.order == ByteOrder::LittleEndian) {
        const quint64 value = readField(record, field);
        if (field.encoder == Encoder::DeviceAddress)
            return QStringLiteral("0x") + QString::number(value, 16).toUpper();
        return QString::number(value);
    }
    switch (field.encoder) {
    case Encoder::Octets: {
        QStringList octets;
        for (int i = 0; i < field.width; ++i)
            octets.append(QString::number(at[i]));
        return octets.join(QLatin1Char('.'));
    }
    case Encoder::ShortText:
    case Encoder::VersionText: {
        const char *text = reinterpret_cast<const char *>(at);
        // A text that fills the whole field with no zero byte keeps all of its width.
        const int length = int(std::find(at, at + field.width, quint8(0)) - at);
        return QLatin1Char('"') + QString::fromLatin1(text, length) + QLatin1Char('"');
    }
    default:
        return QString::fromLatin1(
            QByteArray(reinterpret_cast<const char *>(at), field.width).toHex());
    }
}

// The bytes of an entry the compiler left as reset: the CANopen tables' unused pattern, or an
// empty item.
QByteArray resetRecord(ImageBlock block)
{
    // Zero bytes of the block's record size. Only SDO and PDO entries get bytes 12 to 27 set to
    // 0xFF, so the general and LoRaWAN patterns are all zero.
    QByteArray record(recordSizeOf(block), '\0');
    if (block == ImageBlock::SdoRuleEntry || block == ImageBlock::PdoRuleEntry)
        record.replace(kUnusedWordsOffset, kUnusedWordsWidth,
                       QByteArray(kUnusedWordsWidth, char(kUnusedWordsByte)));
    return record;
}

// True for an entry the compiler left as reset. One comparison per record: the tables hold
// thousands of them.
bool isUnused(const quint8 *record, ImageBlock block)
{
    // The array is indexed by the ImageBlock value, so it needs one pattern per enumerator, in
    // enum order. The assertion fails if the last enumerator moves. The array is built once, on
    // the first call.
    static_assert(int(ImageBlock::LoRaWanRuleItem) == 4, "one pattern for each kind of record");
    static const std::array<QByteArray, 5> patterns = {
        resetRecord(ImageBlock::General), resetRecord(ImageBlock::SdoRuleEntry),
        resetRecord(ImageBlock::PdoRuleEntry), resetRecord(ImageBlock::LoRaWanHeader),
        resetRecord(ImageBlock::LoRaWanRuleItem)};
    const QByteArray &pattern = patterns[std::size_t(block)];
    return std::memcmp(record, pattern.constData(), std::size_t(pattern.size())) == 0;
}

QString sizeProblem(int bank, qsizetype actual, int expected)
{
    return QStringLiteral("bank%1.bin has %2 bytes instead of %3").arg(bank).arg(actual).arg(expected);
}

} // namespace

DecodedImage decodeImage(const QByteArray &bank1, const QByteArray &bank2)
{
    DecodedImage image;
    // A wrong size is only reported; decoding goes on with whatever bytes are there.
    if (bank1.size() != kBank1Size)
        image.problems.append(sizeProblem(1, bank1.size(), kBank1Size));
    if (bank2.size() != kBank2Size)
        image.problems.append(sizeProblem(2, bank2.size(), kBank2Size));

    for (const BlockPlacement &placement : placements()) {
        const QByteArray &file = placement.bank == Bank::Bank1 ? bank1 : bank2;
        const int bank = placement.bank == Bank::Bank1 ? 1 : 2;
        const int size = recordSizeOf(placement.block);
        const auto *bytes = reinterpret_cast<const quint8 *>(file.constData());
        const QString blockName = QString::fromLatin1(placement.name.data(),
                                                      qsizetype(placement.name.size()));
        for (int entry = 0; entry < placement.records; ++entry) {
            const int start = placement.fileOffset + entry * size;
            const bool whole = start + size <= file.size();
            // Only tables (more than one record) skip entries. A short or all-zero single block
            // such as the general block or the LoRaWAN header is still decoded field by field. As
            // an example, entry 3 of "SDO server write" starts at 16384 + 3 × 32 = 16480.
            if (placement.records > 1 && (!whole || isUnused(bytes + start, placement.block)))
                continue;
            const QString prefix = placement.records > 1
                                       ? blockName + QStringLiteral("[%1].").arg(entry)
                                       : blockName + QLatin1Char('.');
            for (const ImageField &field : fieldsOf(placement.block)) {
                // A single block cut off by the end of the file yields only the fields that lie
                // wholly inside it.
                if (start + field.offset + field.width > file.size())
                    continue;
                image.fields.append({prefix + QString::fromLatin1(field.name.data(),
                                                                  qsizetype(field.name.size())),
                                     bank, start + field.offset, fieldValue(bytes + start, field)});
            }
            // The checksum is compared only when the whole general record is present, and a
            // mismatch is a problem, not a reason to stop.
            if (placement.block == ImageBlock::General && whole) {
                const quint32 stored = quint32(
                    readField(bytes + start, fieldOf(ImageBlock::General, general::Checksum)));
                const quint32 sum = generalChecksum(bytes + start);
                if (stored != sum)
                    image.problems.append(
                        QStringLiteral("%1: the checksum is %2, the sum of the bytes is %3")
                            .arg(profile::bank1FileName)
                            .arg(stored)
                            .arg(sum));
            }
        }
    }
    return image;
}

// Fields are matched by name. A field with equal text on both sides is not listed. The output
// lists changes in the order of the first image, then the fields found only in the second image,
// in its order.
QList<FieldChange> diffImages(const DecodedImage &before, const DecodedImage &after)
{
    QHash<QString, const DecodedField *> afterByName;
    afterByName.reserve(after.fields.size());
    for (const DecodedField &field : after.fields)
        afterByName.insert(field.name, &field);
    QSet<QString> seen;
    seen.reserve(before.fields.size());

    QList<FieldChange> changes;
    for (const DecodedField &field : before.fields) {
        seen.insert(field.name);
        const DecodedField *other = afterByName.value(field.name);
        if (!other)
            changes.append({field.name, field.value, QString(), true, false});
        else if (other->value != field.value)
            changes.append({field.name, field.value, other->value, true, true});
    }
    for (const DecodedField &field : after.fields) {
        if (!seen.contains(field.name))
            changes.append({field.name, QString(), field.value, false, true});
    }
    return changes;
}

} // namespace swz::image
