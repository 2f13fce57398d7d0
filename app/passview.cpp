#include "app/passview.h"

#include "app/passmarks.h"
#include "pass/swathrows.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace app {
namespace {

/// The columns of the margin: the verdicts' marks on the left, the breaks' on the right.
constexpr int kMarkWidth = 6;
constexpr int kBreakColumn = kMarkWidth + 2;
/// Marks are never thinner than this, so that one line among thousands still shows.
constexpr int kLeastMarkHeight = 3;
/// A wheel's notch, in eighths of a degree.
constexpr int kNotch = 120;

/// Paints the pixels of rows `firstRow` to `endRow` - 1 of `source` that are in a mark's colour
/// (the grid's, the coastlines') in that colour where they fall in `area`, which those rows are
/// drawn into, so that a picture drawn smaller keeps its marks
/// as the command line's scaled quicklook keeps them, rather than averaging a thin coast away.
void KeepMarks(QPainter& painter, const QImage& source, int firstRow, int endRow,
               const QRectF& area)
{
    if (source.format() != QImage::Format_RGB888 || endRow <= firstRow) {
        return; // a grey picture has no marks
    }
    const double across = area.width() / source.width();
    const double down = area.height() / (endRow - firstRow);
    // The coast last, over the grid, as the rows draw them.
    const std::array<const std::array<std::uint8_t, 3>*, 2> colours{&pass::kGridColour,
                                                                    &pass::kCoastColour};
    std::array<QVector<QPoint>, 2> marked;
    for (int y = firstRow; y < endRow; ++y) {
        const uchar* row = source.constScanLine(y);
        const int at = static_cast<int>(std::floor(area.top() + (y - firstRow + 0.5) * down));
        for (int x = 0; x < source.width(); ++x) {
            const uchar* pixel = row + static_cast<std::ptrdiff_t>(x) * 3;
            for (std::size_t kind = 0; kind < colours.size(); ++kind) {
                if (std::equal(colours[kind]->begin(), colours[kind]->end(), pixel)) {
                    marked[kind].append(
                        {static_cast<int>(std::floor(area.left() + (x + 0.5) * across)), at});
                }
            }
        }
    }
    for (std::size_t kind = 0; kind < colours.size(); ++kind) {
        const std::array<std::uint8_t, 3>& colour = *colours[kind];
        painter.setPen(QColor(colour[0], colour[1], colour[2]));
        painter.drawPoints(marked[kind].constData(), static_cast<int>(marked[kind].size()));
    }
}

} // namespace

PassView::PassView(range::TrimRange& range, QWidget* parent)
    : QWidget(parent), m_range(range), m_scrollBar(new QScrollBar(Qt::Vertical, this)),
      m_tiles(this, [this] {
          ++m_tileArrivals;
          update();
      })
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(2 * kMarginWidth + m_scrollBar->sizeHint().width(), 2 * kMarginWidth);
    // The view takes the keys; the bar is for the mouse.
    m_scrollBar->setFocusPolicy(Qt::NoFocus);
    m_scrollBar->setAccessibleName(tr("Lines shown"));
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int value) { ScrollTo(value); });
    ZoomChanged();
}

void PassView::SetPicture(std::shared_ptr<const pass::PassPicture> picture, QImage image,
                          std::shared_ptr<const pass::SwathTiles> tiles)
{
    m_picture = std::move(picture);
    m_turn = m_picture != nullptr ? PictureTurn::NorthUp(*m_picture, m_northUp) : PictureTurn();
    m_fileImage = std::move(image);
    m_image = m_turn.Turned() ? m_fileImage.mirrored(true, true) : m_fileImage;
    m_tiles.SetSource(std::move(tiles));
    m_composed = {};
    m_composedKey = {};
    m_dragAnchor = 0;
    m_dragged = false;
    m_zoom.Fit(m_picture != nullptr ? m_picture->LineCount() : 0, height());
    ZoomChanged();
}

