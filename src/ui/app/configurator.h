#pragma once

#include "ui/app/main_window.h"
#include "core/project/shell.h"
#include "core/project/desktop.h"
#include "core/project/running_marker.h"
#include "ui/widgets/message_boxes.h"

#include <QString>

#include <memory>

namespace swz {

// Everything the program sets up before its event loop: the marker that it runs, the message boxes, the browser, the
// start-up sequence and the main window, centred and shown. The QApplication must exist.
class Configurator final
{
    Q_DISABLE_COPY_MOVE(Configurator)

public:
    explicit Configurator(const QString &executableFolder);
    ~Configurator();

    MainWindow &window() { return *m_window; }

private:
    // Held from the start, so that an installer run meanwhile finds it.
    RunningMarker m_running;
    MessageBoxService m_messageBoxes;
    BrowserUrlOpener m_browser;
    Shell m_shell;
    std::unique_ptr<MainWindow> m_window; // created once the services are installed
};

} // namespace swz
