#pragma once

#include "core/project/shell.h"
#include "core/text/text_ids.h"
#include "core/workflows/version_check.h"
#include "ui/editors/rule_table_window.h"
#include "ui/widgets/window_parts.h"

#include <QList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class QAbstractButton;

namespace swz {

class NewProjectWindow;
class OpenProjectWindow;
class OptionsWindow;
class AboutWindow;
class UpdateWindow;
class ParGenWindow;
namespace image {
class DeviceImageCompiler;
}
class LoRaWanRulesWindow;
class SdoServerWindow;
class SdoClientWindow;
class PdoWindow;
class DataArrayMapWindow;
class FleetWindow;
struct StepButton;

// The configurator's home: the model, the active project and the eight steps.
class MainWindow final : public QWidget, public LanguageAware
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    // Runs the start-up sequence with the workspace beside executableFolder, then creates the
    // other windows.
    explicit MainWindow(Shell &shell, const QString &executableFolder,
                               QWidget *parent = nullptr);
    ~MainWindow() override;

    void applyLanguage() override;
    void changeLanguage();
    void stepClicked(QAbstractButton *button);
    void startNewProject();
    void chooseProject();
    void updateDevice();
    // The step caption of the window that edits this section file, if one does.
    std::optional<TextId> windowCaptionOf(const QString &file) const;
    // Opens the window that edits the section file at the fault's cell or field.
    void openWindowAt(const QString &file, const Fault &fault);
    void saveEdsFile();
    void openParGen();
    void openDataArrayMap();
    void openFleet();
    // Saves the open project's commissioning report as PDF (Report…).
    void saveReport();
    void logoClicked();
    void updateTimerFired();
    void updateLinkClicked(const QString &link);
    // Asks the web site through the window's HTTP client; false on any failure.
    bool checkForNewVersion();
    // Tests and trials replace the client and point the query at a local server.
    void setHttpClient(std::unique_ptr<HttpClient> client);
    void setVersionQuery(const VersionQuery &query) { m_versionQuery = query; }

    QTimer *updateTimer() const { return m_timerUpdate; }
    // The other windows are made when they are first wanted, in the language then in use, and
    // then live as long as this one.
    NewProjectWindow *newProjectWindow();
    OpenProjectWindow *openWindow();
    OptionsWindow *optionsWindow();
    AboutWindow *aboutWindow();
    UpdateWindow *updateWindow();
    ParGenWindow *parGenWindow();
    LoRaWanRulesWindow *loRaWanRulesWindow();
    SdoServerWindow *sdoServerWindow();
    SdoClientWindow *sdoClientWindow();
    PdoWindow *pdoWindow();
    // The rule-table window of a section file, made when first wanted; null for another file.
    RuleTableWindow *ruleWindow(QString ProjectFiles::*file);
    DataArrayMapWindow *dataArrayMapWindow();
    FleetWindow *fleetWindow();
    // Opens the rule window of a section file on a list's page with a rule's row current.
    void openRuleAt(const QString &file, int list, int gridRow);

signals:
    // Step 8 has written both bank files and opens the update window.
    void updateWindowRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout(const QString &executableFolder);
    // The layout, in the order the widgets are made.
    void layOut();
    void layOutTitle();
    void layOutTitleButtons();
    void layOutSteps();
    void addStepButton(const StepButton &def, int step, int column, std::function<void()> open);
    int stepCount() const;
    void enableProjectSteps();
    void layOutFooter();
    void setKeyboardOrder();
    void showConfigurationLabels();
    void updateTimerFromSettings();
    void openUpdateWindow();
    RuleTableContext ruleTableContext(std::function<QString()> sectionFile);

    Shell &m_shell;
    TitleBand m_title;
    QLabel *m_begin = nullptr;
    QLabel *m_nameConf = nullptr;
    QLabel *m_nameConfL2 = nullptr;
    ClickableLabel *m_makerLink = nullptr;
    QLabel *m_update = nullptr;
    QToolButton *m_info = nullptr;
    QToolButton *m_options = nullptr;
    QToolButton *m_close = nullptr;
    QList<QLabel *> m_stepLabels; // "Step 1" and on, one per step
    // A button of a step's row, its step, its texts and what it opens.
    struct StepButtonEntry
    {
        QPushButton *button;
        int step;
        TextId caption;
        TextId hint;
        std::function<void()> open;
        bool needsProject;
        bool enabledWithProjectOnly;
    };
    QList<StepButtonEntry> m_stepButtons; // every step button, in reading order
    QTimer *m_timerUpdate = nullptr;
    std::unique_ptr<HttpClient> m_http;
    VersionQuery m_versionQuery;

    NewProjectWindow *m_newProject = nullptr;
    OpenProjectWindow *m_openConf = nullptr;
    AboutWindow *m_about = nullptr;
    OptionsWindow *m_softOptions = nullptr;
    UpdateWindow *m_boot = nullptr;
    ParGenWindow *m_parGen = nullptr;
    // Staging records and image buffers live as long as the program.
    std::unique_ptr<image::DeviceImageCompiler> m_imageCompiler;
    QList<RuleTableWindow *> m_ruleWindows; // made when first opened, in ruleEditors() order
    DataArrayMapWindow *m_dataArrayMap = nullptr;
    FleetWindow *m_fleet = nullptr;
};

} // namespace swz
