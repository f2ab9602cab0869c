/*
 * A modal dialog that edits the general parameters in four folding panels stacked inside a scroll
 * area. FormCreate builds every control once and records each one's caption and hint text ids for
 * Set_Lang. Show_Modal loads the file through FormShow, which fills the controls with signals
 * blocked, then runs the dialog. OK validates with Controllo_Dati and saves. Band, data-rate,
 * activation and DHCP changes rebuild the data-rate list, recompute the payload size and call
 * Move_GroupBoxs, which places the LoRaWAN rows and sizes the panels. An event filter moves "."
 * between address octets, filters keys in hex fields and turns the wheel into scrolling.
 */
#include "params/par_gen_window.h"

#include "project/shell.h"
#include "common/messages.h"
#include "lang/text_table.h"
#include "params/par_gen_check.h"
#include "params/regional_rules.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QWheelEvent>

#include <vector>

namespace swz {

namespace {

// setMinimumSize and setMaximumWidth both use this width, so the window only resizes vertically.
constexpr int kClientWidth = 460;
constexpr int kClientHeight = 700;
constexpr int kTitleHeight = 69;
constexpr int kButtonBarHeight = 40;
constexpr int kRowPitch = 28;
constexpr int kInputRaise = 3;   // an input sits this much above its label
constexpr int kFirstRow = 11;    // label top of the first row of a panel
constexpr int kPanelMargin = 12; // below the last control of a panel
constexpr int kLabelLeft = 8;
// One input column for all four panels: every field, list and address starts here, and the
// text fields and lists end at the same right edge. A row label wider than the room before
// the column wraps onto a second line rather than run under its field.
constexpr int kInputLeft = 165;
constexpr int kInputRight = 430;
// The input column is 430 - 165 = 265 pixels wide.
constexpr int kInputWidth = kInputRight - kInputLeft;
constexpr int kLabelGap = 6;
// Room left for a row label: 165 - 6 - 8 = 151 pixels; setRowLabelText wraps any label wider than
// this.
constexpr int kLabelWidth = kInputLeft - kLabelGap - kLabelLeft;
constexpr int kInputHeight = 22;
constexpr int kNumberWidth = 90; // identity, baud rate, times
constexpr int kOctetWidth = 40;
constexpr int kDotWidth = 12;

// Worked example: row 0 starts at 11 and row 4 at 11 + 28 * 4 = 123.
int rowTop(int row)
{
    return kFirstRow + kRowPitch * row;
}

// The text of a list's chosen entry; the data-rate list keeps the exact text as item data,
// because its TABs are drawn as blanks.
QString chosenText(const QComboBox *combo)
{
    const int index = combo->currentIndex();
    // With no entry chosen this returns an empty string, which choose maps back to no selection.
    if (index < 0)
        return {};
    const QVariant exact = combo->itemData(index);
    return exact.isValid() ? exact.toString() : combo->itemText(index);
}

void choose(QComboBox *combo, const QString &text)
{
    // A text that is not in the list also gives -1 from findText, so the list is left with nothing
    // chosen.
    combo->setCurrentIndex(text.isEmpty() ? -1 : combo->findText(text));
}

bool isHexKey(QChar c)
{
    // Codes up to 32 pass as well, so space and the control characters carried by keys such as
    // Backspace or Tab are not dropped by the key filter.
    return c.unicode() <= 32 || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')
        || (c >= u'a' && c <= u'f');
}

} // namespace

// The header button folds and unfolds the body. Every change emits expandedChanged, and TFParGen
// connects that signal to Move_GroupBoxs. The body's geometry is not set here; Move_GroupBoxs sets
// it.
CollapsiblePanel::CollapsiblePanel(QWidget *parent, const QString &name)
    : QWidget(parent)
    , m_header(new QToolButton(this))
    , m_body(new QWidget(this))
{
    setObjectName(name);
    m_header->setObjectName(name + QStringLiteral("_Header"));
    m_header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_header->setArrowType(Qt::DownArrow);
    m_header->setAutoRaise(true);
    QFont bold = m_header->font();
    bold.setBold(true);
    m_header->setFont(bold);
    m_header->setStyleSheet(QStringLiteral("QToolButton { background-color: #E4E2D4; "
                                           "border: 1px solid #C0C0C0; text-align: left; }"
                                           "QToolButton:focus { border: 1px solid #3875D7; }"));
    // Return folds and unfolds like Space and a click.
    clickOnReturn(m_header);
    connect(m_header, &QToolButton::clicked, this, [this] { setExpanded(!m_expanded); });
    setAutoFillBackground(true);
}

void CollapsiblePanel::setCaption(const QString &caption)
{
    m_header->setText(caption);
    m_header->setAccessibleName(caption);
}

QString CollapsiblePanel::caption() const
{
    return m_header->text();
}

// This emits even when the state does not change. The panel's height is recomputed by whoever
// listens, not here.
void CollapsiblePanel::setExpanded(bool expanded)
{
    m_expanded = expanded;
    m_header->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    m_body->setVisible(expanded);
    emit expandedChanged();
}

// Builds every control at once; values are loaded only later, by Show_Modal.
TFParGen::TFParGen(Shell &shell, QWidget *parent)
    : QDialog(parent)
    , m_shell(shell)
{
    FormCreate();
}

// The order matters. Panels exist before their bodies are filled, and watchEdits runs after every
// control exists so that the change watch and the wheel filter cover them all. Order_TAB_Panels
// gives captions and shows the panels before the first layout.
void TFParGen::FormCreate()
{
    setObjectName(QStringLiteral("TFParGen"));
    setWindowFlags(closeBoxOnly(Qt::Dialog));
    setModal(true);
    applyWindowLook(this);
    m_title = makeTitleBand(this, kClientWidth);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("CategoryPanelGroup"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The contents size comes only from Move_GroupBoxs, which adds up the panel heights. A
    // resizable widget would be stretched to the viewport.
    m_scroll->setWidgetResizable(false);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Move_GroupBoxs subtracts the scroll-bar width from the panel width, so the bar must always
    // take that room.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // No parent is passed here; setWidget makes the scroll area its owner.
    m_group = new QWidget;
    m_group->setObjectName(QStringLiteral("PanelGroupContents"));
    m_scroll->setWidget(m_group);

    const char *panelNames[] = {"CP_Ethernet_Connection", "CP_LoRaWAN", "CP_CANopen",
                                "CP_Ethernet"};
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new CollapsiblePanel(m_group, QString::fromLatin1(panelNames[i]));
        // Panels stay hidden until Order_TAB_Panels has given them captions. Each fold or unfold
        // re-lays the whole group.
        m_panels[i]->hide();
        connect(m_panels[i], &CollapsiblePanel::expandedChanged, this, &TFParGen::Move_GroupBoxs);
    }
    // Controls are created panel by panel in display order, which is also the tab order.
    buildEthernetConnection(m_panels[0]->body());
    buildLoRaWan(m_panels[1]->body());
    buildCanOpen(m_panels[2]->body());
    buildEthernet(m_panels[3]->body());

    // The buttons are placed at the origin here; placeWindowParts moves them on every resize.
    m_ok = makeButton(this, QStringLiteral("Btn_OK"), 0, 0, 110, 28);
    m_cancel = makeButton(this, QStringLiteral("Btn_Cancel"), 0, 0, 110, 28);
    setDialogButtonIcon(m_ok, DialogButton::Ok);
    setDialogButtonIcon(m_cancel, DialogButton::Cancel);
    // No default button: Return in a field must not save and close the window under a value
    // being typed. Return on a focused OK or Cancel presses it. Clicking a button does not
    // take the focus from the field the user was in.
    m_ok->setFocusPolicy(Qt::TabFocus);
    m_cancel->setFocusPolicy(Qt::TabFocus);
    connect(m_ok, &QPushButton::clicked, this, &TFParGen::Btn_OKClick);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    watchEdits();
    installWheelFilter(m_scroll->viewport());

    setMinimumSize(kClientWidth, 300);
    setMaximumWidth(kClientWidth);
    resize(kClientWidth, kClientHeight);

    Order_TAB_Panels();
    Move_GroupBoxs();
    Set_Lang();
}

QLabel *TFParGen::rowLabel(QWidget *body, const QString &name, int top)
{
    return makeLabel(body, name, kLabelLeft, top);
}

QLineEdit *TFParGen::lineEdit(QWidget *body, const QString &name, int left, int top, int width,
                              int maxLength)
{
    auto *edit = new QLineEdit(body);
    edit->setObjectName(name);
    // top is the label's top; the field sits kInputRaise higher so its text lines up with the
    // label. A maxLength of 0 or less keeps Qt's default limit.
    edit->setGeometry(left, top - kInputRaise, width, kInputHeight);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    // Every text change reaches On_Change. On_Change acts only on the band, data-rate and
    // activation lists, so for a text field it does nothing.
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { On_Change(edit); });
    return edit;
}

