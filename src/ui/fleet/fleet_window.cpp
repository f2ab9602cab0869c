/*
 * Builds the fleet roll-out dialog and runs the roll-out inside it. The constructor lays out the
 * template caption, the two path fields with their choose buttons, the key checkbox, a progress
 * bar and a result list, then connects the buttons; applyLanguage sets every visible text. rollOut
 * reads the trimmed paths, locks the inputs through setRunning and calls rollOutFleet
 * synchronously with a progress callback that moves the bar, processes pending events and answers
 * false once reject has set m_stopRequested. Afterwards setRunning(false) unlocks the inputs and
 * showResult fills the list. m_running is the state shared by rollOut and reject: during a run
 * reject only requests the stop, and a second rollOut returns at once.
 */
#include "ui/fleet/fleet_window.h"

#include "core/text/messages.h"
#include "core/text/text_table.h"
#include "core/workflows/fleet.h"
#include "ui/widgets/file_dialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace swz {

namespace {

// Height of the title band; it is also set as the band's minimum height in the layout, so resizing
// the dialog never shrinks the band.
constexpr int kTitleHeight = 69;

// The devices file and the output folder, each through the file-dialog service; empty when the
// choice was cancelled.
QString askForDevicesFile(QWidget *parent)
{
    FileRequest request;
    request.mode = FileRequest::Mode::Open;
    request.objectName = QStringLiteral("OpenDevices");
    // The title reuses the text of the devices field's label; the devices filter is listed before
    // the all-files filter, so it is the one offered first.
    request.title = uiText(text::kFleetDevicesFile);
    request.filters = {uiText(text::kFleetDevicesFilter), uiText(text::kAllFilesFilter)};
    return chooseFile(parent, request).path();
}

// Folder mode sets no filters, since only a directory is chosen.
QString askForOutputFolder(QWidget *parent)
{
    FileRequest request;
    request.mode = FileRequest::Mode::Folder;
    request.objectName = QStringLiteral("ChooseOutputFolder");
    request.title = uiText(text::kFleetOutputFolder);
    return chooseFile(parent, request).path();
}

// The buttons of this window live in layouts, so only the name and behaviour are set here; no
// geometry is given.
QPushButton *makeLaidOutButton(QWidget *parent, const QString &name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    // With autoDefault off, a button does not become the dialog's default when it takes the focus.
    button->setAutoDefault(false);
    clickOnReturn(button);
    return button;
}

} // namespace

