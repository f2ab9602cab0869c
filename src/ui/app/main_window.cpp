#include "ui/app/main_window.h"

#include "ui/app/about_window.h"
#include "ui/app/report_action.h"
#include "core/project/model_profile.h"
#include "ui/app/new_project_window.h"
#include "ui/app/open_project_window.h"
#include "ui/app/options_window.h"
#include "core/canopen/eds_file.h"
#include "core/editors/rule_editors.h"
#include "ui/canopen/eds_save_dialog.h"
#include "core/project/desktop.h"
#include "core/project/system_language.h"
#include "core/text/messages.h"
#include "core/workflows/device_update_build.h"
#include "core/text/text_table.h"
#include "ui/update/update_window.h"
#include "ui/params/par_gen_window.h"
#include "ui/lorawan/lorawan_rules_window.h"
#include "ui/canopen/canopen_windows.h"
#include "ui/map/data_array_map_window.h"
#include "ui/fleet/fleet_window.h"
#include "ui/widgets/qt_translations.h"
#include "core/map/map_report.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QShowEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace swz {

// A button on a step's row: its object name, texts and icon, and what a click does.
struct StepButton
{
    const char *name;
    TextId caption;
    TextId hint;
    QStyle::StandardPixmap icon;
    void (MainWindow::*run)(); // null for a rule editor's step: its window opens
    // Steps 1 (New, Open) work without a project; every other one says "Project not Valid".
    bool needsProject = true;
    // Enabled only while a project is open, instead of refusing with a message.
    bool enabledWithProjectOnly = false;
    QIcon (*ownIcon)() = nullptr; // drawn by the configurator instead of the style's icon
};

