/*
 * Turns a ReportDocument into A4 PDF bytes in two passes. Layout first places every text, box,
 * line and map picture as an Item on a list per page. It moves a vertical cursor down the body and
 * opens a new page when something does not fit, while layOut drives it through the document's
 * sections in print order. Only once the page count is known does reportPdf paint each page: the
 * header, the footer with "Page n of m", then that page's items through paintItem. writeReportPdf
 * and writeProjectReport add saving, with owner-only access when the keys are shown in full.
 */
#include "report/report_pdf.h"

#include "core/files/file_io.h"
#include "report/map_painting.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <array>
#include <vector>

namespace swz {

namespace {

constexpr int kResolution = 300; // dots per inch of the page's coordinates
constexpr double kMillimetre = kResolution / 25.4;

// FontRoles is the count of the roles before it and sizes the font and metric arrays; the order
// here must match the size table in Layout's constructor.
enum FontRole { Body, Bold, Small, SmallBold, Heading, Title, FontRoles };

// One thing drawn on a page, in the page's coordinates.
struct Item
{
    // Text draws text in rect with its font and flags; Box is a rectangle stroked in colour and
    // filled when fill is valid; Line runs from rect's top-left to its bottom-right; Map is the
    // document's map scaled into rect.
    enum class Kind { Text, Box, Line, Map };
    Kind kind = Kind::Text;
    QRectF rect;
    QString text;
    FontRole font = Body;
    QColor colour = Qt::black;
    QColor fill;           // a box's fill; none for a frame alone
    // Text wraps at word boundaries from the rect's top left; Layout sizes each rect with
    // textHeight so the wrapped text fits.
    int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
};

Item textItem(const QRectF &rect, const QString &text, FontRole font,
              const QColor &colour = Qt::black)
{
    Item item;
    item.rect = rect;
    item.text = text;
    item.font = font;
    item.colour = colour;
    return item;
}

// The fill defaults to an invalid colour, which paintItem draws with no brush, giving a bare
// frame.
Item shapeItem(Item::Kind kind, const QRectF &rect, const QColor &stroke, const QColor &fill = {})
{
    Item item;
    item.kind = kind;
    item.rect = rect;
    item.colour = stroke;
    item.fill = fill;
    return item;
}

const QColor kFaultColour(0xB0, 0x00, 0x20);
const QColor kFaultFill(0xFD, 0xEC, 0xEA);
const QColor kRuleColour(0xA0, 0xA0, 0xA0);
const QColor kHeaderFill(0xE8, 0xEC, 0xF2);
const QColor kGreyText(0x50, 0x50, 0x50);

// Lays the document out page by page, so that "Page n of m" knows m before anything is drawn.
class Layout
{
public:
    // The metrics are built for the writer's device, so widths and heights are measured at 300
    // dpi, the scale the items are painted in. One is built per role in role order, so
    // m_metrics[role] matches m_fonts[role]. The first page is opened and the cursor is set to the
    // body's top.
    Layout(QPdfWriter &writer, const QRectF &body) : m_body(body)
    {
        // Point size and bold per role, in FontRole order: Body 9, Bold 9 bold, Small 7, SmallBold
        // 7 bold, Heading 12 bold, Title 18 bold.
        const std::array<std::pair<double, bool>, FontRoles> sizes{
            {{9, false}, {9, true}, {7, false}, {7, true}, {12, true}, {18, true}}};
        for (int role = 0; role < FontRoles; ++role) {
            QFont font;
            font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Arial"),
                              QStringLiteral("Helvetica")});
            font.setStyleHint(QFont::SansSerif);
            font.setPointSizeF(sizes[std::size_t(role)].first);
            font.setBold(sizes[std::size_t(role)].second);
            // Letter spacing turns the ligatures off, so that "fi" stays two letters a text
            // search finds.
            font.setLetterSpacing(QFont::AbsoluteSpacing, 0.05);
            m_fonts[std::size_t(role)] = font;
            m_metrics.emplace_back(font, &writer);
        }
        m_pages.append(QList<Item>());
        m_y = m_body.top();
    }

