// Build tool: writes the program's picture, as a PNG for the help pages and the desktop's
// icon theme, or as an SVG drawing for the theme's scalable icons.

#include "app/about/programicon.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgGenerator>

#include <cstdio>

namespace {

bool WriteSvg(int size, const QString& path)
{
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(size, size));
    svg.setViewBox(QRect(0, 0, size, size));
    svg.setTitle(QStringLiteral("Tolvane"));
    QPainter painter;
    if (!painter.begin(&svg)) {
        return false;
    }
    PaintProgramPicture(painter, size);
    return painter.end();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SIZE FILE.png|FILE.svg\n", argv[0]);
        return 2;
    }
    const int size = QString::fromLocal8Bit(argv[1]).toInt();
    const QString path = QString::fromLocal8Bit(argv[2]);
    const bool written =
        size >= 1 && (path.endsWith(QStringLiteral(".svg")) ? WriteSvg(size, path)
                                                            : ProgramImage(size).save(path, "PNG"));
    if (!written) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
