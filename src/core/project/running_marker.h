#pragma once

namespace swz {

// The name of the marker the running configurator holds, which its installer and uninstaller
// look for before they replace or remove a file (installer/swz8k20.nsi).
inline constexpr wchar_t kRunningMarkerName[] = L"SWZ8K20Configurator";

// Held while the configurator runs: on Windows a named mutex, which the system releases
// whenever the process ends, a crash included. Elsewhere nothing is held.
class RunningMarker
{
public:
    RunningMarker();
    ~RunningMarker();
    RunningMarker(const RunningMarker &) = delete;
    RunningMarker &operator=(const RunningMarker &) = delete;

    // Whether another process can find the marker now (Windows: the named mutex exists).
    static bool isHeld();

private:
    void *m_handle = nullptr;
};

} // namespace swz
