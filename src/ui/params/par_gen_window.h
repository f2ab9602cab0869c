#pragma once

#include "ui/widgets/collapsible_panel.h"
#include "ui/widgets/window_parts.h"
#include "core/files/faults.h"
#include "core/params/par_gen.h"
#include "core/params/par_gen_form.h"

#include <QDialog>

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace swz {

struct Shell;

// Step 2: the communication parameters of the open project (ParGen.xml). Created once; every
// showing reloads the file, OK checks and saves, Cancel discards.
//
// The controls are made from the field table of par_gen_form.h (par_gen_window.cpp) and hold
// the values through it both ways (par_gen_window_binding.cpp).
class ParGenWindow final : public QDialog, public LanguageAware
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ParGenWindow)

public:
    explicit ParGenWindow(Shell &shell, QWidget *parent = nullptr);

    void applyLanguage() override;
    // Cancel, Escape and the close box: with changes, asks before they are thrown away.
    void reject() override;

    // Loads ParGen.xml and shows the window modally. A file that exists but cannot be read or
    // parsed is reported and the window does not open, so nothing can overwrite it unseen.
    int showModal();
    // The same, opened with the focus in the field of a fault of the check (see goToFault).
    int showModalAtFault(const Fault &fault);

    // Loads the controls from ParGen.xml; false (after the error message) when it cannot be read.
    bool prepareToShow();
    void okClicked();
    // Shows the first fault of the check, then goes to its field (the focus stays where it was
    // when the fault names none); true when none.
    bool checkParGen();
    // Before the save: the LoRaWAN address, EUI and keys the device would get other than typed
    // (keyWarnings), with the question whether to correct them ("Correct", the default, goes
    // to the first of them and returns false) or to keep the values (true). True when none.
    bool keepKeyValues(const ParGen &saving);
    // After the save: the enabled rules the newly saved payload size cannot carry, which stop
    // the device update until they are changed. Empty when none.
    QString savedValuesWarning(const ParGen &saved) const;
    // Unfolds the panel of the fault's field, scrolls it into view and puts the focus in it,
    // its text selected; in the control that greys or hides the field when it takes no input.
    // False, changing nothing, when the fault names no control here.
    bool goToFault(const Fault &fault);

    void changeDataRate();
    quint8 maxPayloadSize() const;
    void applyMaxPayloadSize();
    // Shows, greys and places the rows for the current values, and stacks the panels.
    void layoutGroups();

    // The parameters as the controls hold them, and the reverse.
    ParGen values() const;
    void setValues(const ParGen &values);

    // The scrolling step of one wheel line, for tests.
    int wheelLineStep() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The control of one field of the table, and the label of its row when it has one.
    struct Control
    {
        const ParGenField *field = nullptr;
        QWidget *input = nullptr;
        QLabel *label = nullptr;
    };

    // Construction (par_gen_window.cpp)
    void buildLayout();
    void buildPanel(std::size_t panel);
    QWidget *makeInput(QWidget *body, const ParGenField &field, int top);
    QLineEdit *makeLineEdit(QWidget *body, const ParGenField &field, int left, int top, int width);
    QComboBox *makeList(QWidget *body, const ParGenField &field, int top);
    QLabel *makeRowLabel(QWidget *body, const ParGenField &field, int top);
    void chainOctets();
    void orderTabPanels();
    void placeRows();
    void stackPanels();
    void placeWindowParts();
    int labelRoomNeeded() const;
    void moveInputColumn(int labelExtra);
    void fitWidthToCaptions();
    void watchEdits();
    bool scrollByWheel(QWheelEvent *event);
    // A row label, wrapped onto a second line when it would reach the input column.
    void setRowLabelText(QLabel *label, const QString &text) const;
    template<typename T>
    T *inputOf(const ParGenMember &member) const;

    // Binding (par_gen_window_binding.cpp)
    static void readControl(const Control &control, ParGen &values);
    static void writeControl(const Control &control, const ParGen &values);
    void applyFieldStates();
    void onFieldChanged(const ParGenField &field);
    void fieldClicked(const ParGenField &field);
    void unfoldPanelOf(const ParGenField &field);

    Shell &m_shell;
    TitleBand m_title;
    int m_width = 0; // the client width for the language in use
    int m_labelExtra = 0; // how far the input column moved right for the labels
    QScrollArea *m_scroll = nullptr;
    QWidget *m_group = nullptr;
    std::array<CollapsiblePanel *, 4> m_panels{};
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    ChangeWatch *m_changes = nullptr;

    // One control per field, in table order.
    std::vector<Control> m_controls;
    // The controls the window's own operations work on.
    QComboBox *m_band = nullptr;
    QComboBox *m_dataRate = nullptr;
    QLineEdit *m_payloadSize = nullptr;
};

} // namespace swz