QComboBox *TFParGen::comboBox(QWidget *body, const QString &name, int top,
                              const QStringList &entries)
{
    auto *combo = new QComboBox(body);
    combo->setObjectName(name);
    combo->setEditable(false);
    combo->addItems(entries);
    combo->setGeometry(kInputLeft, top - kInputRaise, kInputWidth, kInputHeight);
    // currentIndexChanged also fires on changes made by the code itself, which is why setValues
    // and Change_LoRa_DataRate block signals.
    connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] { On_Change(combo); });
    return combo;
}

QCheckBox *TFParGen::checkBox(QWidget *body, const QString &name, int left, int top)
{
    auto *box = new QCheckBox(body);
    box->setObjectName(name);
    box->move(left, top - 1);
    // clicked fires only for user clicks, not for setChecked, so loading values never reaches
    // On_Click.
    connect(box, &QCheckBox::clicked, this, [this, box] { On_Click(box); });
    return box;
}

std::array<QLineEdit *, 4> TFParGen::octets(QWidget *body, const QString &prefix, int top)
{
    std::array<QLineEdit *, 4> fields{};
    for (int i = 0; i < 4; ++i) {
        // Each octet advances by 40 + 12 = 52 pixels, so the fields start at 165, 217, 269 and
        // 321.
        const int left = kInputLeft + i * (kOctetWidth + kDotWidth);
        // No length limit: a longer text loaded from the file must stay whole, so that the
        // check refuses it rather than a cut-down value slipping through.
        fields[i] = lineEdit(body, prefix + QString::number(i + 1), left, top, kOctetWidth);
        setUpOctetField(fields[i]);
        fields[i]->installEventFilter(this);
        // Membership in this list is what makes the event filter treat "." as a jump to the next
        // field.
        m_octetFields.append(fields[i]);
        if (i < 3) {
            QLabel *dot = makeLabel(body, prefix + QStringLiteral("_Dot%1").arg(i + 1),
                                    left + kOctetWidth + 3, top);
            dot->setText(QStringLiteral("."));
        }
    }
    return fields;
}

