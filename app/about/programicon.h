#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

class QPainter;

/// Draws the program's picture with `painter` into the square from (0, 0) to (`size`, `size`)
/// of its device, over what is there. Needs no application object, so build tools can draw it
/// into any device (an image, an SVG document).
void PaintProgramPicture(QPainter& painter, double size);

/// The program's picture (PaintProgramPicture), an orbit track over a strip of scan lines with its
/// trimmed stretch marked, drawn at `size` by `size` pixels on a transparent background. Needs no
/// application object, so build tools can draw it too. A size below 1 gives a null image.
QImage ProgramImage(int size);

/// ProgramImage as a pixmap, for widgets. Needs a QGuiApplication.
QPixmap ProgramPixmap(int size);

/// The program's icon, drawn for every size it is asked for; for window icons.
QIcon ProgramIcon();
