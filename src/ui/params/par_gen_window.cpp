#include "ui/params/par_gen_window.h"

#include "ui/widgets/octet_inputs.h"
#include "core/text/text_table.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

// The making of the parameter window: its controls from the field table, their texts, the
// keyboard order, and where rows and panels go.

namespace swz {

namespace {

constexpr int kClientWidth = 460; // wider when a language's labels or check boxes need it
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
constexpr int kInputWidth = kInputRight - kInputLeft;
constexpr int kLabelGap = 6;
constexpr int kLabelWidth = kInputLeft - kLabelGap - kLabelLeft;
constexpr int kInputHeight = 22;
constexpr int kNumberWidth = 90; // identity, baud rate, times
constexpr int kPayloadWidth = 60;
constexpr int kOctetWidth = 40;
constexpr int kDotWidth = 12;

int rowTop(int row)
{
    return kFirstRow + kRowPitch * row;
}

struct Span
{
    int left;
    int width;
};

Span inputSpan(FieldWidth width)
{
    switch (width) {
    case FieldWidth::Number:
        return {kInputLeft, kNumberWidth};
    case FieldWidth::NumberAtEnd:
        return {kInputRight - kNumberWidth, kNumberWidth};
    case FieldWidth::Column:
        break;
    }
    return {kInputLeft, kInputWidth};
}

} // namespace

ParGenWindow::ParGenWindow(Shell &shell, QWidget *parent)
    : QDialog(parent)
    , m_shell(shell)
{
    buildLayout();
}

void ParGenWindow::buildLayout()
{
    setObjectName(QStringLiteral("TFParGen"));
    setWindowFlags(closeBoxOnly(Qt::Dialog));
    setModal(true);
    applyWindowLook(this);
    m_width = kClientWidth;
    m_title = makeTitleBand(this, m_width);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("CategoryPanelGroup"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(false);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_group = new QWidget;
    m_group->setObjectName(QStringLiteral("PanelGroupContents"));
    m_scroll->setWidget(m_group);

    const std::span<const ParGenPanelForm> panels = parGenPanels();
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        m_panels[i] = new CollapsiblePanel(m_group, QString::fromLatin1(panels[i].name));
        m_panels[i]->hide();
        connect(m_panels[i], &CollapsiblePanel::expandedChanged, this, &ParGenWindow::layoutGroups);
    }
    // Controls are created panel by panel in display order, which is also the tab order.
    m_controls.reserve(parGenFields().size());
    for (std::size_t i = 0; i < m_panels.size(); ++i)
        buildPanel(i);
    chainOctets();
    m_band = inputOf<QComboBox>(&ParGen::loraRfBand);
    m_dataRate = inputOf<QComboBox>(&ParGen::loraDataRate);
    m_payloadSize = inputOf<QLineEdit>(&ParGen::loraPayloadSize);

    m_ok = makeButton(this, QStringLiteral("Btn_OK"), 0, 0, 110, 28);
    m_cancel = makeButton(this, QStringLiteral("Btn_Cancel"), 0, 0, 110, 28);
    setDialogButtonIcon(m_ok, DialogButton::Ok);
    setDialogButtonIcon(m_cancel, DialogButton::Cancel);
    // No default button: Return in a field must not save and close the window under a value
    // being typed. Return on a focused OK or Cancel presses it. Clicking a button does not
    // take the focus from the field the user was in.
    m_ok->setFocusPolicy(Qt::TabFocus);
    m_cancel->setFocusPolicy(Qt::TabFocus);
    connect(m_ok, &QPushButton::clicked, this, &ParGenWindow::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    watchEdits();
    m_scroll->viewport()->installEventFilter(this);

    setMinimumSize(m_width, 300);
    setMaximumWidth(m_width);
    resize(m_width, kClientHeight);

    orderTabPanels();
    layoutGroups();
    applyLanguage();
}

void ParGenWindow::buildPanel(std::size_t index)
{
    const ParGenPanel panel = parGenPanels()[index].panel;
    QWidget *body = m_panels[index]->body();
    // The rows of a panel whose rows can hide are placed by layoutGroups, the others here.
    const bool placedLater = panelRowsCanHide(panel);
    for (const ParGenField &field : parGenFields()) {
        if (field.panel != panel)
            continue;
        const int top = placedLater ? 0 : rowTop(field.row);
        Control control{&field};
        // Screen readers walk a panel's children in the order they are made: the label comes
        // first, except in the LoRaWAN panel, whose rows come and go, where the field does.
        if (!placedLater)
            control.label = makeRowLabel(body, field, top);
        control.input = makeInput(body, field, top);
        if (placedLater)
            control.label = makeRowLabel(body, field, top);
        // The row's label names its control for screen readers; on Linux a drop-down list is
        // named by its current entry and reaches its label only this way.
        if (control.label)
            control.label->setBuddy(control.input);
        m_controls.push_back(control);
    }
}

QLabel *ParGenWindow::makeRowLabel(QWidget *body, const ParGenField &field, int top)
{
    if (!field.label)
        return nullptr;
    return makeLabel(body, QString::fromLatin1(field.label), kLabelLeft, top);
}

QWidget *ParGenWindow::makeInput(QWidget *body, const ParGenField &field, int top)
{
    switch (field.kind) {
    case FieldKind::Switch: {
        auto *box = new QCheckBox(body);
        box->setObjectName(QString::fromLatin1(field.control));
        box->move(kLabelLeft, top - 1);
        connect(box, &QCheckBox::clicked, this, [this, f = &field] { fieldClicked(*f); });
        return box;
    }
    case FieldKind::List:
    case FieldKind::Position:
        return makeList(body, field, top);
    case FieldKind::Octet: {
        const int left = kInputLeft + (field.octet - 1) * (kOctetWidth + kDotWidth);
        // No length limit: a longer text loaded from the file must stay whole, so that the
        // check refuses it rather than a cut-down value slipping through.
        QLineEdit *edit = makeLineEdit(body, field, left, top, kOctetWidth);
        setUpOctetField(edit);
        if (field.octet < 4) {
            const QString address = QString::fromLatin1(field.control).chopped(1);
            QLabel *dot = makeLabel(body, address + QStringLiteral("_Dot%1").arg(field.octet),
                                    left + kOctetWidth + 3, top);
            dot->setText(QStringLiteral("."));
        }
        return edit;
    }
    case FieldKind::Payload: {
        QLineEdit *edit = makeLineEdit(body, field, kInputLeft, top, kPayloadWidth);
        edit->setReadOnly(true);
        filterHexKeys(edit);
        return edit;
    }
    case FieldKind::Hex: {
        const Span span = inputSpan(field.width);
        QLineEdit *edit = makeLineEdit(body, field, span.left, top, span.width);
        setUpHexField(edit, field.maxLength);
        return edit;
    }
    case FieldKind::Text:
        break;
    }
    const Span span = inputSpan(field.width);
    return makeLineEdit(body, field, span.left, top, span.width);
}

QLineEdit *ParGenWindow::makeLineEdit(QWidget *body, const ParGenField &field, int left, int top,
                                  int width)
{
    auto *edit = new QLineEdit(body);
    edit->setObjectName(QString::fromLatin1(field.control));
    edit->setGeometry(left, top - kInputRaise, width, kInputHeight);
    if (field.maxLength > 0)
        edit->setMaxLength(field.maxLength);
    return edit;
}

QComboBox *ParGenWindow::makeList(QWidget *body, const ParGenField &field, int top)
{
    auto *combo = new QComboBox(body);
    combo->setObjectName(QString::fromLatin1(field.control));
    combo->setEditable(false);
    // A list whose entries follow other values is filled with the values.
    if (!field.entriesFollowValues)
        combo->addItems(field.entries(ParGen()));
    const Span span = inputSpan(field.width);
    combo->setGeometry(span.left, top - kInputRaise, span.width, kInputHeight);
    if (field.listRows > 0) {
        combo->setMaxVisibleItems(field.listRows);
        // Some styles show every entry in the drop-down; keep it to its rows with a scroll bar.
        combo->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    }
    connect(combo, &QComboBox::currentIndexChanged, this, [this, f = &field] { onFieldChanged(*f); });
    return combo;
}

template<typename T>
T *ParGenWindow::inputOf(const ParGenMember &member) const
{
    for (const Control &control : m_controls) {
        if (control.field->member == member)
            return qobject_cast<T *>(control.input);
    }
    return nullptr;
}

void ParGenWindow::chainOctets()
{
    // "." moves on along the address fields of a panel.
    auto *chain = new OctetChain(this);
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if (m_controls[i].field->kind != FieldKind::Octet)
            continue;
        const qsizetype next = nextAddressField(qsizetype(i));
        chain->link(static_cast<QLineEdit *>(m_controls[i].input),
                    next < 0 ? nullptr : static_cast<QLineEdit *>(m_controls[next].input));
    }
    connect(chain, &OctetChain::movedTo, this,
            [this](QLineEdit *field) { m_scroll->ensureWidgetVisible(field); });
}

void ParGenWindow::setRowLabelText(QLabel *label, const QString &text) const
{
    const int room = kLabelWidth + m_labelExtra;
    label->setWordWrap(false);
    setLabelText(label, text);
    if (label->width() <= room)
        return;
    label->setWordWrap(true);
    label->resize(room, label->heightForWidth(room));
}

void ParGenWindow::watchEdits()
{
    // Whether the user has changed anything since the window was shown, so that Cancel,
    // Escape and the close box never throw typed values away unasked.
    m_changes = new ChangeWatch(this);
    m_changes->watchControls(m_group);
    for (QWidget *widget : m_group->findChildren<QWidget *>())
        widget->installEventFilter(this);
    m_group->installEventFilter(this);
}

void ParGenWindow::reject()
{
    if (m_changes->confirmDiscard())
        QDialog::reject();
}

void ParGenWindow::orderTabPanels()
{
    const std::span<const ParGenPanelForm> panels = parGenPanels();
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        m_panels[i]->setCaption(QStringLiteral("%1. ").arg(i + 1) + uiText(panels[i].caption));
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
        for (QWidget *control : panel->body()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (control->focusPolicy() & Qt::TabFocus)
                next(control);
        }
    }
    next(m_ok);
    next(m_cancel);
}

