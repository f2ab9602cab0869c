#pragma once

#include "ui/widgets/window_parts.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace swz {

struct FleetResult;

// "Fleet…": one project for each gateway of a devices file, made from the open project, into a
// new or empty folder. The roll-out runs here while the progress bar follows it; Cancel (or
// Escape) during the run stops it and nothing is written, Cancel afterwards closes the window.
class FleetWindow final : public QDialog, public LanguageAware
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FleetWindow)

public:
    static constexpr int kClientWidth = 600;
    static constexpr int kClientHeight = 440;

    // templateFolder gives the open project's folder and templateName its name, read at each
    // opening and each run.
    FleetWindow(std::function<QString()> templateFolder, std::function<QString()> templateName,
                QWidget *parent = nullptr);

    void applyLanguage() override;
    // Shows the open project as the template; the paths chosen before are kept.
    void prepareToShow();

    bool running() const { return m_running; }
    // Runs the roll-out with the chosen files; returns when it has ended.
    void rollOut();

public slots:
    // During a run: stops it. Otherwise closes the window.
    void reject() override;

private:
    void showResult(const FleetResult &result, const QString &devicesName,
                    const QString &folder);
    void setRunning(bool running);

    std::function<QString()> m_templateFolder;
    std::function<QString()> m_templateName;
    bool m_running = false;
    bool m_stopRequested = false;

    TitleBand m_title;
    QLabel *m_template = nullptr;
    QLabel *m_devicesLabel = nullptr;
    QLineEdit *m_devices = nullptr;
    QPushButton *m_chooseDevicesButton = nullptr;
    QLabel *m_folderLabel = nullptr;
    QLineEdit *m_folder = nullptr;
    QPushButton *m_chooseFolderButton = nullptr;
    QCheckBox *m_generateKeys = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_resultLabel = nullptr;
    QListWidget *m_result = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace swz
