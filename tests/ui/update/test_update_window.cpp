/*
 * Qt Test suite for the update window. Each test builds a Fixture, which puts a one-project
 * workspace in a fresh temporary folder. It gives the window a fake echo client, fake clock and
 * fake launcher. It then drives the widgets, found by object name, and checks four outcomes:
 * recorded messages, echo targets, files written and launcher calls. The _data slots feed rows for
 * stored addresses, failed checks and input arriving mid-wait. The wait tests hook into the fakes
 * (onPing, onStart, afterWait) so that they act while the window is still inside clickUpdate.
 */
#include "ui/update/update_window.h"

#include "ui/app/main_window.h"
#include "core/project/shell.h"
#include "core/text/messages.h"
#include "core/text/text_table.h"
#include "test_support.h"
#include "ui_support.h"
#include "core/update/update_test_support.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

using namespace swz;
using testing_support::FakeClock;
using testing_support::FakeEchoClient;
using testing_support::FakeLauncher;
using testing_support::putJobFiles;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// A workspace in a temporary folder with one active project, and the update window on fakes:
// no test ever sends an echo to a real address or starts a real updater unless it says so.
struct Fixture
{
    // Builds the shell state first, because the window is constructed from it, and injects the
    // fakes only after construction but before open(). A null storedAddress leaves the settings
    // default in place, while an empty but non-null string would be stored.
    explicit Fixture(const QString &folder, const QString &storedAddress = {})
        : echo(clock)
    {
        shell.workspace = Workspace::beside(folder);
        shell.workspace.createFolders();
        // isNull rather than isEmpty, so the "default" data row, which passes QString(), keeps the
        // default address of 192.168.2.205.
        if (!storedAddress.isNull())
            shell.state.deviceAddress = storedAddress;
        shell.state.projectName = "Plant";
        shell.state.projectFolder = projectFolderFor(shell.workspace, "Plant");
        shell.refreshProjectFiles();
        putJobFiles(shell.workspace.masterFolder, shell.state.projectFolder);
        window = std::make_unique<UpdateWindow>(shell);
        window->setEchoClient(&echo);
        window->setCheckClock(&clock, {});
        window->setLauncher(&launcher);
    }

    // Returns null when no child has that name, and most callers dereference the result directly.
    template<typename T> T *child(const char *name) const
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }
    // Field numbers are 1-based and match the names E_IP1 to E_IP4; any other i yields null.
    QLineEdit *field(int i) const { return child<QLineEdit>(qPrintable(QString("E_IP%1").arg(i))); }
    QStringList fields() const
    {
        return {field(1)->text(), field(2)->text(), field(3)->text(), field(4)->text()};
    }
    void setFields(const QStringList &texts) const
    {
        // Expects at least four texts; the loop maps list index 0..3 to field names 1..4.
        for (int i = 0; i < 4; ++i)
            field(i + 1)->setText(texts[i]);
    }
    QComboBox *options() const { return child<QComboBox>("CB_Update_Options"); }
    QCheckBox *readBack() const { return child<QCheckBox>("CB_Update_Option_Read_Back"); }
    void clickUpdate() const { child<QPushButton>("Btn_Update")->click(); }
    // Tests use the existence of this path to tell whether an update job was written.
    QString jobFile() const { return updateJobPath(shell.workspace.executableFolder); }

    // QVERIFY here returns only from open(). The failure is still recorded, but the calling test
    // carries on.
    void open() const
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // Rejects like Cancel does but keeps the window object, so a later open() shows what the
    // window kept across openings.
    void close() const { window->reject(); }

    // Declaration order matters: clock is built before echo, which takes it in its constructor.
    // The window is destroyed first, before the fakes it points to.
    Shell shell;
    FakeClock clock;
    FakeEchoClient echo;
    FakeLauncher launcher;
    std::unique_ptr<UpdateWindow> window;
};

// Which wait the input test interrupts: a check that succeeds, a check whose last echo fails, or
// the wait after the updater is started.
enum class WaitFor { Check, FailedCheck, Updater };

enum class Delivery {
    Queued,       // through the event queue, as input from the window system arrives
    Immediate,    // handed to the widget at once, as QTest does
    Programmatic, // what the buttons and the close box call, without any input event
};

// Another window of the program, with a button and a field of its own.
struct OtherWindow
{
    // The button and field are children of window, so they are deleted with it. The field is moved
    // down to y = 40 so it does not sit under the button.
    OtherWindow()
        : button(new QPushButton("Elsewhere", &window))
        , field(new QLineEdit(&window))
    {
        field->move(0, 40);
        // Counts clicks that reach this window; the wait test expects none.
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window.show();
    }
    QWidget window;
    QPushButton *button;
    QLineEdit *field;
    int clicks = 0;
};

