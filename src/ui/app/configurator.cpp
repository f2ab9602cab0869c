/*
 * Applies the application look, installs the message-box and URL-opener services, then makes,
 * centres and shows the main window over the shared shell.
 */
#include "ui/app/configurator.h"

#include "ui/widgets/window_parts.h"

namespace swz {

Configurator::Configurator(const QString &executableFolder)
{
    applyApplicationLook();
    installMessageService(&m_messageBoxes);
    installUrlOpener(&m_browser);
    m_window = std::make_unique<MainWindow>(m_shell, executableFolder);
    centreOnScreen(m_window.get());
    m_window->show();
}

Configurator::~Configurator() = default;

} // namespace swz
