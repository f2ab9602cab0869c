#pragma once

#include "core/canopen/canopen_rules.h"
#include "ui/editors/rule_table_window.h"

namespace swz {

// What the three CANopen rule windows share beyond every rule table: the two array sizes set
// at each opening and the names of their OK and delete handlers.
class CanopenRulesWindow : public RuleTableWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CanopenRulesWindow)

public:
    using Check = Faults (*)(const RuleTable &, qint32, qint32);

    CanopenRulesWindow(const RuleTableDefinition &definition, Check check,
                       RuleTableContext context, QWidget *parent);

    Faults checkRules() const override { return m_check(table(), m_nByteIn, m_nByteOut); }

    qint32 m_nByteIn = kCanopenArrayBytes;
    qint32 m_nByteOut = kCanopenArrayBytes;

protected:
    bool prepareGrids() override;

private:
    Check m_check;
};

class SdoServerWindow final : public CanopenRulesWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SdoServerWindow)

public:
    explicit SdoServerWindow(RuleTableContext context, QWidget *parent = nullptr);
};

class SdoClientWindow final : public CanopenRulesWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SdoClientWindow)

public:
    explicit SdoClientWindow(RuleTableContext context, QWidget *parent = nullptr);
};

class PdoWindow final : public CanopenRulesWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PdoWindow)

public:
    explicit PdoWindow(RuleTableContext context, QWidget *parent = nullptr);
};

} // namespace swz