QLineEdit *TFParGen::hexField(QWidget *body, const QString &name, int top, int maxLength)
{
    // Fields span the whole column. The length limit (8, 16 or 32 characters) is set by the
    // caller.
    QLineEdit *edit = lineEdit(body, name, kInputLeft, top, kInputWidth, maxLength);
    QFont mono = edit->font();
    mono.setFamily(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    edit->setFont(mono);
    edit->installEventFilter(this);
    m_hexFields.append(edit);
    // Pasted text passes the same filter as typed keys.
    connect(edit, &QLineEdit::textEdited, this, [edit](const QString &text) {
        QString filtered;
        for (QChar c : text) {
            if (isHexKey(c))
                filtered.append(c.toUpper());
        }
        if (filtered != text) {
            // The cursor moves back by the number of characters removed. Worked example: pasting
            // "12-3g" with the cursor ending at 5 leaves "123" and the cursor at 5 - 2 = 3. qMax
            // keeps it from going below 0.
            const int cursor = edit->cursorPosition() - int(text.size() - filtered.size());
            edit->setText(filtered);
            edit->setCursorPosition(qMax(0, cursor));
        }
    });
    return edit;
}

void TFParGen::addTexts(QWidget *control, QLabel *label, int caption, int hint, int octet)
{
    // The row's label names its control for screen readers; on Linux a drop-down list is
    // named by its current entry and reaches its label only this way.
    if (label)
        label->setBuddy(control);
    // A positive octet gets its number appended to the accessible name, for example "caption 3".
    // Controls without a row label, such as check boxes, pass nullptr.
    m_texts.append(Texts{control, label, caption, hint, octet});
}

void TFParGen::setRowLabelText(QLabel *label, const QString &text)
{
    // Wrapping is turned off first, so the width compared is the label's single-line width after
    // setLabelText. Only a label wider than 151 pixels wraps at that width, and its height comes
    // from heightForWidth.
    label->setWordWrap(false);
    setLabelText(label, text);
    if (label->width() <= kLabelWidth)
        return;
    label->setWordWrap(true);
    label->resize(kLabelWidth, label->heightForWidth(kLabelWidth));
}

void TFParGen::buildEthernetConnection(QWidget *body)
{
    m_deviceNameLabel = rowLabel(body, QStringLiteral("L_EthConn_Device_Name"), rowTop(0));
    m_deviceName = lineEdit(body, QStringLiteral("E_EthConn_Device_Name"), kInputLeft, rowTop(0),
                            kInputWidth, 31);
    addTexts(m_deviceName, m_deviceNameLabel, 2907, 2908);
    m_dhcpCable = checkBox(body, QStringLiteral("CB_EthConn_En_DHCP_Cable"), kLabelLeft, rowTop(1));
    addTexts(m_dhcpCable, nullptr, 2909, 2910);
    m_dhcpWiFi = checkBox(body, QStringLiteral("CB_EthConn_En_DHCP_WiFi"), kLabelLeft, rowTop(2));
    // The Wi-Fi DHCP box stays disabled: Move_GroupBoxs disables it again, and setValues always
    // clears it.
    m_dhcpWiFi->setEnabled(false);
    addTexts(m_dhcpWiFi, nullptr, 2911, 2912);
    m_enableDns = checkBox(body, QStringLiteral("CB_EthConn_Enable_DNS"), kLabelLeft, rowTop(3));
    addTexts(m_enableDns, nullptr, 2913, 2914);

    m_primaryDnsLabel = rowLabel(body, QStringLiteral("L_EthConn_Pri_DNS"), rowTop(4));
    m_primaryDns = octets(body, QStringLiteral("E_EthConn_Pri_DNS_IP"), rowTop(4));
    m_secondaryDnsLabel = rowLabel(body, QStringLiteral("L_EthConn_Sec_DNS"), rowTop(5));
    m_secondaryDns = octets(body, QStringLiteral("E_EthConn_Sec_DNS_IP"), rowTop(5));
    for (int i = 0; i < 4; ++i) {
        // All four octets of an address share one caption id and get consecutive hint ids. Only
        // the first octet is tied to the row label.
        addTexts(m_primaryDns[i], i == 0 ? m_primaryDnsLabel : nullptr, 2915, 2916 + i, i + 1);
        addTexts(m_secondaryDns[i], i == 0 ? m_secondaryDnsLabel : nullptr, 2920, 2921 + i,
                 i + 1);
    }
}

void TFParGen::buildLoRaWan(QWidget *body)
{
    // Rows are placed by Move_GroupBoxs; here they only get their order and texts.
    auto row = [this, body](const char *labelName, QWidget *input, int caption, int hint) {
        // Every label starts at top 0. The order of the row calls is the display order that
        // Move_GroupBoxs follows.
        QLabel *label = labelName ? rowLabel(body, QString::fromLatin1(labelName), 0) : nullptr;
        m_loRaRows.append(Row{label, input});
        addTexts(input, label, caption, hint);
    };
    m_band = comboBox(body, QStringLiteral("CB_LoRa_RF_Band"), 0, loRaBandNames());
    row("L_LoRa_RF_Band", m_band, 407, 408);
    m_subBand = comboBox(body, QStringLiteral("CB_LoRa_FrequencySubBand"), 0, loRaSubBands());
    row("L_LoRa_FrequencySubBand", m_subBand, 2904, 2905);
    m_networkType = comboBox(body, QStringLiteral("CB_LoRa_Network_Type"), 0, parGenNetworkTypes());
    row("L_LoRa_Network_Type", m_networkType, 409, 410);
    m_adaptiveDataRate = checkBox(body, QStringLiteral("CB_LoRa_Adaptive_DataRate"), kLabelLeft, 0);
    row(nullptr, m_adaptiveDataRate, 483, 484);
    // The list starts empty; Change_LoRa_DataRate fills it with the entries for the chosen band.
    m_dataRate = comboBox(body, QStringLiteral("CB_LoRa_DataRate"), 0, {});
    m_dataRate->setMaxVisibleItems(9);
    // Some styles show every entry in the drop-down; keep it to nine rows with a scroll bar.
    m_dataRate->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    row("L_LoRa_DataRate", m_dataRate, 485, 486);
    m_transmissionType = comboBox(body, QStringLiteral("CB_LoRa_Transmission_Type"), 0,
                                  parGenTransmissionTypes());
    row("L_LoRa_Transmission_Type", m_transmissionType, 487, 488);
    m_payloadSize = lineEdit(body, QStringLiteral("E_LoRa_Payload_Size"), kInputLeft, 0, 60);
    // The field is computed by Set_Max_Payload_Size and cannot be edited. The event filter still
    // drops non-hex keys aimed at it.
    m_payloadSize->setReadOnly(true);
    m_payloadSize->installEventFilter(this);
    row("L_LoRa_Payload_Size", m_payloadSize, 489, 490);
    m_joinEui = hexField(body, QStringLiteral("E_LoRa_JoinEUI"), 0, 16);
    row("L_LoRa_JoinEUI", m_joinEui, 415, 416);
    m_activation = comboBox(body, QStringLiteral("CB_LoRa_Activation_Method"), 0,
                            parGenActivationMethods());
    row("L_LoRa_Activation_Method", m_activation, 411, 412);
    m_deviceAddress = hexField(body, QStringLiteral("E_LoRa_Device_Address"), 0, 8);
    row("L_LoRa_Device_Address", m_deviceAddress, 413, 414);
    m_networkSessionKey = hexField(body, QStringLiteral("E_LoRa_Network_Session_Key"), 0, 32);
    row("L_LoRa_Network_Session_Key", m_networkSessionKey, 417, 418);
    m_applicationSessionKey
        = hexField(body, QStringLiteral("E_LoRa_Application_Session_Key"), 0, 32);
    row("L_LoRa_Application_Session_Key", m_applicationSessionKey, 419, 420);
    m_applicationKey = hexField(body, QStringLiteral("E_LoRa_Application_Key"), 0, 32);
    row("L_LoRa_Application_Key", m_applicationKey, 421, 422);
    m_fPort = comboBox(body, QStringLiteral("CB_LoRa_FPort"), 0, parGenPortFields());
    row("L_LoRa_FPort", m_fPort, 491, 492);
}

void TFParGen::buildCanOpen(QWidget *body)
{
    QLabel *idLabel = rowLabel(body, QStringLiteral("L_CANopen_IDDevice"), rowTop(0));
    m_canId = lineEdit(body, QStringLiteral("E_CANopen_IDDevice"), kInputLeft, rowTop(0),
                       kNumberWidth);
    addTexts(m_canId, idLabel, 755, 756);
    QLabel *baudLabel = rowLabel(body, QStringLiteral("L_CANopen_Baudrate"), rowTop(1));
    m_baudRate = comboBox(body, QStringLiteral("CB_CANopen_Baudrate"), rowTop(1), canOpenBaudRates());
    // The baud-rate list is narrowed to the number width after comboBox gave it the full column.
    // values() stores its index, not its text.
    m_baudRate->setGeometry(kInputLeft, rowTop(1) - kInputRaise, kNumberWidth, kInputHeight);
    m_baudRate->setMaxVisibleItems(10);
    addTexts(m_baudRate, baudLabel, 757, 758);
    m_setOperational = checkBox(body, QStringLiteral("CB_CANopen_SetOpe"), kLabelLeft, rowTop(2));
    addTexts(m_setOperational, nullptr, 759, 760);
    m_networkStart = checkBox(body, QStringLiteral("CB_CANopen_NetOpe"), kLabelLeft, rowTop(3));
    addTexts(m_networkStart, nullptr, 761, 762);
    // The delay belongs to its check box, whose caption fills the row up to the column and
    // beyond: it ends at the column's right edge instead.
    m_delay = lineEdit(body, QStringLiteral("E_CANopen_NetOpe_Delay"), kInputRight - kNumberWidth,
                       rowTop(3), kNumberWidth);
    // The delay shares its caption id with the network-start check box and has no row label of its
    // own.
    addTexts(m_delay, nullptr, 761, 763);
    QLabel *timeoutLabel = rowLabel(body, QStringLiteral("L_CANopen_SDO_Timeout"), rowTop(4));
    m_sdoTimeout = lineEdit(body, QStringLiteral("E_CANopen_SDO_Timeout"), kInputLeft, rowTop(4),
                            kNumberWidth);
    addTexts(m_sdoTimeout, timeoutLabel, 764, 765);
}

void TFParGen::buildEthernet(QWidget *body)
{
    QLabel *ipLabel = rowLabel(body, QStringLiteral("L_Ethernet_IP"), rowTop(0));
    m_ip = octets(body, QStringLiteral("E_Ethernet_IP"), rowTop(0));
    QLabel *maskLabel = rowLabel(body, QStringLiteral("L_Ethernet_SM"), rowTop(1));
    m_mask = octets(body, QStringLiteral("E_Ethernet_SM"), rowTop(1));
    m_enableGateway = checkBox(body, QStringLiteral("CB_Ethernet_En_GAT"), kLabelLeft, rowTop(2));
    addTexts(m_enableGateway, nullptr, 447, 448);
    m_gateway = octets(body, QStringLiteral("E_Ethernet_GAT"), rowTop(2));
    for (int i = 0; i < 4; ++i) {
        addTexts(m_ip[i], i == 0 ? ipLabel : nullptr, 437, 438 + i, i + 1);
        addTexts(m_mask[i], i == 0 ? maskLabel : nullptr, 442, 443 + i, i + 1);
        // The gateway row has no label; its enable check box names the row and shares caption id
        // 447 with the gateway octets.
        addTexts(m_gateway[i], nullptr, 447, 449 + i, i + 1);
    }

    // "." moves on along the address fields.
    auto chain = [this](const QList<QLineEdit *> &fields) {
        // Each field is paired with the one after it: 12 fields make 11 pairs. The IP's fourth
        // octet leads to the mask's first, and the mask's fourth to the gateway's first. The last
        // field of each chain has no pair.
        for (qsizetype i = 0; i + 1 < fields.size(); ++i)
            m_octetChain.append(qMakePair(fields[i], fields[i + 1]));
    };
    chain({m_ip[0], m_ip[1], m_ip[2], m_ip[3], m_mask[0], m_mask[1], m_mask[2], m_mask[3],
           m_gateway[0], m_gateway[1], m_gateway[2], m_gateway[3]});
    chain({m_primaryDns[0], m_primaryDns[1], m_primaryDns[2], m_primaryDns[3], m_secondaryDns[0],
           m_secondaryDns[1], m_secondaryDns[2], m_secondaryDns[3]});
}

void TFParGen::watchEdits()
{
    // Whether the user has changed anything since the window was shown, so that Escape never
    // throws typed values away.
    m_changes = new ChangeWatch(this);
    m_changes->watchControls(m_group);
    // Only widgets that exist now get the wheel filter, so this must run after every build call.
    for (QWidget *widget : m_group->findChildren<QWidget *>())
        installWheelFilter(widget);
    installWheelFilter(m_group);
}

void TFParGen::installWheelFilter(QWidget *widget)
{
    widget->installEventFilter(this);
}

void TFParGen::Order_TAB_Panels()
{
    const int captions[] = {2906, 406, 754, 436};
    for (int i = 0; i < 4; ++i) {
        // Worked example: the first panel's caption reads "1. " followed by the translated text.
        m_panels[i]->setCaption(QStringLiteral("%1. ").arg(i + 1) + uiText(captions[i]));
        m_panels[i]->show();
    }
    // Keyboard order: each panel's header, then its controls top to bottom, panel 1 to 4,
    // then OK and Cancel.
    QWidget *previous = nullptr;
    auto next = [&previous](QWidget *widget) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    };
    for (CollapsiblePanel *panel : m_panels) {
        next(panel->header());
        // Direct children come in creation order. Labels have no tab focus and are skipped; check
        // boxes, lists and fields, the read-only payload field included, are added.
        for (QWidget *control : panel->body()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (control->focusPolicy() & Qt::TabFocus)
                next(control);
        }
    }
    next(m_ok);
    next(m_cancel);
}

