#pragma once

#include "ui/editors/rule_table_window.h"
#include "core/lorawan/lorawan_rules.h"

namespace swz {

// The LoRaWAN uplink and downlink rules of the active project.
class LoRaWanRulesWindow final : public RuleTableWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoRaWanRulesWindow)

public:
    // parGenFile gives the path of the project's communication parameters, read at each
    // opening for the FPort mode and the payload size.
    LoRaWanRulesWindow(RuleTableContext context, std::function<QString()> parGenFile,
                      QWidget *parent = nullptr);

    Faults checkRules() const override;


    qint32 maxPayloadSize() const { return m_limits.maxPayloadSize; }
    bool fPortFixed() const { return m_limits.fPortFixed; }
    bool copyUplink() const { return table().copied(lora::kUplink); }

protected:
    bool prepareGrids() override;

private:
    std::function<QString()> m_parGenFile;
    LoRaWanLimits m_limits;
};

} // namespace swz
