#include "app/foldertimeline.h"

#include "app/core/timelinebands.h"
#include "app/core/timelinelayout.h"
#include "app/folderoverviewmodel.h"
#include "app/timelineaccess.h"
#include "gac/utctime.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace app {
namespace {

/// The axis's height in the smallest fonts; taller where the font is.
constexpr int kAxisHeight = 18;
/// A lane's height and the space below it where there is room; less where there is not, down
/// to the narrowest, below which the bands scroll.
constexpr int kLaneHeight = 12;
constexpr int kLaneGap = 3;
constexpr int kNarrowestLane = 8;
constexpr int kBandGap = 8;
constexpr int kMargin = 6;
/// The names' column is no narrower than "Metop-A" and no wider than this many times it;
/// longer names are elided.
constexpr int kWidestNames = 2;
/// Ticks stand at least this far apart, and further where the widest label needs it.
constexpr int kTickSpacing = 90;
constexpr std::int64_t kMinute = 60'000;
/// Zoomed in no further than this span.
constexpr std::int64_t kNarrowestSpan = kMinute;
constexpr double kZoomStep = 1.25;

QString TimeText(std::int64_t ms)
{
    return QString::fromStdString(gac::TimeText(gac::TimeFromMilliseconds(ms)));
}

/// Whether a key steps, zooms or picks here rather than doing what the window would do.
bool IsTimelineKey(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Minus:
    case Qt::Key_0:
        return (key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == Qt::NoModifier;
    default:
        return false;
    }
}

} // namespace

FolderTimeline::FolderTimeline(const FolderOverviewModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_layout(std::make_unique<TimelineLayout>())
{
    [[maybe_unused]] static const bool accessible = [] {
        QAccessible::installFactory(TimelineAccessibleFactory);
        return true;
    }();
    MeasureLabels();
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("TimelineScroll"));
    m_scroll->setAccessibleDescription(QStringLiteral("TimelineScroll"));
    m_scroll->setAccessibleName(tr("Timeline bands"));
    // The keys stay on the bars, which scroll into view as they are stepped to.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->hide();
    connect(m_scroll, &QScrollBar::valueChanged, this, [this] { update(); });
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    const auto stale = [this] {
        m_stale = true;
        m_placement.reset();
        updateGeometry();
        update();
        QueueFitScrollBar();
    };
    connect(&model, &QAbstractItemModel::rowsInserted, this, stale);
    connect(&model, &QAbstractItemModel::rowsRemoved, this, stale);
    connect(&model, &QAbstractItemModel::modelReset, this, stale);
    connect(&model, &QAbstractItemModel::dataChanged, this, stale);
}

FolderTimeline::~FolderTimeline() = default;

const TimelineLayout& FolderTimeline::Layout() const
{
    // Laid out when next needed: rows arrive far more often than the timeline is drawn.
    if (m_stale) {
        *m_layout = LayOutTimeline(m_model.Rows());
        m_stale = false;
        m_placement.reset();
        MeasureLabels();
    }
    return *m_layout;
}

void FolderTimeline::SetPicked(const std::string& path)
{
    m_picked = path;
    update();
}

int FolderTimeline::CurrentBar() const
{
    for (int bar = 0; bar < BarCount(); ++bar) {
        if (BarPath(bar) == m_current) {
            return bar;
        }
    }
    return -1;
}

int FolderTimeline::BarCount() const
{
    return static_cast<int>(Layout().bars.size());
}

const std::string& FolderTimeline::BarPath(int bar) const
{
    return m_model.Rows()[Layout().bars.at(static_cast<std::size_t>(bar)).row].path;
}

QString FolderTimeline::BarText(int bar) const
{
    const TimelineBar& found = Layout().bars.at(static_cast<std::size_t>(bar));
    return FileNameOf(m_model.Rows()[found.row].path) + QStringLiteral(": ") +
           QString::fromStdString(Layout().satellites[found.satellite]) + QStringLiteral(", ") +
           TimeText(found.first) + QStringLiteral(" to ") + TimeText(found.last) +
           QStringLiteral(" UTC");
}

