#include "app/passpanel.h"

#include "app/core/pointerreadout.h"
#include "app/names/controlname.h"
#include "app/passmarks.h"
#include "app/passview.h"
#include "pass/picturereading.h"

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

/// The picture's greys as an image, one pixel row per picture row.
QImage ImageOf(const pass::PassPicture& picture)
{
    if (picture.rows == 0) {
        return {};
    }
    const QImage rows(picture.grey.data(), static_cast<int>(gac::kPixelsPerLine), picture.rows,
                      static_cast<qsizetype>(gac::kPixelsPerLine), QImage::Format_Grayscale8);
    return rows.copy(); // owns its pixels once the picture's greys are gone
}

} // namespace

PassPanel::PassPanel(range::TrimRange& range, QWidget* parent, int left)
    : QWidget(parent), m_range(range), m_left(left)
{
    Named(this, QStringLiteral("Panel4"), tr("Pass picture"));
    m_summary = TextLabel(this, "PassSummary");
    m_summary->setWordWrap(true); // a file of many passes may need two lines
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
    column->addWidget(m_summary);
    column->addWidget(m_view, 1);
    column->addWidget(m_note, 1);
    column->addWidget(m_legend);
    column->addWidget(m_readout);
    column->addLayout(ends);

    m_view->SetPointedHandler([this](std::int32_t line, int pixel) { ShowReadout(line, pixel); });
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
    m_legend->hide();
    m_legend->clear();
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
            QImage image = ImageOf(*picture);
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
    std::shared_ptr<const pass::SwathTiles> tiles;
    if (drawn) {
        try {
            m_probe = std::make_unique<pass::PixelProbe>(m_path, m_picture->format);
            tiles = std::make_shared<const pass::SwathTiles>(
                m_path, m_picture->format, std::vector<int>{pass::kPictureChannel},
                std::vector<pass::GreyMap>{m_picture->stretch}, false);
        } catch (const std::exception&) {
            // The picture stands; pointing at it only tells no values, zooming no finer rows.
        }
    }
    m_view->SetPicture(drawn ? m_picture : nullptr, image, std::move(tiles));
    const Legend legend = LegendOf(*m_picture);
    m_legend->setText(legend.richText);
    m_legend->setAccessibleName(legend.spoken);
    m_legend->setVisible(drawn && !legend.richText.isEmpty());
    ShowRangeEnds();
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
                text = QString::fromStdString(
                    PointerReadoutText(*pixels, pixel, pass::kPictureChannel));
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
