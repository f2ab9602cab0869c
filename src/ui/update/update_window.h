#pragma once

#include "ui/widgets/window_parts.h"
#include "core/update/device_check.h"
#include "core/update/update_job.h"
#include "core/update/updater_launch.h"
#include "core/text/text_ids.h"

#include <QDialog>
#include <QList>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace swz {

struct Shell;

// The last step of a device update: the gateway's address, what to update, the reachability
// check, the job file and the external updater.
class UpdateWindow final : public QDialog, public LanguageAware
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateWindow)

public:
    explicit UpdateWindow(Shell &shell, QWidget *parent = nullptr);
    ~UpdateWindow() override;

    // Status of the last echo of the latest check (0 none, 1 reply with data, 2 time-out).
    int lastEchoStatus = 0;

    // Opens the window modally for an update over Ethernet, after the device image was saved.
    int openForUpdate();

    void applyLanguage() override;
    void prepareToShow();
    void updateClicked();

    // The values of the window as the job file takes them.
    UpdateRequest currentRequest() const;

    // The outside world, replaceable for tests. The window does not own what it is given.
    void setEchoClient(EchoClient *client) { m_echo = client; }
    // The clock of the check's limits and of the waiting time the window shows.
    void setCheckClock(WaitClock *clock, const CheckLimits &limits);
    void setLauncher(ProgramLauncher *launcher) { m_launcher = launcher; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The window while the check or the updater wait runs (see the implementation).
    class Busy;

    void layOut();
    QList<QWidget *> inputControls() const;
    void showWaitState();
    void waitIdle();

    Shell &m_shell;
    TitleBand m_title;
    QFrame *m_addressPanel = nullptr;
    QFrame *m_optionsPanel = nullptr;
    QFrame *m_buttonPanel = nullptr;
    QLabel *m_addressLabel = nullptr;
    std::array<QLineEdit *, 4> m_address{};
    QLabel *m_optionLabel = nullptr;
    QComboBox *m_options = nullptr;
    QCheckBox *m_readBack = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_update = nullptr;
    // What the window waits for and since when; shown only during a wait.
    QLabel *m_waitState = nullptr;
    TextId m_waitText = text::kUpdateCheckingDevice;
    qint64 m_waitStart = 0;
    bool m_updating = false;

    // Remembered after each update that passed the check, until the program ends.
    int m_rememberedOption = 0;
    bool m_rememberedReadBack = true;

    IcmpEchoClient m_icmp;
    std::unique_ptr<ProcessLauncher> m_processLauncher;
    EchoClient *m_echo = nullptr;
    WaitClock *m_clock = nullptr;
    CheckLimits m_limits;
    ProgramLauncher *m_launcher = nullptr;
};

} // namespace swz