// What an impatient user does while the window waits: click Execute and Cancel, type a digit
// into the first field, press Escape, turn the wheel on the option list, close the window, and
// click and type in another window of the program.
void actDuringTheWait(const Fixture &f, OtherWindow &other, Delivery how)
{
    // Several events below would close the dialog, change a field or the option list, or start a
    // second update if the window accepted them.
    auto *update = f.child<QPushButton>("Btn_Update");
    auto *cancel = f.child<QPushButton>("Btn_Cancel");
    QWidget *window = f.window.get();
    QComboBox *options = f.options();
    // Returns a heap event. postEvent takes ownership of it, while the sendEvent path wraps it in
    // a unique_ptr. An angle delta of (0, -120) is one notch down, which on an enabled combo box
    // moves the selection off index 0.
    const auto wheelAt = [options] {
        const QPointF at = QRectF(options->rect()).center();
        return new QWheelEvent(at, options->mapToGlobal(at), QPoint(), QPoint(0, -120),
                               Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    };
    switch (how) {
    // Posted events wait in the queue until something processes events. They arrive during the
    // wait only if the window runs the loop; otherwise they arrive after clickUpdate returns.
    case Delivery::Queued: {
        const auto click = [](QWidget *target) {
            const QPointF at = QRectF(target->rect()).center();
            const QPointF global = target->mapToGlobal(at);
            // Press and release at the same centre point, so a widget that received both would
            // count a full click.
            QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                                Qt::LeftButton, Qt::LeftButton,
                                                                Qt::NoModifier));
            QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonRelease, at,
                                                                global, Qt::LeftButton,
                                                                Qt::NoButton, Qt::NoModifier));
        };
        const auto key = [](QWidget *target, int code, const QString &text) {
            QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, code,
                                                              Qt::NoModifier, text));
            QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, code,
                                                              Qt::NoModifier, text));
        };
        click(update);
        click(cancel);
        click(other.button);
        // Key events are posted to the target widget itself, so they bypass keyboard focus.
        key(other.field, Qt::Key_9, "9");
        key(f.field(1), Qt::Key_9, "9");
        // Escape on a dialog would normally reject it; the test later requires the window to stay
        // visible.
        key(window, Qt::Key_Escape, QString());
        QCoreApplication::postEvent(options, wheelAt());
        QCoreApplication::postEvent(window, new QCloseEvent);
        break;
    }
    // QTest delivers synchronously, so these events reach the widgets while the window is still
    // inside the hook that called this function.
    case Delivery::Immediate: {
        QTest::mouseClick(update, Qt::LeftButton);
        QTest::mouseClick(cancel, Qt::LeftButton);
        QTest::mouseClick(other.button, Qt::LeftButton);
        QTest::keyClick(other.field, Qt::Key_9);
        QTest::keyClick(f.field(1), Qt::Key_9);
        QTest::keyClick(window, Qt::Key_Escape);
        std::unique_ptr<QWheelEvent> wheel(wheelAt());
        QCoreApplication::sendEvent(options, wheel.get());
        // sendEvent does not take ownership, so the close event lives on the stack.
        QCloseEvent close;
        QCoreApplication::sendEvent(window, &close);
        break;
    }
    // No input events at all: clicks and slots are called straight in, including a re-entrant
    // updateClicked(), and close() runs without a close event from the window system.
    case Delivery::Programmatic:
        update->click();
        f.window->updateClicked();
        cancel->click();
        window->close();
        break;
    }
}

// Counts the paint events of one window's widgets.
class PaintCounter final : public QObject
{
public:
    // Installs an application-wide filter on construction and removes it on destruction, so the
    // filter lives exactly as long as the object.
    explicit PaintCounter(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Counts a paint event only if the painted widget's top-level window is the watched one,
        // so repaints of the other window are ignored.
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window)
            ++paints;
        // Returns false so every event still reaches its widget; the filter only observes.
        return false;
    }
    int paints = 0;

private:
    QWidget *m_window;
};

// What the window showed at one moment of the wait.
struct WaitView
{
    bool stateShown = false;
    QString stateText;
    bool waitCursor = false;
    // True if even one line edit, combo box or button is enabled; QAbstractButton also covers the
    // Read Back check box.
    bool controlsEnabled = false; // any of the fields, the option list, the box, the buttons

