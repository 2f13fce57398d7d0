#include "app/trimrangeview.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <optional>

namespace app {
namespace {

using range::BarId;
using range::ScrollAction;

constexpr std::array<BarId, range::kBarCount> kBars = {BarId::ScrollBar1, BarId::ScrollBar2,
                                                       BarId::ScrollBar3, BarId::ScrollBar4};

/// The move a key asks of a horizontal bar, as the platform's scroll bars have always read it:
/// Page Up and Home go left, Page Down and End go right.
std::optional<ScrollAction> ActionOfKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        return ScrollAction::ArrowLeft;
    case Qt::Key_Right:
    case Qt::Key_Down:
        return ScrollAction::ArrowRight;
    case Qt::Key_PageUp:
        return ScrollAction::PageLeft;
    case Qt::Key_PageDown:
        return ScrollAction::PageRight;
    case Qt::Key_Home:
        return ScrollAction::ToMinimum;
    case Qt::Key_End:
        return ScrollAction::ToMaximum;
    default:
        return std::nullopt;
    }
}

} // namespace

TrimRangeView::TrimRangeView(range::TrimRange& model,
                             const std::array<QScrollBar*, range::kBarCount>& bars,
                             const std::array<QLabel*, range::kLabelCount>& labels)
    : QObject(bars.front()), m_model(model), m_bars(bars), m_labels(labels)
{
    for (const BarId bar : kBars) {
        QScrollBar* widget = m_bars[range::IndexOf(bar)];
        // No page size: the thumb keeps its standard size and every position can be reached.
        widget->setPageStep(0);
        widget->setSingleStep(m_model.Bar(bar).ArrowStep());
        widget->setFocusPolicy(Qt::StrongFocus);
        widget->setInvertedControls(false);
        widget->installEventFilter(this);
        connect(widget, &QScrollBar::actionTriggered, this,
                [this, bar](int action) { OnAction(bar, action); });
        // Whatever else sets the value (an assistive tool, say) drags the bar there.
        connect(widget, &QScrollBar::valueChanged, this,
                [this, bar](int value) { OnValueChanged(bar, value); });
    }
    m_model.SetObserver([this](const range::TrimRangeEvent& event) { Show(event); });
    ShowAll();
}

void TrimRangeView::ShowAll()
{
    for (const BarId bar : kBars) {
        ShowBar(bar);
    }
    for (const auto label : {range::LabelId::start001, range::LabelId::end001,
                             range::LabelId::start002, range::LabelId::end002}) {
        m_labels[range::IndexOf(label)]->setText(QString::fromStdString(m_model.LabelText(label)));
    }
}

void TrimRangeView::ShowBar(BarId bar)
{
    QScrollBar* widget = m_bars[range::IndexOf(bar)];
    const range::ScrollBar& state = m_model.Bar(bar);
    const QSignalBlocker blocker(widget);
    widget->setRange(state.Min(), state.Max());
    widget->setSliderPosition(state.Position());
    widget->setValue(state.Position());
}

void TrimRangeView::Show(const range::TrimRangeEvent& event)
{
    if (const auto* label = std::get_if<range::LabelSet>(&event)) {
        m_labels[range::IndexOf(label->label)]->setText(QString::fromStdString(label->text));
    } else if (const auto* moved = std::get_if<range::PositionChanged>(&event)) {
        ShowBar(moved->bar);
    } else if (const auto* bounds = std::get_if<range::RangeChanged>(&event)) {
        ShowBar(bounds->bar);
    }
}

void TrimRangeView::OnAction(BarId bar, int action)
{
    QScrollBar* widget = m_bars[range::IndexOf(bar)];
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        m_model.Scroll(bar, ScrollAction::ArrowRight);
        break;
    case QAbstractSlider::SliderSingleStepSub:
        m_model.Scroll(bar, ScrollAction::ArrowLeft);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        m_model.Scroll(bar, ScrollAction::PageRight);
        break;
    case QAbstractSlider::SliderPageStepSub:
        m_model.Scroll(bar, ScrollAction::PageLeft);
        break;
    case QAbstractSlider::SliderToMinimum:
        m_model.Scroll(bar, ScrollAction::ToMinimum);
        break;
    case QAbstractSlider::SliderToMaximum:
        m_model.Scroll(bar, ScrollAction::ToMaximum);
        break;
    case QAbstractSlider::SliderMove:
        m_model.DragTo(bar, widget->sliderPosition());
        break;
    default:
        return;
    }
    // The control applies its slider position once this returns: make it the model's.
    widget->setSliderPosition(m_model.Bar(bar).Position());
}

void TrimRangeView::OnValueChanged(BarId bar, int value)
{
    m_model.DragTo(bar, value);
    // Where the handlers left the bar where it stood, nothing was reported: show it anyway.
    ShowBar(bar);
}

bool TrimRangeView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const std::optional<ScrollAction> action = ActionOfKey(static_cast<QKeyEvent*>(event)->key());
    const auto* bar = std::find(m_bars.begin(), m_bars.end(), watched);
    if (!action || bar == m_bars.end()) {
        return false;
    }
    m_model.Scroll(kBars[static_cast<std::size_t>(bar - m_bars.begin())], *action);
    return true;
}

} // namespace app