    const QFont &font(FontRole role) const { return m_fonts[std::size_t(role)]; }
    const QFontMetricsF &metrics(FontRole role) const { return m_metrics[std::size_t(role)]; }
    const QList<QList<Item>> &pages() const { return m_pages; }
    double width() const { return m_body.width(); }

    void newPage()
    {
        m_pages.append(QList<Item>());
        m_y = m_body.top();
    }
    // Starts a new page unless height fits below.
    void ensure(double height)
    {
        // The second test places an item taller than the body on the fresh page, where it runs
        // past the bottom, instead of opening empty pages without end.
        if (m_y + height > m_body.bottom() && m_y > m_body.top())
            newPage();
    }
    void space(double millimetres) { m_y += millimetres * kMillimetre; }

    // The height of a text wrapped to width.
    double textHeight(const QString &text, FontRole role, double width) const
    {
        const QFontMetricsF &fm = metrics(role);
        // A single line that fits needs no wrapping and takes one line's height. Otherwise the
        // text is wrapped in a box tall enough (1e6 dots) never to clip, and its bounding height
        // is used.
        if (!text.contains(u'\n') && fm.horizontalAdvance(text) <= width)
            return fm.height();
        return fm.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height();
    }

    void add(Item item) { m_pages.last().append(std::move(item)); }

    // A text across the body's width at the cursor (a new page first when it does not fit).
    void paragraph(const QString &text, FontRole role, const QColor &colour = Qt::black,
                   double indent = 0)
    {
        const double height = textHeight(text, role, width() - indent);
        ensure(height);
        add(textItem(QRectF(m_body.left() + indent, m_y, width() - indent, height), text, role,
                     colour));
        m_y += height;
    }

    void heading(const QString &text, double below = 12)
    {
        // A heading keeps at least a few lines of what follows with it.
        ensure(metrics(Heading).height() + below * kMillimetre);
        space(3);
        paragraph(text, Heading);
        space(1);
    }

    // Caption and value in two columns.
    void captionValue(const QString &caption, const QString &value, double captionWidth)
    {
        const double valueWidth = width() - captionWidth;
        const double height = std::max(textHeight(caption, Body, captionWidth - 2 * kMillimetre),
                                       textHeight(value, Body, valueWidth));
        ensure(height);
        add(textItem(QRectF(m_body.left(), m_y, captionWidth - 2 * kMillimetre, height), caption,
                     Body, kGreyText));
        add(textItem(QRectF(m_body.left() + captionWidth, m_y, valueWidth, height), value, Body));
        m_y += height + 0.6 * kMillimetre;
    }

