// The SDO server window with a full file (500 read and 500 write rules): opening it until it
// is shown and the event loop idle, and its OK until the file is written.
// Also a paste of 500 rows from the clipboard into the read list and the undo of it, each
// until the grid has been painted again.
// Run: build/bin/bench_rule_window   (QT_QPA_PLATFORM picks the plugin; offscreen without a display)

#include "ui/canopen/canopen_windows.h"
#include "core/text/messages.h"
#include "core/text/text_table.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QUndoStack>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include "paint_counter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

using namespace swz;

namespace {

using Clock = std::chrono::steady_clock;

// Every rule valid, so that OK saves: read rule i names object 0x2000 + i, sub-index 1, write
// rule i the same object, sub-index 2; four data-array bytes each.
QByteArray fullFile()
{
    QByteArray out = "<SDO_Server_CANopen>\n";
    for (const char *list : {"SDO_Read", "SDO_Write"}) {
        out += QByteArray("  <") + list + ">\n";
        const bool write = list[4] == 'W';
        for (int i = 0; i < 500; ++i) {
            const int first = (i * 4 + (write ? 2 : 0)) % 1496;
            out += QStringLiteral("    <row Index=\"0x%1\" SubIndex=\"%2\" NByte=\"4\" Address_B1=\"%3\" "
                                  "Address_B2=\"%4\" Address_B3=\"%5\" Address_B4=\"%6\" "
                                  "Mnemonic=\"%7 variable %8\"/>\n")
                       .arg(0x2000 + i, 4, 16)
                       .arg(write ? 2 : 1)
                       .arg(first)
                       .arg(first + 1)
                       .arg(first + 2)
                       .arg(first + 3)
                       .arg(write ? QStringLiteral("Set") : QStringLiteral("Get"))
                       .arg(i)
                       .toUtf8();
        }
        out += QByteArray("  </") + list + ">\n";
    }
    out += "</SDO_Server_CANopen>\n<!--SW_VERSION = 1.000-->\n";
    return out;
}

struct Fixture
{
    Fixture()
    {
        path = dir.filePath(QStringLiteral("SDO_Server_CANopen.xml"));
        QFile file(path);
        const QByteArray content = fullFile();
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            std::abort();
        context.rowBuffer = &buffer;
        context.text = [](TextId id) { return uiText(id); };
        context.jumpOnEnter = [] { return false; };
        context.autoSizeOnDoubleClick = [] { return false; };
        context.sectionFile = [this] { return path; };
    }
    QTemporaryDir dir;
    QString path;
    QStringList buffer;
    RuleTableContext context;
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// Runs action once the window's event loop is idle with the window on screen and its first
// grid painted, inside exec(). A window that never gets there is closed after ten seconds, and
// the action does not run.
void whenIdle(SdoServerWindow &window, const std::function<void()> &action)
{
    auto painted = std::make_shared<PaintCounter>();
    window.grid(0)->viewport()->installEventFilter(painted.get());
    auto *dispatcher = QAbstractEventDispatcher::instance();
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &window,
                                   [&window, action, connection, painted] {
                                       if (!window.isVisible() || !window.windowHandle()
                                           || !window.windowHandle()->isExposed()
                                           || painted->paints == 0)
                                           return;
                                       QObject::disconnect(*connection);
                                       window.grid(0)->viewport()->removeEventFilter(painted.get());
                                       action();
                                   });
    QTimer::singleShot(10000, &window, [&window, connection] {
        if (QObject::disconnect(*connection))
            window.reject();
    });
}

void measureSdoServerOpen(benchmark::State &state)
{
    Fixture &f = fixture();
    MessageRecorder recorder;
    for (auto _ : state) {
        const auto start = Clock::now();
        SdoServerWindow window(f.context);
        Clock::time_point shown;
        int rules = 0;
        whenIdle(window, [&] {
            shown = Clock::now();
            rules = window.table().list(0).ruleCount() + window.table().list(1).ruleCount();
            window.reject();
        });
        window.exec();
        if (rules != 1000 || !recorder.recorded().isEmpty()) {
            state.SkipWithError("the window was not shown with the 1000 rules");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
    }
}
BENCHMARK(measureSdoServerOpen)->Name("BM_SdoServerOpen")->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void measureSdoServerOk(benchmark::State &state)
{
    Fixture &f = fixture();
    MessageRecorder recorder;
    const QByteArray before = [&] {
        QFile file(f.path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    for (auto _ : state) {
        SdoServerWindow window(f.context);
        double seconds = -1;
        whenIdle(window, [&] {
            const auto start = Clock::now();
            window.okClicked();
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
        });
        const int result = window.exec();
        if (seconds < 0 || result != QDialog::Accepted || !recorder.recorded().isEmpty()) {
            state.SkipWithError("OK did not save");
            break;
        }
        state.SetIterationTime(seconds);
    }
    QFile file(f.path);
    if (!file.open(QIODevice::ReadOnly) || file.readAll().count("<row ") != before.count("<row "))
        state.SkipWithError("the saved file lost rules");
}
BENCHMARK(measureSdoServerOk)->Name("BM_SdoServerOk")->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// 500 valid read rules as a spreadsheet puts them on the clipboard, other objects than those of
// the full file.
QString clipboardRows()
{
    QString text;
    for (int i = 0; i < 500; ++i) {
        const int first = (i * 4) % 1496;
        text += QStringLiteral("0x%1\t1\t4\t%2\t%3\t%4\t%5\tPasted variable %6\r\n")
                    .arg(0x3000 + i, 4, 16)
                    .arg(first)
                    .arg(first + 1)
                    .arg(first + 2)
                    .arg(first + 3)
                    .arg(i);
    }
    return text;
}

// A shown SDO server window, opened on the full file (range(0) == 1) or on no file, with the
// first grid painted and the focus on row 1.
std::unique_ptr<SdoServerWindow> shownWindow(bool full, RuleTableContext &context)
{
    Fixture &f = fixture();
    static QString none = f.dir.filePath(QStringLiteral("none.xml"));
    context = f.context;
    if (!full)
        context.sectionFile = [] { return none; };
    auto window = std::make_unique<SdoServerWindow>(context);
    if (!window->prepareToShow())
        return nullptr;
    window->show();
    for (int i = 0; i < 200 && !(window->windowHandle() && window->windowHandle()->isExposed());
         ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    QApplication::processEvents();
    window->grid(0)->setCurrentCell(1, 1);
    return window;
}

// The time of action until the events it posted (the repaint of the grid) are handled; a
// negative time when the grid was not painted again.
double timed(SdoServerWindow &window, const std::function<void()> &action)
{
    PaintCounter painted;
    window.grid(0)->viewport()->installEventFilter(&painted);
    const auto start = Clock::now();
    action();
    QApplication::processEvents();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    window.grid(0)->viewport()->removeEventFilter(&painted);
    return painted.paints > 0 ? seconds : -1;
}

void measureSdoServerPaste500(benchmark::State &state)
{
    MessageRecorder recorder;
    RuleTableContext context;
    auto window = shownWindow(state.range(0) == 1, context);
    if (!window) {
        state.SkipWithError("the window did not open");
        return;
    }
    QGuiApplication::clipboard()->setText(clipboardRows());
    RuleList &list = window->table().list(0);
    for (auto _ : state) {
        recorder.queueAnswer(true); // over rules in use: the one question, answered Yes
        const double seconds = timed(*window, [&] { window->pasteClipboard(); });
        if (list.ruleCount() != 500 || list.cell(500, 1) != QStringLiteral("0x31f3")
            || seconds < 0) {
            state.SkipWithError("the 500 rows were not pasted and shown");
            break;
        }
        state.SetIterationTime(seconds);
        window->undo();
        recorder.clear();
    }
}
BENCHMARK(measureSdoServerPaste500)->Name("BM_SdoServerPaste500")
    ->ArgName("over_rules")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void measureSdoServerUndoPaste500(benchmark::State &state)
{
    MessageRecorder recorder;
    RuleTableContext context;
    auto window = shownWindow(state.range(0) == 1, context);
    if (!window) {
        state.SkipWithError("the window did not open");
        return;
    }
    QGuiApplication::clipboard()->setText(clipboardRows());
    RuleList &list = window->table().list(0);
    const QString firstBefore = list.cell(1, 1);
    for (auto _ : state) {
        recorder.queueAnswer(true);
        window->pasteClipboard();
        QApplication::processEvents();
        if (list.ruleCount() != 500) {
            state.SkipWithError("the 500 rows were not pasted");
            break;
        }
        const double seconds = timed(*window, [&] { window->undo(); });
        if (list.cell(1, 1) != firstBefore || seconds < 0) {
            state.SkipWithError("the undo did not restore the rows and show them");
            break;
        }
        state.SetIterationTime(seconds);
        recorder.clear();
    }
}
BENCHMARK(measureSdoServerUndoPaste500)->Name("BM_SdoServerUndoPaste500")
    ->ArgName("over_rules")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace

int main(int argc, char *argv[])
{
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    uiTexts().loadBuiltin();
    benchmark::AddCustomContext("platform", QApplication::platformName().toStdString());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