namespace {

constexpr int kClientWidth = 694;
constexpr int kStepLeft = 80;
constexpr int kSecondButtonLeft = 258;
constexpr int kButtonWidth = 170;
constexpr int kButtonHeight = 36;

int stepButtonTop(int step)
{
    return 112 + 44 * (step - 1);
}

int stepLabelTop(int step)
{
    return 128 + 44 * (step - 1);
}

// The steps that are not rule-table editors.
constexpr StepButton kNewProjectStep{"Btn_New", text::kMainNewConfiguration,
                                     text::kMainNewConfigurationHint, QStyle::SP_FileIcon,
                                     &MainWindow::startNewProject, false};
constexpr StepButton kParametersStep{"Btn_Prm_Gen", text::kMainSetCommunication,
                                     text::kMainSetCommunicationHint, QStyle::SP_ComputerIcon,
                                     &MainWindow::openParGen};
constexpr StepButton kEdsStep{"Btn_CANopen_EDS", text::kMainEdsFile, text::kMainEdsFileHint,
                              QStyle::SP_DialogSaveButton, &MainWindow::saveEdsFile};
constexpr StepButton kDeviceUpdateStep{"Btn_CreateBin", text::kMainUpdateDevice,
                                       text::kMainUpdateDeviceHint, QStyle::SP_ArrowUp,
                                       &MainWindow::updateDevice};

// The steps in their order, numbered from 1 as listed. The entry of the rule editors stands
// for one step per editor of ruleEditors(), in its order, each with its button of
// kEditorWindows below: another editor is another step without a change here.
struct StepEntry
{
    const StepButton *own; // null: the rule editors' steps
};
constexpr StepEntry kRuleEditorSteps{nullptr};
constexpr StepEntry kSteps[] = {
    {&kNewProjectStep}, {&kParametersStep}, kRuleEditorSteps, {&kEdsStep}, {&kDeviceUpdateStep},
};

// The buttons beside a step's own button, each in the next column of its row, keyed by the
// object name of the step's first button. Another button on a row is one more entry here.
struct SideButton
{
    const char *beside;
    StepButton button;
};
const SideButton kSideButtons[] = {
    {"Btn_New",
     {"Btn_Open", text::kMainOpenConfiguration, text::kMainOpenConfigurationHint,
      QStyle::SP_DialogOpenButton, &MainWindow::chooseProject, false}},
    // The data-array map beside the last rule editor's step: it shows what the editors set.
    {"Btn_PDO_CANopen",
     {"Btn_Data_Array_Map", text::kMapCaption, text::kMapButtonHint, QStyle::SP_CustomBase,
      &MainWindow::openDataArrayMap, true, true, &dataArrayMapIcon}},
    // The commissioning report beside the EDS step: a printable record of the open project.
    {"Btn_CANopen_EDS",
     {"Btn_Report", text::kReportCaption, text::kReportButtonHint,
      QStyle::SP_FileDialogDetailedView, &MainWindow::saveReport, true, true}},
    // The fleet roll-out beside step 8: many gateways' projects and images from the open one.
    {"Btn_CreateBin",
     {"Btn_Fleet", text::kFleetCaption, text::kFleetButtonHint, QStyle::SP_FileDialogNewFolder,
      &MainWindow::openFleet, true, true}},
};

template <typename Window>
RuleTableWindow *makeRuleWindow(RuleTableContext context, Shell &, QWidget *parent)
{
    return new Window(std::move(context), parent);
}

template <>
RuleTableWindow *makeRuleWindow<LoRaWanRulesWindow>(RuleTableContext context, Shell &shell,
                                                   QWidget *parent)
{
    // The LoRaWAN lists take their size and FPort mode from the parameter file.
    return new LoRaWanRulesWindow(std::move(context), [&shell] { return shell.files.parGen; },
                                 parent);
}

// The rule-table editors' side of the main window: the step button that opens each window and
// how the window is made, keyed by the editor's section file. The rest of an editor
// (declaration, checks, section file, order of the steps) is its row in ruleEditors().
struct EditorWindow
{
    QString ProjectFiles::*file;
    StepButton button;
    RuleTableWindow *(*make)(RuleTableContext context, Shell &shell, QWidget *parent);
};

const EditorWindow kEditorWindows[] = {
    {&ProjectFiles::loRaWanRules,
     {"Btn_LoRaWAN_Access", text::kMainSetLoRaWanAccess, text::kMainSetLoRaWanAccessHint,
      QStyle::SP_DriveNetIcon, nullptr},
     &makeRuleWindow<LoRaWanRulesWindow>},
    {&ProjectFiles::sdoServer,
     {"Btn_SDO_Server_CANopen", text::kMainSetSdoServer, text::kMainSetSdoServerHint,
      QStyle::SP_FileDialogInfoView, nullptr},
     &makeRuleWindow<SdoServerWindow>},
    {&ProjectFiles::sdoClient,
     {"Btn_SDO_Client_CANopen", text::kMainSetSdoClient, text::kMainSetSdoClientHint,
      QStyle::SP_FileDialogListView, nullptr},
     &makeRuleWindow<SdoClientWindow>},
    {&ProjectFiles::pdo,
     {"Btn_PDO_CANopen", text::kMainSetPdoAccess, text::kMainSetPdoAccessHint,
      QStyle::SP_FileDialogContentsView, nullptr},
     &makeRuleWindow<PdoWindow>},
};

const EditorWindow &windowOf(const RuleEditor &editor)
{
    for (const EditorWindow &window : kEditorWindows) {
        if (window.file == editor.file)
            return window;
    }
    qFatal("A rule editor has no row in kEditorWindows");
}

// Step 8 shows the LoRaWAN values the device would get other than typed once more, and
// compiles them only when asked to: going back to correct them is the default.
bool compileKeysAsTheyAre(const QList<ProjectFault> &warnings)
{
    MessageService::Choice choice;
    choice.look = MessageService::Kind::Warning;
    choice.text = uiText(text::kKeyWarningsUpdateHeading);
    for (const ProjectFault &warning : warnings)
        choice.text += u'\n' + warning.fault.message;
    choice.question = uiText(text::kKeyWarningsCompileQuestion);
    choice.first = uiText(text::kKeyWarningsCorrect);
    choice.second = uiText(text::kKeyWarningsCompile);
    choice.firstIsDefault = true;
    return !messages().askChoice(choice);
}

} // namespace

