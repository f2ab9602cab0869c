#include "ui/update/update_window.h"

#include "core/update/update_sequence.h"

#include "core/project/model_profile.h"
#include "core/project/shell.h"
#include "core/text/ip_address.h"
#include "core/text/messages.h"
#include "ui/widgets/octet_inputs.h"
#include "core/text/text_table.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QWindow>

#include <utility>

namespace swz {

namespace {

constexpr int kWidth = 449;
constexpr int kUpdateButtonWidth = 190; // wider when a language's caption needs it
constexpr int kTitleHeight = 69;
constexpr int kAddressHeight = 49;
constexpr int kOptionsHeight = 72;
constexpr int kButtonHeight = 40;

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
    case QEvent::Gesture:
    case QEvent::GestureOverride:
    case QEvent::NativeGesture:
        return true;
    default:
        return false;
    }
}

// The check and the updater wait run on the user-interface thread and process events between
// their polls, so that the windows stay painted. Processing only the events that are no user
// input would merely defer the input: a click queued during a 150-second wait would run when
// the wait is over, a second update or a Cancel nobody expects any more. So every window's
// input is taken and dropped here, from the start of a wait to its end.
class InputSwallower final : public QObject
{
public:
    explicit InputSwallower(QWidget *busyWindow)
        : m_busyWindow(busyWindow)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputSwallower() override { QCoreApplication::instance()->removeEventFilter(this); }
    InputSwallower(const InputSwallower &) = delete;
    InputSwallower &operator=(const InputSwallower &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Accepted means "the key is taken": no shortcut is looked for. The key press that
            // follows is dropped below.
            event->accept();
            return true;
        case QEvent::Close:
            // The close box and Alt+F4, and in this Qt also a reject() from anywhere, ask the
            // platform window to close first, then the widget: the window must not go away under
            // the wait that runs in it. Other windows are blocked by this modal one anyway, and
            // a tooltip or popup that closes itself meanwhile must still be able to.
            if (watched == m_busyWindow || watched == m_busyWindow->windowHandle()) {
                event->ignore();
                return true;
            }
            return false;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            event->ignore(); // refused, so the pointer shows that nothing can be dropped
            return true;
        default:
            if (!isUserInput(event->type()))
                return false;
            event->accept(); // dropped, and nothing else is to handle it either
            return true;
        }
    }

private:
    QWidget *m_busyWindow;
};

QFrame *makePanel(QWidget *parent, const char *name, int height)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->resize(kWidth, height);
    return panel;
}

} // namespace

UpdateWindow::UpdateWindow(Shell &shell, QWidget *parent)
    : QDialog(parent)
    , m_shell(shell)
    , m_processLauncher(std::make_unique<ProcessLauncher>())
    , m_echo(&m_icmp)
    , m_clock(&steadyClock())
    , m_launcher(m_processLauncher.get())
{
    m_icmp.setIdle([this] { waitIdle(); });
    layOut();
    applyLanguage();
}

UpdateWindow::~UpdateWindow() = default;

