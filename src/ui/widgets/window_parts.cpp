/*
 * Builds the shared look and common parts of the configurator's windows: font, background and
 * icon, the title band, fixed-geometry buttons and labels, dialog frames, and a change watch. The
 * keyboard helpers are event filters, each one static instance installed on many buttons.
 * ClickableLabel installs, on its first construction, an accessibility factory that reports its
 * role and routes a press action to activate(). ChangeWatch builds a list of strings from the
 * controls, models and values it watches. reset() stores such a list, and changed() compares a
 * fresh one with it.
 */
#include "ui/widgets/window_parts.h"

#include "core/project/model_profile.h"
#include "core/text/messages.h"
#include "core/text/text_table.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QToolButton>

#include <algorithm>

namespace swz {

namespace {

// Verdana at 8 points; if that family is missing, Qt's font matching picks a substitute.
QFont windowFont()
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(8);
    return font;
}

void setWindowColour(QPalette &palette)
{
    // All three colour groups are set, so the background does not change when a window loses focus
    // or is disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Window, kWindowColour);
}

} // namespace

void applyWindowFont(QWidget *window)
{
    window->setFont(windowFont());
}

void applyWindowLook(QWidget *window)
{
    applyWindowFont(window);
    QPalette palette = window->palette();
    setWindowColour(palette);
    window->setPalette(palette);
    // Makes the widget paint its palette's window colour itself rather than relying on what lies
    // behind it.
    window->setAutoFillBackground(true);
}

void applyApplicationLook()
{
    QPalette palette = QApplication::palette();
    setWindowColour(palette);
    QApplication::setPalette(palette);
    QApplication::setFont(windowFont());
    QApplication::setWindowIcon(productIcon());
}

