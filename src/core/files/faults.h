#pragma once

#include <QList>
#include <QString>

namespace swz {

// One failed check: where it was found and the exact text the window shows for it.
// Every check of the configurator returns its faults in check order; a window shows the
// first one, the headless check lists them all.
struct Fault
{
    QString list;    // the grid or list the fault belongs to; empty for a plain parameter check
    int row = 0;     // the row number as the window shows it; 0 when the fault has no row
    QString message; // the complete message text, as the window shows it

    bool operator==(const Fault &) const = default;
};

using Faults = QList<Fault>;

// Where a reader of section files (the device image compiler, the EDS writer) stopped, beside
// its message: the file, and for a rule value its list, row (position in the list, from 1) and
// attribute. `unreadable` tells a file that could not be read at all (not well-formed, no
// access) from one whose content was refused, which the headless check reports differently.
struct FailurePlace
{
    QString file;
    QString list;
    int row = 0;
    QString attribute;
    bool unreadable = false;

    bool operator==(const FailurePlace &) const = default;
};

} // namespace swz