    // Takes a snapshot without changing anything, so it can be called from inside the fakes'
    // hooks.
    static WaitView of(const Fixture &f)
    {
        WaitView view;
        for (QWidget *control : f.window->findChildren<QWidget *>()) {
            if (qobject_cast<QLineEdit *>(control) || qobject_cast<QComboBox *>(control)
                || qobject_cast<QAbstractButton *>(control))
                view.controlsEnabled = view.controlsEnabled || control->isEnabled();
        }
        // If the window has no state label, stateShown stays false and stateText stays empty.
        if (auto *state = f.child<QLabel>("L_Wait_State")) {
            view.stateShown = state->isVisible();
            view.stateText = state->text();
        }
        // Reads the top of the override cursor stack, which is null when no override is set.
        const QCursor *cursor = QApplication::overrideCursor();
        view.waitCursor = cursor && cursor->shape() == Qt::WaitCursor;
        return view;
    }
};

} // namespace

// Lets addColumn and QFETCH carry these enums as test data.
Q_DECLARE_METATYPE(WaitFor)
Q_DECLARE_METATYPE(Delivery)

class TestUpdateWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test.
    void initTestCase() { uiTexts().loadBuiltin(); }
    // QTest runs init before every test function and every data row. Each row therefore gets its
    // own empty folder, and reset deletes the previous one.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    void layoutAndTexts();
    void fieldsFromStoredAddress_data();
    void fieldsFromStoredAddress();
    void dotMovesToTheNextField();
    void failedCheckStoresAndWritesNothing_data();
    void failedCheckStoresAndWritesNothing();
    void updateWritesJobAndStartsUpdater();
    void optionAndReadBackRememberedForTheRun();
    void updaterThatCannotStartIsReported();
    void unwritableJobFileStopsTheUpdate();
    void realUpdaterReadsTheJobFile();
    void inputDuringTheWaitIsDropped_data();
    void inputDuringTheWaitIsDropped();
    void stepEightOpensTheWindow();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Checks the fixed layout, the texts, focus on opening, and that Cancel writes nothing.
void TestUpdateWindow::layoutAndTexts()
{
    Fixture f(m_dir->path());
    f.open();
    UpdateWindow *w = f.window.get();
    QCOMPARE(w->objectName(), QString("TFBoot"));
    QCOMPARE(w->size(), QSize(449, 230));
    QCOMPARE(w->windowTitle(), QString("Update Device by Ethernet (UDP)"));

    // The panels are stacked with no gaps: heights 69 + 49 + 72 + 40 = 230, the window height, and
    // tops at 0, 69, 118 and 190.
    const QPair<const char *, QRect> panels[] = {{"P_Title", {0, 0, 449, 69}},
                                                 {"P_IP_Address", {0, 69, 449, 49}},
                                                 {"P_Options", {0, 118, 449, 72}},
                                                 {"P_Button", {0, 190, 449, 40}}};
    for (const auto &[name, rect] : panels) {
        QWidget *panel = f.child<QWidget>(name);
        QVERIFY2(panel && panel->isVisible(), name);
        QCOMPARE(panel->geometry(), rect);
    }
    QCOMPARE(f.child<QLabel>("L_SW_Code")->text(), QString("SWZ8K20"));
    QCOMPARE(f.child<QLabel>("L_SW_Desc")->text(), QString("Update Device Using the Ethernet Port"));
    QCOMPARE(f.child<QLabel>("L_IP_Address")->text(), QString("Insert the IP Address of Device"));
    QCOMPARE(f.child<QLabel>("L_Update_Option")->text(), QString("Select Update Options"));
    const char *hints[] = {"Insert first byte of IP Address", "Insert second byte of IP Address",
                           "Insert third byte of IP Address", "Insert fourth byte of IP Address"};
    for (int i = 1; i <= 4; ++i) {
        QCOMPARE(f.field(i)->toolTip(), QString(hints[i - 1]));
        QVERIFY(!f.field(i)->accessibleName().isEmpty());
    }
    QCOMPARE(f.options()->count(), 3);
    QCOMPARE(f.options()->itemText(0), QString("Firmware + Configuration"));
    QCOMPARE(f.options()->itemText(1), QString("Firmware"));
    QCOMPARE(f.options()->itemText(2), QString("Configuration"));
    QVERIFY(!f.options()->isEditable());
    QCOMPARE(f.options()->toolTip(), QString("Select the operation to do in update"));
    QCOMPARE(f.readBack()->text(), QString("Read Back"));
    QCOMPARE(f.readBack()->toolTip(),
             QString("Enable or disable the possibility to read back the Firmware/Configuration"));
    auto *cancel = f.child<QPushButton>("Btn_Cancel");
    auto *update = f.child<QPushButton>("Btn_Update");
    QCOMPARE(cancel->text(), QString("Cancel"));
    QCOMPARE(cancel->toolTip(), QString("Exit without to do the Update"));
    QCOMPARE(update->text(), QString("Execute Update Firmware"));
    QCOMPARE(update->toolTip(), QString("Start the update of Device"));
    QCOMPARE(update->accessibleName(), update->text());
    // Every control lies inside the window.
    for (QWidget *control : w->findChildren<QWidget *>()) {
        if (control->isVisible())
            QVERIFY2(QRect(QPoint(), w->size()).contains(
                         QRect(control->mapTo(w, QPoint()), control->size())),
                     qPrintable(control->objectName()));
    }
    // Polls because focus is set asynchronously after the window is shown.
    QTRY_COMPARE(QApplication::focusWidget(), f.field(1));

    // Cancel closes the window and writes nothing.
    cancel->click();
    QVERIFY(!w->isVisible());
    QCOMPARE(w->result(), int(QDialog::Rejected));
    QVERIFY(!QFile::exists(f.jobFile()));
}

