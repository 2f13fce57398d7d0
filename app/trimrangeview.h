#pragma once

#include "range/trimrange.h"

#include <QObject>

#include <array>

class QLabel;
class QScrollBar;

namespace app {

/// Shows the trim range in four scroll bars and four labels and hands every change of a bar to
/// it, whatever its source: the widgets never hold a position the range does not.
class TrimRangeView : public QObject
{
public:
    TrimRangeView(range::TrimRange& model, const std::array<QScrollBar*, range::kBarCount>& bars,
                  const std::array<QLabel*, range::kLabelCount>& labels);

    /// Brings every widget into line with the model.
    void ShowAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show(const range::TrimRangeEvent& event);
    void ShowBar(range::BarId bar);
    void OnAction(range::BarId bar, int action);
    void OnValueChanged(range::BarId bar, int value);

    range::TrimRange& m_model;
    std::array<QScrollBar*, range::kBarCount> m_bars;
    std::array<QLabel*, range::kLabelCount> m_labels;
};

} // namespace app