std::int64_t FolderTimeline::ViewFirst() const
{
    if (m_zoomLast > m_zoomFirst) {
        return m_zoomFirst;
    }
    const TimelineLayout& layout = Layout();
    // A little room either side, so that the first and last bars' ends show.
    return layout.first - std::max<std::int64_t>((layout.last - layout.first) / 50, kMinute);
}

std::int64_t FolderTimeline::ViewLast() const
{
    if (m_zoomLast > m_zoomFirst) {
        return m_zoomLast;
    }
    const TimelineLayout& layout = Layout();
    return layout.last + std::max<std::int64_t>((layout.last - layout.first) / 50, kMinute);
}

int FolderTimeline::LabelWidth() const
{
    return m_labelWidth;
}

void FolderTimeline::MeasureLabels() const
{
    const QFontMetrics metrics = fontMetrics();
    const int least = metrics.horizontalAdvance(QStringLiteral("Metop-A"));
    int widest = least;
    // Not Layout(): measured while it lays out.
    if (!m_stale) {
        for (const std::string& name : m_layout->satellites) {
            widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(name)));
        }
    }
    // A pixel to spare: eliding measures the text a little wider than the advance does.
    m_labelWidth = std::min(widest + 1, kWidestNames * least) + 2 * kMargin;
}

int FolderTimeline::AxisHeight() const
{
    return std::max(kAxisHeight, fontMetrics().height() + 4);
}

int FolderTimeline::AxisRight() const
{
    return width() - kMargin - (m_scroll->isVisible() ? m_scroll->width() : 0);
}

QRect FolderTimeline::AxisRect() const
{
    return {0, 0, width(), AxisHeight() + 1};
}

const BandPlacement& FolderTimeline::Placement() const
{
    const TimelineLayout& layout = Layout();
    const int room = height() - AxisHeight();
    if (!m_placement || m_placedRoom != room) {
        BandRoom fit;
        fit.height = room;
        fit.nameHeight = fontMetrics().height();
        fit.widestLane = kLaneHeight + kLaneGap;
        fit.narrowestLane = kNarrowestLane;
        fit.bandGap = kBandGap;
        fit.margin = kMargin;
        m_placement = std::make_unique<BandPlacement>(PlaceBands(layout.lanes, fit));
        m_placedRoom = room;
    }
    return *m_placement;
}

int FolderTimeline::BandsOrigin() const
{
    return AxisHeight() - (m_scroll->isVisible() ? m_scroll->value() : 0);
}

void FolderTimeline::QueueFitScrollBar()
{
    if (!m_fitQueued) {
        m_fitQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_fitQueued = false;
            // Hidden, it is fitted when it shows: rows go on arriving while the dock is shut.
            if (isVisible()) {
                FitScrollBar();
            }
        });
    }
}

void FolderTimeline::FitScrollBar()
{
    const int room = height() - AxisHeight();
    const int range = BarCount() > 0 ? Placement().scrollRange : 0;
    m_scroll->setRange(0, range);
    m_scroll->setPageStep(std::max(1, room));
    m_scroll->setSingleStep(LaneStep());
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
    m_scroll->setGeometry(width() - extent, AxisHeight() + 1, extent,
                          std::max(0, height() - AxisHeight() - 1));
    m_scroll->setVisible(range > 0);
}

void FolderTimeline::ScrollToLane(std::size_t band, int lane)
{
    if (!m_scroll->isVisible()) {
        return;
    }
    const PlacedBand& placed = Placement().bands[band];
    const int room = height() - AxisHeight();
    // The whole band with its name where it fits, else the lane.
    int top = placed.top - kMargin;
    int bottom = placed.top + placed.height + kMargin;
    if (bottom - top > room) {
        top = placed.lanesTop + lane * LaneStep() - kMargin;
        bottom = top + LaneStep() + 2 * kMargin;
    }
    if (top < m_scroll->value()) {
        m_scroll->setValue(top);
    } else if (bottom > m_scroll->value() + room) {
        m_scroll->setValue(bottom - room);
    }
}