void TFParGen::Set_Lang()
{
    setWindowTitle(uiText(400));
    setLabelText(m_title.L_SW_Desc, uiText(401));
    m_ok->setText(uiText(402));
    m_ok->setToolTip(uiText(404));
    m_cancel->setText(uiText(403));
    m_cancel->setToolTip(uiText(405));
    for (const Texts &texts : m_texts) {
        const QString caption = uiText(texts.caption);
        if (texts.label)
            setRowLabelText(texts.label, caption);
        // A check box shows its caption itself and is resized to fit it. Other controls show the
        // caption only through their row label.
        if (auto *box = qobject_cast<QCheckBox *>(texts.control)) {
            box->setText(caption);
            box->adjustSize();
        }
        // The hint serves as both the tooltip and the accessible description.
        texts.control->setToolTip(uiText(texts.hint));
        texts.control->setAccessibleName(
            texts.octet > 0 ? caption + QStringLiteral(" %1").arg(texts.octet) : caption);
        texts.control->setAccessibleDescription(uiText(texts.hint));
    }
}

int TFParGen::Show_Modal()
{
    // If the file fails to read, an error is shown and the dialog returns Rejected without
    // appearing.
    if (!FormShow())
        return QDialog::Rejected;
    return exec();
}

bool TFParGen::FormShow()
{
    const ParGenLoad load = loadParGen(m_shell.files.parGen);
    if (load.status == ParGenLoad::Status::Failed) {
        messages().showError(uiText(kTextCannotReadFile) + m_shell.files.parGen
                             + QStringLiteral("\n") + load.error);
        return false;
    }
    setValues(load.values);
    Move_GroupBoxs();
    // The payload size is recomputed from the loaded band and data rate, so the field shows the
    // computed value, not the stored one.
    Set_Max_Payload_Size();
    // The reset comes after every change made by the code, so loading never counts as an edit.
    m_changes->reset();
    m_scroll->verticalScrollBar()->setValue(0);
    return true;
}

