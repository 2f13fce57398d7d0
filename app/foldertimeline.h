#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

namespace app {

class FolderOverviewModel;
struct TimelineLayout;

/// The overview's files on a time axis: a band per satellite, each file a bar from its first
/// to its last time, the part an earlier file also holds shaded, the time between files of a
/// band marked, the picked file filled. The wheel (or + and -, 0 for all) zooms the time axis
/// about the pointer, Shift with the wheel moves along it; the arrow keys step from bar to
/// bar, and a click, Enter or Space asks for the bar's file to be picked. Hovering a bar
/// names its file and times.
class FolderTimeline : public QWidget
{
    Q_OBJECT

public:
    FolderTimeline(const FolderOverviewModel& model, QWidget* parent);
    ~FolderTimeline() override;
    FolderTimeline(const FolderTimeline&) = delete;
    FolderTimeline& operator=(const FolderTimeline&) = delete;

    /// Fills the bar of the file at `path`, where there is one.
    void SetPicked(const std::string& path);

    int BarCount() const;
    /// Where bar `bar` (in the order the keys step through) is drawn; empty when out of view.
    QRect BarRect(int bar) const;
    /// The file and times of bar `bar` in words: "a.GC: NOAA-18, 2010-03-15 10:00:00 to
    /// 2010-03-15 10:05:49 UTC".
    QString BarText(int bar) const;
    const std::string& BarPath(int bar) const;
    /// The bar the keys are on; -1 before any.
    int CurrentBar() const;
    /// The span of time shown, in milliseconds since 1970.
    std::int64_t ViewFirst() const;
    std::int64_t ViewLast() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void filePicked(const std::string& path);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const TimelineLayout& Layout() const;
    /// A lane's height with the space below it.
    int LaneStep() const;
    int BandTop(std::size_t band) const;
    /// Where the time axis begins, right of the satellites' names.
    int LabelWidth() const;
    /// Measures the names' room in the font now in use: asked for each bar, it is too slow to
    /// measure each time.
    void MeasureLabels();
    double PixelsPerMs() const;
    double XOf(std::int64_t ms) const;
    std::int64_t TimeAt(double x) const;
    int BarAt(QPoint point) const;
    void SetCurrent(int bar);
    /// Zooms by `factor` (below 1: in) keeping the time under `x` where it is.
    void Zoom(double factor, double x);
    void Pan(std::int64_t ms);
    void PaintAxis(QPainter& painter) const;
    void PaintBand(QPainter& painter, std::size_t band) const;

    const FolderOverviewModel& m_model;
    std::unique_ptr<TimelineLayout> m_layout;
    mutable bool m_stale = true;
    /// The span shown once zoomed; both 0 while the whole folder's time is shown.
    std::int64_t m_zoomFirst = 0;
    std::int64_t m_zoomLast = 0;
    std::string m_current; ///< the file of the bar the keys are on, so it stays as others come
    std::string m_picked;
    int m_labelWidth = 0;
};

} // namespace app