int FolderTimeline::BandCount() const
{
    return static_cast<int>(Layout().satellites.size());
}

QString FolderTimeline::NameText(int band) const
{
    const QString name =
        QString::fromStdString(Layout().satellites.at(static_cast<std::size_t>(band)));
    return fontMetrics().elidedText(name, Qt::ElideRight, LabelWidth() - 2 * kMargin);
}

QRect FolderTimeline::NameRect(int band) const
{
    const PlacedBand& placed = Placement().bands.at(static_cast<std::size_t>(band));
    const QRect name(kMargin, BandsOrigin() + placed.nameTop, LabelWidth() - 2 * kMargin,
                     fontMetrics().height());
    return name.intersected(QRect(0, AxisHeight() + 1, width(), height()));
}

int FolderTimeline::NameAt(QPoint point) const
{
    for (int band = 0; band < BandCount(); ++band) {
        if (NameRect(band).contains(point)) {
            return band;
        }
    }
    return -1;
}

double FolderTimeline::PixelsPerMs() const
{
    const double axis = std::max(1, AxisRight() - LabelWidth());
    return axis / static_cast<double>(ViewLast() - ViewFirst());
}

double FolderTimeline::XOf(std::int64_t ms) const
{
    return LabelWidth() + static_cast<double>(ms - ViewFirst()) * PixelsPerMs();
}

std::int64_t FolderTimeline::TimeAt(double x) const
{
    return ViewFirst() + static_cast<std::int64_t>((x - LabelWidth()) / PixelsPerMs());
}

int FolderTimeline::LaneStep() const
{
    return Placement().laneStep;
}

QRect FolderTimeline::BarRect(int bar) const
{
    const TimelineBar& found = Layout().bars.at(static_cast<std::size_t>(bar));
    const double left = std::max(XOf(found.first), static_cast<double>(LabelWidth()));
    const double right = std::min(XOf(found.last), static_cast<double>(AxisRight()));
    if (right < left) {
        return {};
    }
    const int top =
        BandsOrigin() + Placement().bands[found.satellite].lanesTop + found.lane * LaneStep();
    const int height = LaneStep() - LaneStep() / 5;
    // Scrolled wholly under the axis or below the foot: out of view.
    if (top + height <= AxisHeight() + 1 || top >= this->height()) {
        return {};
    }
    const int x = static_cast<int>(std::floor(left));
    // At least two pixels wide, so that a short file can be seen and pointed at.
    const int w = std::max(2, static_cast<int>(std::ceil(right)) - x);
    return {x, top, w, height};
}

QSize FolderTimeline::minimumSizeHint() const
{
    return {LabelWidth() + 200,
            AxisHeight() + 2 * kMargin + std::max(fontMetrics().height(), kLaneHeight + kLaneGap)};
}

QSize FolderTimeline::sizeHint() const
{
    // Every lane at its full height.
    BandRoom fit;
    fit.nameHeight = fontMetrics().height();
    fit.widestLane = fit.narrowestLane = kLaneHeight + kLaneGap;
    fit.bandGap = kBandGap;
    fit.margin = kMargin;
    return {600, std::max(minimumSizeHint().height(),
                          AxisHeight() + PlaceBands(Layout().lanes, fit).height)};
}

int FolderTimeline::BarAt(QPoint point) const
{
    for (int bar = 0; bar < BarCount(); ++bar) {
        if (BarRect(bar).adjusted(0, 0, 1, 1).contains(point)) {
            return bar;
        }
    }
    return -1;
}

void FolderTimeline::SetCurrent(int bar)
{
    if (bar < 0 || bar >= BarCount()) {
        return;
    }
    m_current = BarPath(bar);
    const TimelineBar& found = Layout().bars[static_cast<std::size_t>(bar)];
    // Brought into view when zoomed, the span kept.
    if (m_zoomLast > m_zoomFirst && (found.last < m_zoomFirst || found.first > m_zoomLast)) {
        Pan(found.first - (m_zoomFirst + m_zoomLast) / 2 + (found.last - found.first) / 2);
    }
    ScrollToLane(found.satellite, found.lane);
    update();
    if (hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(bar);
        QAccessible::updateAccessibility(&focus);
    }
}

