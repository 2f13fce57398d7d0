#pragma once

#include "gac/copyobserver.h"

#include <functional>

class QProgressBar;

namespace app {

/// Thrown out of a running copy when the window is closing, to stop it cleanly; the copy
/// then removes its unfinished output. Not an error: nothing is shown for it.
struct CopyAbandoned
{};

/// Shows a copy's progress in the window's progress bar and keeps the window live while the
/// copy runs.
class CopyProgress : public gac::CopyObserver
{
public:
    /// `closing` tells whether the window has been asked to close meanwhile.
    CopyProgress(QProgressBar& bar, std::function<bool()> closing);

    void SetProgress(int percent) override;

    /// Lets the window handle what is waiting (painting, input). Throws CopyAbandoned once
    /// the window has been asked to close.
    void HandlePendingEvents() override;

private:
    QProgressBar& m_bar;
    std::function<bool()> m_closing;
};

} // namespace app
