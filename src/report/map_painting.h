#pragma once

#include "core/map/map_picture.h"

#include <QImage>

class QPainter;

namespace swz {

// The map's painter: the boxes and texts of the picture, in the picture's coordinates, onto any
// paint device (the window's saved picture, the report's page). The background is the caller's.
void paintMapPicture(QPainter &painter, const MapPicture &picture);

// The picture of a map painted as the SVG writer draws it, on its background.
QImage mapPictureImage(const MapPicture &picture);

} // namespace swz