FleetWindow::FleetWindow(std::function<QString()> templateFolder,
                         std::function<QString()> templateName, QWidget *parent)
    : QDialog(parent)
    , m_templateFolder(std::move(templateFolder))
    , m_templateName(std::move(templateName))
{
    // The dialog is resizable; the body gets any extra space, while the title band keeps its fixed
    // height.
    setUpResizableDialog(this, QStringLiteral("FleetWindow"), kClientWidth, kClientHeight);
    m_title = makeTitleBand(this, kClientWidth, kTitleHeight);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // Without this minimum the vertical layout could squeeze the band below the height it was made
    // for.
    m_title.panel->setMinimumHeight(kTitleHeight);
    outer->addWidget(m_title.panel);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 10, 16, 10);
    // Stretch 1 gives the body all extra height when the dialog grows.
    outer->addLayout(body, 1);

    m_template = new QLabel(this);
    m_template->setObjectName(QStringLiteral("L_Fleet_Template"));
    body->addWidget(m_template);

    // Each path takes two rows: its label spans both columns above, then the field and its choose
    // button; column 0 stretches, so only the field widens.
    auto *paths = new QGridLayout;
    m_devicesLabel = new QLabel(this);
    m_devicesLabel->setObjectName(QStringLiteral("L_Fleet_Devices"));
    m_devices = new QLineEdit(this);
    m_devices->setObjectName(QStringLiteral("E_Fleet_Devices"));
    // The buddy lets the label's mnemonic put the focus in the field.
    m_devicesLabel->setBuddy(m_devices);
    m_chooseDevicesButton = makeLaidOutButton(this, QStringLiteral("Btn_Fleet_Devices"));
    m_folderLabel = new QLabel(this);
    m_folderLabel->setObjectName(QStringLiteral("L_Fleet_Folder"));
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("E_Fleet_Folder"));
    m_folderLabel->setBuddy(m_folder);
    m_chooseFolderButton = makeLaidOutButton(this, QStringLiteral("Btn_Fleet_Folder"));
    paths->addWidget(m_devicesLabel, 0, 0, 1, 2);
    paths->addWidget(m_devices, 1, 0);
    paths->addWidget(m_chooseDevicesButton, 1, 1);
    paths->addWidget(m_folderLabel, 2, 0, 1, 2);
    paths->addWidget(m_folder, 3, 0);
    paths->addWidget(m_chooseFolderButton, 3, 1);
    paths->setColumnStretch(0, 1);
    paths->setVerticalSpacing(4);
    body->addLayout(paths);
    body->addSpacing(4);

    m_generateKeys = new QCheckBox(this);
    m_generateKeys->setObjectName(QStringLiteral("CB_Fleet_Generate_Keys"));
    body->addWidget(m_generateKeys);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("PB_Fleet"));
    // Range 0..1 with reset leaves the bar empty and without a count before the first run.
    m_progress->setRange(0, 1);
    m_progress->reset(); // empty, without a count, until a run starts
    // Shows done against total, e.g. "3 / 10" after three of ten gateways.
    m_progress->setFormat(QStringLiteral("%v / %m"));
    body->addWidget(m_progress);
    body->addSpacing(4);

    m_resultLabel = new QLabel(this);
    m_resultLabel->setObjectName(QStringLiteral("L_Fleet_Result"));
    m_result = new QListWidget(this);
    m_result->setObjectName(QStringLiteral("LB_Fleet_Result"));
    // Word wrap keeps long fault and warning texts readable in the fixed-width list.
    m_result->setWordWrap(true);
    m_resultLabel->setBuddy(m_result);
    body->addWidget(m_resultLabel);
    // Stretch 1 gives the result list the height the rest of the body does not need.
    body->addWidget(m_result, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_start = makeLaidOutButton(this, QStringLiteral("Btn_Fleet_Start"));
    m_start->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    m_cancel = makeLaidOutButton(this, QStringLiteral("Btn_Cancel"));
    setDialogButtonIcon(m_cancel, DialogButton::Cancel);
    // Start and Cancel get the same minimum size, so differing caption lengths do not make them
    // uneven.
    for (QPushButton *button : {m_start, m_cancel}) {
        button->setMinimumSize(110, 28);
        buttons->addWidget(button);
    }
    body->addLayout(buttons);

    // Only a chosen path replaces the field, so a cancelled choice keeps what was typed. The field
    // shows native separators; rollOut converts them back.
    connect(m_chooseDevicesButton, &QPushButton::clicked, this, [this] {
        const QString chosen = askForDevicesFile(this);
        if (!chosen.isEmpty())
            m_devices->setText(QDir::toNativeSeparators(chosen));
    });
    connect(m_chooseFolderButton, &QPushButton::clicked, this, [this] {
        const QString chosen = askForOutputFolder(this);
        if (!chosen.isEmpty())
            m_folder->setText(QDir::toNativeSeparators(chosen));
    });
    // Start runs the whole roll-out within this click's handler.
    connect(m_start, &QPushButton::clicked, this, &FleetWindow::rollOut);
    // Cancel goes through reject so that during a run it stops the run instead of closing.
    connect(m_cancel, &QPushButton::clicked, this, &FleetWindow::reject);

    // The texts are set once here; m_templateName is already called at this point, so that
    // callback must work during construction.
    applyLanguage();
}

void FleetWindow::applyLanguage()
{
    setWindowTitle(uiText(text::kFleetTitle));
    setLabelText(m_title.descriptionLabel, uiText(text::kFleetDescription));
    // The template caption embeds the open project's name, read anew each time the texts are set.
    m_template->setText(uiText(text::kFleetTemplate).arg(m_templateName()));
    m_devicesLabel->setText(uiText(text::kFleetDevicesFile));
    m_folderLabel->setText(uiText(text::kFleetOutputFolder));
    m_devices->setAccessibleName(uiText(text::kFleetDevicesFile));
    m_folder->setAccessibleName(uiText(text::kFleetOutputFolder));
    // Each button's caption is also its accessible name, both set from the same text id.
    const std::pair<QAbstractButton *, TextId> captions[] = {
        {m_chooseDevicesButton, text::kFleetChooseFile},
        {m_chooseFolderButton, text::kFleetChooseFolder},
        {m_generateKeys, text::kFleetGenerateKeys},
        {m_start, text::kFleetStart},
        {m_cancel, text::kFleetCancel}};
    for (const auto &[button, caption] : captions) {
        button->setText(uiText(caption));
        button->setAccessibleName(uiText(caption));
    }
    m_progress->setAccessibleName(uiText(text::kFleetProgress));
    m_resultLabel->setText(uiText(text::kFleetResult));
    m_result->setAccessibleName(uiText(text::kFleetResult));
}

