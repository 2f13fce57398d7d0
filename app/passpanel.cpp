#include "app/passpanel.h"

#include "app/core/pointerreadout.h"
#include "app/names/controlname.h"
#include "app/passmarks.h"
#include "app/passview.h"
#include "pass/picturereading.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>

namespace app {
namespace {

constexpr int kTop = 3;
constexpr int kGap = 4;

/// A label that assistive tools read by its text, so it has no accessible name of its own.
QLabel* TextLabel(QWidget* parent, const char* name)
{
    auto* label = Named(new QLabel(parent), QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

/// Rows of 409 pixels of `bytesPerPixel` bytes (grey, or red, green and blue) as an image.
QImage ImageOf(const std::vector<std::uint8_t>& pixels, std::int32_t rows,
               std::size_t bytesPerPixel)
{
    if (rows == 0) {
        return {};
    }
    const QImage image(pixels.data(), static_cast<int>(gac::kPixelsPerLine), rows,
                       static_cast<qsizetype>(gac::kPixelsPerLine * bytesPerPixel),
                       bytesPerPixel == 3 ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
    return image.copy(); // owns its pixels once the picture's are gone
}

/// The picture as the pick makes it: channel 4 in grey, no grid.
constexpr pass::PictureStyle kPickedStyle{};

/// What channel 3's slot holds in most of the first, middle and last lines (the slot switches
/// at most a few times a pass, between day and night), read through `probe`; 3B where it
/// tells nothing. Throws IoError.
pass::Channel3 HeldChannel3(pass::PixelProbe& probe, std::int32_t lineCount)
{
    int a = 0;
    for (const std::int32_t n : {1, (lineCount + 1) / 2, lineCount}) {
        const pass::PixelLine* line = probe.Line(n);
        a += line != nullptr && line->channel3 == pass::Channel3::A ? 1 : 0;
    }
    return a >= 2 ? pass::Channel3::A : pass::Channel3::B;
}

} // namespace

PassPanel::PassPanel(range::TrimRange& range, QWidget* parent, int left)
    : QWidget(parent), m_range(range), m_left(left)
{
    Named(this, QStringLiteral("Panel4"), tr("Pass picture"));
    m_summary = TextLabel(this, "PassSummary");
    m_summary->setWordWrap(true); // a file of many passes may need two lines
    m_channelBox =
        Named(new QComboBox(this), QStringLiteral("PictureChannel"), tr("Picture channel"));
    // Screen readers on Linux speak a box by its choice, and name it by its label.
    auto* channelLabel = TextLabel(this, "PictureChannelLabel");
    channelLabel->setText(tr("&Channel"));
    channelLabel->setBuddy(m_channelBox);
    FillChannelBox();
    m_view = Named(new PassView(m_range, this), QStringLiteral("PassView"), tr("Pass picture"));
    m_note = TextLabel(this, "PassNote");
    m_note->setAlignment(Qt::AlignCenter);
    m_note->setWordWrap(true);
    m_note->hide();
    m_legend = TextLabel(this, "PictureLegend");
    m_legend->setTextFormat(Qt::RichText);
    m_legend->setWordWrap(true);
    m_legend->hide();
    m_readout = TextLabel(this, "PointerReadout");
    // A long readout is cut at the panel's edge rather than widening the window.
    m_readout->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_readout->setMinimumHeight(m_readout->fontMetrics().height());
    m_startUtc = TextLabel(this, "StartUtc");
    m_startPlace = TextLabel(this, "StartPlace");
    m_endUtc = TextLabel(this, "EndUtc");
    m_endPlace = TextLabel(this, "EndPlace");

    auto* ends = new QGridLayout;
    ends->addWidget(m_startUtc, 0, 0);
    ends->addWidget(m_startPlace, 0, 1, Qt::AlignRight);
    ends->addWidget(m_endUtc, 1, 0);
    ends->addWidget(m_endPlace, 1, 1, Qt::AlignRight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, kGap, kGap);
    column->setSpacing(kGap);
    auto* top = new QHBoxLayout;
    top->addWidget(m_summary, 1);
    top->addWidget(channelLabel, 0, Qt::AlignTop);
    top->addWidget(m_channelBox, 0, Qt::AlignTop);
    column->addLayout(top);
    column->addWidget(m_view, 1);
    column->addWidget(m_note, 1);
    column->addWidget(m_legend);
    column->addWidget(m_readout);
    column->addLayout(ends);

    m_view->SetPointedHandler([this](std::int32_t line, int pixel) { ShowReadout(line, pixel); });
    connect(m_channelBox, &QComboBox::activated, this, [this](int index) {
        pass::PictureStyle style = m_style;
        style.channel = m_channelBox->itemData(index).toInt();
        SetStyle(style);
    });
    m_range.AddFollower([this](const range::TrimRangeEvent& /*event*/) {
        ShowRangeEnds();
        m_view->update();
    });
    parent->installEventFilter(this);
    FitToParent();
}

PassPanel::~PassPanel() = default;

pass::RecordFeed* PassPanel::Load(const std::string& path)
{
    m_worker = {}; // asks the work for the file before to stop and waits for it
    m_styleWorker = {};
    m_styled.clear();
    m_coast.reset();
    m_coastProblem.clear();
    m_feed.Reopen();
    const std::uint64_t generation = ++m_generation;
    m_picture.reset();
    m_probe.reset();
    m_path = path;
    ShowReadout(0, 0);
    m_view->SetPicture(nullptr, {});
    m_view->show();
    m_note->hide();
    m_note->clear();
    ShowLegend();
    FillChannelBox();
    m_summary->clear();
    ShowRangeEnds();
    m_making = true;
    m_worker = std::jthread([this, generation, path](std::stop_token stop) {
        try {
            std::optional<pass::PassPicture> made =
                pass::MakePassPicture(path, stop, {.feed = &m_feed});
            if (!made) {
                return;
            }
            auto picture = std::make_shared<const pass::PassPicture>(std::move(*made));
            QImage image = ImageOf(picture->grey, picture->rows, 1);
            QMetaObject::invokeMethod(
                this, [this, generation, picture, image] { Show(generation, picture, image); },
                Qt::QueuedConnection);
        } catch (const std::exception& error) {
            QMetaObject::invokeMethod(
                this,
                [this, generation, reason = QString::fromLocal8Bit(error.what())] {
                    ShowFailure(generation, reason);
                },
                Qt::QueuedConnection);
        }
    });
    return &m_feed;
}

void PassPanel::Show(std::uint64_t generation, std::shared_ptr<const pass::PassPicture> picture,
                     const QImage& image)
{
    if (generation != m_generation) {
        return; // made for a file picked before
    }
    m_making = false;
    m_picture = std::move(picture);
    m_summary->setText(QString::fromStdString(pass::SummaryText(*m_picture)));
    const bool drawn = m_picture->format.CanDraw();
    m_note->setText(QString::fromStdString(m_picture->format.noPicture));
    m_note->setVisible(!drawn);
    m_view->setVisible(drawn);
    if (drawn) {
        try {
            m_probe = std::make_unique<pass::PixelProbe>(m_path, m_picture->format);
        } catch (const std::exception&) {
            // The picture stands; pointing at it only tells no values.
        }
    }
    m_view->SetPicture(drawn ? m_picture : nullptr, image);
    FillChannelBox();
    if (drawn) {
        DrawStyle();
    }
    ShowLegend();
    ShowRangeEnds();
}

void PassPanel::SetStyle(const pass::PictureStyle& style)
{
    if (style == m_style) {
        return;
    }
    m_style = style;
    const int index = m_channelBox->findData(m_style.channel);
    m_channelBox->setCurrentIndex(index >= 0 ? index
                                             : m_channelBox->findData(kPickedStyle.channel));
    if (m_picture != nullptr && m_picture->format.CanDraw()) {
        DrawStyle();
        ShowLegend();
    }
}

void PassPanel::SetNorthUp(bool on)
{
    m_view->SetNorthUp(on);
}

void PassPanel::DrawStyle()
{
    // The tiles of lines one a row open the file: one that has gone since shows the rows
    // made, and no finer ones.
    const auto tilesOf = [this](const std::vector<pass::GreyMap>& maps,
                                std::shared_ptr<const pass::SwathMarks> coast) {
        try {
            return std::make_shared<const pass::SwathTiles>(m_path, m_picture->format,
                                                            pass::ChannelsShown(m_style.channel),
                                                            maps, m_style.grid, std::move(coast));
        } catch (const std::exception&) {
            return std::shared_ptr<const pass::SwathTiles>();
        }
    };
    if (m_style == kPickedStyle) {
        m_styleWorker = {};
        m_view->SetRows(ImageOf(m_picture->grey, m_picture->rows, 1),
                        tilesOf({m_picture->stretch}, nullptr));
        return;
    }
    for (const auto& [style, styled] : m_styled) {
        if (style == m_style) {
            m_styleWorker = {};
            m_view->SetRows(ImageOf(styled->pixels, styled->rows, styled->bytesPerPixel),
                            tilesOf(styled->maps, styled->coast));
            return;
        }
    }
    // The coastlines' marks of this pick are traced once, by the first picture with them.
    m_styleWorker = std::jthread([this, generation = m_generation, style = m_style,
                                  picture = m_picture, path = m_path,
                                  coast = m_coast](std::stop_token stop) {
        try {
            std::optional<pass::ChannelPicture> made = pass::MakeChannelPicture(
                path, picture->format, picture->LineCount(), picture->rows, style, stop, coast);
            if (!made) {
                return;
            }
            auto styled = std::make_shared<const pass::ChannelPicture>(std::move(*made));
            QMetaObject::invokeMethod(
                this, [this, generation, style, styled] { ShowStyled(generation, style, styled); },
                Qt::QueuedConnection);
        } catch (const pass::CoastlineError& error) {
            QMetaObject::invokeMethod(
                this,
                [this, generation, problem = QString::fromLocal8Bit(error.what())] {
                    ShowCoastProblem(generation, problem);
                },
                Qt::QueuedConnection);
        } catch (const std::exception&) {
            // A file that changed under the picture keeps the picture shown.
        }
    });
}

void PassPanel::ShowCoastProblem(std::uint64_t generation, const QString& problem)
{
    if (generation != m_generation) {
        return;
    }
    // Told under the picture, which stands as it was; the next pick tries again.
    m_coastProblem = problem;
    ShowLegend();
}

void PassPanel::ShowStyled(std::uint64_t generation, const pass::PictureStyle& style,
                           const std::shared_ptr<const pass::ChannelPicture>& styled)
{
    if (generation != m_generation) {
        return; // made for a file picked before
    }
    m_styled.emplace_back(style, styled);
    if (styled->coast != nullptr) {
        m_coast = styled->coast;
    }
    if (style == m_style) {
        DrawStyle();
    }
}

void PassPanel::FillChannelBox()
{
    const QSignalBlocker quiet(m_channelBox);
    m_channelBox->clear();
    const bool drawn = m_picture != nullptr && m_picture->format.CanDraw();
    m_channel3 = pass::Channel3::B;
    try {
        if (drawn && m_probe != nullptr) {
            m_channel3 = HeldChannel3(*m_probe, m_picture->LineCount());
        }
    } catch (const std::exception&) {
        // A file that changed under the picture names channel 3 as most files hold it.
    }
    for (const int channel : {1, 2, 3, 4, 5, pass::kCompositeChannel}) {
        m_channelBox->addItem(ChannelName(channel, m_channel3), channel);
    }
    m_channelBox->setCurrentIndex(m_channelBox->findData(m_style.channel));
    m_channelBox->setEnabled(drawn);
}

void PassPanel::ShowLegend()
{
    const bool drawn = m_picture != nullptr && m_picture->format.CanDraw();
    Legend legend = drawn ? LegendOf(*m_picture, m_style, m_channel3) : Legend{};
    if (drawn && m_style.coastlines && !m_coastProblem.isEmpty()) {
        legend.richText += QStringLiteral("<br>") + m_coastProblem.toHtmlEscaped();
        legend.spoken += QStringLiteral(" ") + m_coastProblem;
    }
    m_legend->setText(legend.richText);
    m_legend->setAccessibleName(legend.spoken);
    m_legend->setVisible(drawn && !legend.richText.isEmpty());
}

void PassPanel::ShowFailure(std::uint64_t generation, const QString& reason)
{
    if (generation != m_generation) {
        return;
    }
    m_making = false;
    m_note->setText(reason);
    m_note->show();
    m_view->hide();
}

void PassPanel::ShowRangeEnds()
{
    std::optional<gac::LineSummary> first;
    std::optional<gac::LineSummary> last;
    if (m_picture != nullptr) {
        first = m_picture->Line(m_range.StartLine());
        last = m_picture->Line(m_range.EndLine() - 1);
    }
    const auto show = [](QLabel* label, const std::optional<gac::LineSummary>& line, auto text) {
        label->setText(line ? QString::fromStdString(text(*line)) : QString());
    };
    show(m_startUtc, first, pass::UtcText);
    show(m_endUtc, last, pass::UtcText);
    const auto place = [](const gac::LineSummary& line) { return gac::PlaceText(line.nadir); };
    show(m_startPlace, first, place);
    show(m_endPlace, last, place);
}

void PassPanel::ShowReadout(std::int32_t line, int pixel)
{
    QString text;
    if (m_probe != nullptr && line != 0 && pixel != 0) {
        try {
            if (const pass::PixelLine* pixels = m_probe->Line(line)) {
                text = QString::fromStdString(PointerReadoutText(*pixels, pixel, m_style.channel));
            }
        } catch (const std::exception&) {
            // A file that changed under the picture tells nothing more.
        }
    }
    m_readout->setText(text);
    if (m_readoutFollower) {
        m_readoutFollower(text);
    }
}

bool PassPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize) {
        FitToParent();
    }
    return false;
}

void PassPanel::FitToParent()
{
    const QWidget* area = parentWidget();
    setGeometry(m_left, kTop, std::max(area->width() - m_left, 0),
                std::max(area->height() - kTop, 0));
}

} // namespace app