void FolderTimeline::Zoom(double factor, double x)
{
    if (BarCount() == 0) {
        return;
    }
    const std::int64_t anchor = TimeAt(x);
    const std::int64_t first = ViewFirst();
    const std::int64_t last = ViewLast();
    std::int64_t span = std::max(
        kNarrowestSpan, static_cast<std::int64_t>(static_cast<double>(last - first) * factor));
    const double share = static_cast<double>(anchor - first) / static_cast<double>(last - first);
    const std::int64_t zoomFirst =
        anchor - static_cast<std::int64_t>(share * static_cast<double>(span));
    m_zoomFirst = m_zoomLast = 0;
    // Zoomed out to the whole folder or beyond: showing all of it again.
    if (zoomFirst > ViewFirst() || zoomFirst + span < ViewLast()) {
        m_zoomFirst = zoomFirst;
        m_zoomLast = zoomFirst + span;
    }
    update();
}

void FolderTimeline::Pan(std::int64_t ms)
{
    if (m_zoomLast > m_zoomFirst) {
        m_zoomFirst += ms;
        m_zoomLast += ms;
        update();
    }
}

bool FolderTimeline::event(QEvent* event)
{
    if (event->type() == QEvent::Show) {
        FitScrollBar();
    }
    if (event->type() == QEvent::FontChange) {
        MeasureLabels();
        m_placement.reset();
        updateGeometry();
        QueueFitScrollBar();
    }
    if (event->type() == QEvent::ShortcutOverride &&
        IsTimelineKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int bar = BarAt(help->pos());
        const int name = bar < 0 ? NameAt(help->pos()) : -1;
        if (bar >= 0) {
            QToolTip::showText(help->globalPos(), BarText(bar), this, BarRect(bar));
        } else if (name >= 0) {
            // The whole name, where the column elides it.
            QToolTip::showText(
                help->globalPos(),
                QString::fromStdString(Layout().satellites[static_cast<std::size_t>(name)]), this,
                NameRect(name));
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void FolderTimeline::mousePressEvent(QMouseEvent* event)
{
    const int bar = BarAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && bar >= 0) {
        SetCurrent(bar);
    }
    QWidget::mousePressEvent(event);
}

void FolderTimeline::mouseReleaseEvent(QMouseEvent* event)
{
    const int bar = BarAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && bar >= 0 && bar == CurrentBar()) {
        emit filePicked(BarPath(bar));
    }
    QWidget::mouseReleaseEvent(event);
}

void FolderTimeline::wheelEvent(QWheelEvent* event)
{
    const QPoint steps = event->angleDelta() / 120;
    const int along = (event->modifiers() & Qt::ShiftModifier) != 0 ? steps.y() : steps.x();
    if (along != 0) {
        Pan(-along * (ViewLast() - ViewFirst()) / 10);
    } else if (event->position().x() < LabelWidth() && m_scroll->isVisible()) {
        // Over the names the wheel moves through the bands.
        m_scroll->setValue(m_scroll->value() - steps.y() * 3 * m_scroll->singleStep());
    } else if (steps.y() != 0) {
        Zoom(std::pow(kZoomStep, -steps.y()), event->position().x());
    }
    event->accept();
}

void FolderTimeline::keyPressEvent(QKeyEvent* event)
{
    const int count = BarCount();
    const int current = CurrentBar();
    const double middle = (LabelWidth() + width()) / 2.0;
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        SetCurrent(std::min(current + 1, count - 1));
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        SetCurrent(std::max(current - 1, 0));
        break;
    case Qt::Key_Home:
        SetCurrent(0);
        break;
    case Qt::Key_End:
        SetCurrent(count - 1);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        Zoom(1 / kZoomStep, current >= 0 ? BarRect(current).center().x() : middle);
        break;
    case Qt::Key_Minus:
        Zoom(kZoomStep, current >= 0 ? BarRect(current).center().x() : middle);
        break;
    case Qt::Key_0:
        m_zoomFirst = m_zoomLast = 0;
        update();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (current >= 0) {
            emit filePicked(BarPath(current));
        }
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void FolderTimeline::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitScrollBar();
}

void FolderTimeline::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (BarCount() == 0) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("No file with scan-line times"));
        return;
    }
    PaintAxis(painter);
    painter.setClipRect(QRect(0, AxisHeight() + 1, width(), height() - AxisHeight() - 1));
    for (std::size_t band = 0; band < Layout().satellites.size(); ++band) {
        PaintBand(painter, band);
    }
    if (hasFocus()) {
        const int current = CurrentBar();
        const QRect focus = current >= 0 ? BarRect(current) : QRect();
        if (!focus.isEmpty()) {
            painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(focus.adjusted(-2, -2, 1, 1));
        }
    }
}