// The template name is read again, since the open project may have changed since the last opening.
// The bar and list of the last run are cleared; the path fields and the checkbox keep their
// values.
void FleetWindow::prepareToShow()
{
    m_template->setText(uiText(text::kFleetTemplate).arg(m_templateName()));
    m_progress->setRange(0, 1);
    m_progress->reset();
    m_result->clear();
}

// Disables the inputs and Start for a run and enables them after it. Cancel is never disabled, so
// it can request the stop.
void FleetWindow::setRunning(bool running)
{
    m_running = running;
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_devices, m_folder, m_chooseDevicesButton, m_chooseFolderButton, m_generateKeys,
             m_start})
        control->setEnabled(!running);
}

void FleetWindow::rollOut()
{
    // A call while a run is in progress does nothing; one can arrive because the progress callback
    // processes events.
    if (m_running)
        return;
    // Paths are trimmed and converted from native separators. If either is left empty, an error
    // message is shown and nothing else changes.
    const QString devices = QDir::fromNativeSeparators(m_devices->text().trimmed());
    const QString folder = QDir::fromNativeSeparators(m_folder->text().trimmed());
    if (devices.isEmpty() || folder.isEmpty()) {
        messages().showError(uiText(text::kFleetNeedFiles));
        return;
    }
    // The previous run's output and any old stop request are cleared before the inputs are locked.
    m_result->clear();
    m_progress->setRange(0, 1);
    m_progress->reset();
    m_stopRequested = false;
    setRunning(true);
    // Focus moves to Cancel, the one control still enabled, so the keyboard stays on the stop
    // control.
    m_cancel->setFocus(Qt::OtherFocusReason);

    FleetOptions options;
    options.generateKeys = m_generateKeys->isChecked();
    // rollOutFleet returns only when the run has ended, whether it finished, failed or was
    // stopped.
    const Result<FleetResult> result = rollOutFleet(
        m_templateFolder(), devices, folder, options, [this](int done, int total) {
            // The range is at least 1 and the value is capped to it. With total 0 the bar shows 0
            // / 1; with done 5 and total 4 it shows 4 / 4.
            m_progress->setRange(0, qMax(total, 1));
            m_progress->setValue(qMin(done, qMax(total, 1)));
            // Keeps the window alive during the run: Cancel and Escape are heard here.
            QCoreApplication::processEvents();
            // Returning false asks rollOutFleet to stop; reject sets the flag while processEvents
            // runs.
            return !m_stopRequested;
        });
    // The inputs are unlocked on both the failure path and the success path, before any result is
    // shown.
    setRunning(false);
    if (!result) {
        // A failure of the run as a whole appears as one line in the result list, not as a message
        // box.
        m_result->addItem(uiText(text::kFleetFailed).arg(fileFailureMessage(result.error())));
        return;
    }
    // Only the devices file's name, not its full path, goes into the texts of the findings.
    showResult(*result, QFileInfo(devices).fileName(), folder);
}

void FleetWindow::showResult(const FleetResult &result, const QString &devicesName,
                             const QString &folder)
{
    // A cancelled run shows only the cancel line, with no counts and no warnings.
    if (result.cancelled) {
        m_result->addItem(uiText(text::kFleetCancelled));
        return;
    }
    // Faults take the place of the written count: a header carrying the number of faults, e.g. 2,
    // followed by one line per fault.
    if (!result.faults.isEmpty()) {
        m_result->addItem(uiText(text::kFleetFaults).arg(result.faults.size()));
        for (const FleetFinding &fault : result.faults)
            m_result->addItem(fault.text(devicesName));
    } else {
        m_result->addItem(uiText(text::kFleetWritten)
                              .arg(result.written)
                              .arg(QDir::toNativeSeparators(folder)));
    }
    // Warnings follow in both cases, each wrapped in the warning text.
    for (const FleetFinding &warning : result.warnings)
        m_result->addItem(uiText(text::kFleetWarning).arg(warning.text(devicesName)));
}

void FleetWindow::reject()
{
    if (m_running) {
        // Only sets the flag that the progress callback reads at its next call; the window stays
        // open, and rollOut returns when rollOutFleet does.
        m_stopRequested = true;
        return;
    }
    // With no run in progress, the dialog closes normally.
    QDialog::reject();
}

} // namespace swz
