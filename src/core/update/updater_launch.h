#pragma once

#include "core/files/failure.h"
#include "core/update/wait_clock.h"

#include <QString>

#include <optional>

namespace swz {

// How long the configurator waits for the external updater before it goes on without it.
inline constexpr qint64 kUpdaterWaitMs = 150000;

struct LaunchResult
{
    enum class Status {
        Ended,        // the program ended within the waiting time
        StillRunning, // the waiting time is over; the program goes on and is not stopped
        NotStarted,   // the program is missing or could not be started
    };

    Status status = Status::NotStarted;
    // Set when NotStarted: the program as its file and the system's reason.
    std::optional<Failure> failure;
    qint64 pid = 0;

    bool started() const { return status != Status::NotStarted; }
};

// Starts a program and waits for it. Behind an interface so that the update window can be
// tested without starting anything.
class ProgramLauncher
{
public:
    virtual ~ProgramLauncher() = default;
    // programPath: full path of the program; parameters: its command-line text; showMode: 0 shows its
    // window normally, any other value starts it hidden. The exit code is never examined.
    virtual LaunchResult startProgram(const QString &programPath, const QString &parameters,
                                       int showMode) = 0;

    // How long startProgram waits for the program before it goes on without it.
    void setLimit(qint64 limitMs) { m_limitMs = limitMs; }
    qint64 limit() const { return m_limitMs; }
    // Called between the polls of the wait, whoever implements it: the update window stays
    // painted and shows how long it has waited, whatever launcher it was given.
    void setIdle(WaitIdle idle) { m_idle = std::move(idle); }

protected:
    explicit ProgramLauncher(qint64 limitMs = kUpdaterWaitMs) : m_limitMs(limitMs) {}
    void idle() const
    {
        if (m_idle)
            m_idle();
    }

private:
    qint64 m_limitMs;
    WaitIdle m_idle;
};

// Starts a real process and polls it every 10 ms until it ends or the limit is over. A
// program left running is still reaped when it ends later, so it never stays a zombie.
class ProcessLauncher final : public ProgramLauncher
{
public:
    explicit ProcessLauncher(WaitClock &clock = steadyClock(), qint64 limitMs = kUpdaterWaitMs);

    LaunchResult startProgram(const QString &programPath, const QString &parameters, int showMode) override;

private:
    WaitClock &m_clock;
};

} // namespace swz