    // A table with its header row, repeated at the top of every page it continues on.
    void table(const QStringList &columns, const QList<QStringList> &rows)
    {
        const double padding = 0.8 * kMillimetre;
        // Each column as wide as its widest text, shrunk in proportion when they do not fit;
        // a cell then wraps.
        QList<double> widths;
        // Headers are measured in SmallBold and cells in Small, the fonts they are drawn in;
        // value(c) counts a short row's missing cell as empty.
        for (qsizetype c = 0; c < columns.size(); ++c) {
            double widest = metrics(SmallBold).horizontalAdvance(columns.at(c));
            for (const QStringList &row : rows)
                widest = std::max(widest, metrics(Small).horizontalAdvance(row.value(c)));
            // A little slack: a text exactly as wide as its cell would wrap when drawn.
            widths.append(widest + 2 * padding + 0.5 * kMillimetre);
        }
        double total = 0;
        for (double w : std::as_const(widths))
            total += w;
        // Example with a 180 mm body: columns of 20, 100 and 120 mm total 240. Fair is 60, so
        // narrow is 20 and wide is 220; scale is 160 / 220 ≈ 0.727, and the widths become 20, 72.7
        // and 87.3 mm, 180 in all. Because total exceeds the width, at least one column is above
        // fair, so wide is never zero.
        if (total > width()) {
            // Narrow columns keep their width; the wide ones share what is left.
            const double fair = width() / double(widths.size());
            double narrow = 0;
            double wide = 0;
            for (double w : std::as_const(widths))
                (w <= fair ? narrow : wide) += w;
            const double scale = (width() - narrow) / wide;
            for (double &w : widths)
                if (w > fair)
                    w *= scale;
        }
        // A row is as tall as its tallest wrapped cell, at least one line, plus padding above and
        // below; cells beyond the column count are ignored.
        auto rowHeight = [&](const QStringList &cells, FontRole role) {
            double height = metrics(role).height();
            for (qsizetype c = 0; c < cells.size() && c < widths.size(); ++c)
                height = std::max(height, textHeight(cells.at(c), role, widths.at(c) - 2 * padding));
            return height + 2 * padding;
        };
        const double headerHeight = rowHeight(columns, SmallBold);
        // Each cell is a frame, filled only for the header, with its text inset by the padding; a
        // row with fewer cells than columns gets empty cells through value(c).
        auto drawRow = [&](const QStringList &cells, FontRole role, double height, bool header) {
            double x = m_body.left();
            for (qsizetype c = 0; c < widths.size(); ++c) {
                const QRectF cell(x, m_y, widths.at(c), height);
                add(shapeItem(Item::Kind::Box, cell, kRuleColour, header ? kHeaderFill : QColor()));
                add(textItem(cell.adjusted(padding, padding, -padding, -padding), cells.value(c),
                             role));
                x += widths.at(c);
            }
            m_y += height;
        };
        // The header is kept together with the first row, so it never stands alone at a page's
        // foot.
        ensure(headerHeight + (rows.isEmpty() ? 0 : rowHeight(rows.first(), Small)));
        drawRow(columns, SmallBold, headerHeight, true);
        for (const QStringList &row : rows) {
            const double height = rowHeight(row, Small);
            // A row that does not fit starts a new page with the header repeated; a row taller
            // than a whole page is still drawn there and runs past the bottom.
            if (m_y + height > m_body.bottom()) {
                newPage();
                drawRow(columns, SmallBold, headerHeight, true);
            }
            drawRow(row, Small, height, false);
        }
    }

    // The map's picture across the body's width, or smaller to fit a page.
    void picture(const MapPicture &map)
    {
        if (map.size.isEmpty())
            return;
        // The scale fits the width, then shrinks if the picture would be taller than the body, so
        // the map always fits on one page; an empty size has already returned, before any division
        // by zero.
        double scale = width() / map.size.width();
        scale = std::min(scale, m_body.height() / map.size.height());
        const double height = map.size.height() * scale;
        ensure(height);
        add(shapeItem(Item::Kind::Map, QRectF(m_body.left(), m_y, map.size.width() * scale, height),
                      Qt::black));
        m_y += height;
    }

    // A box drawn behind what was laid out since top on this page (the faults' frame).
    void frameFrom(int page, qsizetype firstItem, double top, const QColor &stroke,
                   const QColor &fill)
    {
        // The frame is only added when the section ended on the page it began on; when the faults
        // ran onto another page, none is drawn.
        if (page != m_pages.size() - 1)
            return;
        const Item box = shapeItem(Item::Kind::Box,
                                   QRectF(m_body.left() - 2 * kMillimetre, top,
                                          width() + 4 * kMillimetre, m_y - top + 2 * kMillimetre),
                                   stroke, fill);
        // Inserting at firstItem puts the box ahead of the section's texts in the page's list, so
        // it is painted first and lies behind them. It reaches 2 mm past the body on each side and
        // below the last line, and the cursor moves past that margin.
        m_pages.last().insert(firstItem, box);
        m_y += 2 * kMillimetre;
    }

    double y() const { return m_y; }
    qsizetype pageCount() const { return m_pages.size(); }
    qsizetype itemCount() const { return m_pages.last().size(); }
    void signLine(const QString &caption)
    {
        // Leaves 8 mm of writing room above the caption; the line to sign on runs 100 mm from the
        // caption's 45 mm column, at the caption's baseline (its top plus the ascent).
        const double height = metrics(Body).height() + 8 * kMillimetre;
        ensure(height);
        const double captionWidth = 45 * kMillimetre;
        add(textItem(QRectF(m_body.left(), m_y + 8 * kMillimetre, captionWidth,
                            metrics(Body).height()),
                     caption, Body));
        const double lineY = m_y + 8 * kMillimetre + metrics(Body).ascent();
        add(shapeItem(Item::Kind::Line,
                      QRectF(QPointF(m_body.left() + captionWidth, lineY),
                             QPointF(m_body.left() + captionWidth + 100 * kMillimetre, lineY)),
                      Qt::black));
        m_y += height;
    }

private:
    QRectF m_body;
    std::array<QFont, FontRoles> m_fonts;
    std::vector<QFontMetricsF> m_metrics;
    QList<QList<Item>> m_pages;
    double m_y = 0;
};