void PassView::SetRows(QImage image, std::shared_ptr<const pass::SwathTiles> tiles)
{
    m_fileImage = std::move(image);
    m_image = m_turn.Turned() ? m_fileImage.mirrored(true, true) : m_fileImage;
    m_tiles.SetSource(std::move(tiles));
    m_composedKey = {};
    update();
}

void PassView::SetNorthUp(bool on)
{
    m_northUp = on;
    if (m_picture == nullptr) {
        return;
    }
    const PictureTurn turn = PictureTurn::NorthUp(*m_picture, on);
    if (turn.Turned() == m_turn.Turned()) {
        return;
    }
    // The same lines stay on the screen, now the other way up.
    const std::int32_t first = m_turn.FirstAfter(turn, m_zoom.FirstLine(), m_zoom.ShownLines());
    m_turn = turn;
    m_image = m_turn.Turned() ? m_fileImage.mirrored(true, true) : m_fileImage;
    m_zoom.ScrollTo(first);
    ZoomChanged();
}

void PassView::ZoomAt(int y, int steps)
{
    m_zoom.ZoomAt(y, steps);
    ZoomChanged();
}

void PassView::ScrollTo(std::int32_t first)
{
    if (first == m_zoom.FirstLine()) {
        return; // the bar's echo of a change made here
    }
    m_zoom.ScrollTo(first);
    ZoomChanged();
}

void PassView::ZoomChanged()
{
    {
        const QSignalBlocker quiet(m_scrollBar);
        m_scrollBar->setRange(1, m_zoom.LastFirstLine());
        m_scrollBar->setPageStep(m_zoom.ShownLines());
        m_scrollBar->setSingleStep(std::max(m_zoom.ShownLines() / 20, 1));
        m_scrollBar->setValue(m_zoom.FirstLine());
    }
    m_scrollBar->setEnabled(m_zoom.CanZoomOut());
    update();
}

PassLayout PassView::Layout() const
{
    return m_zoom.Layout();
}

QRect PassView::PictureRect() const
{
    return {kMarginWidth, 0, std::max(width() - kMarginWidth - m_scrollBar->width(), 0), height()};
}

std::int32_t PassView::LineAt(QPoint point) const
{
    const std::int32_t shown = Layout().LineAtRow(point.y());
    return shown == 0 ? 0 : m_turn.Line(shown);
}

int PassView::YOfLine(std::int32_t n) const
{
    return Layout().RowOfLine(m_turn.Line(n));
}

int PassView::PixelAt(QPoint point) const
{
    const int pictureWidth = PictureRect().width();
    if (m_picture == nullptr || pictureWidth <= 0 || point.x() < kMarginWidth ||
        point.x() >= kMarginWidth + pictureWidth) {
        return 0;
    }
    return m_turn.Pixel(static_cast<int>(std::int64_t{point.x() - kMarginWidth} *
                                         static_cast<std::int64_t>(gac::kPixelsPerLine) /
                                         pictureWidth) +
                        1);
}

