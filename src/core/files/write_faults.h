#pragma once

namespace swz::write_faults {

// The system calls of the write path that a test can make fail. A real disk fails in any of
// them (a full disk in the write, an I/O error in either sync, a network file system in the
// close), and each leaves a different state behind that the write path has to clean up.
enum class Call { Write, SyncFile, CloseFile, Rename, OpenFolder, SyncFolder };

// Test hook: from the nth call of that kind from now on (1 for the next one), times calls fail
// with error instead of reaching the system; later calls reach it again. Only the Linux write
// path has these calls; on Windows nothing fails.
void failCall(Call call, int nth, int error, int times = 1);

// Forgets every failure armed and not yet reached.
void clear();

} // namespace swz::write_faults