ParGen TFParGen::values() const
{
    ParGen v;
    v.Eth_Conn_Device_Name = m_deviceName->text();
    v.Eth_Conn_DHCP_Cable = m_dhcpCable->isChecked();
    v.Eth_Conn_DHCP_WiFi = m_dhcpWiFi->isChecked();
    v.Eth_Conn_Enable_DNS = m_enableDns->isChecked();
    QString *primary[] = {&v.Eth_Conn_Primary_DNS1, &v.Eth_Conn_Primary_DNS2,
                          &v.Eth_Conn_Primary_DNS3, &v.Eth_Conn_Primary_DNS4};
    QString *secondary[] = {&v.Eth_Conn_Secondary_DNS1, &v.Eth_Conn_Secondary_DNS2,
                            &v.Eth_Conn_Secondary_DNS3, &v.Eth_Conn_Secondary_DNS4};
    QString *ip[] = {&v.Ethernet_IP1, &v.Ethernet_IP2, &v.Ethernet_IP3, &v.Ethernet_IP4};
    QString *mask[] = {&v.Ethernet_SM1, &v.Ethernet_SM2, &v.Ethernet_SM3, &v.Ethernet_SM4};
    QString *gateway[] = {&v.Ethernet_GAT1, &v.Ethernet_GAT2, &v.Ethernet_GAT3, &v.Ethernet_GAT4};
    for (int i = 0; i < 4; ++i) {
        *primary[i] = m_primaryDns[i]->text();
        *secondary[i] = m_secondaryDns[i]->text();
        *ip[i] = m_ip[i]->text();
        *mask[i] = m_mask[i]->text();
        *gateway[i] = m_gateway[i]->text();
    }
    // The data rate is read from its item data, which keeps any TABs. The other lists have no item
    // data and give their shown text.
    v.LoRa_RF_Band = chosenText(m_band);
    v.LoRa_Network_Type = chosenText(m_networkType);
    v.LoRa_Adaptive_DataRate = m_adaptiveDataRate->isChecked();
    v.LoRa_DataRate = chosenText(m_dataRate);
    v.LoRa_Transmission_Type = chosenText(m_transmissionType);
    v.LoRa_Payload_Size = m_payloadSize->text();
    v.LoRa_Activation_Method = chosenText(m_activation);
    v.LoRa_Device_Address = m_deviceAddress->text();
    v.LoRa_JoinEUI = m_joinEui->text();
    v.LoRa_Network_Session_Key = m_networkSessionKey->text();
    v.LoRa_Application_Session_Key = m_applicationSessionKey->text();
    v.LoRa_Application_Key = m_applicationKey->text();
    v.LoRa_FPort = chosenText(m_fPort);
    v.LoRa_Frequency_SubBand = chosenText(m_subBand);
    v.Ethernet_EN_GAT = m_enableGateway->isChecked();
    v.CANopen_IDDev = m_canId->text();
    v.CANopen_BAUDRATE = m_baudRate->currentIndex();
    v.CANopen_Set_Operational = m_setOperational->isChecked();
    v.CANopen_Network_Start = m_networkStart->isChecked();
    v.CANopen_Delay = m_delay->text();
    v.CANopen_SDO_TimeOut = m_sdoTimeout->text();
    return v;
}