void ParGenWindow::applyLanguage()
{
    setWindowTitle(uiText(text::kParamsCaption));
    setLabelText(m_title.descriptionLabel, uiText(text::kParamsDescription));
    m_ok->setText(uiText(text::kParamsOk));
    m_ok->setToolTip(uiText(text::kParamsOkHint));
    m_cancel->setText(uiText(text::kParamsCancel));
    m_cancel->setToolTip(uiText(text::kParamsCancelHint));
    const std::span<const ParGenPanelForm> panels = parGenPanels();
    for (std::size_t i = 0; i < m_panels.size(); ++i)
        m_panels[i]->setCaption(QStringLiteral("%1. ").arg(i + 1) + uiText(panels[i].caption));
    moveInputColumn(labelRoomNeeded());
    for (const Control &control : m_controls) {
        const ParGenField &field = *control.field;
        const QString caption = uiText(field.caption);
        if (control.label)
            setRowLabelText(control.label, caption);
        if (auto *box = qobject_cast<QCheckBox *>(control.input)) {
            box->setText(caption);
            box->adjustSize();
        }
        control.input->setToolTip(uiText(field.hint));
        control.input->setAccessibleName(
            field.octet > 0 ? caption + QStringLiteral(" %1").arg(field.octet) : caption);
        control.input->setAccessibleDescription(uiText(field.hint));
    }
    fitWidthToCaptions();
}

