#include "app/windowplacer.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace app {

WindowPlacer::WindowPlacer(QWidget& window, QRect firstBounds, int minimumWidth)
    : m_window(window), m_minimumWidth(minimumWidth), m_outerPosition(firstBounds.topLeft())
{
    m_window.move(m_outerPosition);
    SetOuterSize(firstBounds.size());
}

void WindowPlacer::SetTop(int top)
{
    m_placeStored = true;
    m_outerPosition.setY(top);
    m_window.move(m_outerPosition);
}

void WindowPlacer::SetLeft(int left)
{
    m_outerPosition.setX(left);
    m_window.move(m_outerPosition);
}

void WindowPlacer::SetWidth(int width)
{
    SetOuterSize(QSize(width, m_outerSize.height()));
}

void WindowPlacer::SetHeight(int height)
{
    SetOuterSize(QSize(m_outerSize.width(), height));
}

QSize WindowPlacer::FrameExtent() const
{
    return m_window.frameGeometry().size() - m_window.geometry().size();
}

void WindowPlacer::SetOuterSize(QSize outer)
{
    m_outerSize = QSize(std::max(outer.width(), m_minimumWidth), outer.height());
    const QSize frame = FrameExtent();
    m_window.setMinimumWidth(m_minimumWidth - frame.width());
    m_window.resize(m_outerSize - frame);
}

void WindowPlacer::PlaceOnceFramed()
{
    if (m_placedWithFrame || !m_window.isVisible() || FrameExtent().isNull()) {
        return;
    }
    m_placedWithFrame = true;
    SetOuterSize(m_outerSize);
    m_window.move(m_outerPosition);
}

void WindowPlacer::PlaceWhereItCanBeReached()
{
    // The primary screen first: a window that fits nowhere goes there.
    std::vector<WindowBounds> screens;
    QScreen* primary = QGuiApplication::primaryScreen();
    QList<QScreen*> ordered = QGuiApplication::screens();
    ordered.removeAll(primary);
    ordered.prepend(primary);
    for (const QScreen* screen : ordered) {
        if (screen != nullptr) {
            const QRect area = screen->availableGeometry();
            screens.push_back({area.top(), area.left(), area.width(), area.height()});
        }
    }
    const WindowBounds stored{m_outerPosition.y(), m_outerPosition.x(), m_outerSize.width(),
                              std::max(m_outerSize.height(), m_window.minimumHeight())};
    const WindowBounds placed =
        ReachablePlace(stored, screens, m_window.style()->pixelMetric(QStyle::PM_TitleBarHeight));
    if (placed == stored) {
        return;
    }
    m_outerPosition = QPoint(placed.left, placed.top);
    m_window.move(m_outerPosition);
    SetOuterSize(QSize(placed.width, placed.height));
}

WindowBounds WindowPlacer::Bounds() const
{
    const QRect outer = m_window.frameGeometry();
    return {outer.top(), outer.left(), outer.width(), outer.height()};
}

} // namespace app