void PassView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (m_picture == nullptr || m_picture->LineCount() == 0) {
        return;
    }
    const QRect picture = PictureRect();
    if (picture.isEmpty()) {
        return;
    }
    painter.drawPixmap(picture.topLeft(), Composed(picture.size()));

    const PassLayout layout = Layout();
    const PictureTurn::Lines written = m_turn.Range(m_range.StartLine(), m_range.EndLine());
    const std::optional<PassLayout::RowSpan> band = layout.Band(written.first, written.end);
    const QColor dim(0, 0, 40, 140);
    if (!band) {
        painter.fillRect(picture, dim);
    } else {
        // The lines OK leaves out are dimmed; the band's edges are drawn on its first and last
        // rows, so a band of one row still shows.
        const int top = std::clamp(band->top, 0, height());
        const int below = std::clamp(band->bottom + 1, 0, height());
        painter.fillRect(QRect(picture.left(), 0, picture.width(), top), dim);
        painter.fillRect(QRect(picture.left(), below, picture.width(), height() - below), dim);
        painter.setPen(BandColour());
        painter.drawLine(picture.left(), band->top, picture.right(), band->top);
        painter.drawLine(picture.left(), band->bottom, picture.right(), band->bottom);
    }

    for (const pass::VerdictRun& run : m_picture->flagged) {
        const PictureTurn::Lines shown = m_turn.Range(run.first, run.end);
        const int top = layout.RowOfLine(shown.first);
        const int rows = std::max(layout.RowOfLine(shown.end - 1) - top + 1, kLeastMarkHeight);
        painter.fillRect(QRect(0, top, kMarkWidth, rows), MarkColour(run.verdict));
    }
    // A break's mark and the break line stand at the edge where its line begins.
    for (const pass::Break& mark : m_picture->analysis.breaks) {
        painter.fillRect(QRect(kBreakColumn, layout.RowOfLine(m_turn.EdgeBefore(mark.line)),
                               kMarkWidth, kLeastMarkHeight),
                         MarkColour(mark.kind));
    }
    if (const std::optional<std::int32_t> breakLine = BreakLine(m_picture->analysis)) {
        painter.setPen(QPen(QColor(230, 0, 0), 2));
        const int y = layout.RowOfLine(m_turn.EdgeBefore(*breakLine));
        painter.drawLine(0, y, picture.right(), y);
    }
}

const QPixmap& PassView::Composed(QSize size)
{
    const std::int32_t lineCount = m_picture->LineCount();
    const std::int32_t first = m_zoom.FirstLine();
    const std::int32_t shown = m_zoom.ShownLines();
    // Lines one a row only where the picture's own rows are fewer than the screen's.
    const bool closer =
        std::int64_t{shown} * m_picture->rows < std::int64_t{lineCount} * size.height();
    // The tiles hold the file's lines in its order.
    const PictureTurn::Lines inFile = m_turn.Range(first, first + shown);
    const std::int32_t firstTile = (inFile.first - 1) / pass::kTileLines;
    const std::int32_t endTile = (inFile.end - 2) / pass::kTileLines + 1;
    if (closer) {
        m_tiles.Want(firstTile, endTile);
    }
    const ComposedKey key{size, first, shown, closer ? m_tileArrivals : 0, m_turn.Turned()};
    // Remade only when what it shows changed: the band moves at every step of a drag and
    // must not wait for it.
    if (key == m_composedKey) {
        return m_composed;
    }
    m_composedKey = key;
    m_composed = QPixmap(size);
    QPainter painter(&m_composed);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture's rows that hold the lines shown, scaled as a whole (averaging the rows that
    // share a pixel row, where a painter's scaling would skip some) and placed so that each
    // line lands on its own row.
    const double rowsPerLine = static_cast<double>(m_picture->rows) / lineCount;
    const double topRow = (first - 1) * rowsPerLine;
    const double pixelsPerRow = size.height() / (shown * rowsPerLine);
    const int top = static_cast<int>(std::floor(topRow));
    const int end =
        std::min(static_cast<int>(std::ceil(topRow + shown * rowsPerLine)), m_image.height());
    const QImage rows =
        m_image.copy(0, top, m_image.width(), end - top)
            .scaled(size.width(), static_cast<int>(std::lround((end - top) * pixelsPerRow)),
                    Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(QPointF(0, (top - topRow) * pixelsPerRow), rows);
    KeepMarks(painter, m_image, top, end,
              QRectF(0, (top - topRow) * pixelsPerRow, size.width(), rows.height()));
    if (!closer) {
        return m_composed;
    }
    // Tiles not made yet leave the coarser rows in their place.
    const double pixelsPerLine = static_cast<double>(size.height()) / shown;
    for (std::int32_t index = firstTile; index < endTile; ++index) {
        const QImage tile = m_tiles.Tile(index);
        if (tile.isNull()) {
            continue;
        }
        const PictureTurn::Lines tileShown = m_turn.Range(
            index * pass::kTileLines + 1, index * pass::kTileLines + 1 + tile.height());
        const QRectF area(0, (tileShown.first - first) * pixelsPerLine, size.width(),
                          tile.height() * pixelsPerLine);
        const QImage shownTile = m_turn.Turned() ? tile.mirrored(true, true) : tile;
        painter.drawImage(area, shownTile);
        KeepMarks(painter, shownTile, 0, shownTile.height(), area);
    }
    return m_composed;
}

void PassView::mousePressEvent(QMouseEvent* event)
{
    const std::int32_t line = LineAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || line == 0 || m_range.RecordCount() == 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragAnchor = line;
    ShowPointed(event, line);
}

void PassView::mouseMoveEvent(QMouseEvent* event)
{
    const std::int32_t line = LineAt(event->position().toPoint());
    if (line == 0) {
        return;
    }
    // A click on its own leaves the range as it is: only a drag to another line moves it.
    if (m_dragAnchor != 0 && (event->buttons() & Qt::LeftButton) != 0 &&
        (m_dragged || line != m_dragAnchor)) {
        m_dragged = true;
        DragRange(m_range, m_dragAnchor, line);
    }
    ShowPointed(event, line);
}

void PassView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragAnchor = 0;
        m_dragged = false;
    }
}

