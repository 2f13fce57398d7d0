#pragma once

#include <QFrame>

namespace app {

/// A panel framed by a lowered outer and a raised inner bevel, one pixel each.
class BevelPanel : public QFrame
{
public:
    explicit BevelPanel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace app
