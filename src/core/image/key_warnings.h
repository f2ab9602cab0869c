#pragma once

#include "core/params/par_gen.h"

#include <QList>
#include <QString>

namespace swz {

// A LoRaWAN address, EUI or key that the device gets other than it was typed: shorter than its
// field (it is padded with zeros on the left), of an odd number of digits, or longer than the
// field (the surplus is cut off). Its digits are counted as keyDigits reads them (separators
// and a leading 0x left out). It may be saved and compiled all the same, after a question in
// the window and at step 8; the warning says what the device will be sent. A value with a
// character that is no hexadecimal digit gets no warning: checkParGen refuses it.
struct KeyWarning
{
    QString field;   // the object name of the parameter window's field
    QString message; // "JoinEUI has 14 of 16 digits: it will be sent as 0070B3D57ED00012"
};

// The warnings for the fields the chosen activation method sends (ABP: device address,
// JoinEUI, both session keys; OTAA: JoinEUI and application key), in the window's order.
QList<KeyWarning> keyWarnings(const ParGen &values);

} // namespace swz
