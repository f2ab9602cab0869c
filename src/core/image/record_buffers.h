#pragma once

#include "core/image/device_image.h"

#include <QString>

// What the parts of the compiler share: appending staging records to a bank buffer and the
// shapes of the results they return.
namespace swz::image {

// Appends records to a buffer through the layout: the record range is zeroed, then every field
// is copied in layout order. Nothing outside [position, position + size) is touched.
quint32 putRecords(const RecordArray &records, quint32 position, ImageBuffer &buffer);

// A section file that could not be read at all.
Failure unreadable(const QString &path, const Failure &read);
// The warning for rows beyond a table's capacity.
QString leftOutWarning(const QString &path, const QString &list, int capacity, int leftOut);

} // namespace swz::image