QIcon productIcon()
{
    QIcon icon;
    // Each size is added as its own file, so QIcon picks the nearest image for each place it is
    // drawn instead of scaling one.
    for (int size : {16, 20, 24, 32, 40, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icon/swz8k20-%1.png").arg(size), QSize(size, size));
    return icon;
}

TitleBand makeTitleBand(QWidget *window, int width, int height)
{
    TitleBand band;
    // The panel starts at the window's top-left corner. Both labels are children of the panel, at
    // the fixed offsets 16,8 and 16,44.
    band.panel = new QFrame(window);
    band.panel->setObjectName(QStringLiteral("P_Title"));
    band.panel->setGeometry(0, 0, width, height);
    band.panel->setAutoFillBackground(true);

    band.codeLabel = makeSoftwareCodeLabel(band.panel);
    band.descriptionLabel = makeBoldGreyLabel(band.panel, QStringLiteral("L_SW_Desc"), 16, 44);
    return band;
}

QLabel *makeSoftwareCodeLabel(QWidget *parent)
{
    QLabel *label = makeLabel(parent, QStringLiteral("L_SW_Code"), 16, 8);
    QFont big = label->font();
    // Set in pixels, not points, so the code is 32 pixels tall whatever point size the window font
    // has.
    big.setPixelSize(32);
    label->setFont(big);
    setGreyText(label);
    // Sets the text and sizes the label to it, because makeLabel only positions the label.
    setLabelText(label, profile::softwareCode);
    return label;
}

QLabel *makeBoldGreyLabel(QWidget *parent, const QString &name, int left, int top)
{
    QLabel *label = makeLabel(parent, name, left, top);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    setGreyText(label);
    return label;
}

void setGreyText(QWidget *widget)
{
    QPalette palette = widget->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    widget->setPalette(palette);
}

namespace {

// Clicks the button it watches when Return or Enter reaches it. One instance serves every
// button of the program.
class ReturnClicks final : public QObject
{
public:
    static ReturnClicks &instance()
    {
        static ReturnClicks filter;
        return filter;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Every event other than an unmodified Return or Enter press returns false and reaches the
        // button unchanged.
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // Keypad Enter carries KeypadModifier and still counts. Ctrl, Shift or Alt with Return is
        // left to the window.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        // The static_cast relies on the filter being installed only through clickOnReturn, which
        // takes a QAbstractButton.
        auto *button = static_cast<QAbstractButton *>(watched);
        // Holding the key down must not run the step again and again.
        if (!key->isAutoRepeat() && button->isEnabled() && button->isVisible())
            button->click();
        // The key is consumed even when it is auto-repeated or the button is disabled, so Return
        // never falls through to a dialog's default button.
        return true;
    }
};

} // namespace

void clickOnReturn(QAbstractButton *button)
{
    // The filter has no state, so one shared instance serves every button; it is not the button's
    // parent and outlives it.
    button->installEventFilter(&ReturnClicks::instance());
}

namespace {

class RaiseOnFocus final : public QObject
{
public:
    static RaiseOnFocus &instance()
    {
        static RaiseOnFocus filter;
        return filter;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Auto-raise is off while the button has focus, so it is drawn raised, and back on when
        // focus leaves. The event is never consumed.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            static_cast<QToolButton *>(watched)->setAutoRaise(event->type() == QEvent::FocusOut);
        return false;
    }
};

} // namespace

void showFocusWhenFlat(QToolButton *button)
{
    // Sets the starting state, because a button that already has the focus receives no FocusIn.
    button->setAutoRaise(!button->hasFocus());
    button->installEventFilter(&RaiseOnFocus::instance());
}

QPushButton *makeButton(QWidget *parent, const QString &name, int left, int top, int width,
                        int height)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setGeometry(left, top, width, height);
    // A dialog would otherwise make the first button the user tabs to its default for good,
    // and Return in a text field would then press it.
    button->setAutoDefault(false);
    clickOnReturn(button);
    return button;
}

int buttonWidthForText(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    // The features are rebuilt as the button's own size hint builds them, so styles that draw
    // default buttons wider are counted.
    option.features = QStyleOptionButton::None;
    if (button->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    if (button->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    // As the button measures itself, without the style's smallest width of a button.
    int width = 0;
    if (!button->icon().isNull())
        width += button->iconSize().width() + 4;
    // TextShowMnemonic measures "&Save" as "Save", without the ampersand.
    const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    width += text.width();
    return button->style()
        ->sizeFromContents(QStyle::CT_PushButton, &option, QSize(width, text.height()), button)
        .width();
}

void fitButtonToText(QPushButton *button, int designWidth, ButtonEdge keep)
{
    // For a design width of 75, a text needing 90 gives 90 and a text needing 60 keeps 75. An
    // unchanged width returns before the button is touched.
    const int width = std::max(designWidth, buttonWidthForText(button));
    if (width == button->width())
        return;
    // The right edge is read before the resize. QRect::right() is left + width − 1, hence the +1:
    // at x 300, width 75, right is 374, and a new width of 90 moves x to 374 + 1 − 90 = 285.
    const int right = button->geometry().right();
    button->resize(width, button->height());
    if (keep == ButtonEdge::Right)
        button->move(right + 1 - width, button->y());
}

void setDialogButtonIcon(QAbstractButton *button, DialogButton kind)
{
    // The icons come from the button's style, so every OK and Cancel shows that style's glyph.
    button->setIcon(button->style()->standardIcon(kind == DialogButton::Ok
                                                      ? QStyle::SP_DialogOkButton
                                                      : QStyle::SP_DialogCancelButton));
}

QLabel *makeLabel(QWidget *parent, const QString &name, int left, int top)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // Project names and translated texts are shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->move(left, top);
    return label;
}

} // namespace swz

namespace swz {

void setLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    // adjustSize is needed because these labels are placed with move() and no layout gives them a
    // size.
    label->adjustSize();
}

namespace {

// What assistive tools see of a clickable label: its text (or its accessible name), the role
// it was given and a press action that does what a click does.
class ClickableLabelAccessible final : public QAccessibleWidget
{
public:
    explicit ClickableLabelAccessible(ClickableLabel *label)
        : QAccessibleWidget(label, label->accessibleRole())
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        auto *label = static_cast<ClickableLabel *>(widget());
        // With no accessible name set, the label is announced by the text it shows.
        if (kind == QAccessible::Name && label->accessibleName().isEmpty())
            return label->text();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override
    {
        // The press action is listed first, ahead of whatever actions QAccessibleWidget offers.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction())
            static_cast<ClickableLabel *>(widget())->activate();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface *clickableLabelFactory(const QString &className, QObject *object)
{
    // The factory answers only for ClickableLabel widgets and returns null for every other class,
    // which Qt's other factories then handle.
    if (className == QLatin1String(ClickableLabel::staticMetaObject.className()) && object
        && object->isWidgetType())
        return new ClickableLabelAccessible(static_cast<ClickableLabel *>(object));
    return nullptr;
}

} // namespace

ClickableLabel::ClickableLabel(QAccessible::Role role, QWidget *parent)
    : QLabel(parent)
    , m_role(role)
{
    // The static's initialiser runs once per process, so the factory is installed with the first
    // ClickableLabel and never again.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&clickableLabelFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // StrongFocus lets both Tab and a click give the label the focus.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void ClickableLabel::activate()
{
    emit activated();
}

void ClickableLabel::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // "Plain" allows only the keypad modifier, so keypad Enter counts and Shift+Space does not.
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        event->accept();
        // The event is accepted even when auto-repeated, so a held key is consumed but activates
        // only once.
        if (!event->isAutoRepeat())
            activate();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a left-button release inside the label counts, so pressing and then dragging off
    // cancels the click, as on a button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        activate();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void ClickableLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // The label keeps its size and place; the focus is drawn on its edge.
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // The background colour is passed so that styles which derive the focus frame's colour from it
    // draw a visible frame.
    option.backgroundColor = palette().color(backgroundRole());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

ClickableLabel *makeClickableLabel(QWidget *parent, const QString &name, int left, int top,
                                   QAccessible::Role role)
{
    auto *label = new ClickableLabel(role, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->move(left, top);
    return label;
}

} // namespace swz

namespace swz {

// The window type is combined with the hints here, and callers add size-related hints such as
// fixed size or maximise.
Qt::WindowFlags closeBoxOnly(Qt::WindowType type)
{
    // CustomizeWindowHint: the buttons asked for and no others, on every platform.
    return type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
           | Qt::WindowCloseButtonHint;
}

void setUpFixedDialog(QWidget *dialog, const QString &name, int width, int height)
{
    dialog->setObjectName(name);
    // setFixedSize keeps the minimum and maximum size equal, so the window cannot be resized on
    // any platform; the hint only affects the frame on Windows.
    dialog->setWindowFlags(closeBoxOnly(Qt::Dialog) | Qt::MSWindowsFixedSizeDialogHint);
    // ApplicationModal blocks every other window of the program, not only the dialog's parent.
    dialog->setWindowModality(Qt::ApplicationModal);
    applyWindowLook(dialog);
    dialog->setFixedSize(width, height);
}

void setUpResizableDialog(QWidget *dialog, const QString &name, int width, int height)
{
    dialog->setObjectName(name);
    dialog->setWindowFlags(closeBoxOnly(Qt::Dialog) | Qt::WindowMaximizeButtonHint);
    dialog->setWindowModality(Qt::ApplicationModal);
    applyWindowLook(dialog);
    dialog->setMinimumSize(width, height);
    dialog->resize(width, height);
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    // A window not yet placed on a screen is left where it is.
    if (!screen)
        return;
    // frameGeometry includes the title bar and borders, so the whole window is centred within the
    // screen's available area.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace swz

namespace swz {

ChangeWatch::ChangeWatch(QObject *owner)
    : QObject(owner)
{
}

void ChangeWatch::watchControls(QWidget *container)
{
    // findChildren searches recursively. The container is put first, so the snapshot order begins
    // with it.
    QList<QWidget *> widgets = container->findChildren<QWidget *>();
    widgets.prepend(container);
    // The control list is fixed at this call: controls created later are watched only if
    // watchControls is called again.
    for (QWidget *widget : widgets) {
        if (qobject_cast<QLineEdit *>(widget) || qobject_cast<QComboBox *>(widget)
            || qobject_cast<QCheckBox *>(widget))
            m_controls.append(widget);
    }
}

void ChangeWatch::watchModel(const QAbstractItemModel *model)
{
    m_models.append(model);
}

void ChangeWatch::watchValue(std::function<QString()> value)
{
    m_values.append(std::move(value));
}

QStringList ChangeWatch::snapshot() const
{
    QStringList shown;
    // A deleted control reads as null and adds an empty entry, which keeps later entries at the
    // same positions as in the loaded snapshot.
    for (const QPointer<QWidget> &widget : m_controls) {
        if (auto *edit = qobject_cast<QLineEdit *>(widget.data()))
            shown.append(edit->text());
        else if (auto *combo = qobject_cast<QComboBox *>(widget.data()))
            shown.append(QString::number(combo->currentIndex()) + u' ' + combo->currentText());
        else if (auto *box = qobject_cast<QCheckBox *>(widget.data()))
            shown.append(QString::number(int(box->checkState())));
        else
            shown.append(QString());
    }
    for (const QAbstractItemModel *model : m_models) {
        // The size comes first, so a row added with empty cells still differs from the loaded
        // snapshot.
        shown.append(QStringLiteral("%1x%2").arg(model->rowCount()).arg(model->columnCount()));
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                shown.append(index.data(Qt::DisplayRole).toString());
                // The check state is stored as text, so ticking or unticking a checkable cell
                // counts as a change.
                shown.append(index.data(Qt::CheckStateRole).toString());
            }
        }
    }
    for (const std::function<QString()> &value : m_values)
        shown.append(value());
    return shown;
}

bool ChangeWatch::confirmDiscard() const
{
    // changed() takes a fresh snapshot. If reset() was never called, anything watched makes the
    // window count as changed.
    if (!changed())
        return true;
    MessageService::Choice choice;
    choice.text = uiText(text::kDiscardChangesQuestion);
    choice.first = uiText(text::kDiscardChangesButton);
    choice.second = uiText(text::kBackToWindowButton);
    choice.firstIsDefault = false; // going back loses nothing
    return messages().askChoice(choice);
}

} // namespace swz
