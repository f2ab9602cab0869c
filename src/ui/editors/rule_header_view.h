#pragma once

#include <QFont>
#include <QHeaderView>
#include <QStringList>

namespace swz {

// A header text laid out for a column of a given width: the font and the lines to draw.
struct HeaderTextFit
{
    QFont font;
    QStringList lines;
};

// Fits a header text into width pixels, always in the header's own type: on one line if it
// can, else broken at a blank onto two lines. A caption is never set smaller to fit: the grid
// widens a column to the room its caption needs (headerTextNeed); only a column the user
// drags narrower than that shows its caption cut, visibly, with an ellipsis.
HeaderTextFit fitHeaderText(const QFont &font, const QString &text, int width);
// The narrowest room a header text needs in font: its one line, or its best two lines.
int headerTextNeed(const QFont &font, const QString &text);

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
    // The section width a caption needs to show whole in the header's type.
    int sectionWidthNeeded(int logicalIndex) const;

    void setModel(QAbstractItemModel *model) override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    void refit();
};

} // namespace swz