void UpdateWindow::layOut()
{
    setUpFixedDialog(this, QStringLiteral("TFBoot"), kWidth,
                     kTitleHeight + kAddressHeight + kOptionsHeight + kButtonHeight);
    m_title = makeTitleBand(this, kWidth, kTitleHeight);

    m_addressPanel = makePanel(this, "P_IP_Address", kAddressHeight);
    m_addressLabel = makeLabel(m_addressPanel, QStringLiteral("L_IP_Address"), 16, 4);
    for (int i = 0; i < 4; ++i) {
        auto *field = new QLineEdit(QStringLiteral("0"), m_addressPanel);
        field->setObjectName(QStringLiteral("E_IP%1").arg(i + 1));
        field->setGeometry(16 + 52 * i, 22, 41, 21);
        setUpOctetField(field);
        m_address[std::size_t(i)] = field;
        if (i < 3) {
            QLabel *dot = makeLabel(m_addressPanel, QStringLiteral("L_Dot%1").arg(i + 1),
                                    16 + 52 * i + 44, 26);
            setLabelText(dot, QStringLiteral("."));
        }
    }
    // "." moves on to the next octet; it is never typed into a field.
    auto *octets = new OctetChain(this);
    octets->addChain(QList<QLineEdit *>(m_address.begin(), m_address.end()));

    m_optionsPanel = makePanel(this, "P_Options", kOptionsHeight);
    m_optionLabel = makeLabel(m_optionsPanel, QStringLiteral("L_Update_Option"), 16, 6);
    m_options = new QComboBox(m_optionsPanel);
    m_options->setObjectName(QStringLiteral("CB_Update_Options"));
    m_options->setEditable(false);
    m_options->setGeometry(16, 24, 230, 22);
    m_readBack = new QCheckBox(m_optionsPanel);
    m_readBack->setObjectName(QStringLiteral("CB_Update_Option_Read_Back"));
    m_readBack->move(264, 26);
    // The labels name the address and the list for screen readers; on Linux a drop-down list
    // is named by its current entry and reaches its label only this way.
    m_addressLabel->setBuddy(m_address[0]);
    m_optionLabel->setBuddy(m_options);

    m_buttonPanel = makePanel(this, "P_Button", kButtonHeight);
    m_cancel = makeButton(m_buttonPanel, QStringLiteral("Btn_Cancel"), 16, 6, 110, 28);
    m_update = makeButton(m_buttonPanel, QStringLiteral("Btn_Update"),
                          kWidth - 16 - kUpdateButtonWidth, 6, kUpdateButtonWidth, 28);
    setDialogButtonIcon(m_cancel, DialogButton::Cancel);
    m_update->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_update, &QPushButton::clicked, this, &UpdateWindow::updateClicked);

    // In the free line below the option list, so that none of the window's controls moves.
    m_waitState = makeLabel(m_optionsPanel, QStringLiteral("L_Wait_State"), 16, 50);
    m_waitState->resize(kWidth - 32, 18);
    m_waitState->hide();
}

QList<QWidget *> UpdateWindow::inputControls() const
{
    QList<QWidget *> controls(m_address.begin(), m_address.end());
    controls << m_options << m_readBack << m_cancel << m_update;
    return controls;
}

// The window while the check or the updater wait runs: the wait cursor, what it waits for
// and for how long, every window's input dropped, and the controls disabled, which also stops
// what bypasses input events (an accessibility tool pressing a button, for one).
class UpdateWindow::Busy final
{
public:
    Busy(UpdateWindow &window, TextId stateText)
        : m_window(window)
        , m_swallower(&window)
        , m_focus(QApplication::focusWidget())
    {
        for (QWidget *control : window.inputControls()) {
            if (control->isEnabled()) {
                control->setEnabled(false);
                m_disabled.append(control);
            }
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        window.m_waitText = stateText;
        window.m_waitStart = window.m_clock->nowMs();
        window.m_waitState->show();
        window.waitIdle();
    }

    ~Busy()
    {
        // Input that arrived during the wait and was not handled yet is dropped now, while
        // the filter is still there; otherwise it would run the moment the wait is over.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        m_window.m_waitState->hide();
        for (QWidget *control : std::as_const(m_disabled)) {
            if (control)
                control->setEnabled(true);
        }
        if (m_focus && m_focus->window() == &m_window)
            m_focus->setFocus();
        QApplication::restoreOverrideCursor();
    }

    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;

private:
    UpdateWindow &m_window;
    InputSwallower m_swallower; // removed last, after the controls are back
    QPointer<QWidget> m_focus;
    QList<QPointer<QWidget>> m_disabled;
};

void UpdateWindow::showWaitState()
{
    const qint64 seconds = qMax<qint64>(0, m_clock->nowMs() - m_waitStart) / 1000;
    const QString text = uiText(m_waitText).arg(seconds);
    if (m_waitState->text() != text)
        m_waitState->setText(text);
}

void UpdateWindow::waitIdle()
{
    showWaitState();
    QCoreApplication::processEvents();
}

void UpdateWindow::setCheckClock(WaitClock *clock, const CheckLimits &limits)
{
    m_clock = clock;
    m_limits = limits;
}

int UpdateWindow::openForUpdate()
{
    return exec();
}

void UpdateWindow::applyLanguage()
{
    setWindowTitle(uiText(text::kUpdateCaption));
    setLabelText(m_title.descriptionLabel, uiText(text::kUpdateDescription));
    setLabelText(m_addressLabel, uiText(text::kUpdateAddressLabel));
    for (std::size_t i = 0; i < text::kUpdateAddressByteHints.size(); ++i) {
        const QString hint = uiText(text::kUpdateAddressByteHints[i]);
        m_address[i]->setToolTip(hint);
        m_address[i]->setAccessibleName(hint);
    }
    setLabelText(m_optionLabel, uiText(text::kUpdateOperationLabel));
    m_options->clear();
    m_options->addItems({uiText(text::kUpdateFirmwareAndConfiguration),
                         uiText(text::kUpdateFirmware), uiText(text::kUpdateConfiguration)});
    m_options->setCurrentIndex(0);
    m_options->setToolTip(uiText(text::kUpdateOperationHint));
    m_options->setAccessibleName(uiText(text::kUpdateOperationLabel));
    m_readBack->setText(uiText(text::kUpdateReadBack));
    m_readBack->adjustSize();
    m_readBack->setToolTip(uiText(text::kUpdateReadBackHint));
    m_readBack->setAccessibleName(uiText(text::kUpdateReadBack));
    m_cancel->setText(uiText(text::kUpdateCancel));
    m_cancel->setToolTip(uiText(text::kUpdateCancelHint));
    m_cancel->setAccessibleName(uiText(text::kUpdateCancel));
    m_update->setText(uiText(text::kUpdateStart));
    fitButtonToText(m_update, kUpdateButtonWidth, ButtonEdge::Right);
    m_update->setToolTip(uiText(text::kUpdateStartHint));
    m_update->setAccessibleName(uiText(text::kUpdateStart));
}

void UpdateWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    prepareToShow();
    centreOnScreen(this);
}

