/*
 * Paints a map picture with a painter and can render it into an image. Boxes are drawn first and
 * texts after, so text always lies on top, and the painter's state is saved and restored around
 * both. mapPictureImage fills the picture background before painting.
 */
#include "report/map_painting.h"

#include <QFont>
#include <QPainter>

namespace swz {

namespace {

QColor rgb(quint32 value)
{
    // The alpha byte is forced to opaque, so a colour given as a bare 0xRRGGBB value is never
    // drawn transparent.
    return QColor::fromRgb(QRgb(0xFF000000u | value));
}

} // namespace

void paintMapPicture(QPainter &painter, const MapPicture &picture)
{
    painter.save();
    for (const MapPicture::Box &box : picture.boxes) {
        painter.setPen(QPen(rgb(box.stroke), box.strokeWidth));
        painter.setBrush(rgb(box.fill));
        painter.drawRect(QRectF(box.rect));
    }
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(rgb(kPictureTextColour));
    QFont font(QStringLiteral("Verdana"));
    for (const MapPicture::Text &text : picture.texts) {
        font.setPixelSize(text.pixelSize);
        font.setBold(text.bold);
        painter.setFont(font);
        QPoint at = text.baseline;
        if (text.rightAligned)
            at.rx() -= painter.fontMetrics().horizontalAdvance(text.text);
        painter.drawText(at, text.text);
    }
    painter.restore();
}

QImage mapPictureImage(const MapPicture &picture)
{
    QImage image(picture.size, QImage::Format_RGB32);
    image.fill(rgb(kPictureBackground));
    QPainter painter(&image);
    paintMapPicture(painter, picture);
    return image;
}

} // namespace swz
