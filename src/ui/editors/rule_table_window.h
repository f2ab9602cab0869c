#pragma once

#include "core/files/faults.h"
#include "core/rules/rule_table.h"
#include "ui/editors/rule_grid_view.h"
#include "ui/widgets/window_parts.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <functional>

class QAction;
class QMenu;
class QPushButton;
class QTabWidget;
class QUndoStack;
class QVBoxLayout;

namespace swz {

class RowsChange;

// What a rule-table window takes from the application: the shared row buffer, the UI texts
// and the two table switches of the settings, read at each key press and double-click.
struct RuleTableContext
{
    QStringList *rowBuffer = nullptr;
    std::function<QString(TextId)> text;
    std::function<bool()> jumpOnEnter;
    std::function<bool()> autoSizeOnDoubleClick;
    std::function<QString()> sectionFile; // path of the editor's section file
};

// The window shared by every rule-table editor: title band, two pages with one grid each and
// the six buttons. An editor adds its declaration, its checks and whatever it reads before
// loading its file.
class RuleTableWindow : public QDialog, public LanguageAware
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RuleTableWindow)

public:
    static constexpr int kClientHeight = 337;

    RuleTableWindow(const RuleTableDefinition &definition, RuleTableContext context,
                    QWidget *parent = nullptr);

    // Prepares and loads, then shows the window modally. When the section file cannot be
    // read the window does not open, so OK can never write empty grids over it.
    int exec() override;
    // The same, opened on the page of a list with a rule's row (1 for the first rule) current
    // and selected, for a caller that points at one rule.
    int execAt(int listIndex, int gridRow);
    // The same, opened at the cell of a fault of this window's checks (see goToFault).
    int execAtFault(const Fault &fault);
    // Shows the page of the fault's list and makes the faulty cell (its row and the column of
    // its attribute; the first shown column when it names none) current and selected, with the
    // focus in the grid, ready to type over. False, changing nothing, for a fault that names
    // no row of this window's lists.
    bool goToFault(const Fault &fault);

    void applyLanguage() override;
    // Cancel, Escape and the close box: with changes, asks before they are thrown away.
    // Escape in a cell being edited only gives the cell its text back.
    void reject() override;
    // Prepares both grids and reads the section file; false (after the message) when a file
    // could not be read.
    bool prepareToShow();
    // Runs the checks; on a fault shows its message, then goes to its cell.
    bool checkAndReport();

    // Row commands on the grid of the active page at its current row.
    void deleteRowClicked();
    void insertRowClicked();
    void copyRowClicked();
    void pasteRowClicked();
    void okClicked();

    void columnHeaderDoubleClicked(int listIndex, int column);

    // Spreadsheet commands on the grid of the active page. Copy puts the selected rows on the
    // clipboard as tab-separated text (the shown columns of the selection); paste places the
    // clipboard's rows into consecutive rows from the current one.
    void copySelection();
    void pasteClipboard();
    void undo();
    void redo();
    // Pastes tab-separated text as pasteClipboard() does; false when nothing was pasted.
    bool pasteText(const QString &text);
    void importCsv();
    void exportCsv();
    // Imports a CSV file into the active list; false (after the message) when nothing changed.
    bool importCsvFile(const QString &path);
    // Writes the active list as CSV; false (after the message) when it failed.
    bool exportCsvFile(const QString &path);

    // Every change of this opening, undone with Ctrl+Z; emptied at each opening.
    QUndoStack &undoStack() const { return *m_undo; }
    // The context menu of a grid (Copy, Paste, Undo, Redo, Import CSV, Export CSV).
    QMenu *gridMenu() const { return m_menu; }

    RuleTable &table() { return m_table; }
    const RuleTable &table() const { return m_table; }
    RuleGridView *grid(int listIndex) const { return m_grids[std::size_t(listIndex)]; }
    int activeList() const;
    QTabWidget *pages() const { return m_pages; }

    // The checks of the editor, in check order.
    virtual Faults checkRules() const = 0;

protected:
    // Everything the editor does before its file is loaded; false stops the opening. The
    // default prepares both grids at the declared size.
    virtual bool prepareGrids();
    QString text(TextId id) const { return m_context.text(id); }

private:
    // The constructor's parts, in the order the widgets are made.
    void addPages(QVBoxLayout *windowColumn);
    void addButtonBand(QVBoxLayout *windowColumn);
    // What the lists show against what this opening loaded (the question before changes are
    // thrown away), and typed cells and ticked boxes as undoable steps.
    void watchChanges();
    void addCommands();
    bool runCommandKey(QKeyEvent *event);
    void showChange(const RowsChange *change);
    QString suggestedCsvPath() const;
    // Asks, through the file-dialog service, for the CSV file to read (save false) or write;
    // empty when the choice was cancelled.
    QString askCsvFile(bool save);

    RuleTableDefinition m_definition;
    RuleTableContext m_context;
    RuleTable m_table;
    TitleBand m_title;
    QTabWidget *m_pages = nullptr;
    std::array<RuleGridView *, 2> m_grids{};
    std::array<QPushButton *, 6> m_buttons{};
    ChangeWatch *m_changes = nullptr;
    QUndoStack *m_undo = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_copyAction = nullptr;
    QAction *m_pasteAction = nullptr;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    QAction *m_importAction = nullptr;
    QAction *m_exportAction = nullptr;
};

} // namespace swz
