#pragma once

#include "pass/channelpicture.h"
#include "pass/linequality.h"
#include "pass/passpicture.h"

#include <QColor>
#include <QString>

// The marks in the pass picture's margin and the legend that names them, kept together so
// that the legend always shows the colours the picture draws.

namespace app {

/// The colour of a break's mark.
QColor MarkColour(pass::BreakKind kind);

/// The colour of the mark of lines judged suspect or bad.
QColor MarkColour(pass::Verdict verdict);

/// The colour of the trim range's band edges.
QColor BandColour();

/// The name of picture channel `channel` (1 to 5, or pass::kCompositeChannel) in the channel
/// box: channel 3 as `channel3` says the file holds it.
QString ChannelName(int channel, pass::Channel3 channel3);

/// The legend of a picture: the channel it shows and how, the band, the grid and the
/// coastlines where it draws them, and a swatch and a name for each kind of break and verdict
/// it has.
struct Legend
{
    QString richText; ///< swatches and names
    QString spoken;   ///< the names alone, for assistive tools
};

Legend LegendOf(const pass::PassPicture& picture, const pass::PictureStyle& style,
                pass::Channel3 channel3);

} // namespace app