int ParGenWindow::labelRoomNeeded() const
{
    // A row label the English keeps on one line stays on one line in a translation: the input
    // column moves right by what the longest such label needs beyond the room English has.
    TextTable english;
    english.loadBuiltin();
    int extra = 0;
    for (const Control &control : m_controls) {
        if (!control.label)
            continue;
        // Measured as the label measures itself when it fits its size to the text.
        const QLabel *label = control.label;
        const auto width = [label](const QString &text) {
            return label->fontMetrics()
                       .boundingRect(0, 0, 2000, 2000, int(label->alignment()), text)
                       .width()
                   + 2 * label->margin();
        };
        if (width(english.text(control.field->caption)) <= kLabelWidth)
            extra = std::max(extra, width(uiText(control.field->caption)) - kLabelWidth);
    }
    return extra;
}

void ParGenWindow::moveInputColumn(int labelExtra)
{
    const int shift = labelExtra - m_labelExtra;
    if (shift == 0)
        return;
    // Everything from the input column on (fields, lists, the dots between the address
    // fields) moves; the row labels and the check boxes stay at the left edge. Fields as wide
    // as the column are set again by fitWidthToCaptions.
    const int columnLeft = kInputLeft + m_labelExtra;
    for (CollapsiblePanel *panel : m_panels) {
        for (QWidget *widget : panel->body()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (widget->x() >= columnLeft)
                widget->move(widget->x() + shift, widget->y());
        }
    }
    m_labelExtra = labelExtra;
}

