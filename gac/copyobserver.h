#pragma once

namespace gac {

/// What a record copy tells the window while it runs. Either call may throw to abandon the
/// copy (the window closing, say); the copy then unwinds without leaving an output behind.
class CopyObserver
{
public:
    virtual ~CopyObserver() = default;

    /// The share of the records copied so far, 0 to 100.
    virtual void SetProgress(int percent) = 0;

    /// Called after every record so the window stays live; it may let other handlers run.
    /// An observer may let the window handle its events less often, on a clock of its own.
    virtual void HandlePendingEvents() = 0;
};

} // namespace gac