// Fills the layout in print order. The faults, the keys note and each rule grid are laid out only
// when there is something to show, while the map always starts on a new page.
void layOut(Layout &layout, const ReportDocument &document)
{
    layout.paragraph(document.title, Title);
    layout.space(3);
    for (const auto &[caption, value] : document.titleBlock)
        layout.captionValue(caption, value, 45 * kMillimetre);

    if (!document.faults.isEmpty()) {
        layout.space(5);
        // The page, item count and cursor are noted before the faults, so frameFrom can insert the
        // frame beneath exactly these items and start it 1 mm above them.
        const int page = int(layout.pageCount() - 1);
        const qsizetype first = layout.itemCount();
        const double top = layout.y();
        layout.space(1);
        layout.paragraph(document.faultsCaption, Heading, kFaultColour);
        layout.space(1);
        for (const QString &fault : document.faults)
            layout.paragraph(QStringLiteral("\u2022 ") + fault, Body, kFaultColour, 2 * kMillimetre);
        layout.frameFrom(page, first, top - 1 * kMillimetre, kFaultColour, kFaultFill);
    }

    layout.heading(document.parametersCaption);
    if (!document.keysNote.isEmpty())
        layout.paragraph(document.keysNote, Small, kGreyText);
    for (const ReportParameterPanel &panel : document.parameters) {
        layout.space(2);
        // Keeps a panel's caption together with at least a few of its rows.
        layout.ensure(layout.metrics(Bold).height() * 4);
        layout.paragraph(panel.caption, Bold);
        layout.space(1);
        for (const ReportParameter &row : panel.rows)
            layout.captionValue(row.caption, row.value, 70 * kMillimetre);
    }

    for (const ReportRuleTable &table : document.ruleTables) {
        layout.heading(table.caption);
        // The enabled count is the number of rows, since a table holds only enabled rules; the
        // disabled count comes from the table. Each text fills its %1.
        layout.paragraph(document.enabledText.arg(table.rows.size()) + QStringLiteral("    ")
                             + document.disabledText.arg(table.disabled),
                         Body, kGreyText);
        layout.space(1);
        if (!table.rows.isEmpty())
            layout.table(table.columns, table.rows);
    }

    layout.newPage();
    layout.heading(document.mapCaption);
    layout.picture(document.map);
    layout.space(2);
    // The picture lists the first findings itself; the rest follow it.
    for (qsizetype i = kMapFindingsPictured; i < document.mapFindings.size(); ++i)
        layout.paragraph(document.mapFindings.at(i), Small);

    // A larger reserve below keeps these headings with their lists: 30 mm for the images and 40 mm
    // for the sign-off lines.
    layout.heading(document.imagesCaption, 30);
    for (const ReportImage &image : document.images)
        layout.paragraph(image.line, Body, image.present ? Qt::black : kFaultColour);
    layout.space(1);
    layout.paragraph(document.verdictText, Bold,
                     document.verdict == ImageVerdict::Matches ? Qt::black : kFaultColour);

    layout.heading(document.signOffCaption, 40);
    for (const QString &line : document.signOffLines)
        layout.signLine(line);
}

