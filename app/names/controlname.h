#pragma once

#include <QString>
#include <QWidget>

namespace app {

/// Gives a control its design name, as objectName for code and as accessible description for
/// assistive tools and black-box tests; `spoken` names controls whose own text does not say
/// what they are.
template <typename Widget>
Widget* Named(Widget* widget, const QString& name, const QString& spoken = {})
{
    widget->setObjectName(name);
    widget->setAccessibleDescription(name);
    if (!spoken.isEmpty()) {
        widget->setAccessibleName(spoken);
    }
    return widget;
}

} // namespace app