void UpdateWindow::prepareToShow()
{
    applyLanguage();
    setLabelText(m_title.codeLabel, profile::softwareCode);

    // One mode only: the address and options panels stacked below the title.
    m_addressPanel->move(0, kTitleHeight);
    m_optionsPanel->move(0, kTitleHeight + kAddressHeight);
    m_buttonPanel->move(0, kTitleHeight + kAddressHeight + kOptionsHeight);
    m_addressPanel->show();
    m_optionsPanel->show();
    setFixedSize(kWidth, kTitleHeight + kAddressHeight + kOptionsHeight + kButtonHeight);

    // A stored address that is no valid address leaves the fields as they are.
    QString parts[4];
    if (splitIpAddress(m_shell.state.deviceAddress, parts[0], parts[1], parts[2], parts[3])) {
        for (int i = 0; i < 4; ++i)
            m_address[std::size_t(i)]->setText(parts[i]);
    }

    m_options->setCurrentIndex(m_rememberedOption);
    m_readBack->setChecked(m_rememberedReadBack);
    m_address[0]->setFocus();
}

UpdateRequest UpdateWindow::currentRequest() const
{
    UpdateRequest request;
    for (std::size_t i = 0; i < m_address.size(); ++i)
        request.addressFields[i] = m_address[i]->text();
    request.option = UpdateOption(qBound(0, m_options->currentIndex(), 2));
    request.readBack = m_readBack->isChecked();
    return request;
}

void UpdateWindow::updateClicked()
{
    // One click, one update. The waits below process events; should anything call this again
    // meanwhile, it must not start a second check or a second updater.
    if (m_updating)
        return;
    const QScopedValueRollback<bool> updating(m_updating, true);

    const UpdateRequest request = currentRequest();
    UpdateSequenceParts parts;
    parts.echo = m_echo;
    parts.clock = m_clock;
    parts.limits = m_limits;
    parts.launcher = m_launcher;
    parts.idle = [this] { waitIdle(); };
    parts.aroundWait = [this](UpdateWait which, const std::function<void()> &wait) {
        Busy busy(*this, which == UpdateWait::DeviceCheck ? text::kUpdateCheckingDevice
                                                          : text::kUpdateWaitingForUpdater);
        wait();
    };
    parts.report = [](const UpdateMessage &message) {
        if (message.kind == MessageService::Kind::Warning)
            messages().showWarning(message.text);
        else
            messages().showError(message.text);
    };
    parts.askConfigurationOnly = [](const QString &question) {
        return messages().askYesNo(question);
    };
    const UpdateOutcome outcome = runUpdateSequence(m_shell, request, parts);
    lastEchoStatus = outcome.check.lastEchoStatus;
    if (outcome.checkPassed) {
        m_rememberedOption = int(request.option);
        m_rememberedReadBack = request.readBack;
    }
    // The window stays open; the user closes it.
}

} // namespace swz
