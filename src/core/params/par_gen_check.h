#pragma once

#include "core/files/faults.h"
#include "core/params/par_gen.h"

#include <QString>
#include <QStringView>

namespace swz {

// The check of the communication parameters before they are saved. Returns every fault in
// check order (the window shows the first, the headless check lists them all); empty when the
// parameters may be saved. Checks whose switch is off (DNS, gateway, network start) are
// skipped, so their fields are saved as they stand.
Faults checkParGen(const ParGen &values);

// A LoRaWAN address, EUI or key as people copy it from a network server: blanks (every
// character of code 32 and below), hyphens and colons between the digits are left out, and so
// is a leading 0x or 0X; a to f become upper case. Any other character stays where it was, for
// the check to name. The window, the check, the key warnings and the compiler all read a
// stored value through this, so "00 01-02" means 000102 wherever it is read.
QString keyDigits(QStringView text);

// The place, counted from 1 in text as it is written, of the first character keyDigits keeps
// that is no hexadecimal digit; 0 when there is none.
qsizetype firstNonHexPlace(QStringView text);

// The address, EUI and keys of values as keyDigits reads them, so that a save holds digits only.
void normaliseKeys(ParGen &values);

} // namespace swz
