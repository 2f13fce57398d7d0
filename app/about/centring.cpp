#include "app/about/centring.h"

QPoint CentredTopLeft(const QRect& screen, const QSize& outer)
{
    // Integer division of int truncates toward zero, as wanted for negative remainders too;
    // a shift would round -5 / 2 down to -3.
    const int left = (screen.width() - outer.width()) / 2;
    const int top = (screen.height() - outer.height()) / 2;
    return screen.topLeft() + QPoint(left, top);
}