void paintItem(QPainter &painter, const Layout &layout, const Item &item,
               const MapPicture &map)
{
    switch (item.kind) {
    case Item::Kind::Text:
        painter.setFont(layout.font(item.font));
        painter.setPen(item.colour);
        painter.drawText(item.rect, item.flags, item.text);
        return;
    case Item::Kind::Box:
        // Pen widths are in dots, so 0.25 mm is about 2.95 dots.
        painter.setPen(QPen(item.colour, 0.25 * kMillimetre));
        painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
        painter.drawRect(item.rect);
        return;
    case Item::Kind::Line:
        painter.setPen(QPen(item.colour, 0.3 * kMillimetre));
        painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
        return;
    case Item::Kind::Map: {
        painter.save();
        painter.translate(item.rect.topLeft());
        // The painter is moved and scaled so paintMapPicture draws in the picture's own size. The
        // background is filled first, fully opaque because the alpha byte is forced on, and
        // save/restore keeps the transform from reaching later items.
        painter.scale(item.rect.width() / map.size.width(), item.rect.height() / map.size.height());
        painter.fillRect(QRect(QPoint(0, 0), map.size), QColor::fromRgb(QRgb(0xFF000000u | kPictureBackground)));
        paintMapPicture(painter, map);
        painter.restore();
        return;
    }
    }
}

} // namespace

bool reportCanBeDrawn()
{
    // With a plain QCoreApplication, or with no application at all, the cast yields null and the
    // answer is false.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

QByteArray reportPdf(const ReportDocument &document)
{
    // The PDF is written into bytes through an in-memory buffer; painter.end completes the file
    // before bytes is returned.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 12, 15, 12), QPageLayout::Millimeter));
    writer.setTitle(document.title + QStringLiteral(" - ") + document.projectName);
    writer.setCreator(document.product);

    // The paint rect is the page inside the 15 mm and 12 mm margins, in dots. Area is that rect
    // moved to the origin, where the painter's coordinates begin, and the body leaves a 10 mm band
    // at the top and bottom for the header and footer.
    const QRectF page = writer.pageLayout().paintRectPixels(kResolution);
    const QRectF area(0, 0, page.width(), page.height());
    // The header and footer bands; the body between them.
    const double band = 10 * kMillimetre;
    const QRectF body = area.adjusted(0, band, 0, -band);
    // The whole document is laid out before the painter opens, so the count below is the final
    // page count.
    Layout layout(writer, body);
    layOut(layout, document);

    QPainter painter(&writer);
    const qsizetype count = layout.pages().size();
    for (qsizetype n = 0; n < count; ++n) {
        // The first page exists once the painter begins; each later page is opened here.
        if (n > 0)
            writer.newPage();
        const double textHeight = layout.metrics(Small).height();
        painter.setPen(kGreyText);
        painter.setFont(layout.font(SmallBold));
        painter.drawText(QRectF(0, 0, area.width() / 2, textHeight), Qt::AlignLeft,
                         document.product);
        painter.setFont(layout.font(Small));
        painter.drawText(QRectF(area.width() / 2, 0, area.width() / 2, textHeight), Qt::AlignRight,
                         document.title + QStringLiteral(": ") + document.projectName);
        painter.setPen(QPen(kRuleColour, 0.25 * kMillimetre));
        painter.drawLine(QPointF(0, textHeight + kMillimetre), QPointF(area.width(), textHeight + kMillimetre));
        const double footerTop = area.bottom() - textHeight;
        painter.drawLine(QPointF(0, footerTop - kMillimetre), QPointF(area.width(), footerTop - kMillimetre));
        painter.setPen(kGreyText);
        painter.drawText(QRectF(0, footerTop, area.width() / 2, textHeight), Qt::AlignLeft,
                         document.projectName);
        painter.drawText(QRectF(area.width() / 2, footerTop, area.width() / 2, textHeight),
                         Qt::AlignRight, document.pageText.arg(n + 1).arg(count));
        for (const Item &item : layout.pages().at(n))
            paintItem(painter, layout, item, document.map);
    }
    painter.end();
    return bytes;
}

Result<void> writeReportPdf(const ReportDocument &document, const QString &path, bool keysInFull)
{
    const QByteArray bytes = reportPdf(document);
    // A report with the keys in full is for its owner's eyes only, as the files that hold them.
    return saveFilesAtomically({{path, bytes}}, keysInFull ? FileAccess::OwnerOnly : FileAccess::Usual);
}

Result<void> writeProjectReport(const QString &folder, const QString &path,
                                const ReportOptions &options)
{
    // showKeys decides both whether the report prints the keys in full and which file access the
    // written report gets.
    return writeReportPdf(buildReport(folder, options), path, options.showKeys);
}

} // namespace swz
