#include "ui/editors/rule_header_view.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace swz {

namespace {

// The widest of the lines in the font's metrics.
int widestLine(const QFontMetrics &metrics, const QStringList &lines)
{
    int widest = 0;
    for (const QString &line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The two-line break of text at one of its blanks with the narrowest wider line; the text as
// one line when it has no blank.
QStringList bestTwoLines(const QFontMetrics &metrics, const QString &text)
{
    QStringList best{text};
    int bestWidth = metrics.horizontalAdvance(text);
    for (qsizetype at = text.indexOf(u' '); at > 0; at = text.indexOf(u' ', at + 1)) {
        const QStringList lines{text.left(at).trimmed(), text.mid(at + 1).trimmed()};
        if (lines.first().isEmpty() || lines.last().isEmpty())
            continue;
        const int width = widestLine(metrics, lines);
        if (width < bestWidth) {
            best = lines;
            bestWidth = width;
        }
    }
    return best;
}

// What a section takes besides its caption: the margins on both sides and the grid line
// between two sections.
int sectionFrame(const QHeaderView *header)
{
    return 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 1;
}

} // namespace

HeaderTextFit fitHeaderText(const QFont &font, const QString &text, int width)
{
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) <= width)
        return {font, {text}};
    HeaderTextFit fit{font, bestTwoLines(metrics, text)};
    // Only in a column dragged narrower than its caption: what does not fit is elided, visibly.
    for (QString &line : fit.lines) {
        if (metrics.horizontalAdvance(line) > width)
            line = metrics.elidedText(line, Qt::ElideRight, width);
    }
    return fit;
}

int headerTextNeed(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    return widestLine(metrics, bestTwoLines(metrics, text));
}

RuleHeaderView::RuleHeaderView(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setTextElideMode(Qt::ElideNone);
    connect(this, &QHeaderView::sectionResized, this, &RuleHeaderView::refit);
}

int RuleHeaderView::textWidth(int logicalIndex) const
{
    return sectionSize(logicalIndex) - sectionFrame(this);
}

int RuleHeaderView::sectionWidthNeeded(int logicalIndex) const
{
    const QString text = model() ? model()->headerData(logicalIndex, orientation()).toString()
                                 : QString();
    return sectionFrame(this) + headerTextNeed(font(), text);
}

HeaderTextFit RuleHeaderView::fittedText(int logicalIndex) const
{
    const QString text = model() ? model()->headerData(logicalIndex, orientation()).toString()
                                 : QString();
    return fitHeaderText(font(), text, textWidth(logicalIndex));
}

void RuleHeaderView::setModel(QAbstractItemModel *model)
{
    if (model == this->model())
        return;
    if (this->model())
        disconnect(this->model(), &QAbstractItemModel::headerDataChanged, this, nullptr);
    QHeaderView::setModel(model);
    // New captions (another language) may need another height.
    if (model)
        connect(model, &QAbstractItemModel::headerDataChanged, this, &RuleHeaderView::refit);
}

void RuleHeaderView::refit()
{
    // The tallest caption may have changed: the grid asks the header for its height again.
    if (count() > 0)
        headerDataChanged(orientation(), 0, count() - 1);
    updateGeometry();
    emit geometriesChanged();
}

void RuleHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    painter->setFont(fittedText(logicalIndex).font);
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
}

void RuleHeaderView::initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    const HeaderTextFit fit = fittedText(logicalIndex);
    option->text = fit.lines.join(u'\n');
    option->fontMetrics = QFontMetrics(fit.font);
}

QSize RuleHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    const HeaderTextFit fit = fittedText(logicalIndex);
    if (fit.lines.size() > 1) {
        // One line of the header's own font is already counted.
        const QFontMetrics metrics(fit.font);
        size.rheight() += int(fit.lines.size()) * metrics.height() - fontMetrics().height();
    }
    return size;
}

} // namespace swz
