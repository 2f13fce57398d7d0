#pragma once

#include <QScrollBar>

namespace app {

/// A horizontal range scroll bar that shows when it has the keyboard focus (a focus frame
/// around it) and offers assistive tools, besides its value, the Increase and Decrease
/// actions: one arrow step right or left, exactly as the user's arrow keys.
class RangeBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit RangeBar(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace app