void ParGenWindow::fitWidthToCaptions()
{
    // A check box's caption ends before the field at the end of its row, or at the input
    // column's right edge; where a language's caption is longer the window grows by the
    // difference and the column's right edge with it (the delay field stays at that edge).
    // The window grows too when the column moved right for the labels.
    int extra = 0;
    for (const Control &control : m_controls) {
        const auto *box = qobject_cast<const QCheckBox *>(control.input);
        if (!box)
            continue;
        int end = kInputRight;
        for (const Control &other : m_controls) {
            if (other.input != box && other.field->panel == control.field->panel
                && other.field->row == control.field->row
                && other.field->width == FieldWidth::NumberAtEnd)
                end = std::min(end, kInputRight - kNumberWidth - kLabelGap);
        }
        extra = std::max(extra, box->geometry().right() + 1 - end);
    }
    // The text fields and lists as wide as the column keep at least their English width.
    extra = std::max(extra, m_labelExtra);
    const int right = kInputRight + extra;
    const int left = kInputLeft + m_labelExtra;
    for (const Control &control : m_controls) {
        const ParGenField &field = *control.field;
        const bool spans = field.kind == FieldKind::Text || field.kind == FieldKind::Hex
                           || field.kind == FieldKind::List || field.kind == FieldKind::Position;
        if (!spans)
            continue;
        if (field.width == FieldWidth::Column)
            control.input->setGeometry(left, control.input->y(), right - left,
                                       control.input->height());
        else if (field.width == FieldWidth::NumberAtEnd)
            control.input->move(right - kNumberWidth, control.input->y());
    }
    const int width = kClientWidth + extra;
    if (width == m_width)
        return;
    m_width = width;
    m_title.panel->resize(m_width, m_title.panel->height());
    setMinimumWidth(m_width);
    setMaximumWidth(m_width);
    resize(m_width, height());
    stackPanels();
    placeWindowParts();
}

void ParGenWindow::placeRows()
{
    // In a panel whose rows can hide, every shown row sits 28 pixels below the shown row before.
    for (const ParGenPanelForm &panel : parGenPanels()) {
        if (!panelRowsCanHide(panel.panel))
            continue;
        int position = kFirstRow - kRowPitch;
        int row = -1;
        for (const Control &control : m_controls) {
            if (control.field->panel != panel.panel || control.input->isHidden())
                continue;
            if (control.field->row != row) {
                row = control.field->row;
                position += kRowPitch;
            }
            if (control.label) {
                control.label->move(kLabelLeft, position);
                control.input->move(control.input->x(), position - kInputRaise);
            } else {
                control.input->move(control.input->x(), position);
            }
        }
    }
}

void ParGenWindow::stackPanels()
{
    const int width = m_width - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int top = 0;
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        CollapsiblePanel *panel = m_panels[i];
        int height = CollapsiblePanel::kHeaderHeight;
        if (panel->isExpanded()) {
            // A panel ends below its last control.
            const ParGenPanel which = parGenPanels()[i].panel;
            QWidget *last = nullptr;
            for (const Control &control : m_controls) {
                if (control.field->panel == which)
                    last = control.input;
            }
            height += last->geometry().bottom() + 1 + kPanelMargin;
        }
        panel->setGeometry(0, top, width, height);
        panel->header()->setGeometry(0, 0, width, CollapsiblePanel::kHeaderHeight);
        panel->body()->setGeometry(0, CollapsiblePanel::kHeaderHeight, width,
                                   height - CollapsiblePanel::kHeaderHeight);
        top += height;
    }
    m_group->resize(width, top);
}

void ParGenWindow::placeWindowParts()
{
    const int h = height();
    m_scroll->setGeometry(0, kTitleHeight, m_width, h - kTitleHeight - kButtonBarHeight);
    m_cancel->move(m_width - 16 - 110, h - 6 - 28);
    m_ok->move(m_width - 16 - 110 - 8 - 110, h - 6 - 28);
}

void ParGenWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeWindowParts();
}

void ParGenWindow::showEvent(QShowEvent *event)
{
    centreOnScreen(this);
    QDialog::showEvent(event);
}

int ParGenWindow::wheelLineStep() const
{
    return m_scroll->verticalScrollBar()->singleStep();
}

bool ParGenWindow::scrollByWheel(QWheelEvent *event)
{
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

bool ParGenWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        // The wheel scrolls the panels wherever the pointer is over them, rather than
        // turning a list or a field under the pointer.
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this)
            return scrollByWheel(static_cast<QWheelEvent *>(event));
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace swz
