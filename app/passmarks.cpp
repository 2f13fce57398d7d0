#include "app/passmarks.h"

#include "pass/swathrows.h"

#include <QCoreApplication>

#include <algorithm>

namespace app {
namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("PassMarks", text);
}

QString BreakKindText(pass::BreakKind kind)
{
    switch (kind) {
    case pass::BreakKind::Gap:
        return Tr("gap");
    case pass::BreakKind::Repeat:
        return Tr("repeat");
    case pass::BreakKind::TimeJump:
        return Tr("time jump");
    case pass::BreakKind::NewPass:
        break;
    }
    return Tr("new pass");
}

/// What channel `channel` measures, and how its picture shows it.
QString ChannelMeaning(int channel, pass::Channel3 channel3)
{
    switch (channel) {
    case 1:
        return Tr("visible, 0.63 µm, bright scenes white");
    case 2:
        return Tr("near infrared, 0.86 µm, bright scenes white");
    case 3:
        return channel3 == pass::Channel3::A ? Tr("near infrared, 1.6 µm, bright scenes white")
                                             : Tr("infrared, 3.7 µm, cold scenes white");
    case 4:
        return Tr("thermal infrared, 10.8 µm, cold scenes white");
    case 5:
        return Tr("thermal infrared, 12 µm, cold scenes white");
    default:
        break;
    }
    return Tr("channels 1, 2 and 4 as red, green and blue");
}

} // namespace

QColor BandColour()
{
    return {255, 210, 0};
}

QString ChannelName(int channel, pass::Channel3 channel3)
{
    if (channel == pass::kCompositeChannel) {
        return QStringLiteral("RGB (1,2,4)");
    }
    if (channel == 3) {
        return channel3 == pass::Channel3::A ? QStringLiteral("3A") : QStringLiteral("3B");
    }
    return QString::number(channel);
}

QColor MarkColour(pass::BreakKind kind)
{
    switch (kind) {
    case pass::BreakKind::Gap:
        return {255, 140, 0};
    case pass::BreakKind::Repeat:
        return {200, 0, 200};
    case pass::BreakKind::TimeJump:
        return {0, 170, 255};
    case pass::BreakKind::NewPass:
        break;
    }
    return {230, 0, 0};
}

QColor MarkColour(pass::Verdict verdict)
{
    // Dark, so that they stand apart from the breaks' bright marks beside them.
    return verdict == pass::Verdict::Bad ? QColor(120, 0, 0) : QColor(170, 130, 0);
}

Legend LegendOf(const pass::PassPicture& picture, const pass::PictureStyle& style,
                pass::Channel3 channel3)
{
    const int channel = style.channel;
    const auto swatch = [](const QColor& colour, const QString& name) {
        return QStringLiteral("<span style=\"color:%1; font-size:large\">&#9632;</span>&nbsp;%2")
            .arg(colour.name(), name.toHtmlEscaped());
    };
    const QString shown =
        Tr("Channel %1: %2").arg(ChannelName(channel, channel3), ChannelMeaning(channel, channel3));
    const QString band = Tr("the lines OK writes");
    QStringList swatches{shown.toHtmlEscaped(), swatch(BandColour(), band)};
    QStringList marks;
    const auto add = [&](const QColor& colour, const QString& name) {
        swatches << swatch(colour, name);
        marks << name;
    };
    const auto colourOf = [](const std::array<std::uint8_t, 3>& rgb) {
        return QColor(rgb[0], rgb[1], rgb[2]);
    };
    if (style.grid) {
        add(colourOf(pass::kGridColour), Tr("10° grid"));
    }
    if (style.coastlines) {
        add(colourOf(pass::kCoastColour), Tr("coastlines"));
    }
    for (const pass::BreakKind kind : pass::kBreakKinds) {
        if (std::ranges::any_of(picture.analysis.breaks,
                                [kind](const pass::Break& mark) { return mark.kind == kind; })) {
            add(MarkColour(kind), BreakKindText(kind));
        }
    }
    if (picture.CountOf(pass::Verdict::Suspect) != 0) {
        add(MarkColour(pass::Verdict::Suspect), Tr("suspect lines"));
    }
    if (picture.CountOf(pass::Verdict::Bad) != 0) {
        add(MarkColour(pass::Verdict::Bad), Tr("bad lines"));
    }
    QString spoken = shown + QStringLiteral(". ") + Tr("Band: %1.").arg(band);
    if (!marks.isEmpty()) {
        spoken += QStringLiteral(" ") + Tr("Marks: %1").arg(marks.join(QStringLiteral(", ")));
    }
    return {swatches.join(QStringLiteral(" &nbsp; ")), spoken};
}

} // namespace app