// The stored address is turned into the four fields. An out-of-range part or a non-address gives
// all zeros.
void TestUpdateWindow::fieldsFromStoredAddress_data()
{
    QTest::addColumn<QString>("stored"); // null: the default settings
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("default") << QString() << QStringList{"192", "168", "2", "205"};
    // Spaces around the address and its dots are accepted here, unlike in the fields at check time
    // (see the "blanks" row).
    QTest::newRow("padded") << " 10 . 0 . 0 . 7 " << QStringList{"10", "0", "0", "7"};
    QTest::newRow("fourth octet 300") << "192.168.2.300" << QStringList{"0", "0", "0", "0"};
    QTest::newRow("not an address") << "gateway" << QStringList{"0", "0", "0", "0"};
}

void TestUpdateWindow::fieldsFromStoredAddress()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, shown);

    Fixture f(m_dir->path(), stored);
    f.open();
    QCOMPARE(f.fields(), shown);
    f.close();

    // What was typed at an earlier opening stays when the stored address is no address.
    f.setFields({"127", "0", "0", "9"});
    f.open();
    if (shown == QStringList{"0", "0", "0", "0"})
        QCOMPARE(f.fields(), (QStringList{"127", "0", "0", "9"}));
    else
        QCOMPARE(f.fields(), shown);
}

// Typing '.' moves focus to the next field and the dot itself is not inserted, as the final field
// texts show.
void TestUpdateWindow::dotMovesToTheNextField()
{
    Fixture f(m_dir->path());
    f.open();
    // Focus changes need an active window, not just an exposed one.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.setFields({"", "", "", ""});
    f.field(1)->setFocus();
    QTest::keyClicks(f.field(1), "127");
    // Sent to whichever widget has focus, so the test follows the focus rather than assuming it.
    QTest::keyClick(QApplication::focusWidget(), '.');
    QCOMPARE(QApplication::focusWidget(), f.field(2));
    QTest::keyClicks(f.field(2), "0");
    QTest::keyClick(f.field(2), '.');
    QCOMPARE(QApplication::focusWidget(), f.field(3));
    QTest::keyClicks(f.field(3), "0");
    QTest::keyClick(f.field(3), '.');
    // After the third dot, focus is on field 4, so "1" lands there.
    QTest::keyClicks(QApplication::focusWidget(), "1");
    QTest::keyClick(QApplication::focusWidget(), '.');
    QCOMPARE(QApplication::focusWidget(), f.field(4));
    QCOMPARE(f.fields(), (QStringList{"127", "0", "0", "1"}));

    // Other keys reach the fields unchanged: no digit filter.
    QTest::keyClicks(f.field(4), "x");
    // "x" is appended to "1", so the field has no validator.
    QCOMPARE(f.field(4)->text(), QString("1x"));
}

