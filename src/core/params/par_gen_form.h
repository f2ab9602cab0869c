#pragma once

#include "core/params/par_gen.h"
#include "core/text/text_ids.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>
#include <variant>

namespace swz {

// The parameter window as data: its four folding panels and, for each of the 45 values of
// ParGen, the control that shows it, the member it stands for, its texts and when it shows or
// takes input. The window builds its controls from these tables and copies values through them
// both ways; what shows when is decided here, where a test reaches it without widgets.

enum class ParGenPanel { EthernetConnection, LoRaWan, CanOpen, Ethernet };

struct ParGenPanelForm
{
    ParGenPanel panel;
    const char *name; // object name of the folding panel; its header adds "_Header"
    TextId caption;   // UI text of the header, shown after the panel's number ("1. ")
};

// The panels in display order.
std::span<const ParGenPanelForm> parGenPanels();

// What control a field is and how its value travels.
enum class FieldKind {
    Text,     // a text field; the value is its text
    Hex,      // a text field of hexadecimal digits
    Octet,    // one of the four fields of an address
    Payload,  // the largest payload for band and data rate: computed, shown, never typed
    Switch,   // a check box; the value is whether it is ticked
    List,     // a drop-down list; the value is the chosen entry's text, empty for none
    Position, // a drop-down list; the value is the chosen entry's position, -1 for none
};

// How much of the input column a text field or list takes; the window turns it into pixels.
enum class FieldWidth {
    Column,      // the whole column
    Number,      // a short number at the start of the column
    NumberAtEnd, // a short number at the end of the column, beside a check box's caption
};

// When a field shows or takes input, decided by the values of other fields.
enum class FieldCondition {
    Always,
    BandHasSubBands,             // the band is divided into frequency sub-bands
    ActivationByPersonalization, // any activation but OTAA, none chosen included
    OverTheAirActivation,
    FixedAddress,                // the cable's address is typed, not taken from DHCP
};

using ParGenMember = std::variant<QString ParGen::*, bool ParGen::*, int ParGen::*>;
using ParGenEntries = QStringList (*)(const ParGen &values);

struct ParGenField
{
    ParGenPanel panel;
    int row;             // in its panel, hidden rows counted; a field may share the row before
    FieldKind kind;
    const char *control; // object name of the control
    const char *label;   // object name of the row's label; null for a check box, which has its
                         // own caption, and for a field in a row labelled by another one
    ParGenMember member; // a QString for texts and lists, a bool for a switch, an int for a
                         // position
    TextId caption;      // UI text of the label or check box; also the accessible name
    TextId hint;         // UI text of the tooltip and the accessible description
    int octet = 0;       // 1 to 4 in an address; the accessible name ends with it
    int maxLength = 0;   // characters a text field takes, digits for a hexadecimal field (what
                         // a paste brings is counted after keyDigits); 0 for no limit
    FieldWidth width = FieldWidth::Column;
    ParGenEntries entries = nullptr;  // the entries of a list
    bool entriesFollowValues = false; // they depend on other values (the data rates on the band)
    int listRows = 0;    // entries a list shows before it scrolls; 0 for the style's choice
    FieldCondition shownWhen = FieldCondition::Always;
    FieldCondition enabledWhen = FieldCondition::Always;
    bool available = true; // false for an option this model lacks: always off and greyed
};

// The fields in display order, panel by panel and row by row, which is also the keyboard order.
std::span<const ParGenField> parGenFields();

// The position of the field with this control name in parGenFields(), or -1.
qsizetype findParGenField(QStringView control);

bool conditionHolds(FieldCondition condition, const ParGen &values);
// The member whose value a condition reads; none (the first alternative, empty) for Always.
ParGenMember conditionMember(FieldCondition condition);

struct ParGenFieldState
{
    bool shown = true;
    bool enabled = true;
};

// Whether the field shows and takes input while the form holds these values.
ParGenFieldState parGenFieldState(const ParGenField &field, const ParGen &values);

// Whether a change of the field's value can change what other fields show or whether they take
// input, so that the window lays itself out again.
bool decidesFieldStates(const ParGenField &field);

// Whether some rows of the panel can hide: the rows below then close up over them.
bool panelRowsCanHide(ParGenPanel panel);

// Where "." in an address field moves on to: the next address field of the same panel (from
// the fourth octet of one address to the first of the next), -1 after the panel's last one and
// for a field that is no address field.
qsizetype nextAddressField(qsizetype field);

} // namespace swz
