#pragma once

#include "pass/channelpicture.h"
#include "pass/passpicture.h"
#include "pass/pixelprobe.h"
#include "range/trimrange.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>

class QComboBox;
class QImage;
class QLabel;

namespace app {

class PassView;

/// The pass beside the trim range: a line summing the file up, the box that chooses the
/// picture's channel, the picture (or, for a file that cannot be drawn, the reason in its
/// place), and the UTC time and nadir place of the first and the last line OK writes. It stands in
/// its parent from `left` to the right edge and follows the parent's size. The picture is made on a
/// thread of its own; the window's thread only shows the result.
class PassPanel : public QWidget
{
public:
    PassPanel(range::TrimRange& range, QWidget* parent, int left);
    ~PassPanel() override;
    PassPanel(const PassPanel&) = delete;
    PassPanel& operator=(const PassPanel&) = delete;

    /// Starts making the picture of the file at `path`, stopping the work for the file before
    /// and clearing what it showed. Records of the file offered to the feed returned are not
    /// read again for the picture; it must be closed once nothing more is offered, and it
    /// lasts until the next Load.
    pass::RecordFeed* Load(const std::string& path);
    /// Whether a picture is being made.
    bool IsMaking() const { return m_making; }
    /// What the picture shows: the channel box's choice, the grid and the coastlines.
    const pass::PictureStyle& Style() const { return m_style; }
    /// Shows the picture in `style` from now on, this file's and the next; the channel box
    /// follows. The picture of a style other than channel 4 alone is made on a thread of its
    /// own, once per pick; the one before stands until it is ready.
    void SetStyle(const pass::PictureStyle& style);
    /// Turns a pass that flies south so that north is at the top, this file's and the next.
    void SetNorthUp(bool on);
    /// Also told what the pointer readout shows, and an empty text when it shows nothing.
    void SetReadoutFollower(std::function<void(const QString& text)> follower)
    {
        m_readoutFollower = std::move(follower);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show(std::uint64_t generation, std::shared_ptr<const pass::PassPicture> picture,
              const QImage& image);
    void ShowFailure(std::uint64_t generation, const QString& reason);
    void ShowRangeEnds();
    void ShowReadout(std::int32_t line, int pixel);
    void FitToParent();
    void ShowLegend();
    /// Shows the picture in the style chosen: at once where it is made, else once it is.
    void DrawStyle();
    void ShowStyled(std::uint64_t generation, const pass::PictureStyle& style,
                    const std::shared_ptr<const pass::ChannelPicture>& styled);
    void ShowCoastProblem(std::uint64_t generation, const QString& problem);
    /// Fills the channel box with the channels the picked file holds.
    void FillChannelBox();

    range::TrimRange& m_range;
    int m_left;
    QLabel* m_summary = nullptr;
    QComboBox* m_channelBox = nullptr;
    PassView* m_view = nullptr;
    QLabel* m_note = nullptr;
    QLabel* m_legend = nullptr;
    QLabel* m_readout = nullptr;
    QLabel* m_startUtc = nullptr;
    QLabel* m_startPlace = nullptr;
    QLabel* m_endUtc = nullptr;
    QLabel* m_endPlace = nullptr;
    std::shared_ptr<const pass::PassPicture> m_picture;
    pass::PictureStyle m_style;
    /// What channel 3's slot holds in most of the picked file's lines.
    pass::Channel3 m_channel3 = pass::Channel3::B;
    /// The pictures of this pick in the styles drawn so far, other than channel 4 alone.
    std::vector<std::pair<pass::PictureStyle, std::shared_ptr<const pass::ChannelPicture>>>
        m_styled;
    /// Where the coastlines cross this pick's pass, once a picture with them has been made.
    std::shared_ptr<const pass::SwathMarks> m_coast;
    /// Why the coastlines cannot be drawn; empty while they can.
    QString m_coastProblem;
    std::string m_path;
    /// Reads the pixels of the line pointed at; none while there is no picture.
    std::unique_ptr<pass::PixelProbe> m_probe;
    std::function<void(const QString& text)> m_readoutFollower;
    std::uint64_t m_generation = 0;
    bool m_making = false;
    /// Kept from pick to pick, so that its buffers are ready before the next pick's check
    /// reads its first records.
    pass::RecordFeed m_feed;
    // Last, so that they are stopped and joined before anything they use or report to goes.
    std::jthread m_worker;
    /// Makes the picture in another style.
    std::jthread m_styleWorker;
};

} // namespace app
