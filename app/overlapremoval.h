#pragma once

#include "app/core/lastoutput.h"
#include "gac/recordcopier.h"

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace app {

/// Where and how Remove Overlaps writes, as the window's OK does.
struct RemovalSettings
{
    std::string outputDir; ///< empty: beside each input
    gac::OutputLayout layout = gac::OutputLayout::Records;
    bool dropBadLines = false;
    /// Whether the window has been asked to close meanwhile.
    std::function<bool()> closing;
};

/// Remove Overlaps on the files at `paths`, as `tolvane-cli dedupe` does: reads them (a file
/// that cannot take part is shown in the error box and left out), shows what would become of
/// each and, on OK, writes the outputs in time order with a progress that can be cancelled,
/// adding each to `written` once it is in place. Files of several satellites or outputs that
/// would collide are shown in the error box, nothing written. Returns whether OK was given.
/// Throws what a write throws (the outputs before it stay), and CopyAbandoned when cancelled
/// or when the window is closing.
bool RemoveOverlaps(QWidget* parent, const std::vector<std::string>& paths,
                    const RemovalSettings& settings, std::vector<WrittenOutput>& written);

} // namespace app
