#pragma once

#include <QString>

namespace swz {

// Windows programs, Explorer and the updater among them, handle no path longer than MAX_PATH
// (260 UTF-16 code units with the terminating zero), so the configurator writes none: a longer
// path is refused with a message that says so, before anything is written. Elsewhere the limit
// is the system's PATH_MAX.
int maxPathLength();

// Test hook: the limit in force from now on; 0 restores the system's.
void setMaxPathLength(int length);

// The length a path has on the system: absolute, with the system's separators.
int systemPathLength(const QString &path);

// True when a path of that many characters stays within the limit.
bool pathFits(int length);

// The temporary name the write path gives a file beside its target adds this many characters.
inline constexpr int kTemporarySuffixLength = 7;

// The write path's reason for refusing a path that needs neededLength characters, its
// temporary name's included.
QString pathTooLongReason(int neededLength);

} // namespace swz