MainWindow::MainWindow(Shell &shell, const QString &executableFolder,
                                     QWidget *parent)
    : QWidget(parent)
    , m_shell(shell)
    , m_http(std::make_unique<Http10Client>())
{
    buildLayout(executableFolder);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildLayout(const QString &executableFolder)
{
    layOut();
    runStartup(m_shell, executableFolder, systemUiLanguages());
    applyQtTranslations(uiTexts().language(), m_shell.workspace.executableFolder);
    updateTimerFromSettings();
    setWindowTitle(profile::mainWindowCaption());
    setLabelText(m_title.codeLabel, profile::softwareCode);
    setLabelText(m_title.descriptionLabel, profile::modelDescription);
    applyLanguage();
}

void MainWindow::layOut()
{
    setObjectName(QStringLiteral("TFCorvaneFirmWare"));
    // A window of fixed size: the close box only, no maximize button that could do nothing.
    setWindowFlags(closeBoxOnly(Qt::Window) | Qt::MSWindowsFixedSizeDialogHint);
    applyWindowLook(this);

    layOutTitle();
    layOutTitleButtons();
    layOutSteps();
    layOutFooter();

    m_timerUpdate = new QTimer(this);
    m_timerUpdate->setObjectName(QStringLiteral("Timer_Update"));
    m_timerUpdate->setInterval(60000);
    connect(m_timerUpdate, &QTimer::timeout, this, &MainWindow::updateTimerFired);

    setFixedSize(kClientWidth, stepButtonTop(stepCount()) + 152);
    setKeyboardOrder();
}

void MainWindow::layOutTitle()
{
    m_title.codeLabel = makeSoftwareCodeLabel(this);
    m_title.descriptionLabel = makeBoldGreyLabel(this, QStringLiteral("L_SW_Desc"), 16, 42);
    m_begin = makeBoldGreyLabel(this, QStringLiteral("L_Begin"), 16, 84);

    // The box with the active configuration's name.
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Shape2"));
    frame->setGeometry(80, 70, 348, 36);
    // A plain 1-pixel box in light grey.
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(1);
    QPalette boxColour = frame->palette();
    boxColour.setColor(QPalette::WindowText, QColor(0xC0, 0xC0, 0xC0));
    frame->setPalette(boxColour);
    m_nameConf = makeLabel(this, QStringLiteral("L_Name_Conf"), 87, 75);
    m_nameConfL2 = makeLabel(this, QStringLiteral("L_Name_Conf_L2"), 87, 88);
}

void MainWindow::layOutTitleButtons()
{
    auto iconButton = [this](const char *name, int left, QStyle::StandardPixmap icon) {
        auto *button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(left, 8, 50, 50);
        button->setIcon(style()->standardIcon(icon));
        button->setIconSize(QSize(32, 32));
        showFocusWhenFlat(button);
        clickOnReturn(button);
        connect(button, &QToolButton::clicked, this, [this, button] { stepClicked(button); });
        return button;
    };
    m_info = iconButton("Btn_Info", 516, QStyle::SP_MessageBoxInformation);
    m_options = iconButton("Btn_Opz", 574, QStyle::SP_FileDialogDetailedView);
    m_close = iconButton("Btn_Close", 632, QStyle::SP_DialogCloseButton);

    // The link to a newer version, shown once the update check has found one.
    m_update = makeLabel(this, QStringLiteral("LL_Update"), 208, 19);
    m_update->setTextFormat(Qt::RichText);
    m_update->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_update->setOpenExternalLinks(false);
    connect(m_update, &QLabel::linkActivated, this, &MainWindow::updateLinkClicked);
    m_update->hide();
}

int MainWindow::stepCount() const
{
    return m_stepLabels.size();
}

void MainWindow::layOutSteps()
{
    // Made in reading order, by step and then left to right, which is also the keyboard order.
    int step = 0;
    auto addStep = [this, &step](const StepButton &first, std::function<void()> open) {
        ++step;
        if (std::size_t(step) > text::kMainStepCaptions.size())
            qFatal("Step %d has no caption text in kMainStepCaptions", step);
        m_stepLabels.append(makeBoldGreyLabel(this, QStringLiteral("L_Step%1").arg(step), 16,
                                              stepLabelTop(step)));
        addStepButton(first, step, 0, std::move(open));
        int column = 1;
        for (const SideButton &side : kSideButtons) {
            if (qstrcmp(side.beside, first.name) == 0)
                addStepButton(side.button, step, column++, {});
        }
    };
    for (const StepEntry &entry : kSteps) {
        if (entry.own) {
            addStep(*entry.own, {});
            continue;
        }
        for (const RuleEditor &editor : ruleEditors()) {
            QString ProjectFiles::*file = editor.file;
            addStep(windowOf(editor).button, [this, file] { ruleWindow(file)->exec(); });
        }
    }
    m_ruleWindows.fill(nullptr, qsizetype(ruleEditors().size()));
}

void MainWindow::addStepButton(const StepButton &def, int step, int column,
                               std::function<void()> open)
{
    QPushButton *button =
        makeButton(this, QString::fromLatin1(def.name),
                   kStepLeft + column * (kSecondButtonLeft - kStepLeft), stepButtonTop(step),
                   kButtonWidth, kButtonHeight);
    button->setIcon(def.ownIcon ? def.ownIcon() : style()->standardIcon(def.icon));
    connect(button, &QPushButton::clicked, this, [this, button] { stepClicked(button); });
    if (!open) {
        const auto run = def.run;
        open = [this, run] { (this->*run)(); };
    }
    m_stepButtons.append({button, step, def.caption, def.hint, std::move(open), def.needsProject,
                          def.enabledWithProjectOnly});
}

void MainWindow::layOutFooter()
{
    const int lastTop = stepButtonTop(stepCount());
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("Shape1"));
    line->setGeometry(10, lastTop + 51, 674, 1);
    QPalette lineColour = line->palette();
    lineColour.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    line->setPalette(lineColour);
    line->setAutoFillBackground(true);

    m_makerLink = makeClickableLabel(this, QStringLiteral("L_Ondrix"), 565, stepLabelTop(stepCount()),
                                  QAccessible::Link);
    QFont bold = m_makerLink->font();
    bold.setBold(true);
    m_makerLink->setFont(bold);
    setGreyText(m_makerLink);
    connect(m_makerLink, &ClickableLabel::activated, this, &MainWindow::logoClicked);
    setLabelText(m_makerLink, profile::makerWebAddress);
    // A long address in a wide fallback font must not run past the window's edge.
    if (m_makerLink->x() + m_makerLink->width() > kClientWidth - 10)
        m_makerLink->move(kClientWidth - 10 - m_makerLink->width(), m_makerLink->y());
}

