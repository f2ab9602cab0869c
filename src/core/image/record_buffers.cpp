/*
 * Copies staged records into a bank buffer and builds the failure and warning values the compiler
 * parts return. A RecordArray keeps all records of one block's layout in a single zero-initialised
 * byte vector; putRecords writes them out field by field at a position and returns the next free
 * position.
 */
#include "core/image/record_buffers.h"

#include "core/text/text_table.h"

#include <cstring>

namespace swz::image {

quint32 putRecords(const RecordArray &records, quint32 position, ImageBuffer &buffer)
{
    const std::size_t size = std::size_t(records.records()) * std::size_t(records.recordSize());
    // The position is checked first so the subtraction cannot wrap; without room nothing is
    // written and the position comes back unchanged.
    if (position > ImageBuffer::kCapacity || size > ImageBuffer::kCapacity - position)
        return position;
    quint8 *out = buffer.data.data() + position;
    // Bytes between fields stay 0 in the image, whatever the staging record holds there.
    std::memset(out, 0, size);
    const std::span<const ImageField> fields = fieldsOf(records.block());
    for (int r = 0; r < records.records(); ++r) {
        const quint8 *in = records.record(r);
        quint8 *at = out + std::size_t(r) * std::size_t(records.recordSize());
        for (const ImageField &field : fields)
            std::memcpy(at + field.offset, in + field.offset, std::size_t(field.width));
    }
    return position + quint32(size);
}

Failure unreadable(const QString &path, const Failure &read)
{
    // The read failure is given this file's path so its message names it.
    Failure located = read;
    located.file = path;
    Failure failure = Failure::refused(fileFailureMessage(located), path);
    failure.unreadable = true;
    return failure;
}

QString leftOutWarning(const QString &path, const QString &list, int capacity, int leftOut)
{
    return uiText(text::kCompileRowsLeftOut).arg(capacity).arg(list, path).arg(leftOut);
}

RecordArray::RecordArray(ImageBlock block, int records)
    : m_block(block)
    , m_records(records)
    , m_recordSize(recordSizeOf(block))
    , m_bytes(std::size_t(records) * std::size_t(recordSizeOf(block)), 0)
{
}

void RecordArray::setBytes(int index, int field, const QByteArray &bytes)
{
    writeFieldBytes(record(index), fieldOf(m_block, field),
                    {reinterpret_cast<const quint8 *>(bytes.constData()), std::size_t(bytes.size())});
}

void RecordArray::clear()
{
    std::fill(m_bytes.begin(), m_bytes.end(), 0);
}

} // namespace swz::image