// requests is how many echoes the window sent, counted from the fake's targets.
void TestUpdateWindow::failedCheckStoresAndWritesNothing_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<FakeEchoClient::Answer>("answer");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("requests");

    const QStringList loopback{"127", "0", "0", "1"};
    const auto error = int(MessageService::Kind::Error);
    const auto warning = int(MessageService::Kind::Warning);
    // No reply ever: 13 echoes, then a warning rather than an error.
    QTest::newRow("never answers") << loopback << FakeEchoClient::timeout() << warning
                                   << "Device Not Found!" << 13;
    // One reply followed by timeouts gives 14 echoes, one more than the row with no reply at all.
    QTest::newRow("answers once then stops") << loopback << FakeEchoClient::timeout() << warning
                                             << "Device Not Found!" << 14;
    // An error answer stops the check after the first echo.
    QTest::newRow("echo error") << loopback << FakeEchoClient::error("no route") << error
                                << "Error!!! Check the Ip Address" << 1;
    QTest::newRow("no reply event") << loopback << FakeEchoClient::noEvent() << error
                                    << "Error!!! Check the Ip Address" << 13;
    // When the check cannot run, the message carries the reason after a colon, and only one echo
    // is attempted.
    QTest::newRow("no ICMP here") << loopback << FakeEchoClient::cannotRun("raw socket: denied")
                                  << error << "Error! The device check cannot run: raw socket: denied"
                                  << 1;
    // A malformed address is rejected before any echo is sent, so these rows expect 0 requests.
    const auto bad = [&](const char *tag, const QStringList &texts) {
        QTest::newRow(tag) << texts << FakeEchoClient::data() << error
                           << "Error!!! Check the Ip Address" << 0;
    };
    bad("letters", {"127", "0", "zero", "1"});
    bad("blanks", {"127", " 0", "0", "1"});
    bad("empty", {"127", "", "0", "1"});
    // "0.0" in one field gives five dotted parts.
    bad("five parts", {"127", "0", "0.0", "1"});
    bad("over 255", {"127", "0", "0", "256"});
}

void TestUpdateWindow::failedCheckStoresAndWritesNothing()
{
    QFETCH(QStringList, fields);
    QFETCH(FakeEchoClient::Answer, answer);
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(int, requests);

    MessageRecorder recorder;
    Fixture f(m_dir->path());
    f.echo.script = {answer};
    // The answer column holds only one answer, so this row gets its leading successful reply here.
    if (QTest::currentDataTag() == QByteArray("answers once then stops"))
        f.echo.script.prepend(FakeEchoClient::data());
    f.open();
    // Non-default choices are set before the click so the reopen at the end can show they were
    // dropped.
    f.options()->setCurrentIndex(2);
    f.readBack()->setChecked(false);
    f.setFields(fields);
    f.clickUpdate();

    QCOMPARE(recorder.recorded().size(), 1);
    QCOMPARE(int(recorder.recorded().first().kind), kind);
    QCOMPARE(recorder.lastText(), message);
    QCOMPARE(f.echo.targets.size(), requests);
    QVERIFY(!QFile::exists(f.jobFile()));
    // A failed check writes neither the settings file nor the job, and the in-memory address keeps
    // its default.
    QVERIFY(!QFile::exists(f.shell.workspace.settingsFile()));
    QCOMPARE(f.shell.state.deviceAddress, QString("192.168.2.205"));
    QVERIFY(f.launcher.calls.isEmpty());
    QVERIFY(f.window->isVisible());

    // Nothing was remembered either.
    f.close();
    f.open();
    // Back to index 0 with Read Back checked: choices are kept only after an update ran.
    QCOMPARE(f.options()->currentIndex(), 0);
    QVERIFY(f.readBack()->isChecked());
}

void TestUpdateWindow::updateWritesJobAndStartsUpdater()
{
    MessageRecorder recorder;
    Fixture f(m_dir->path());
    f.echo.script = {FakeEchoClient::data()};
    bool jobWrittenFirst = false;
    // Runs at launch time and records whether the job file already existed, which proves the job
    // was written before the updater started.
    f.launcher.onStart = [&] { jobWrittenFirst = QFile::exists(f.jobFile()); };
    f.open();
    f.setFields({"127", "0", "0", "1"});
    f.options()->setCurrentIndex(1);
    f.clickUpdate();

    QVERIFY2(recorder.recorded().isEmpty(), qPrintable(recorder.lastText()));
    // A successful check sends two echoes to the address built from the four fields.
    QCOMPARE(f.echo.targets, (QStringList{"127.0.0.1", "127.0.0.1"}));
    QCOMPARE(f.window->lastEchoStatus, 1);
    QCOMPARE(f.shell.state.deviceAddress, QString("127.0.0.1"));
    // The address is stored in memory and also written to the settings file.
    QVERIFY(readFile(f.shell.workspace.settingsFile()).contains("<ipaddress>127.0.0.1</ipaddress>"));

    UpdateRequest expected;
    expected.addressFields = {"127", "0", "0", "1"};
    // Combo index 1 is the Firmware option; Read Back keeps its default of true.
    expected.option = UpdateOption::Firmware;
    expected.readBack = true;
    QCOMPARE(readFile(f.jobFile()),
             updateJobContent(expected, f.shell.workspace.masterFolder,
                                            f.shell.state.projectFolder));
    QVERIFY(jobWrittenFirst);
    QCOMPARE(f.launcher.calls.size(), 1);
    // One launch of the updater path, with an empty parameter and show mode 0.
    QCOMPARE(f.launcher.calls[0].program, updaterPath(f.shell.workspace.executableFolder));
    QCOMPARE(f.launcher.calls[0].parameter, QString());
    QCOMPARE(f.launcher.calls[0].showMode, 0);
    // The window stays open after an update.
    QVERIFY(f.window->isVisible());
}