void TFParGen::setValues(const ParGen &v)
{
    // Loading is not an edit: no change handler runs until every value is in place.
    std::vector<QSignalBlocker> blockers;
    // The blockers silence every widget in the group, so the band, data-rate and activation lists
    // do not reach On_Change while half the values are in.
    const QList<QWidget *> widgets = m_group->findChildren<QWidget *>();
    blockers.reserve(widgets.size());
    for (QWidget *widget : widgets)
        blockers.emplace_back(widget);

    m_deviceName->setText(v.Eth_Conn_Device_Name);
    m_dhcpCable->setChecked(v.Eth_Conn_DHCP_Cable);
    m_dhcpWiFi->setChecked(false);
    m_enableDns->setChecked(v.Eth_Conn_Enable_DNS);
    const QString primary[] = {v.Eth_Conn_Primary_DNS1, v.Eth_Conn_Primary_DNS2,
                               v.Eth_Conn_Primary_DNS3, v.Eth_Conn_Primary_DNS4};
    const QString secondary[] = {v.Eth_Conn_Secondary_DNS1, v.Eth_Conn_Secondary_DNS2,
                                 v.Eth_Conn_Secondary_DNS3, v.Eth_Conn_Secondary_DNS4};
    const QString ip[] = {v.Ethernet_IP1, v.Ethernet_IP2, v.Ethernet_IP3, v.Ethernet_IP4};
    const QString mask[] = {v.Ethernet_SM1, v.Ethernet_SM2, v.Ethernet_SM3, v.Ethernet_SM4};
    const QString gateway[] = {v.Ethernet_GAT1, v.Ethernet_GAT2, v.Ethernet_GAT3,
                               v.Ethernet_GAT4};
    for (int i = 0; i < 4; ++i) {
        m_primaryDns[i]->setText(primary[i]);
        m_secondaryDns[i]->setText(secondary[i]);
        m_ip[i]->setText(ip[i]);
        m_mask[i]->setText(mask[i]);
        m_gateway[i]->setText(gateway[i]);
    }
    // The band must be chosen before the data-rate list is rebuilt for it. The data rate is then
    // looked up by its exact text, stored as item data, not by its shown text.
    choose(m_band, v.LoRa_RF_Band);
    Change_LoRa_DataRate();
    m_dataRate->setCurrentIndex(v.LoRa_DataRate.isEmpty() ? -1 : m_dataRate->findData(v.LoRa_DataRate));
    choose(m_networkType, v.LoRa_Network_Type);
    m_adaptiveDataRate->setChecked(v.LoRa_Adaptive_DataRate);
    choose(m_transmissionType, v.LoRa_Transmission_Type);
    m_payloadSize->setText(v.LoRa_Payload_Size);
    choose(m_activation, v.LoRa_Activation_Method);
    m_deviceAddress->setText(v.LoRa_Device_Address);
    m_joinEui->setText(v.LoRa_JoinEUI);
    m_networkSessionKey->setText(v.LoRa_Network_Session_Key);
    m_applicationSessionKey->setText(v.LoRa_Application_Session_Key);
    m_applicationKey->setText(v.LoRa_Application_Key);
    choose(m_fPort, v.LoRa_FPort);
    choose(m_subBand, v.LoRa_Frequency_SubBand);
    m_enableGateway->setChecked(v.Ethernet_EN_GAT);
    m_canId->setText(v.CANopen_IDDev);
    m_baudRate->setCurrentIndex(v.CANopen_BAUDRATE);
    m_setOperational->setChecked(v.CANopen_Set_Operational);
    m_networkStart->setChecked(v.CANopen_Network_Start);
    m_delay->setText(v.CANopen_Delay);
    m_sdoTimeout->setText(v.CANopen_SDO_TimeOut);
    // Signals are restored before the layout. Move_GroupBoxs reads the widget states directly and
    // does not need the signals.
    blockers.clear();
    Move_GroupBoxs();
}

