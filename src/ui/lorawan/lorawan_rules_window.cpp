/*
 * Binds the LoRaWAN rule definition to the shared rule-table window and adds limits read from the
 * project's communication parameters. prepareGrids reads them before the table is loaded, applies
 * them to the table and keeps them in m_limits, which checkRules then uses.
 */
#include "ui/lorawan/lorawan_rules_window.h"

#include "core/text/messages.h"

namespace swz {

LoRaWanRulesWindow::LoRaWanRulesWindow(RuleTableContext context,
                                     std::function<QString()> parGenFile, QWidget *parent)
    : RuleTableWindow(loRaWanRulesDefinition(), std::move(context), parent)
    , m_parGenFile(std::move(parGenFile))
{
}

bool LoRaWanRulesWindow::prepareGrids()
{
    // Cleared first, so a failed read leaves no limits from a former opening.
    m_limits = {};
    const Result<LoRaWanLimits> read = readLoRaLimits(m_parGenFile ? m_parGenFile() : QString());
    if (!read) {
        messages().showError(text(text::kCannotReadFile) + read.error().file + QStringLiteral(": ")
                             + read.error().reason);
        return false;
    }
    m_limits = *read;
    applyLoRaLimits(table(), m_limits);
    if (m_limits.maxPayloadSize == 0)
        messages().showWarning(text(text::kLoRaPayloadSizeNotSet));
    return true;
}

Faults LoRaWanRulesWindow::checkRules() const
{
    return checkLoRaWanRules(table(), m_limits);
}

} // namespace swz