// After an update, the option and Read Back are kept across reopenings within the same run, but
// not in a new Shell read from the settings file.
void TestUpdateWindow::optionAndReadBackRememberedForTheRun()
{
    Fixture f(m_dir->path());
    f.echo.script = {FakeEchoClient::data()};
    f.open();
    f.setFields({"127", "0", "0", "1"});
    f.options()->setCurrentIndex(2);
    f.readBack()->setChecked(false);
    f.clickUpdate();
    QCOMPARE(f.launcher.calls.size(), 1);
    f.close();

    // A change without an update is not remembered.
    f.options()->setCurrentIndex(1);
    f.readBack()->setChecked(true);
    f.open();
    QCOMPARE(f.options()->currentText(), QString("Configuration"));
    QVERIFY(!f.readBack()->isChecked());
    QCOMPARE(f.fields(), (QStringList{"127", "0", "0", "1"}));
    f.close();

    // The next program run starts from the defaults again (the address comes from the settings).
    Shell restarted;
    restarted.workspace = f.shell.workspace;
    restarted.state = readSettings(restarted.workspace.settingsFile());
    UpdateWindow fresh(restarted);
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    QCOMPARE(fresh.findChild<QComboBox *>("CB_Update_Options")->currentText(),
             QString("Firmware + Configuration"));
    QVERIFY(fresh.findChild<QCheckBox *>("CB_Update_Option_Read_Back")->isChecked());
    QCOMPARE(fresh.findChild<QLineEdit *>("E_IP4")->text(), QString("1"));
    QCOMPARE(fresh.findChild<QLineEdit *>("E_IP1")->text(), QString("127"));
    fresh.reject();
}

void TestUpdateWindow::updaterThatCannotStartIsReported()
{
    MessageRecorder recorder;
    Fixture f(m_dir->path());
    f.echo.script = {FakeEchoClient::data()};
    // Makes the fake launcher report a failed start with a system-style reason.
    f.launcher.result = {LaunchResult::Status::NotStarted, Failure::because("No such file or directory"), 0};
    f.open();
    f.setFields({"127", "0", "0", "1"});
    f.clickUpdate();
    QCOMPARE(recorder.recorded().size(), 1);
    // The message joins the updater path and the reason with a newline.
    QCOMPARE(recorder.lastText(), "Error! Cannot start the program "
                                      + updaterPath(f.shell.workspace.executableFolder)
                                      + "\nNo such file or directory");
    QVERIFY(QFile::exists(f.jobFile())); // written before the start was tried
}

void TestUpdateWindow::unwritableJobFileStopsTheUpdate()
{
    MessageRecorder recorder;
    Fixture f(m_dir->path());
    // A directory created at the job file's path makes writing the file fail.
    QVERIFY(QDir().mkpath(f.jobFile()));
    f.echo.script = {FakeEchoClient::data()};
    f.open();
    f.setFields({"127", "0", "0", "1"});
    f.clickUpdate();
    QCOMPARE(recorder.recorded().size(), 1);
    // Only the prefix is compared, because the reason after the newline comes from the file
    // system.
    QVERIFY2(recorder.lastText().startsWith("Error! Cannot write the file " + f.jobFile() + "\n"),
             qPrintable(recorder.lastText()));
    QVERIFY(f.launcher.calls.isEmpty());
    QVERIFY(f.window->isVisible());
}