void TFParGen::Change_LoRa_DataRate()
{
    {
        // Clearing and refilling must not reach On_Change; every caller that needs it recomputes
        // the payload size afterwards.
        const QSignalBlocker blocker(m_dataRate);
        m_dataRate->clear();
        // A TAB has no width in a list entry; the exact text travels as the item's data.
        for (const QString &text : loRaDataRateTexts(m_band->currentText())) {
            QString shown = text;
            // Worked example: the entry "A\tB" is shown as "A  B" and keeps "A\tB" as its data.
            shown.replace(u'\t', QStringLiteral("  "));
            m_dataRate->addItem(shown, text);
        }
        // The first entry is chosen; a band with no entries leaves nothing chosen.
        m_dataRate->setCurrentIndex(m_dataRate->count() > 0 ? 0 : -1);
    }
}

quint8 TFParGen::Find_Max_PayLoad() const
{
    return maxLoRaPayload(chosenText(m_band), chosenText(m_dataRate));
}

void TFParGen::Set_Max_Payload_Size()
{
    // The blocker keeps the computed value from reaching the field's change handler.
    const QSignalBlocker blocker(m_payloadSize);
    m_payloadSize->setText(QString::number(Find_Max_PayLoad()));
}

bool TFParGen::Controllo_Dati()
{
    const Faults faults = swz::Controllo_Dati(values());
    if (faults.isEmpty())
        return true;
    // The focus is saved before the message appears and restored afterwards, if the dialog is
    // still visible. Only the first fault is shown.
    QWidget *focus = QApplication::focusWidget();
    messages().showError(faults.first().message);
    if (focus && isVisible())
        focus->setFocus();
    return false;
}

void TFParGen::Btn_OKClick()
{
    if (!Controllo_Dati())
        return;
    const QString &path = m_shell.files.parGen;
    // A returned reason means the save failed; the dialog then stays open with its values.
    if (const std::optional<QString> reason = saveParGen(path, values())) {
        messages().showError(uiText(kTextCannotWriteFile) + path + QStringLiteral("\n") + *reason);
        return;
    }
    accept();
}

void TFParGen::On_Change(QObject *sender)
{
    // A band change can show or hide the sub-band row, so the layout follows the rebuilt data-rate
    // list and payload size.
    if (sender == m_band) {
        Change_LoRa_DataRate();
        Set_Max_Payload_Size();
        Move_GroupBoxs();
    } else if (sender == m_dataRate) {
        Set_Max_Payload_Size();
    } else if (sender == m_activation) {
        Move_GroupBoxs();
    }
}

void TFParGen::On_Click(QObject *sender)
{
    // The DHCP boxes decide whether the fixed-address fields are enabled.
    if (sender == m_dhcpCable || sender == m_dhcpWiFi)
        Move_GroupBoxs();
}

int TFParGen::panelHeight(CollapsiblePanel *panel, QWidget *lastControl) const
{
    if (!panel->isExpanded())
        return CollapsiblePanel::kHeaderHeight;
    // Worked example: the Ethernet connection panel ends with a field at top 151 - 3 = 148 and
    // height 22, so its bottom is 169. The panel is then 170 + kHeaderHeight + 12 pixels high.
    return lastControl->geometry().bottom() + 1 + CollapsiblePanel::kHeaderHeight + kPanelMargin;
}

