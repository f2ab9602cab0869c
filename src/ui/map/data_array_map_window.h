#pragma once

#include "ui/widgets/window_parts.h"
#include "core/map/data_array_map.h"
#include "core/map/map_picture.h"
#include "report/map_painting.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QSet>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace swz {

// The bytes of a map as a grid of kMapBytesPerLine columns; a cell's tooltip lists the rules
// on its byte.
class ByteGridModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role { HighlightRole = Qt::UserRole + 1, PositionRole };

    explicit ByteGridModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    void setMap(const DataArrayMap *map);
    void setHighlighted(const QList<int> &positions);
    const QSet<int> &highlighted() const { return m_highlighted; }
    QModelIndex indexOf(int position) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    int positionAt(const QModelIndex &index) const;

    const DataArrayMap *m_map = nullptr;
    QSet<int> m_highlighted;
};

// A small grid of bytes in the map's colours, for the button that opens it.
QIcon dataArrayMapIcon();

// "Data Array Map": the project's data array byte by byte, coloured by what touches each
// byte, with the findings beside it. It reads the section files afresh at every opening and
// never changes them.
class DataArrayMapWindow final : public QDialog, public LanguageAware
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DataArrayMapWindow)

public:
    static constexpr int kClientWidth = 1024;
    static constexpr int kClientHeight = 680;

    // files gives the active project's section files and name its name, both read at each
    // opening.
    DataArrayMapWindow(std::function<ProjectFiles()> files, std::function<QString()> name,
                       QWidget *parent = nullptr);

    // Reads the files and shows the window modally; when a file cannot be read the window says
    // so and does not open.
    int exec() override;
    // Reads the section files again; false (after the message) when one could not be read.
    bool prepareToShow();
    void applyLanguage() override;

    const DataArrayMap &map() const { return m_map; }
    const QList<MapFinding> &findings() const { return m_findings; }
    ByteGridModel &gridModel() { return m_model; }
    QTableView *byteGrid() const { return m_grid; }
    QTreeWidget *findingList() const { return m_findingList; }
    QListWidget *byteRuleList() const { return m_byteRules; }

    // Shows the rules of one position in the list beside the grid.
    void showPosition(int position);
    // Highlights what a finding stands for; -1 for none.
    void chooseFinding(int finding);

    // Writes the map as SVG (a name ending in .svg) or PNG; false (after the message) when
    // that failed.
    bool saveImage(const QString &path);
    // Asks for the picture file through the file-dialog service and saves it there.
    void saveImageClicked();

signals:
    // The user asked for a rule: the section file's name, the list (0 the first, 1 the
    // second) and the rule's grid row (1 for the first rule).
    void ruleRequested(const QString &file, int list, int gridRow);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The layout, in the order the widgets are made: the grid, the legend and the two lists
    // beside it, the buttons.
    void layOutByteGrid();
    void layOutLegend();
    void layOutFindings();
    void layOutByteRules();
    void layOutButtons();
    void fillFindings();
    // Adds the rules of a finding's entry below it, once.
    void listRulesOf(QTreeWidgetItem *item);
    void requestRule(int rule);
    // The rule an entry of either list stands for, if it stands for one.
    std::optional<int> ruleOfTreeItem(const QTreeWidgetItem *item) const;
    MapPicture picture() const;

    std::function<ProjectFiles()> m_files;
    std::function<QString()> m_name;
    DataArrayMap m_map;
    QList<MapFinding> m_findings;
    ByteGridModel m_model;

    TitleBand m_title;
    QTableView *m_grid = nullptr;
    QLabel *m_gridLabel = nullptr;
    std::array<QLabel *, 5> m_legendLabels{};
    QLabel *m_summary = nullptr;
    QLabel *m_findingsLabel = nullptr;
    QTreeWidget *m_findingList = nullptr;
    QLabel *m_byteRulesLabel = nullptr;
    QListWidget *m_byteRules = nullptr;
    QPushButton *m_saveImage = nullptr;
    QPushButton *m_close = nullptr;
    int m_shownPosition = 0;
};

} // namespace swz
