#pragma once

namespace cli {

/// What a run of tolvane-cli ends with; a run that meets several outcomes ends with the
/// highest.
enum class ExitCode : int
{
    Done = 0,         ///< everything asked for was done
    Usage = 1,        ///< the command line was wrong
    BadInput = 2,     ///< an input could not be read or is not a GAC file
    NothingToDo = 3,  ///< the input gives the command nothing to do (no split offered)
    OutputFailed = 4, ///< an output could not be written
    ErrorFound = 5,   ///< `check` found what makes readers refuse or misread a file
};

/// Keeps the highest of the outcomes it is given.
class Outcome
{
public:
    void Add(ExitCode code) noexcept
    {
        if (static_cast<int>(code) > static_cast<int>(m_code)) {
            m_code = code;
        }
    }
    ExitCode Code() const noexcept { return m_code; }

private:
    ExitCode m_code = ExitCode::Done;
};

} // namespace cli
