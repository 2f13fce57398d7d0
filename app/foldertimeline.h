#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

class QScrollBar;

namespace app {

class FolderOverviewModel;
struct TimelineLayout;
struct BandPlacement;

/// The overview's files on a time axis: a band per satellite, each file a bar from its first
/// to its last time, the part an earlier file also holds shaded, the time between files of a
/// band marked, the picked file filled. The wheel (or + and -, 0 for all) zooms the time axis
/// about the pointer, Shift with the wheel moves along it; the arrow keys step from bar to
/// bar, and a click, Enter or Space asks for the bar's file to be picked. Hovering a bar
/// names its file and times. Where the bands cannot all fit at a readable height they scroll
/// below the axis (the scroll bar, or the wheel over the names), the axis staying in place.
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
    int BandCount() const;
    /// Where band `band`'s satellite name is drawn, cut to the room below the axis; empty when
    /// scrolled out of view.
    QRect NameRect(int band) const;
    /// The name as drawn: elided where it is wider than the names' column.
    QString NameText(int band) const;
    /// The time axis's labels and line, above the bands.
    QRect AxisRect() const;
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
    void resizeEvent(QResizeEvent* event) override;

private:
    const TimelineLayout& Layout() const;
    /// The bands placed in the room below the axis, kept until the rows, the height or the
    /// font change: asked for each bar, it is too slow to work out each time.
    const BandPlacement& Placement() const;
    int AxisHeight() const;
    /// Where the bands' room begins on the widget less how far they are scrolled.
    int BandsOrigin() const;
    /// A lane's height with the space below it.
    int LaneStep() const;
    /// Where the time axis begins, right of the satellites' names.
    int LabelWidth() const;
    /// Where the time axis ends, left of the scroll bar when it shows.
    int AxisRight() const;
    /// Measures the names' room in the font now in use, for the names laid out: asked for each
    /// bar, it is too slow to measure each time.
    void MeasureLabels() const;
    /// Fits the scroll bar to the bands' height; queued while rows arrive, done once.
    void FitScrollBar();
    void QueueFitScrollBar();
    /// Scrolls so that band `band` shows whole, or where it is taller than the room its lane
    /// `lane`.
    void ScrollToLane(std::size_t band, int lane);
    int NameAt(QPoint point) const;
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
    mutable int m_labelWidth = 0;
    mutable std::unique_ptr<BandPlacement> m_placement;
    mutable int m_placedRoom = -1; ///< the room m_placement was placed in
    QScrollBar* m_scroll = nullptr;
    bool m_fitQueued = false;
};

} // namespace app