void TestUpdateWindow::realUpdaterReadsTheJobFile()
{
    MessageRecorder recorder;
    Fixture f(m_dir->path());
    QVERIFY(testing_support::installStandInUpdater(f.shell.workspace.executableFolder));
    qunsetenv("SWZ_STANDIN_SLEEP_MS");
    ProcessLauncher real(steadyClock(), 10000);
    // Replaces the fake launcher; the real one lives on the stack until the test ends, beyond the
    // click.
    f.window->setLauncher(&real);
    f.echo.script = {FakeEchoClient::data()};
    f.open();
    f.setFields({"127", "0", "0", "1"});
    f.clickUpdate();
    QVERIFY2(recorder.recorded().isEmpty(), qPrintable(recorder.lastText()));
    const QByteArray record = readFile(m_dir->filePath("updater-ran.txt"));
    QVERIFY2(record.contains("args 0\n"), record.constData());
    QVERIFY(record.endsWith(readFile(f.jobFile())));
    QVERIFY(record.contains("<IP_Address_Dev>127.0.0.1</IP_Address_Dev>"));
}

void TestUpdateWindow::inputDuringTheWaitIsDropped_data()
{
    QTest::addColumn<WaitFor>("wait");
    QTest::addColumn<Delivery>("delivery");
    // Worked timing: the check states read 0 s at the first echo and 1 s at the fifth, after three
    // 400 ms waits (1.2 s). The updater waits 12.5 s, which is shown as 12 s.
    QTest::addColumn<QStringList>("states"); // shown at the start and at the end of the wait

    const QStringList check{"Checking that the device answers\u2026 0 s",
                            "Checking that the device answers\u2026 1 s"};
    const QStringList updater{"Waiting for the updater\u2026 0 s",
                              "Waiting for the updater\u2026 12 s"};
    QTest::newRow("check, queued input") << WaitFor::Check << Delivery::Queued << check;
    QTest::newRow("check, immediate input") << WaitFor::Check << Delivery::Immediate << check;
    QTest::newRow("check, called directly") << WaitFor::Check << Delivery::Programmatic << check;
    // Nothing waits after a failed check that could still pick the input up.
    QTest::newRow("failed check, queued input") << WaitFor::FailedCheck << Delivery::Queued
                                                << check;
    QTest::newRow("updater, queued input") << WaitFor::Updater << Delivery::Queued << updater;
    QTest::newRow("updater, immediate input") << WaitFor::Updater << Delivery::Immediate
                                              << updater;
    QTest::newRow("updater, called directly") << WaitFor::Updater << Delivery::Programmatic
                                              << updater;
}