void MainWindow::setKeyboardOrder()
{
    // Keyboard order follows the reading order: the update link and the three icons at the
    // top, the steps from 1 to 8, the web address last.
    QList<QWidget *> order{m_update, m_info, m_options, m_close};
    for (const StepButtonEntry &step : m_stepButtons)
        order.append(step.button);
    order.append(m_makerLink);
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

NewProjectWindow *MainWindow::newProjectWindow()
{
    if (!m_newProject)
        m_newProject = new NewProjectWindow(m_shell, this);
    return m_newProject;
}

OpenProjectWindow *MainWindow::openWindow()
{
    if (!m_openConf)
        m_openConf = new OpenProjectWindow(m_shell, this);
    return m_openConf;
}

AboutWindow *MainWindow::aboutWindow()
{
    if (!m_about)
        m_about = new AboutWindow(this);
    return m_about;
}

OptionsWindow *MainWindow::optionsWindow()
{
    if (!m_softOptions) {
        m_softOptions = new OptionsWindow(
            m_shell, [this] { changeLanguage(); }, [this] { return checkForNewVersion(); }, this);
    }
    return m_softOptions;
}

ParGenWindow *MainWindow::parGenWindow()
{
    if (!m_parGen)
        m_parGen = new ParGenWindow(m_shell, this);
    return m_parGen;
}

UpdateWindow *MainWindow::updateWindow()
{
    if (!m_boot)
        m_boot = new UpdateWindow(m_shell, this);
    return m_boot;
}

// The rule tables read their paths at each opening: the project may change in between.
RuleTableWindow *MainWindow::ruleWindow(QString ProjectFiles::*file)
{
    const std::span<const RuleEditor> editors = ruleEditors();
    for (std::size_t i = 0; i < editors.size(); ++i) {
        if (editors[i].file != file)
            continue;
        RuleTableWindow *&window = m_ruleWindows[qsizetype(i)];
        if (!window) {
            window = windowOf(editors[i])
                         .make(ruleTableContext([this, file] { return m_shell.files.*file; }),
                               m_shell, this);
        }
        return window;
    }
    return nullptr;
}

LoRaWanRulesWindow *MainWindow::loRaWanRulesWindow()
{
    return static_cast<LoRaWanRulesWindow *>(ruleWindow(&ProjectFiles::loRaWanRules));
}

PdoWindow *MainWindow::pdoWindow()
{
    return static_cast<PdoWindow *>(ruleWindow(&ProjectFiles::pdo));
}

SdoClientWindow *MainWindow::sdoClientWindow()
{
    return static_cast<SdoClientWindow *>(ruleWindow(&ProjectFiles::sdoClient));
}

SdoServerWindow *MainWindow::sdoServerWindow()
{
    return static_cast<SdoServerWindow *>(ruleWindow(&ProjectFiles::sdoServer));
}

DataArrayMapWindow *MainWindow::dataArrayMapWindow()
{
    if (!m_dataArrayMap) {
        m_dataArrayMap = new DataArrayMapWindow([this] { return m_shell.files; },
                                                [this] { return m_shell.state.projectName; }, this);
        connect(m_dataArrayMap, &DataArrayMapWindow::ruleRequested, this,
                &MainWindow::openRuleAt);
    }
    return m_dataArrayMap;
}

FleetWindow *MainWindow::fleetWindow()
{
    if (!m_fleet) {
        m_fleet = new FleetWindow([this] { return m_shell.state.projectFolder; },
                                  [this] { return m_shell.state.projectName; }, this);
    }
    return m_fleet;
}

void MainWindow::openRuleAt(const QString &file, int list, int gridRow)
{
    for (const RuleEditor &editor : ruleEditors()) {
        if (QFileInfo(m_shell.files.*editor.file).fileName() != file)
            continue;
        ruleWindow(editor.file)->execAt(list, gridRow);
        // The map shows what the rule window saved, if anything.
        if (m_dataArrayMap && m_dataArrayMap->isVisible())
            m_dataArrayMap->prepareToShow();
        return;
    }
}

bool MainWindow::checkForNewVersion()
{
    return swz::checkForNewVersion(*m_http, m_versionQuery);
}

void MainWindow::setHttpClient(std::unique_ptr<HttpClient> client)
{
    if (client)
        m_http = std::move(client);
}

void MainWindow::updateTimerFired()
{
    m_timerUpdate->stop();
    if (checkForNewVersion()) {
        m_update->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                              .arg(profile::downloadPageUrl().toHtmlEscaped(),
                                   uiText(text::kMainNewVersionAvailable).toHtmlEscaped()));
        m_update->setAccessibleName(uiText(text::kMainNewVersionAvailable));
        m_update->adjustSize();
        m_update->show();
    } else {
        m_update->hide();
    }
    m_timerUpdate->setInterval(7200000);
    m_timerUpdate->start();
}

