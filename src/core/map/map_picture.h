#pragma once

#include "core/map/data_array_map.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>

namespace swz {

// The colour of each byte category, as 0xRRGGBB, in the order of ByteCategory; the window,
// its legend and the saved pictures all use these.
inline constexpr std::array<quint32, 5> kCategoryColours{
    0xFFFFFF, // not used
    0xA9CCEE, // written, never read
    0x8FD18F, // written and read
    0xF5C242, // read, never written
    0xE8534A, // written twice
};
inline constexpr quint32 kCellBorderColour = 0xB4B4B4;
inline constexpr quint32 kHighlightColour = 0x1A237E;
inline constexpr quint32 kPictureTextColour = 0x303030;
inline constexpr quint32 kPictureBackground = 0xF8F7ED;

inline quint32 categoryColour(ByteCategory category)
{
    return kCategoryColours[std::size_t(category)];
}

// The map as a picture: boxes and texts at fixed places, so that the screen's painter and the
// SVG writer draw the same thing. Built without fonts; texts carry their size in pixels.
struct MapPicture
{
    struct Box
    {
        QRect rect;
        quint32 fill = 0xFFFFFF;
        quint32 stroke = kCellBorderColour;
        int strokeWidth = 1;
    };
    struct Text
    {
        QPoint baseline; // left end of the baseline, or right end when rightAligned
        QString text;
        int pixelSize = 11;
        bool bold = false;
        bool rightAligned = false;
    };

    QSize size;
    QList<Box> boxes;
    QList<Text> texts;
};

// Bytes per line of the grid, on screen and in the pictures.
inline constexpr int kMapBytesPerLine = 32;

// Findings the picture lists by their text; a line says how many more there are.
inline constexpr int kMapFindingsPictured = 40;

// The grid of bytes with line and column numbers, the legend and the findings (the first 40,
// then how many more); the highlighted positions get a dark frame.
MapPicture drawMapPicture(const DataArrayMap &map, const QList<MapFinding> &findings,
                          const QString &title, const QList<int> &highlighted = {});

// The picture as an SVG 1.1 document.
QByteArray mapPictureSvg(const MapPicture &picture);

} // namespace swz
