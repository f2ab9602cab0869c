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

} // namespace swz
