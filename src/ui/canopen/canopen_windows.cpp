/*
 * Each of the three window constructors gives the shared base its own rule definition and check
 * function. Every opening resets both byte counts in prepareGrids, and checkRules later hands
 * those counts to the check.
 */
#include "ui/canopen/canopen_windows.h"

namespace swz {

CanopenRulesWindow::CanopenRulesWindow(const RuleTableDefinition &definition, Check check,
                                       RuleTableContext context, QWidget *parent)
    : RuleTableWindow(definition, std::move(context), parent)
    , m_check(check)
{
}

bool CanopenRulesWindow::prepareGrids()
{
    // Both counts are reset to kCanopenArrayBytes before the base prepares the grids, so sizes set
    // during an earlier showing do not carry into the next one.
    m_nByteIn = kCanopenArrayBytes;
    m_nByteOut = kCanopenArrayBytes;
    return RuleTableWindow::prepareGrids();
}

SdoServerWindow::SdoServerWindow(RuleTableContext context, QWidget *parent)
    : CanopenRulesWindow(sdoServerDefinition(), &checkSdoServer, std::move(context), parent)
{
}

SdoClientWindow::SdoClientWindow(RuleTableContext context, QWidget *parent)
    : CanopenRulesWindow(sdoClientDefinition(), &checkSdoClient, std::move(context), parent)
{
}

PdoWindow::PdoWindow(RuleTableContext context, QWidget *parent)
    : CanopenRulesWindow(pdoDefinition(), &checkPdo, std::move(context), parent)
{
}

} // namespace swz
