// Draws the configurator's icon: a gateway box with its radio antenna on a blue tile, at every
// size Windows and the desktops ask for, and writes the PNG files and the Windows .ico from them.
//
//   draw_icon OUTPUT_FOLDER    writes swz8k20-<size>.png and swz8k20.ico
//   draw_icon --check FOLDER   exit status 1 when a file there differs from what would be drawn
//
// The icon is drawn with paths only (no font), so that every machine draws the same pixels.
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

#include <cstdio>

namespace {

const int kSizes[] = {16, 20, 24, 32, 40, 48, 64, 128, 256};

// The drawing, in a 256 × 256 square. Small sizes get bolder strokes and fewer details, as a
// hand-drawn icon would.
QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    const bool small = size <= 24;
    const qreal bold = small ? 1.6 : 1.0;

    // The tile.
    QLinearGradient sky(0, 8, 0, 248);
    sky.setColorAt(0, QColor(0x2f, 0x7c, 0xc9));
    sky.setColorAt(1, QColor(0x14, 0x3d, 0x72));
    QPainterPath tile;
    const qreal margin = small ? 4 : 8;
    tile.addRoundedRect(QRectF(margin, margin, 256 - 2 * margin, 256 - 2 * margin), 44, 44);
    p.fillPath(tile, sky);
    p.setPen(QPen(QColor(0x0d, 0x2a, 0x50), small ? 12 : 6));
    p.drawPath(tile);

    // The bus the gateway sits on: two wires across the tile's lower part.
    const QColor wire(0xf5, 0xa6, 0x23);
    p.setPen(QPen(wire, 12 * bold, Qt::SolidLine, Qt::FlatCap));
    if (!small) {
        p.drawLine(QPointF(margin + 6, 178), QPointF(256 - margin - 6, 178));
        p.drawLine(QPointF(margin + 6, 206), QPointF(256 - margin - 6, 206));
    } else {
        p.drawLine(QPointF(margin + 8, 196), QPointF(256 - margin - 8, 196));
    }

    // The gateway box with its status lights.
    QPainterPath box;
    box.addRoundedRect(QRectF(58, 118, 140, small ? 104 : 96), 16, 16);
    p.setPen(QPen(QColor(0x0d, 0x2a, 0x50), 6 * bold));
    p.setBrush(QColor(0xf4, 0xf7, 0xfb));
    p.drawPath(box);
    if (!small) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2e, 0xb8, 0x5c));
        p.drawEllipse(QPointF(90, 150), 10, 10);
        p.setBrush(wire);
        p.drawEllipse(QPointF(122, 150), 10, 10);
        p.setBrush(QColor(0x1f, 0x5f, 0xa8));
        p.drawRoundedRect(QRectF(146, 140, 34, 20), 4, 4);
    }

    // The antenna and its waves.
    const QPointF tip(128, small ? 74 : 80);
    p.setPen(QPen(Qt::white, 10 * bold, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(128, 118), tip);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(tip, 11 * bold, 11 * bold);
    p.setBrush(Qt::NoBrush);
    const QList<qreal> radii = small ? QList<qreal>{48} : QList<qreal>{34, 60};
    for (qreal radius : radii) {
        p.setPen(QPen(Qt::white, 11 * bold, Qt::SolidLine, Qt::RoundCap));
        const QRectF circle(tip.x() - radius, tip.y() - radius, 2 * radius, 2 * radius);
        p.drawArc(circle, 40 * 16, 100 * 16);
    }
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An .ico whose entries are PNG images, as Windows reads them since Vista.
QByteArray icoBytes(const QList<QByteArray> &pngs, const QList<int> &sizes)
{
    QByteArray out;
    auto put16 = [&out](quint16 v) { out.append(char(v & 0xff)).append(char(v >> 8)); };
    auto put32 = [&out](quint32 v) {
        for (int i = 0; i < 4; ++i)
            out.append(char((v >> (8 * i)) & 0xff));
    };
    put16(0);
    put16(1); // icon
    put16(quint16(pngs.size()));
    quint32 offset = 6 + 16 * quint32(pngs.size());
    for (int i = 0; i < pngs.size(); ++i) {
        out.append(char(sizes[i] >= 256 ? 0 : sizes[i])); // 0 means 256
        out.append(char(sizes[i] >= 256 ? 0 : sizes[i]));
        out.append(char(0)); // no palette
        out.append(char(0));
        put16(1);  // planes
        put16(32); // bits per pixel
        put32(quint32(pngs[i].size()));
        put32(offset);
        offset += quint32(pngs[i].size());
    }
    for (const QByteArray &png : pngs)
        out.append(png);
    return out;
}

struct IconFile
{
    QString name;
    QByteArray bytes;
    QImage image; // null for the .ico
};

QList<IconFile> iconFiles()
{
    QList<IconFile> files;
    QList<QByteArray> pngs;
    QList<int> sizes;
    for (int size : kSizes) {
        const QImage image = drawIcon(size);
        const QByteArray png = pngBytes(image);
        files.append({QStringLiteral("swz8k20-%1.png").arg(size), png, image});
        pngs.append(png);
        sizes.append(size);
    }
    files.append({QStringLiteral("swz8k20.ico"), icoBytes(pngs, sizes), {}});
    return files;
}

// PNG files are compared by their pixels (another zlib may pack them differently), the .ico by
// its directory and the pixels of each entry.
bool samePicture(const IconFile &drawn, const QByteArray &stored)
{
    if (!drawn.image.isNull()) {
        const QImage read = QImage::fromData(stored, "PNG").convertToFormat(QImage::Format_ARGB32);
        return read == drawn.image;
    }
    if (stored.size() < 6 || stored.left(6) != drawn.bytes.left(6))
        return false;
    const int count = qFromLittleEndian<quint16>(stored.constData() + 4);
    if (stored.size() < 6 + 16 * count)
        return false;
    for (int i = 0; i < count; ++i) {
        const char *entry = stored.constData() + 6 + 16 * i;
        const quint32 length = qFromLittleEndian<quint32>(entry + 8);
        const quint32 offset = qFromLittleEndian<quint32>(entry + 12);
        if (memcmp(entry, drawn.bytes.constData() + 6 + 16 * i, 8) != 0
            || qint64(offset) + length > stored.size())
            return false;
        const QImage read = QImage::fromData(stored.mid(offset, length), "PNG")
                                .convertToFormat(QImage::Format_ARGB32);
        if (read != drawIcon(kSizes[i]))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    const bool check = args.size() == 2 && args.first() == QLatin1String("--check");
    if (!(args.size() == 1 || check)) {
        std::fputs("usage: draw_icon OUTPUT_FOLDER | draw_icon --check FOLDER\n", stderr);
        return 2;
    }
    const QDir folder(args.last());
    int status = 0;
    for (const IconFile &file : iconFiles()) {
        const QString path = folder.filePath(file.name);
        if (check) {
            QFile stored(path);
            if (!stored.open(QIODevice::ReadOnly) || !samePicture(file, stored.readAll())) {
                std::fprintf(stderr, "%s differs from the drawing; run draw_icon %s\n",
                             qPrintable(QDir::toNativeSeparators(path)),
                             qPrintable(QDir::toNativeSeparators(folder.path())));
                status = 1;
            }
            continue;
        }
        // A development tool's output, written once and committed; not one of the
        // configurator's own files.
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(file.bytes) != file.bytes.size()
            || !out.flush()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(out.errorString()));
            return 1;
        }
    }
    return status;
}
