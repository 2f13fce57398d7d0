#pragma once

#include "app/core/passlayout.h"
#include "app/core/pictureturn.h"
#include "app/core/picturezoom.h"
#include "app/tilecache.h"
#include "pass/passpicture.h"
#include "range/trimrange.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QScrollBar;

namespace app {

/// The picture of a pass, one row per scan line (combined to fit the height), with the trim
/// range as a band, the numbering's first break as a line across, and the breaks and the
/// lines judged suspect or bad marked in a margin on the left. The wheel (at the pointer) and
/// the + and - keys zoom from the whole pass down to one scan line per pixel row; the scroll
/// bar on the right, the arrow and page keys move along the pass. Zoomed in past the rows the
/// picture was made with, it shows lines one a row, read for the lines shown as they are
/// needed. Pointing at it tells the line's number, time and place; dragging on it from one
/// line to another makes them the trim range through the model, whose rules decide. With North
/// Up, a pass that flies south is shown turned end to end, and all of that follows the turn.
class PassView : public QWidget
{
public:
    /// Width of the margin that holds the marks, left of the picture.
    static constexpr int kMarginWidth = 16;

    PassView(range::TrimRange& range, QWidget* parent);

    /// Shows `picture` drawn as `image` (one pixel row per picture row), the whole pass, and
    /// lines one a row from `tiles` where zoomed in further; a null picture shows nothing.
    void SetPicture(std::shared_ptr<const pass::PassPicture> picture, QImage image,
                    std::shared_ptr<const pass::SwathTiles> tiles = nullptr);

    /// Draws the same pass from `image` and `tiles` from now on (another channel, say), as far
    /// in and at the same lines as before.
    void SetRows(QImage image, std::shared_ptr<const pass::SwathTiles> tiles);

    /// Turns a pass that flies south so that north is at the top (or back), this one and the
    /// next, as far in and at the same lines as before.
    void SetNorthUp(bool on);
    /// How the lines and pixels shown stand to the file's.
    const PictureTurn& Turn() const { return m_turn; }

    /// Where the picture is drawn in the widget: between the margin and the scroll bar.
    QRect PictureRect() const;
    /// Which lines are shown, and how closely, in shown lines (see PictureTurn).
    const PictureZoom& Zoom() const { return m_zoom; }
    /// Zooms `steps` steps in (out when negative) about the widget's row `y`, as the wheel does.
    void ZoomAt(int y, int steps);
    /// Shown lines from `first` on at the top, as the scroll bar moves them.
    void ScrollTo(std::int32_t first);

    /// The file's line drawn at `point` of the widget; 0 without a picture.
    std::int32_t LineAt(QPoint point) const;
    /// The widget's y of the row of the file's line n.
    int YOfLine(std::int32_t n) const;
    /// What pointing at the last line pointed at showed; empty before.
    const QString& PointedText() const { return m_pointedText; }
    /// The pixel (1 to 409, in the file's order) of a line drawn at `point`; 0 in the margin or
    /// without a picture.
    int PixelAt(QPoint point) const;

    /// Told the line and pixel under the pointer at every move over the picture, and 0, 0
    /// when the pointer leaves it.
    using PointedHandler = std::function<void(std::int32_t line, int pixel)>;
    void SetPointedHandler(PointedHandler handler) { m_onPointed = std::move(handler); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    PassLayout Layout() const;
    void ShowPointed(QMouseEvent* event, std::int32_t line);
    /// The picture as the zoom shows it, remade only when what it shows changed.
    const QPixmap& Composed(QSize size);
    void ZoomChanged();

    range::TrimRange& m_range;
    std::shared_ptr<const pass::PassPicture> m_picture;
    /// The picture's rows as the file holds them, and as they are shown: turned with the pass.
    QImage m_fileImage;
    QImage m_image;
    bool m_northUp = false;
    PictureTurn m_turn;
    PictureZoom m_zoom;
    QScrollBar* m_scrollBar;
    TileCache m_tiles;
    /// Grows with every tile that arrives, so that the composed picture is remade.
    std::uint64_t m_tileArrivals = 0;
    int m_wheelEighths = 0;
    struct ComposedKey
    {
        QSize size;
        std::int32_t first = 0;
        std::int32_t shown = 0;
        std::uint64_t tiles = 0;
        bool turned = false;
        bool operator==(const ComposedKey&) const = default;
    };
    ComposedKey m_composedKey;
    QPixmap m_composed;
    std::int32_t m_dragAnchor = 0;
    bool m_dragged = false;
    QString m_pointedText;
    PointedHandler m_onPointed;
};

} // namespace app
