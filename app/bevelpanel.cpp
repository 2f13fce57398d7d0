/*
 * Paints two nested one-pixel bevels in paintEvent instead of using QFrame's own frame.
 */
#include "app/bevelpanel.h"

#include <QPainter>
#include <qdrawutil.h>

namespace app {

BevelPanel::BevelPanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::NoFrame);
    // Keeps a layout clear of the two bevel lines.
    setContentsMargins(2, 2, 2, 2);
}

void BevelPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), true, 1);
    qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), false, 1);
}

} // namespace app