void PassView::leaveEvent(QEvent* event)
{
    if (m_onPointed) {
        m_onPointed(0, 0);
    }
    QWidget::leaveEvent(event);
}

void PassView::wheelEvent(QWheelEvent* event)
{
    if (m_picture == nullptr) {
        QWidget::wheelEvent(event);
        return;
    }
    // Fine-grained wheels and touch pads send parts of a notch: they add up to whole steps.
    m_wheelEighths += event->angleDelta().y();
    const int steps = m_wheelEighths / kNotch;
    m_wheelEighths -= steps * kNotch;
    if (steps != 0) {
        ZoomAt(static_cast<int>(event->position().y()), steps);
    }
    event->accept();
}

void PassView::keyPressEvent(QKeyEvent* event)
{
    const auto pan = [this](QAbstractSlider::SliderAction action) {
        m_scrollBar->triggerAction(action);
    };
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: // + without Shift on many keyboards
        ZoomAt(height() / 2, 1);
        break;
    case Qt::Key_Minus:
        ZoomAt(height() / 2, -1);
        break;
    case Qt::Key_Up:
        pan(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Down:
        pan(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_PageUp:
        pan(QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        pan(QAbstractSlider::SliderPageStepAdd);
        break;
    case Qt::Key_Home:
        pan(QAbstractSlider::SliderToMinimum);
        break;
    case Qt::Key_End:
        pan(QAbstractSlider::SliderToMaximum);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void PassView::resizeEvent(QResizeEvent* event)
{
    const int barWidth = m_scrollBar->sizeHint().width();
    m_scrollBar->setGeometry(width() - barWidth, 0, barWidth, height());
    m_zoom.Resize(height());
    ZoomChanged();
    QWidget::resizeEvent(event);
}

void PassView::ShowPointed(QMouseEvent* event, std::int32_t line)
{
    if (m_onPointed) {
        m_onPointed(line, PixelAt(event->position().toPoint()));
    }
    // Where a row combines lines, it tells the worst of them, so that pointing at a mark tells
    // the line it stands for; a mark is drawn taller than its row, and so looked for as far up.
    const int y = event->position().toPoint().y();
    const PassLayout layout = Layout();
    const PictureTurn::Lines near =
        m_turn.Range(layout.LineAtRow(y - (kLeastMarkHeight - 1)), layout.LineAtRow(y + 1));
    line = m_picture->WorstLine(std::min(near.first, line), std::max(near.end, line + 1))
               .value_or(line);
    const std::optional<gac::LineSummary> summary = m_picture->Line(line);
    if (!summary) {
        return;
    }
    m_pointedText =
        QString::fromStdString(pass::PointedLineText(*summary, m_picture->VerdictOf(line)));
    QToolTip::showText(event->globalPosition().toPoint(), m_pointedText, this);
}

} // namespace app
