/*
 * Lays out the data-array map as a flat list of boxes and texts at fixed pixel places, then turns
 * that list into SVG. drawMapPicture places one cell per position on a grid of kMapBytesPerLine
 * columns, draws frames over the highlighted cells, puts the legend and a wrapped summary to the
 * right of the grid and the findings below it, and records the overall size. mapPictureSvg only
 * walks the result, background first, then boxes, then texts, so what is drawn is decided once in
 * drawMapPicture. Text widths are estimated from character counts because no fonts are consulted.
 */
#include "core/map/map_picture.h"

#include "core/text/text_table.h"
#include "core/map/map_report.h"

#include <QXmlStreamWriter>

#include <algorithm>

namespace swz {

namespace {

constexpr int kMargin = 16;
constexpr int kCell = 14;
// Cells are 14 pixels and start 16 apart, which leaves a 2-pixel gap between neighbours.
constexpr int kPitch = 16;
constexpr int kLineLabelWidth = 40;
// The grid starts after the margin and the column of line labels: 16 + 40 = 56.
constexpr int kGridLeft = kMargin + kLineLabelWidth;
constexpr int kGridTop = 64;
// The legend starts 24 pixels right of the last column: 56 + 32 * 16 + 24 = 592.
constexpr int kLegendLeft = kGridLeft + kMapBytesPerLine * kPitch + 24;
constexpr int kLegendWidth = 300;
// Texts are broken into lines by length, the picture having no fonts to measure with: an
// average character of the 11-pixel type is taken as 7 pixels wide.
constexpr int kCharacterWidth = 7;
// Vertical step between consecutive lines of the summary and of the findings.
constexpr int kFindingLine = 16;
constexpr int kFindingsShown = kMapFindingsPictured;

// The words of a text on lines of at most maxCharacters (a longer word gets a line of its own).
QStringList wrapped(const QString &text, int maxCharacters)
{
    // Greedy filling: with maxCharacters 10, "ab cde fghij" gives "ab cde" (6 characters), because
    // adding " fghij" would make 12; "fghij" then starts the next line. An empty or all-space text
    // gives no lines.
    QStringList lines;
    QString line;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        // The test only runs on a non-empty line, so a word longer than the limit is placed alone
        // and never split.
        if (!line.isEmpty() && line.size() + 1 + word.size() > maxCharacters) {
            lines.append(line);
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

QString colourText(quint32 rgb)
{
    // Only the low 24 bits are kept, padded to six lowercase hex digits: 0x1A237E becomes
    // "#1a237e".
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

} // namespace

MapPicture drawMapPicture(const DataArrayMap &map, const QList<MapFinding> &findings,
                          const QString &title, const QList<int> &highlighted)
{
    MapPicture picture;
    // Title baseline 30 pixels down, 16-pixel bold type, above the column numbers at kGridTop - 6.
    picture.texts.append({QPoint(kMargin, 30), title, 16, true, false});

    // Column numbers every fourth byte, line numbers at the left.
    for (int column = 0; column < kMapBytesPerLine; column += 4)
        picture.texts.append({QPoint(kGridLeft + column * kPitch, kGridTop - 6),
                              QString::number(column), 10, false, false});
    // Lines rounded up: 100 positions give (100 + 31) / 32 = 4 lines, the last one partly filled.
    const int lines = (map.size() + kMapBytesPerLine - 1) / kMapBytesPerLine;
    for (int line = 0; line < lines; ++line)
        picture.texts.append({QPoint(kGridLeft - 6, kGridTop + line * kPitch + kCell - 3),
                              QString::number(line * kMapBytesPerLine), 10, false, true});

    // One box per cell and per highlighted position, with room for the legend's category and
    // highlight boxes.
    picture.boxes.reserve(map.size() + highlighted.size() + 8);
    for (int position = 0; position < map.size(); ++position) {
        const QRect cell(kGridLeft + (position % kMapBytesPerLine) * kPitch,
                         kGridTop + (position / kMapBytesPerLine) * kPitch, kCell, kCell);
        picture.boxes.append({cell, categoryColour(map.category(position)), kCellBorderColour, 1});
    }
    // The frames go over the cells, so that a neighbour's border never covers one.
    for (const int position : highlighted) {
        // Positions outside the map are skipped without notice; a repeated position is simply
        // framed again.
        if (position < 0 || position >= map.size())
            continue;
        const QRect cell(kGridLeft + (position % kMapBytesPerLine) * kPitch,
                         kGridTop + (position / kMapBytesPerLine) * kPitch, kCell, kCell);
        // The frame repeats the cell's category fill with a 2-pixel stroke, so the cell keeps its
        // colour.
        picture.boxes.append({cell, categoryColour(map.category(position)), kHighlightColour, 2});
    }

    // The legend beside the grid.
    static_assert(text::kMapByteCategories.size() == kCategoryColours.size());
    // The legend starts level with the top of the grid, one entry every 22 pixels, in ByteCategory
    // order.
    int legendTop = kGridTop;
    for (int category = 0; category < int(kCategoryColours.size()); ++category) {
        picture.boxes.append({QRect(kLegendLeft, legendTop, kCell, kCell),
                              kCategoryColours[std::size_t(category)], kCellBorderColour, 1});
        picture.texts.append({QPoint(kLegendLeft + kCell + 8, legendTop + kCell - 3),
                              uiText(text::kMapByteCategories[std::size_t(category)]), 11, false,
                              false});
        legendTop += 22;
    }
    // The highlight entry is only added when there is something highlighted.
    if (!highlighted.isEmpty()) {
        picture.boxes.append({QRect(kLegendLeft, legendTop, kCell, kCell), 0xFFFFFF,
                              kHighlightColour, 2});
        picture.texts.append({QPoint(kLegendLeft + kCell + 8, legendTop + kCell - 3),
                              uiText(text::kMapHighlighted), 11, false, false});
        legendTop += 22;
    }
    legendTop += 16;
    // The summary receives the position count, the rule count and the count of rules left off the
    // map, in that order.
    const QString summary =
        uiText(text::kMapSummary).arg(map.size()).arg(map.rules().size()).arg(map.notMapped());
    // 300 / 7 allows 42 characters per summary line.
    for (const QString &line : wrapped(summary, kLegendWidth / kCharacterWidth)) {
        picture.texts.append({QPoint(kLegendLeft, legendTop), line, 11, false, false});
        legendTop += kFindingLine;
    }

    // The findings under the grid.
    int y = kGridTop + lines * kPitch + 28;
    // The findings heading sits 28 pixels below the bottom of the last grid line.
    picture.texts.append({QPoint(kMargin, y), uiText(text::kMapFindings), 12, true, false});
    y += kFindingLine + 4;
    // With no findings, a single line says so and the list below adds nothing.
    if (findings.isEmpty()) {
        picture.texts.append({QPoint(kMargin, y), uiText(text::kMapNoFindings), 11, false, false});
        y += kFindingLine;
    }
    // At most kFindingsShown findings are written out; the rest are only counted.
    const qsizetype shown = std::min<qsizetype>(findings.size(), kFindingsShown);
    for (qsizetype i = 0; i < shown; ++i) {
        const MapFinding &finding = findings[i];
        QStringList rules;
        for (const int rule : finding.rules)
            rules.append(mapRuleText(map, rule));
        // Width in characters: (592 + 300 - 2 * 16) / 7 = 122.
        const QStringList lines =
            wrapped(mapFindingText(map, finding) + QStringLiteral(" \u2013 ") + rules.join(QStringLiteral("; ")),
                    (kLegendLeft + kLegendWidth - 2 * kMargin) / kCharacterWidth);
        for (qsizetype line = 0; line < lines.size(); ++line) {
            // The lines after a finding's first are indented under it.
            picture.texts.append({QPoint(kMargin + (line > 0 ? 16 : 0), y), lines[line], 11, false,
                                  false});
            y += kFindingLine;
        }
    }
    // With 47 findings, 40 are listed and this line reports the other 7.
    if (findings.size() > shown) {
        picture.texts.append({QPoint(kMargin, y), uiText(text::kMapMore).arg(findings.size() - shown),
                              11, false, false});
        y += kFindingLine;
    }
    // Width ends at the right edge of the legend column; height follows the last findings line
    // plus the margin.
    picture.size = QSize(kLegendLeft + kLegendWidth, y + kMargin);
    return picture;
}

// Serialises the picture as it is, with no layout of its own.
QByteArray mapPictureSvg(const MapPicture &picture)
{
    QByteArray svg;
    QXmlStreamWriter xml(&svg);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("svg"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("width"), QString::number(picture.size.width()));
    xml.writeAttribute(QStringLiteral("height"), QString::number(picture.size.height()));
    // viewBox matches width and height, so one SVG unit is one picture pixel.
    xml.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("0 0 %1 %2")
                                                      .arg(picture.size.width())
                                                      .arg(picture.size.height()));
    xml.writeAttribute(QStringLiteral("font-family"), QStringLiteral("Verdana, DejaVu Sans, sans-serif"));

    // The background rectangle is written first so that everything after it is painted over it.
    xml.writeEmptyElement(QStringLiteral("rect"));
    xml.writeAttribute(QStringLiteral("width"), QString::number(picture.size.width()));
    xml.writeAttribute(QStringLiteral("height"), QString::number(picture.size.height()));
    xml.writeAttribute(QStringLiteral("fill"), colourText(kPictureBackground));

    // Boxes keep their order, so highlight frames added after the cells also come out after them
    // and stay on top.
    for (const MapPicture::Box &box : picture.boxes) {
        xml.writeEmptyElement(QStringLiteral("rect"));
        xml.writeAttribute(QStringLiteral("x"), QString::number(box.rect.x()));
        xml.writeAttribute(QStringLiteral("y"), QString::number(box.rect.y()));
        xml.writeAttribute(QStringLiteral("width"), QString::number(box.rect.width()));
        xml.writeAttribute(QStringLiteral("height"), QString::number(box.rect.height()));
        xml.writeAttribute(QStringLiteral("fill"), colourText(box.fill));
        xml.writeAttribute(QStringLiteral("stroke"), colourText(box.stroke));
        xml.writeAttribute(QStringLiteral("stroke-width"), QString::number(box.strokeWidth));
    }
    // Texts come after all boxes so that labels and findings are never covered by a cell.
    for (const MapPicture::Text &text : picture.texts) {
        xml.writeStartElement(QStringLiteral("text"));
        xml.writeAttribute(QStringLiteral("x"), QString::number(text.baseline.x()));
        xml.writeAttribute(QStringLiteral("y"), QString::number(text.baseline.y()));
        xml.writeAttribute(QStringLiteral("font-size"), QString::number(text.pixelSize));
        xml.writeAttribute(QStringLiteral("fill"), colourText(kPictureTextColour));
        if (text.bold)
            xml.writeAttribute(QStringLiteral("font-weight"), QStringLiteral("bold"));
        // "end" anchors the text at its baseline point, matching the rightAligned meaning in
        // MapPicture::Text.
        if (text.rightAligned)
            xml.writeAttribute(QStringLiteral("text-anchor"), QStringLiteral("end"));
        // A folder name can hold what XML cannot (a control character): shown as a substitute.
        QString characters = text.text;
        for (QChar &c : characters) {
            // Every code unit below 0x20 except tab, including newline and carriage return, and
            // U+FFFE and U+FFFF, becomes U+FFFD.
            if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
                c = QChar(0xFFFD);
        }
        xml.writeCharacters(characters);
        xml.writeEndElement();
    }
    // Closes the svg element opened before the attributes.
    xml.writeEndElement();
    xml.writeEndDocument();
    return svg;
}

} // namespace swz
