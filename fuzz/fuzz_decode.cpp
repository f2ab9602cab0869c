// The image decoder behind swz8k20-cli decode and diff, on two bank files made from the input.
//
// Input: a 10-byte head, then patches. The head gives the length of bank 1 (2 bytes, 0 to
// 4096) and of bank 2 (3 bytes, 0 to 131072), a byte position in the two files (3 bytes), a
// flag byte and the mask to flip that byte with. The files start as zeros, or with flag 0x40
// as the compiler leaves them for an empty project; each patch (3-byte offset into the two
// files one after the other, a length byte, the bytes) then overwrites a part. Flag 0x20
// stores the right checksum. So every part of both files is reached by small inputs.
//
// Checked: every decoded field lies inside its file and has a unique name; a problem is
// reported exactly when a size or the checksum is wrong; with both files whole, every field of
// the single blocks is shown; and changing one byte changes only the field holding
// that byte, or makes one entry appear or disappear.

#include "fuzz_support.h"

#include "core/image/device_image.h"
#include "core/image/image_decode.h"
#include "core/image/image_layout.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <utility>

using namespace swz::image;

namespace {

// Width of every field that can be decoded, by bank and offset in its file.
const QHash<qint64, int> &fieldWidths()
{
    static const QHash<qint64, int> widths = [] {
        QHash<qint64, int> w;
        for (const BlockPlacement &placement : placements()) {
            const int bank = placement.bank == Bank::Bank1 ? 1 : 2;
            for (int entry = 0; entry < placement.records; ++entry) {
                const int start = placement.fileOffset + entry * recordSizeOf(placement.block);
                for (const ImageField &field : fieldsOf(placement.block))
                    w.insert(qint64(bank) << 32 | (start + field.offset), field.width);
            }
        }
        return w;
    }();
    return widths;
}

int widthOf(const DecodedField &field)
{
    return fieldWidths().value(qint64(field.bank) << 32 | field.offset, -1);
}

bool checksumRight(const QByteArray &bank1)
{
    const ImageField &checksum = fieldOf(ImageBlock::General, general::Checksum);
    const int start = placementOf(GeneralBlock).fileOffset;
    if (bank1.size() < start + general::kSize)
        return false;
    const auto *record = reinterpret_cast<const quint8 *>(bank1.constData()) + start;
    quint32 sum = 0;
    for (int i = 0; i < checksum.offset; ++i)
        sum += record[i];
    return quint32(readField(record, checksum)) == sum;
}

void storeChecksum(QByteArray &bank1)
{
    const ImageField &checksum = fieldOf(ImageBlock::General, general::Checksum);
    const int start = placementOf(GeneralBlock).fileOffset;
    auto *record = reinterpret_cast<quint8 *>(bank1.data()) + start;
    quint32 sum = 0;
    for (int i = 0; i < checksum.offset; ++i)
        sum += record[i];
    writeField(record, checksum, sum);
}

// The name of the entry a field belongs to: everything before its last dot.
QString entryOf(const QString &name)
{
    return name.left(name.lastIndexOf(QLatin1Char('.')));
}

// The files of an empty project, as the compiler writes them.
const QByteArray &emptyProjectBank(int bank)
{
    static const std::pair<QByteArray, QByteArray> banks = [] {
        swz::image::DeviceImageCompiler compiler;
        const QString folder = fuzzing::scratch() + QStringLiteral("/NoProject");
        if (!compiler.compileDeviceImage(swz::ProjectFiles::of(folder)).has_value())
            std::abort();
        return std::make_pair(compiler.bank1().used(), compiler.bank2().used());
    }();
    return bank == 1 ? banks.first : banks.second;
}

QByteArray startingFile(int bank, int length, bool likeEmptyProject)
{
    if (!likeEmptyProject)
        return QByteArray(length, '\0');
    return emptyProjectBank(bank).leftJustified(length, '\0', true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    constexpr size_t kHead = 10;
    if (size < kHead)
        return 0;
    const int length1 = (data[0] | data[1] << 8) % (2 * kBank1Size + 1);
    const int length2 = int((quint32(data[2]) | quint32(data[3]) << 8 | quint32(data[4]) << 16)
                            % quint32(2 * kBank2Size + 1));
    const quint32 position = quint32(data[5]) | quint32(data[6]) << 8 | quint32(data[7]) << 16;
    const quint8 flags = data[8];
    const quint8 mask = quint8(data[9] | 0x01);
    QByteArray bank1 = startingFile(1, length1, flags & 0x40);
    QByteArray bank2 = startingFile(2, length2, flags & 0x40);
    for (size_t at = kHead; at + 4 <= size;) {
        qsizetype offset = qsizetype(data[at]) | qsizetype(data[at + 1]) << 8
                           | qsizetype(data[at + 2]) << 16;
        const size_t count = std::min<size_t>(data[at + 3], size - at - 4);
        at += 4;
        for (size_t i = 0; i < count; ++i, ++offset) {
            if (offset < bank1.size())
                bank1[offset] = char(data[at + i]);
            else if (offset - bank1.size() < bank2.size())
                bank2[offset - bank1.size()] = char(data[at + i]);
        }
        at += count;
    }
    if ((flags & 0x20) && bank1.size() >= placementOf(GeneralBlock).fileOffset + general::kSize)
        storeChecksum(bank1);

    const DecodedImage image = decodeImage(bank1, bank2);
    QSet<QString> names;
    for (const DecodedField &field : image.fields) {
        FUZZ_CHECK(field.bank == 1 || field.bank == 2);
        const int width = widthOf(field);
        FUZZ_CHECK(width > 0);
        FUZZ_CHECK(field.offset + width <= (field.bank == 1 ? bank1 : bank2).size());
        FUZZ_CHECK(!names.contains(field.name));
        names.insert(field.name);
    }
    const bool sound = bank1.size() == kBank1Size && bank2.size() == kBank2Size
                       && checksumRight(bank1);
    FUZZ_CHECK(image.problems.isEmpty() == sound);
    if (bank1.size() == kBank1Size && bank2.size() == kBank2Size) {
        // Both files whole: every field of the single blocks is shown, whatever the bytes.
        for (const BlockPlacement &placement : placements()) {
            if (placement.records != 1)
                continue;
            for (const ImageField &field : fieldsOf(placement.block)) {
                const QString name = QString::fromLatin1(placement.name.data(), qsizetype(placement.name.size()))
                                     + QLatin1Char('.')
                                     + QString::fromLatin1(field.name.data(), qsizetype(field.name.size()));
                FUZZ_CHECK(names.contains(name));
            }
        }
    }

    // One byte changed.
    const qsizetype total = bank1.size() + bank2.size();
    if (total == 0)
        return 0;
    const qsizetype at = qsizetype(position % quint32(total));
    const int bank = at < bank1.size() ? 1 : 2;
    const qsizetype offset = bank == 1 ? at : at - bank1.size();
    QByteArray changed1 = bank1;
    QByteArray changed2 = bank2;
    QByteArray &target = bank == 1 ? changed1 : changed2;
    target[offset] = char(quint8(target[offset]) ^ mask);
    const DecodedImage after = decodeImage(changed1, changed2);
    QString appearing; // the one entry whose fields appear or disappear, if any
    for (const FieldChange &change : diffImages(image, after)) {
        if (change.inBefore && change.inAfter) {
            const DecodedField *field = nullptr;
            for (const DecodedField &f : image.fields) {
                if (f.name == change.name)
                    field = &f;
            }
            FUZZ_CHECK(field != nullptr);
            FUZZ_CHECK(field->bank == bank);
            FUZZ_CHECK(field->offset <= offset && offset < field->offset + widthOf(*field));
        } else {
            const QString entry = entryOf(change.name);
            FUZZ_CHECK(appearing.isEmpty() || appearing == entry);
            appearing = entry;
        }
    }
    return 0;
}
