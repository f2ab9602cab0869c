// The SDO server window with a full file (500 read and 500 write rules): opening it until it
// is shown and the event loop idle, and its OK until the file is written.
// Run: build/bin/bench_rule_window   (QT_QPA_PLATFORM picks the plugin; offscreen without a display)

#include "canopen/canopen_windows.h"
#include "common/messages.h"
#include "lang/text_table.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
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
        context.text = [](int index) { return uiText(index); };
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
void whenIdle(TFSet_SDO_Server_Access &window, const std::function<void()> &action)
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

void BM_SdoServerOpen(benchmark::State &state)
{
    Fixture &f = fixture();
    MessageRecorder recorder;
    for (auto _ : state) {
        const auto start = Clock::now();
        TFSet_SDO_Server_Access window(f.context);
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
BENCHMARK(BM_SdoServerOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SdoServerOk(benchmark::State &state)
{
    Fixture &f = fixture();
    MessageRecorder recorder;
    const QByteArray before = [&] {
        QFile file(f.path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    for (auto _ : state) {
        TFSet_SDO_Server_Access window(f.context);
        double seconds = -1;
        whenIdle(window, [&] {
            const auto start = Clock::now();
            window.Btn_OK_Click();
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
BENCHMARK(BM_SdoServerOk)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
