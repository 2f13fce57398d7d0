#include "app/rangebar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace app {
namespace {

/// What assistive tools see of a range bar: a scroll bar whose value they read and set, and
/// whose Increase and Decrease actions are its arrow steps. Every change goes through the bar
/// as a user's change would, so the window's handling of the bar applies to it.
class AccessibleRangeBar : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit AccessibleRangeBar(QWidget* widget) : QAccessibleWidget(widget, QAccessible::ScrollBar)
    {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value) {
            return QString::number(Bar()->value());
        }
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return Bar()->value(); }
    void setCurrentValue(const QVariant& value) override { Bar()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return Bar()->maximum(); }
    QVariant minimumValue() const override { return Bar()->minimum(); }
    QVariant minimumStepSize() const override { return Bar()->singleStep(); }

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }

    void doAction(const QString& actionName) override
    {
        if (actionName == increaseAction()) {
            Bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        } else if (actionName == decreaseAction()) {
            Bar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        } else {
            QAccessibleWidget::doAction(actionName);
        }
    }

private:
    QScrollBar* Bar() const { return static_cast<QScrollBar*>(widget()); }
};

QAccessibleInterface* AccessibleRangeBarFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(RangeBar::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new AccessibleRangeBar(static_cast<QWidget*>(object));
    }
    return nullptr;
}

} // namespace

RangeBar::RangeBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent)
{
    static const bool kFactoryInstalled = [] {
        QAccessible::installFactory(AccessibleRangeBarFactory);
        return true;
    }();
    static_cast<void>(kFactoryInstalled);
}

void RangeBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    // The platform's scroll bars draw no focus; without this nothing shows which bar the
    // arrow keys move.
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // However the focus came here (a click, Tab), the arrow keys now move this bar.
    option.state |= QStyle::State_KeyboardFocusChange;
    option.backgroundColor = palette().color(backgroundRole());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

} // namespace app