void FolderTimeline::PaintAxis(QPainter& painter) const
{
    const int spacing =
        std::max(kTickSpacing, fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 ")));
    const int axis = AxisHeight();
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(LabelWidth(), axis, AxisRight(), axis);
    for (const AxisTick& tick : AxisTicks(ViewFirst(), ViewLast(), PixelsPerMs(), spacing)) {
        const int x = static_cast<int>(XOf(tick.ms));
        painter.setPen(palette().color(QPalette::Midlight));
        painter.drawLine(x, axis, x, height());
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRect(x - spacing / 2, 0, spacing, axis - 2),
                         Qt::AlignHCenter | Qt::AlignBottom, QString::fromStdString(tick.label));
    }
}

void FolderTimeline::PaintBand(QPainter& painter, std::size_t band) const
{
    const TimelineLayout& layout = Layout();
    const PlacedBand& placed = Placement().bands[band];
    const int top = BandsOrigin() + placed.lanesTop;
    const int height = layout.lanes[band] * LaneStep() - LaneStep() / 5;
    const int name = static_cast<int>(band);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRect(kMargin, BandsOrigin() + placed.nameTop, LabelWidth() - 2 * kMargin,
                           fontMetrics().height()),
                     Qt::AlignVCenter, NameText(name));

    const QColor file(70, 130, 180);
    const QColor shared(230, 140, 30);
    const QColor picked(20, 60, 120);
    const QColor gap(200, 40, 40);
    std::int64_t reached = 0;
    bool any = false;
    for (int bar = 0; bar < BarCount(); ++bar) {
        const TimelineBar& found = layout.bars[static_cast<std::size_t>(bar)];
        if (found.satellite != band) {
            continue;
        }
        // Time no file of the band holds, marked along the band's foot.
        if (any && found.first > reached + 2 * pass::kLineIntervalMs) {
            painter.setPen(QPen(gap, 2));
            const int y = top + height + 2;
            painter.drawLine(QPointF(XOf(reached), y), QPointF(XOf(found.first), y));
        }
        reached = any ? std::max(reached, found.last) : found.last;
        any = true;
        const QRect place = BarRect(bar);
        if (place.isEmpty()) {
            continue;
        }
        const bool isPicked = m_model.Rows()[found.row].path == m_picked;
        painter.setPen(isPicked ? QPen(palette().color(QPalette::Text), 2) : Qt::NoPen);
        painter.setBrush(isPicked ? picked : file);
        painter.drawRect(place);
        const std::optional<pass::Overlap>& overlap =
            m_model.OverlapOf(static_cast<int>(found.row));
        if (overlap && overlap->lines > 0) {
            const double right =
                std::min(XOf(found.first + overlap->ms), static_cast<double>(place.right()));
            painter.setPen(Qt::NoPen);
            painter.setBrush(QBrush(shared, Qt::Dense4Pattern));
            painter.drawRect(QRectF(place.left(), place.top(), std::max(2.0, right - place.left()),
                                    place.height()));
        }
    }
}

} // namespace app