void MainWindow::updateLinkClicked(const QString &link)
{
    urlOpener().openUrl(link);
}

RuleTableContext MainWindow::ruleTableContext(std::function<QString()> sectionFile)
{
    RuleTableContext context;
    context.rowBuffer = &m_shell.rowBuffer;
    context.text = [](TextId id) { return uiText(id); };
    context.jumpOnEnter = [this] { return m_shell.state.enableJumpFieldTables; };
    context.autoSizeOnDoubleClick = [this] { return m_shell.state.doubleClickAutoSize; };
    context.sectionFile = std::move(sectionFile);
    return context;
}

void MainWindow::updateTimerFromSettings()
{
    if (m_shell.state.updateCheckEnabled())
        m_timerUpdate->start();
    else
        m_timerUpdate->stop();
}

void MainWindow::showConfigurationLabels()
{
    if (m_shell.state.projectActive()) {
        setLabelText(m_nameConf, uiText(text::kMainOpenedConfiguration));
        setLabelText(m_nameConfL2, m_shell.state.projectName);
    } else {
        setLabelText(m_nameConf, uiText(text::kMainNoConfigurationOpened));
        setLabelText(m_nameConfL2, uiText(text::kMainNoConfigurationHint));
    }
    enableProjectSteps();
}

void MainWindow::enableProjectSteps()
{
    // The map and the fleet have nothing to work on without a project.
    for (const StepButtonEntry &step : m_stepButtons) {
        if (step.enabledWithProjectOnly)
            step.button->setEnabled(m_shell.state.projectActive());
    }
}

