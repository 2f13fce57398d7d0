/*
 * Draws the program's picture from vector shapes and offers it as an image, a pixmap and an icon.
 * PaintProgramPicture scales the painter and calls the four drawing steps from back to front,
 * since later ones paint over earlier ones. ProgramImage runs it on a transparent image, and
 * ProgramPixmap and the icon engine both start from that image, so a change to the drawing shows
 * in all of them.
 */
#include "app/about/programicon.h"

#include <QColor>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>

namespace {

// The picture is designed on a 64 by 64 grid and scaled to the size asked for.
constexpr double kGrid = 64.0;
constexpr int kFirstScanLine = 10;
constexpr int kLastScanLine = 54;
constexpr int kTrimTop = 20;
constexpr int kTrimBottom = 44;

void DrawBackground(QPainter& painter)
{
    QLinearGradient sky(0, 0, 0, kGrid);
    sky.setColorAt(0, QColor(0x10, 0x2a, 0x55));
    sky.setColorAt(1, QColor(0x06, 0x12, 0x2a));
    painter.setPen(QPen(QColor(0x03, 0x0a, 0x18), 1));
    painter.setBrush(sky);
    painter.drawRoundedRect(QRectF(1.5, 1.5, 61, 61), 11, 11);
}

// Scan lines of a swath, lighter inside the trimmed stretch and dimmed outside it.
void DrawScanLines(QPainter& painter)
{
    painter.setPen(Qt::NoPen);
    // Draws fifteen lines, at y 10, 13 and so on to 52; those from 22 to 43 count as kept.
    for (int y = kFirstScanLine; y <= kLastScanLine; y += 3) {
        const bool kept = y >= kTrimTop && y <= kTrimBottom;
        // Varies the colour from line to line yet gives the same picture each time: y 10 gives 370
        // % 48 = 34. At most 47 is added, so no channel passes 255.
        const int shade = (y * 37) % 48;
        const QColor land(0x6c + shade, 0xa8 + shade / 2, 0x7a + shade / 3);
        const QColor dim(0x34 + shade / 2, 0x4c + shade / 3, 0x5c);
        painter.setBrush(kept ? land : dim);
        painter.drawRect(QRectF(22, y, 20, 2));
    }
}

void DrawTrimMarks(QPainter& painter)
{
    QPen pen(QColor(0xff, 0x9f, 0x1c), 2.4);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // The marks lie at y 18.5 and 47.5, just outside the kept lines, which cover 22 to 45.
    for (const double y : {kTrimTop - 1.5, kTrimBottom + 3.5}) {
        painter.drawLine(QPointF(16, y), QPointF(48, y));
    }
}

void DrawOrbit(QPainter& painter)
{
    painter.save();
    painter.translate(32, 32);
    painter.rotate(-28);
    QPen track(QColor(0xd8, 0xf0, 0xff), 1.8);
    track.setStyle(Qt::SolidLine);
    painter.setPen(track);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(0, 0), 28, 9);

    // The satellite rides the front of the track: a body with two solar panels.
    painter.translate(19, 6.6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x8f, 0xc8, 0xff));
    painter.drawRect(QRectF(-8, -1.6, 5, 3.2));
    painter.drawRect(QRectF(3, -1.6, 5, 3.2));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(-2.5, -2.5, 5, 5));
    painter.restore();
}

class ProgramIconEngine : public QIconEngine
{
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State /*state*/) override
    {
        // The shorter side gives the size, so a request for 32 by 16 gets a 16 by 16 pixmap.
        QImage image = ProgramImage(std::min(size.width(), size.height()));
        if (mode == QIcon::Disabled) {
            image = Greyed(image);
        }
        return QPixmap::fromImage(image);
    }

    QIconEngine* clone() const override { return new ProgramIconEngine; }

    QString key() const override { return QStringLiteral("TolvaneProgramIcon"); }

private:
    static QImage Greyed(const QImage& colour)
    {
        // Leaves the premultiplied format, so that grey and the halved alpha can be stored
        // independently; an opaque pixel ends with alpha 127.
        QImage image = colour.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                const int grey = qGray(pixel);
                image.setPixel(x, y, qRgba(grey, grey, grey, qAlpha(pixel) / 2));
            }
        }
        return image;
    }
};

} // namespace

void PaintProgramPicture(QPainter& painter, double size)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / kGrid, size / kGrid);
    DrawBackground(painter);
    DrawScanLines(painter);
    DrawTrimMarks(painter);
    DrawOrbit(painter);
    painter.restore();
}

QImage ProgramImage(int size)
{
    if (size < 1) {
        return {};
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and the area outside the rounded corners is not
    // painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PaintProgramPicture(painter, size);
    return image;
}

QPixmap ProgramPixmap(int size)
{
    return QPixmap::fromImage(ProgramImage(size));
}

QIcon ProgramIcon()
{
    // QIcon takes ownership of the engine.
    return QIcon(new ProgramIconEngine);
}
