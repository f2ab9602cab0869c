#pragma once

#include "core/files/faults.h"
#include "core/rules/rule_table.h"
#include "ui/widgets/window_parts.h"

#include <QDialog>
#include <QFont>
#include <QHeaderView>
#include <QStringList>
#include <QTableView>

#include <array>
#include <functional>

class QAction;
class QMenu;
class QPushButton;
class QTabWidget;
class QUndoStack;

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

// A header text laid out for a column of a given width: the font and the lines to draw.
struct HeaderTextFit
{
    QFont font;
    QStringList lines;
};

// Fits a header text into width pixels: on one line if it can, else broken at a blank onto two
// lines, else in a smaller type (down to three quarters of the font, never below 6 points),
// one line or two. Column widths are part of each editor's design; the header adapts to them
// and to the texts of any language, rather than cut a caption off.
HeaderTextFit fitHeaderText(const QFont &font, const QString &text, int width);

// The column header of a rule grid, drawing each caption as fitHeaderText lays it out and
// growing to the height of its tallest caption.
class RuleHeaderView final : public QHeaderView
{
    Q_OBJECT

public:
    explicit RuleHeaderView(QWidget *parent);

    // The layout of a section's caption at the section's present width.
    HeaderTextFit fittedText(int logicalIndex) const;
    // The room a caption has inside its section.
    int textWidth(int logicalIndex) const;

    void setModel(QAbstractItemModel *model) override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    void refit();
};

// One grid of a rule table: the row-number click, the Enter-key jump and the header
// double-click; the window decides through the callbacks.
class RuleGridView final : public QTableView
{
    Q_OBJECT

public:
    RuleGridView(RuleList &list, QWidget *parent);

    RuleList &list() const { return m_list; }
    // The grid row of the focused cell, 1 for the first data row; 1 when nothing is focused.
    int currentGridRow() const;
    void setCurrentCell(int gridRow, int column);
    // Selects the data columns of a row and makes it the current row.
    void selectGridRow(int gridRow);
    // Re-applies widths and hidden columns after the list was prepared.
    void applyColumns();

    std::function<bool()> jumpOnEnter;
    std::function<void(int column)> headerDoubleClicked;
    // A key of the window's commands (copy, paste, undo, redo); true when it ran one.
    std::function<bool(QKeyEvent *)> commandKey;
    // The context menu, at a global position.
    std::function<void(const QPoint &)> menuRequested;

    // Selects the data columns of rows first to last and makes first the current row.
    void selectGridRows(int first, int last);
    // The grid rows with a selected cell, in order; the current row when none is selected.
    QList<int> selectedGridRows() const;

    // The Enter-key rule; true when the key was consumed.
    bool handleGridEnterKey(QKeyEvent *event);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    RuleList &m_list;
    int m_anchorRow = 1;     // where a Shift-click on the row numbers extends from
    bool m_rowMode = false;  // rows were picked by their numbers: Shift+arrows extend rows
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

    void applyLanguage() override;
    // Prepares both grids and reads the section file; false (after the message) when a file
    // could not be read.
    bool prepareToShow();
    bool checkAndReport();

    // Row commands on the grid of the active page at its current row.
    void deleteRowClicked();
    void onInsertClicked();
    void onCopyClicked();
    void onPasteClicked();
    void okClicked();

    void onHeaderDoubleClicked(int listIndex, int column);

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

    // Asks for the CSV file to read (save false) or write; empty when the choice was cancelled.
    // Tests replace it.
    std::function<QString(bool save, const QString &suggestedPath)> chooseCsvFile;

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
    bool runCommandKey(QKeyEvent *event);
    void showChange(const RowsChange *change);
    QString suggestedCsvPath() const;
    QString askCsvFile(bool save, const QString &suggestedPath);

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