void MainWindow::applyLanguage()
{
    setLabelText(m_begin, uiText(text::kMainBegin));
    for (qsizetype step = 0; step < m_stepLabels.size(); ++step)
        setLabelText(m_stepLabels[step], uiText(text::kMainStepCaptions[std::size_t(step)]));
    // The icon buttons have no caption: their hints name them.
    const std::pair<QToolButton *, TextId> icons[] = {{m_info, text::kMainInformation},
                                                      {m_options, text::kMainOptions},
                                                      {m_close, text::kMainCloseConfigurator}};
    for (const auto &[button, hint] : icons) {
        button->setToolTip(uiText(hint));
        button->setAccessibleName(uiText(hint));
    }
    for (const StepButtonEntry &step : m_stepButtons) {
        step.button->setText(uiText(step.caption));
        step.button->setToolTip(uiText(step.hint));
        step.button->setAccessibleName(uiText(step.caption));
    }
    showConfigurationLabels();
}

void MainWindow::changeLanguage()
{
    // Qt's own texts (Yes/No, file dialogs, context menus) follow the table's language.
    applyQtTranslations(uiTexts().language(), m_shell.workspace.executableFolder);
    // The order in which the windows take their new texts.
    QList<LanguageAware *> windows = {this, m_newProject, m_openConf, m_softOptions,
                                       m_boot, m_parGen};
    for (RuleTableWindow *window : m_ruleWindows)
        windows.append(window);
    windows.append(m_dataArrayMap);
    windows.append(m_fleet);
    for (LanguageAware *window : windows) {
        if (window)
            window->applyLanguage();
    }
}

void MainWindow::stepClicked(QAbstractButton *button)
{
    if (button == m_close) {
        close();
    } else if (button == m_info) {
        aboutWindow()->exec();
    } else if (button == m_options) {
        if (optionsWindow()->exec() == QDialog::Accepted) {
            if (const Result<void> saved = saveSessionSettings(m_shell); !saved)
                messages().showError(fileFailureMessage(saved.error()));
            updateTimerFromSettings();
        }
    }
    for (const StepButtonEntry &step : m_stepButtons) {
        if (step.button != button)
            continue;
        if (step.needsProject && !m_shell.state.projectActive())
            showError(text::kMainProjectNotValid);
        else
            step.open();
        return;
    }
}

void MainWindow::openParGen()
{
    parGenWindow()->showModal();
}

void MainWindow::openDataArrayMap()
{
    dataArrayMapWindow()->exec();
}

void MainWindow::openFleet()
{
    fleetWindow()->prepareToShow();
    fleetWindow()->exec();
}

void MainWindow::saveReport()
{
    saveProjectReport(this, m_shell.state.projectFolder, m_shell.state.projectName);
}

void MainWindow::startNewProject()
{
    if (newProjectWindow()->exec() == QDialog::Accepted)
        showConfigurationLabels();
}

void MainWindow::chooseProject()
{
    if (openWindow()->exec() != QDialog::Accepted)
        return;
    openProject(m_shell.workspace, m_openConf->chosenProject(),
                m_shell.state);
    showConfigurationLabels();
    m_shell.refreshProjectFiles();
}

