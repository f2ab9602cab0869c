#pragma once

#include <QAccessible>
#include <QColor>
#include <QIcon>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QAbstractItemModel;
class QDialog;
class QFrame;
class QPushButton;
class QToolButton;
class QWidget;

namespace swz {

// The one background of every window of the configurator.
inline const QColor kWindowColour(0xF8, 0xF7, 0xED);

// Gives a window the configurator's font and background.
void applyWindowLook(QWidget *window);

// The same font, background and icon for every window the program opens, those built by Qt
// itself (the file dialog, for one) included. Called once, before the first window is made; the
// QApplication must exist.
void applyApplicationLook();

// The product icon (resources/icon), in every size it is drawn in.
QIcon productIcon();

// Builds the title band shared by the configurator's windows: the software code in large grey
// type and a description below it.
struct TitleBand
{
    QFrame *panel = nullptr;
    QLabel *codeLabel = nullptr;
    QLabel *descriptionLabel = nullptr;
};
TitleBand makeTitleBand(QWidget *window, int width, int height = 69);

// A button of fixed size at a position, named for the tests. Return on it clicks it.
QPushButton *makeButton(QWidget *parent, const QString &name, int left, int top, int width,
                        int height);

// The width a push button needs to show its text and icon whole: the text as the button draws
// it, the icon and its gap, and the style's margins and frame.
int buttonWidthForText(const QPushButton *button);

// Gives a button placed at a fixed position the width its text needs in the language in use,
// never less than the width it was designed with. A button at the right of its row keeps its
// right edge and grows to the left.
enum class ButtonEdge { Left, Right };
void fitButtonToText(QPushButton *button, int designWidth, ButtonEdge keep);

// Return or Enter on the focused button clicks it, as Space does. Without this a push button
// leaves Return to its window, where a dialog clicks its default button instead (or, in the
// main window, nothing happens at all).
void clickOnReturn(QAbstractButton *button);

// A flat icon button shows no focus in most styles: this one is drawn raised while it has
// the focus, so a keyboard user sees where Return and Space will act.
void showFocusWhenFlat(QToolButton *button);

// OK and Cancel carry the same glyph in every window and message box.
enum class DialogButton { Ok, Cancel };
void setDialogButtonIcon(QAbstractButton *button, DialogButton kind);

// The large grey software-code label at the top left of every window.
QLabel *makeSoftwareCodeLabel(QWidget *parent);

// A bold grey label at a position, as used for titles and step names.
QLabel *makeBoldGreyLabel(QWidget *parent, const QString &name, int left, int top);

// A label at a position, named for the tests.
QLabel *makeLabel(QWidget *parent, const QString &name, int left, int top);

// Applies the configurator's window font.
void applyWindowFont(QWidget *window);

// Grey text of the title band and the step labels. Set through the palette: a style sheet on
// every label would cost the main window a good part of its start-up.
void setGreyText(QWidget *widget);

} // namespace swz

namespace swz {

// Sets a label's text and fits the label to it.
void setLabelText(QLabel *label, const QString &text);

// A label that the user can also choose from the keyboard: it takes the focus (Tab or a click),
// shows it, and Return, Enter or Space act like a click. Screen readers are told what it is
// (a link or a button) and that it can be pressed, which a plain label cannot say.
class ClickableLabel final : public QLabel
{
    Q_OBJECT

public:
    ClickableLabel(QAccessible::Role role, QWidget *parent);

    QAccessible::Role accessibleRole() const { return m_role; }
    // Acts as if the user had clicked the label.
    void activate();

signals:
    void activated();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QAccessible::Role m_role;
};

ClickableLabel *makeClickableLabel(QWidget *parent, const QString &name, int left, int top,
                                   QAccessible::Role role);

// Every window re-applies its texts from the UI text table here.
class LanguageAware
{
public:
    virtual ~LanguageAware() = default;
    virtual void applyLanguage() = 0;
};

} // namespace swz

namespace swz {

// The frame of a fixed-size modal window: name, close box only, font, background and client
// size.
void setUpFixedDialog(QWidget *dialog, const QString &name, int width, int height);

// The frame of a modal window the user may enlarge and maximise: name, close and maximise
// boxes, font, background, and the given client size as its first and smallest size. Its
// contents follow through layouts.
void setUpResizableDialog(QWidget *dialog, const QString &name, int width, int height);

// The title-bar buttons of the configurator's windows: the close box only (and the system
// menu that carries it), never a minimize or maximize button on a window of fixed size.
Qt::WindowFlags closeBoxOnly(Qt::WindowType type);

// What an editing window shows against what it showed when it was filled, and the question
// before Cancel, Escape or the close box throw changes away. A change is a difference in what
// the user sees: a text typed and typed back, or a box ticked and unticked, is none. The
// window's reject() asks confirmDiscard() first.
class ChangeWatch final : public QObject
{
    Q_OBJECT

public:
    explicit ChangeWatch(QObject *owner);

    // Every line edit, drop-down list and check box inside container (container included).
    void watchControls(QWidget *container);
    // Every cell of the model, as it shows: its text or its tick.
    void watchModel(const QAbstractItemModel *model);
    // A value kept outside the controls (a choice not yet saved), as a text.
    void watchValue(std::function<QString()> value);
    // Takes what is shown now as what was loaded; called when the window has been filled.
    void reset() { m_loaded = snapshot(); }
    bool changed() const { return snapshot() != m_loaded; }
    // True when the window may close without saving: nothing changed, or the user chose to
    // discard the changes ("Back to the window" is the default answer).
    bool confirmDiscard() const;

private:
    QStringList snapshot() const;

    QList<QPointer<QWidget>> m_controls;
    QList<const QAbstractItemModel *> m_models;
    QList<std::function<QString()>> m_values;
    QStringList m_loaded;
};

// Places a window in the middle of its screen.
void centreOnScreen(QWidget *window);

} // namespace swz
