#pragma once

#include "app/core/windowplace.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace app {

/// Where a top-level window stands and how large it is, frame included, as the settings file
/// keeps it: the outer bounds asked for are held until the window manager has framed the
/// window, and given to it then.
class WindowPlacer
{
public:
    /// Places `window` at `firstBounds` (outer), never narrower than `minimumWidth` (outer).
    WindowPlacer(QWidget& window, QRect firstBounds, int minimumWidth);

    /// The stored place, one side at a time, as the settings file gives it.
    void SetTop(int top);
    void SetLeft(int left);
    void SetWidth(int width);
    void SetHeight(int height);

    /// Whether a stored place was given (SetTop).
    bool PlaceStored() const { return m_placeStored; }

    /// Moves a place stored for other screens (another monitor set-up, another scale) where
    /// it can be reached, shrunk to fit where larger than the screen.
    void PlaceWhereItCanBeReached();

    /// Gives the shown window the outer bounds asked for, once the frame's size is known
    /// (which may be only after it is shown): call it on show and on move.
    void PlaceOnceFramed();

    /// The window's outer bounds as they are now.
    WindowBounds Bounds() const;

private:
    QSize FrameExtent() const;
    void SetOuterSize(QSize outer);

    QWidget& m_window;
    int m_minimumWidth;
    QPoint m_outerPosition;
    QSize m_outerSize;
    bool m_placedWithFrame = false;
    bool m_placeStored = false;
};

} // namespace app