void TFParGen::Move_GroupBoxs()
{
    // 1. Ethernet connection
    m_dhcpWiFi->setEnabled(false);

    // 2. LoRaWAN: every shown row 28 pixels below the previous one.
    const int bandPosition = m_band->currentIndex();
    // Only band positions 5 and 6 show the sub-band row.
    const bool subBands = bandPosition == 5 || bandPosition == 6;
    // When activation position 1 is chosen, the device address and both session keys are hidden
    // and the application key is shown; any other choice does the reverse.
    const bool otaa = m_activation->currentIndex() == 1;
    // Worked example: with the sub-band hidden, the network type row moves from 67 to 39, and
    // every later row moves up by 28.
    int position = kFirstRow;
    for (const Row &row : m_loRaRows) {
        bool shown = true;
        if (row.input == m_subBand)
            shown = subBands;
        else if (row.input == m_deviceAddress || row.input == m_networkSessionKey
                 || row.input == m_applicationSessionKey)
            shown = !otaa;
        else if (row.input == m_applicationKey)
            shown = otaa;
        row.input->setVisible(shown);
        if (row.label)
            row.label->setVisible(shown);
        if (!shown)
            continue;
        if (row.label) {
            row.label->move(kLabelLeft, position);
            row.input->move(row.input->x(), position - kInputRaise);
        } else {
            // A row without a label, the adaptive data-rate check box, sits at the position itself
            // rather than raised.
            row.input->move(row.input->x(), position);
        }
        position += kRowPitch;
    }

    // 4. Ethernet: a DHCP address leaves the fixed address unused, but its values stay.
    const bool fixedAddress = !m_dhcpCable->isChecked();
    for (int i = 0; i < 4; ++i) {
        m_ip[i]->setEnabled(fixedAddress);
        m_mask[i]->setEnabled(fixedAddress);
        m_gateway[i]->setEnabled(fixedAddress);
    }
    // The gateway box is disabled with the addresses; its checked state is kept.
    m_enableGateway->setEnabled(fixedAddress);

    // Each panel's height ends at this control. For the LoRaWAN panel that is the FPort list,
    // which every layout shows.
    QWidget *lastControls[] = {m_secondaryDns[3], m_fPort, m_sdoTimeout, m_gateway[3]};
    // The panels are stacked from top 0. The group is resized to their total height, so the scroll
    // range follows every fold.
    const int width = kClientWidth - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int top = 0;
    for (int i = 0; i < 4; ++i) {
        CollapsiblePanel *panel = m_panels[i];
        const int height = panelHeight(panel, lastControls[i]);
        panel->setGeometry(0, top, width, height);
        panel->header()->setGeometry(0, 0, width, CollapsiblePanel::kHeaderHeight);
        panel->body()->setGeometry(0, CollapsiblePanel::kHeaderHeight, width,
                                   height - CollapsiblePanel::kHeaderHeight);
        top += height;
    }
    m_group->resize(width, top);
}

void TFParGen::placeWindowParts()
{
    const int h = height();
    // Worked example: at height 700 the scroll area is 700 - 69 - 40 = 591 high. Cancel sits at x
    // = 334 and OK at x = 216, both at y = 666.
    m_scroll->setGeometry(0, kTitleHeight, kClientWidth, h - kTitleHeight - kButtonBarHeight);
    m_cancel->move(kClientWidth - 16 - 110, h - 6 - 28);
    m_ok->move(kClientWidth - 16 - 110 - 8 - 110, h - 6 - 28);
}

void TFParGen::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeWindowParts();
}

void TFParGen::showEvent(QShowEvent *event)
{
    // The window is centred before the base show runs.
    centreOnScreen(this);
    QDialog::showEvent(event);
}

int TFParGen::wheelLineStep() const
{
    return m_scroll->verticalScrollBar()->singleStep();
}

bool TFParGen::octetKeyPress(QLineEdit *field, QKeyEvent *event)
{
    // Any key other than "." goes on to the field's normal handling.
    if (event->text() != QLatin1String("."))
        return false;
    for (const auto &[from, to] : m_octetChain) {
        if (from == field && to->isVisible() && to->isEnabled()) {
            to->setFocus(Qt::TabFocusReason);
            to->selectAll();
            m_scroll->ensureWidgetVisible(to);
            break;
        }
    }
    // "." is always consumed, even when there is no next field or that field is hidden or
    // disabled, so a dot is never typed into an octet.
    return true;
}

bool TFParGen::scrollByWheel(QWheelEvent *event)
{
    // Only the sign of the delta is used. Each wheel event scrolls wheelScrollLines single steps,
    // whatever its size. A delta of 0, for example a sideways wheel, is consumed and does nothing.
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return true;
    QScrollBar *bar = m_scroll->verticalScrollBar();
    const int lines = QApplication::wheelScrollLines();
    for (int i = 0; i < lines; ++i) {
        bar->triggerAction(delta > 0 ? QAbstractSlider::SliderSingleStepSub
                                     : QAbstractSlider::SliderSingleStepAdd);
        bar->triggerAction(QAbstractSlider::SliderNoAction);
    }
    return true;
}

bool TFParGen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *field = qobject_cast<QLineEdit *>(watched);
        // Octet fields hand every key press to octetKeyPress, which decides alone whether the key
        // goes through.
        if (field && m_octetFields.contains(field))
            return octetKeyPress(field, key);
        if (field && (m_hexFields.contains(field) || field == m_payloadSize)) {
            const QString text = key->text();
            // Only one-character texts are checked. Keys with empty or longer text, such as
            // arrows, pass unchanged.
            if (text.size() == 1 && !isHexKey(text.front()))
                return true; // dropped
            if (text.size() == 1 && text.front().isLower()) {
                // The lowercase key is consumed and its uppercase form inserted instead; a
                // read-only field gets nothing.
                if (!field->isReadOnly())
                    field->insert(text.toUpper());
                return true;
            }
        }
    } else if (event->type() == QEvent::Wheel) {
        // The wheel scrolls the panels wherever the pointer is over them, rather than
        // turning a list or a field under the pointer.
        auto *widget = qobject_cast<QWidget *>(watched);
        // The filter is installed on the viewport, the group and every control, so this covers the
        // whole panel area.
        if (widget && widget->window() == this)
            return scrollByWheel(static_cast<QWheelEvent *>(event));
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace swz
