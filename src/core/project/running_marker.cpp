#include "core/project/running_marker.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#  include <windows.h>
#endif

namespace swz {

RunningMarker::RunningMarker()
{
#ifdef Q_OS_WIN
    // Not owned: the marker only says "running", it orders nothing.
    m_handle = CreateMutexW(nullptr, FALSE, kRunningMarkerName);
#endif
}

RunningMarker::~RunningMarker()
{
#ifdef Q_OS_WIN
    if (m_handle)
        CloseHandle(m_handle);
#endif
}

bool RunningMarker::isHeld()
{
#ifdef Q_OS_WIN
    HANDLE handle = OpenMutexW(SYNCHRONIZE, FALSE, kRunningMarkerName);
    if (!handle)
        return false;
    CloseHandle(handle);
    return true;
#else
    return false;
#endif
}

} // namespace swz