void MainWindow::updateDevice()
{
    if (!m_imageCompiler)
        m_imageCompiler = std::make_unique<image::DeviceImageCompiler>();
    // Payload gate, the windows' checks, compile, save: any failure stops here with its
    // message, and the bank files of an earlier update stay as they were.
    QList<ProjectFault> windowFaults;
    QList<ProjectFault> keysToCorrect;
    const Result<void> built = buildDeviceImage(
        *m_imageCompiler, m_shell.files, &windowFaults,
        [&keysToCorrect](const QList<ProjectFault> &warnings) {
            if (compileKeysAsTheyAre(warnings))
                return true;
            keysToCorrect = warnings;
            return false;
        });
    if (built) {
        openUpdateWindow();
        return;
    }
    if (!keysToCorrect.isEmpty()) {
        // Nothing was compiled: the parameter window opens at the first of them.
        openWindowAt(m_shell.files.parGen, keysToCorrect.first().fault);
        return;
    }
    const Failure &failure = built.error();
    const QString message = fileFailureMessage(failure);
    // A fault in a section file, as the window that owns it shows it, and the offer to open
    // that window there. A file that could not be read or written has nothing to mend in a
    // window.
    const std::optional<TextId> owner =
        failure.action == Failure::Action::None && !failure.unreadable
            ? windowCaptionOf(failure.file)
            : std::nullopt;
    if (owner) {
        const QString question =
            uiText(text::kOpenWindowAtFault).arg(uiText(*owner).trimmed());
        if (messages().askAfterError(message, failure.detail, question)) {
            // A window's own fault knows its cell or field; the others their list and row.
            const Fault place = !windowFaults.isEmpty()
                                    ? windowFaults.first().fault
                                    : Fault{failure.list, failure.row, message, failure.attribute};
            openWindowAt(failure.file, place);
        }
    } else if (!failure.detail.isEmpty()) {
        messages().showErrorWithReason(message, failure.detail);
    } else {
        messages().showError(message);
    }
}

std::optional<TextId> MainWindow::windowCaptionOf(const QString &file) const
{
    if (file.isEmpty())
        return std::nullopt;
    if (file == m_shell.files.parGen)
        return kParametersStep.caption;
    for (const RuleEditor &editor : ruleEditors()) {
        if (file == m_shell.files.*editor.file)
            return windowOf(editor).button.caption;
    }
    return std::nullopt;
}

void MainWindow::openWindowAt(const QString &file, const Fault &fault)
{
    if (file == m_shell.files.parGen) {
        parGenWindow()->showModalAtFault(fault);
        return;
    }
    for (const RuleEditor &editor : ruleEditors()) {
        if (file == m_shell.files.*editor.file) {
            ruleWindow(editor.file)->execAtFault(fault);
            return;
        }
    }
}

void MainWindow::openUpdateWindow()
{
    // The one place where step 8 hands over to the update window (form type 1, over Ethernet).
    emit updateWindowRequested();
    updateWindow()->openForUpdate();
}

void MainWindow::saveEdsFile()
{
    AppState &state = m_shell.state;
    const FileAnswer chosen = chooseFile(
        this, edsSaveRequest(state.projectFolder, state.projectName, state.edsStrictForm));
    if (chosen.cancelled())
        return;
    // The form chosen is offered again next time, and kept in Corvane.xml at the next save.
    state.edsStrictForm = chosen.optionChecked;
    EdsGenerator generator(m_shell.files);
    generator.setForm(chosen.optionChecked ? EdsForm::Strict : EdsForm::Default);
    const QString fileName = chosen.path();
    if (const Result<void> written = generator.writeEdsFile(fileName); !written) {
        messages().showError(fileFailureMessage(written.error()));
        return;
    }
    const QString done = uiText(text::kEdsFileWritten).arg(QDir::toNativeSeparators(fileName));
    if (generator.strictFindings().isEmpty())
        messages().showInformation(done);
    else
        messages().showWarning(done + QStringLiteral("\n\n")
                               + edsStrictWarningMessage(generator.strictWarnings()));
}

void MainWindow::logoClicked()
{
    urlOpener().openUrl(profile::homePageUrl());
}

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    enableProjectSteps();
    // The work starts at step 1; without this the first icon of the title would have it.
    if (!event->spontaneous() && !focusWidget())
        m_stepButtons.first().button->setFocus(Qt::OtherFocusReason);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (const Result<void> saved = saveSessionSettings(m_shell); !saved)
        messages().showError(fileFailureMessage(saved.error()));
    event->accept();
}

} // namespace swz
