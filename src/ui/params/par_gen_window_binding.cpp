#include "ui/params/par_gen_window.h"

#include "core/text/messages.h"
#include "core/text/text_table.h"
#include "core/lorawan/payload_gate.h"
#include "core/image/key_warnings.h"
#include "core/params/par_gen_check.h"
#include "core/project/project_model.h"
#include "core/text/text_values.h"
#include "core/params/regional_rules.h"
#include "core/project/shell.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <span>
#include <vector>

// The parameter window and its values: loading, saving, the check, the controls that follow
// other controls, and copying between the controls and ParGen through the field table.

namespace swz {

namespace {

// The text of a list's chosen entry; the data-rate list keeps the exact text as item data,
// because its TABs are drawn as blanks.
QString chosenText(const QComboBox *combo)
{
    const int index = combo->currentIndex();
    if (index < 0)
        return {};
    const QVariant exact = combo->itemData(index);
    return exact.isValid() ? exact.toString() : combo->itemText(index);
}

// Chooses the first entry whose exact text is text; none for an empty text or no such entry.
void choose(QComboBox *combo, const QString &text)
{
    int index = -1;
    for (int i = 0; !text.isEmpty() && i < combo->count(); ++i) {
        const QVariant exact = combo->itemData(i);
        if ((exact.isValid() ? exact.toString() : combo->itemText(i)) == text) {
            index = i;
            break;
        }
    }
    combo->setCurrentIndex(index);
}

// Refills a list whose entries follow other values. A TAB has no width in a list entry; the
// exact text travels as the item's data.
void fillList(QComboBox *combo, const QStringList &entries)
{
    combo->clear();
    for (const QString &text : entries) {
        QString shown = text;
        shown.replace(u'\t', QStringLiteral("  "));
        combo->addItem(shown, text);
    }
}

} // namespace

int ParGenWindow::showModal()
{
    if (!prepareToShow())
        return QDialog::Rejected;
    return exec();
}

int ParGenWindow::showModalAtFault(const Fault &fault)
{
    if (!prepareToShow())
        return QDialog::Rejected;
    goToFault(fault);
    return exec();
}

void ParGenWindow::unfoldPanelOf(const ParGenField &field)
{
    const std::span<const ParGenPanelForm> panels = parGenPanels();
    for (std::size_t i = 0; i < panels.size(); ++i) {
        if (panels[i].panel == field.panel && !m_panels[i]->isExpanded())
            m_panels[i]->setExpanded(true);
    }
}

bool ParGenWindow::goToFault(const Fault &fault)
{
    if (fault.control.isEmpty())
        return false;
    auto controlOf = [this](auto matches) {
        const auto found = std::find_if(m_controls.cbegin(), m_controls.cend(), matches);
        return found == m_controls.cend() ? nullptr : &*found;
    };
    const Control *control = controlOf(
        [&](const Control &c) { return c.input->objectName() == fault.control; });
    if (!control)
        return false;
    // A field that is greyed or hidden takes no input: the focus goes to the control that
    // decides it (the DHCP switch of a fixed address, the activation of a key).
    unfoldPanelOf(*control->field);
    const ParGenFieldState state = parGenFieldState(*control->field, values());
    if (!state.enabled || !state.shown) {
        const ParGenMember decider = conditionMember(state.shown ? control->field->enabledWhen
                                                                 : control->field->shownWhen);
        if (const Control *deciding =
                controlOf([&](const Control &c) { return c.field->member == decider; }))
            control = deciding;
    }
    unfoldPanelOf(*control->field);
    QWidget *input = control->input;
    m_scroll->ensureWidgetVisible(input);
    input->setFocus(Qt::OtherFocusReason);
    if (auto *line = qobject_cast<QLineEdit *>(input))
        line->selectAll();
    return true;
}

bool ParGenWindow::prepareToShow()
{
    const Result<ParGenLoad> load = loadParGen(m_shell.files.parGen);
    if (!load) {
        messages().showError(uiText(text::kCannotReadFile) + load.error().file
                             + QStringLiteral("\n") + load.error().reason);
        return false;
    }
    setValues(load->values);
    layoutGroups();
    applyMaxPayloadSize();
    m_changes->reset();
    m_scroll->verticalScrollBar()->setValue(0);
    return true;
}

void ParGenWindow::readControl(const Control &control, ParGen &values)
{
    const ParGenField &field = *control.field;
    switch (field.kind) {
    case FieldKind::Switch:
        values.*std::get<bool ParGen::*>(field.member)
            = static_cast<const QCheckBox *>(control.input)->isChecked();
        return;
    case FieldKind::Position:
        values.*std::get<int ParGen::*>(field.member)
            = static_cast<const QComboBox *>(control.input)->currentIndex();
        return;
    case FieldKind::List:
        values.*std::get<QString ParGen::*>(field.member)
            = chosenText(static_cast<const QComboBox *>(control.input));
        return;
    case FieldKind::Text:
    case FieldKind::Hex:
    case FieldKind::Octet:
    case FieldKind::Payload:
        values.*std::get<QString ParGen::*>(field.member)
            = static_cast<const QLineEdit *>(control.input)->text();
        return;
    }
}

void ParGenWindow::writeControl(const Control &control, const ParGen &values)
{
    const ParGenField &field = *control.field;
    switch (field.kind) {
    case FieldKind::Switch:
        static_cast<QCheckBox *>(control.input)
            ->setChecked(field.available && values.*std::get<bool ParGen::*>(field.member));
        return;
    case FieldKind::Position:
        static_cast<QComboBox *>(control.input)
            ->setCurrentIndex(values.*std::get<int ParGen::*>(field.member));
        return;
    case FieldKind::List: {
        auto *combo = static_cast<QComboBox *>(control.input);
        if (field.entriesFollowValues)
            fillList(combo, field.entries(values));
        choose(combo, values.*std::get<QString ParGen::*>(field.member));
        return;
    }
    case FieldKind::Text:
    case FieldKind::Hex:
    case FieldKind::Octet:
    case FieldKind::Payload:
        static_cast<QLineEdit *>(control.input)
            ->setText(values.*std::get<QString ParGen::*>(field.member));
        return;
    }
}

ParGen ParGenWindow::values() const
{
    ParGen values;
    for (const Control &control : m_controls)
        readControl(control, values);
    return values;
}

void ParGenWindow::setValues(const ParGen &values)
{
    // Loading is not an edit: no change handler runs until every value is in place.
    std::vector<QSignalBlocker> blockers;
    const QList<QWidget *> widgets = m_group->findChildren<QWidget *>();
    blockers.reserve(widgets.size());
    for (QWidget *widget : widgets)
        blockers.emplace_back(widget);

    for (const Control &control : m_controls)
        writeControl(control, values);
    blockers.clear();
    layoutGroups();
}

void ParGenWindow::changeDataRate()
{
    const QSignalBlocker blocker(m_dataRate);
    fillList(m_dataRate, loRaDataRateTexts(m_band->currentText()));
    m_dataRate->setCurrentIndex(m_dataRate->count() > 0 ? 0 : -1);
}

quint8 ParGenWindow::maxPayloadSize() const
{
    return maxLoRaPayload(chosenText(m_band), chosenText(m_dataRate));
}

void ParGenWindow::applyMaxPayloadSize()
{
    const QSignalBlocker blocker(m_payloadSize);
    m_payloadSize->setText(QString::number(maxPayloadSize()));
}

bool ParGenWindow::checkParGen()
{
    const Faults faults = swz::checkParGen(values());
    if (faults.isEmpty())
        return true;
    QWidget *focus = QApplication::focusWidget();
    messages().showError(faults.first().message);
    if (!goToFault(faults.first()) && focus && isVisible())
        focus->setFocus();
    return false;
}

void ParGenWindow::okClicked()
{
    if (!checkParGen())
        return;
    const QString &path = m_shell.files.parGen;
    // A key typed or loaded with separators is saved as its digits; it means the same.
    ParGen saving = values();
    normaliseKeys(saving);
    if (!keepKeyValues(saving))
        return;
    if (const Result<void> saved = saveParGen(path, saving); !saved) {
        messages().showError(fileFailureMessage(saved.error()));
        return;
    }
    if (const QString warning = savedValuesWarning(saving); !warning.isEmpty())
        messages().showWarning(warning);
    accept();
}

bool ParGenWindow::keepKeyValues(const ParGen &saving)
{
    const QList<KeyWarning> keys = keyWarnings(saving);
    if (keys.isEmpty())
        return true;
    MessageService::Choice choice;
    choice.look = MessageService::Kind::Warning;
    choice.text = uiText(text::kKeyWarningsHeading);
    for (const KeyWarning &key : keys)
        choice.text += u'\n' + key.message;
    choice.question = uiText(text::kKeyWarningsKeepQuestion);
    choice.first = uiText(text::kKeyWarningsCorrect);
    choice.second = uiText(text::kKeyWarningsKeep);
    // A key the device gets other than meant costs a visit to the site: going back is what
    // Return does.
    choice.firstIsDefault = true;
    if (!messages().askChoice(choice))
        return true;
    Fault first;
    first.control = keys.first().field;
    goToFault(first);
    return false;
}

QString ParGenWindow::savedValuesWarning(const ParGen &saved) const
{
    // The rules were checked against the payload size of their time; a band or data rate
    // with a smaller payload leaves some too long, and the device update would refuse them.
    const qint64 payloadSize = readIntegerOr(saved.loraPayloadSize, 0);
    const QList<PayloadOverrun> overruns =
        findPayloadOverruns(ProjectModel(m_shell.files), payloadSize);
    if (overruns.isEmpty())
        return {};
    return payloadOverrunWarning(overruns, payloadSize);
}

void ParGenWindow::onFieldChanged(const ParGenField &field)
{
    if (field.member == ParGenMember(&ParGen::loraRfBand)) {
        changeDataRate();
        applyMaxPayloadSize();
    } else if (field.member == ParGenMember(&ParGen::loraDataRate)) {
        applyMaxPayloadSize();
    }
    if (decidesFieldStates(field))
        layoutGroups();
}

void ParGenWindow::fieldClicked(const ParGenField &field)
{
    if (decidesFieldStates(field))
        layoutGroups();
}

void ParGenWindow::applyFieldStates()
{
    const ParGen current = values();
    for (const Control &control : m_controls) {
        const ParGenFieldState state = parGenFieldState(*control.field, current);
        control.input->setVisible(state.shown);
        if (control.label)
            control.label->setVisible(state.shown);
        control.input->setEnabled(state.enabled);
    }
}

void ParGenWindow::layoutGroups()
{
    applyFieldStates();
    placeRows();
    stackPanels();
}

} // namespace swz