// Acts at the start and end of each wait and then checks three things: nothing acted on the input,
// the window looked busy, and it recovered afterwards.
void TestUpdateWindow::inputDuringTheWaitIsDropped()
{
    QFETCH(WaitFor, wait);
    QFETCH(Delivery, delivery);
    QFETCH(QStringList, states);

    MessageRecorder recorder;
    Fixture f(m_dir->path());
    OtherWindow other;
    f.open();
    f.setFields({"127", "0", "0", "1"});

    // The check: three echoes without a reply event (400 ms of waiting each), then a reply and
    // a second reply or an error. The updater: 12.5 s of waiting. The user acts at the start of
    // the wait and once more at its end, when nothing in the wait picks input up any more.
    const bool duringCheck = wait != WaitFor::Updater;
    f.echo.script = {FakeEchoClient::data()};
    // The fifth answer decides the outcome: a reply completes the check, and an error makes it
    // fail.
    if (duringCheck)
        f.echo.script = {FakeEchoClient::noEvent(), FakeEchoClient::noEvent(),
                         FakeEchoClient::noEvent(), FakeEchoClient::data(),
                         wait == WaitFor::Check ? FakeEchoClient::data()
                                                : FakeEchoClient::error("no route")};
    // The launcher shares the fixture's clock, so its 12 500 ms wait moves the same clock the
    // window was given.
    f.launcher.clock = &f.clock;
    f.launcher.waitsMs = duringCheck ? 0 : 12500;
    std::unique_ptr<PaintCounter> painted;
    QList<WaitView> seen;
    // The first snapshot is taken before the paint counter exists, so the count covers only
    // painting after the first burst of input.
    const auto start = [&] {
        seen.append(WaitView::of(f));
        painted = std::make_unique<PaintCounter>(f.window.get());
        actDuringTheWait(f, other, delivery);
    };
    const auto end = [&] {
        seen.append(WaitView::of(f));
        actDuringTheWait(f, other, delivery);
    };
    if (duringCheck) {
        // The hook fires on each echo: the first (1 target) starts the input, and the fifth (5
        // targets) repeats it.
        f.echo.onPing = [&] {
            if (f.echo.targets.size() == 1)
                start();
            else if (f.echo.targets.size() == 5)
                end();
        };
    } else {
        // Only the first launch triggers the actions; a second launch caused by the input would
        // still be caught by the call count.
        f.launcher.onStart = [&] {
            if (f.launcher.calls.size() == 1)
                start();
        };
        f.launcher.afterWait = [&] {
            if (f.launcher.calls.size() == 1)
                end();
        };
    }

    // The whole check, the launch and every hook run inside this single call.
    f.clickUpdate();
    // Whatever input the wait left behind would run now.
    QCoreApplication::sendPostedEvents();
    QTest::qWait(50);

    // No launch when the check failed, and exactly one otherwise. Five echoes in the check cases
    // and two in the updater case. The window stays open despite Escape, Cancel and close. The
    // other window is untouched. No extra "9" appears and the option list stays on index 0.
    const int launches = wait == WaitFor::FailedCheck ? 0 : 1;
    QCOMPARE(f.launcher.calls.size(), launches);
    QCOMPARE(f.echo.targets.size(), duringCheck ? 5 : 2);
    QVERIFY(f.window->isVisible());
    QCOMPARE(other.clicks, 0);
    QCOMPARE(other.field->text(), QString());
    QCOMPARE(f.fields(), (QStringList{"127", "0", "0", "1"}));
    QCOMPARE(f.options()->currentIndex(), 0);
    QCOMPARE(recorder.recorded().size(), wait == WaitFor::FailedCheck ? 1 : 0);
    if (wait == WaitFor::FailedCheck)
        QCOMPARE(recorder.lastText(), QString("Error!!! Check the Ip Address"));

    // Busy all through the wait: wait cursor, the state in words, and still painted.
    QCOMPARE(seen.size(), 2);
    QVERIFY(seen[0].stateShown && seen[1].stateShown);
    QCOMPARE(seen[0].stateText, states[0]);
    QCOMPARE(seen[1].stateText, states[1]);
    QVERIFY(seen[0].waitCursor && seen[1].waitCursor);
    QVERIFY(!seen[0].controlsEnabled && !seen[1].controlsEnabled);
    QVERIFY(painted && painted->paints > 0);
    // Removes the application-wide filter before the window is clicked again.
    painted.reset();

    // Afterwards the window is as before and takes input again.
    const WaitView after = WaitView::of(f);
    QVERIFY(!after.stateShown);
    QVERIFY(!after.waitCursor);
    // Null means every override cursor pushed for the wait was popped.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    const QList<QWidget *> controls{f.field(1), f.field(4), f.options(), f.readBack(),
                                    f.child<QPushButton>("Btn_Update")};
    for (QWidget *control : controls)
        QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
    // A real click on Cancel now closes the window and starts nothing more.
    QTest::mouseClick(f.child<QPushButton>("Btn_Cancel"), Qt::LeftButton);
    QVERIFY(!f.window->isVisible());
    QCOMPARE(f.launcher.calls.size(), launches);
}

void TestUpdateWindow::stepEightOpensTheWindow()
{
    MessageRecorder recorder;
    QVERIFY(QDir(m_dir->path()).mkpath("PROJECTS/Plant/bin"));
    QVERIFY(writeFile(m_dir->filePath("Corvane.xml"),
                      "<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj>"
                      "<lastipadd><ipaddress>127.0.0.1</ipaddress></lastipadd></Conf_Settings>"));
    Shell shell;
    MainWindow main(shell, m_dir->path());
    FakeClock clock;
    FakeEchoClient echo(clock);
    main.updateWindow()->setEchoClient(&echo);
    QString opened;
    QStringList shown;
    // Runs when a modal window is shown. It records the window's name and fields, then clicks
    // Cancel so the modal call returns and the test continues.
    whenModalShown([&](QWidget *modal) {
        opened = modal->objectName();
        for (int i = 1; i <= 4; ++i)
            shown << modal->findChild<QLineEdit *>(QString("E_IP%1").arg(i))->text();
        modal->findChild<QPushButton *>("Btn_Cancel")->click();
    });
    main.findChild<QPushButton *>("Btn_CreateBin")->click();
    QCOMPARE(opened, QString("TFBoot"));
    QCOMPARE(shown, (QStringList{"127", "0", "0", "1"}));
    // Cancel came before any check, so no messages and no echoes are expected.
    QVERIFY(recorder.recorded().isEmpty());
    QVERIFY(echo.targets.isEmpty());
}

// Creates the application object and runs the slots in order. The moc include is needed because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestUpdateWindow)
#include "test_update_window.moc"
