#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

/// The top-left corner that centres a window of outer size `outer` on `screen`: the screen's
/// origin plus half of what is left over in each direction, the halving truncated toward zero.
/// A window wider or taller than the screen gets a negative offset (-5 left over gives -2).
QPoint CentredTopLeft(const QRect& screen, const QSize& outer);
