#pragma once

#include <cstdint>
#include <string>

namespace app {

/// The name of the settings file, kept in the start-up directory.
inline constexpr const char* kSettingsFileName = "tolvane.cfg";

/// Where a window stands on the screen: outer bounds in pixels.
struct WindowBounds
{
    std::int32_t top = 0;
    std::int32_t left = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

/// What reading the settings changes, each value applied the moment it has been read, so that
/// an error further down leaves the earlier values in force.
class SettingsTarget
{
public:
    virtual ~SettingsTarget() = default;
    virtual void SetWorkDir(const std::string& workDir) = 0;
    /// Makes `directory` the file list's directory (and so the current directory).
    virtual void PointFileListAt(const std::string& directory) = 0;
    virtual void SetTop(std::int32_t top) = 0;
    virtual void SetLeft(std::int32_t left) = 0;
    virtual void SetWidth(std::int32_t width) = 0;
    virtual void SetHeight(std::int32_t height) = 0;
    /// Whether outputs are written as whole scan lines for GAC readers.
    virtual void SetWholeLines(bool on) = 0;
};

/// Reads HomeDir + "tolvane.cfg": the working directory, then, where it names an existing
/// directory, the window's top, left, width and height, then the sixth line, whole scan lines
/// for GAC readers: a whole number, 0 for off and any other for on; an empty or missing sixth
/// line is off, so a five-line file reads as it always did. No file (or a directory of that
/// name) is no error and changes nothing. Throws IoError when the file cannot be read and
/// ConversionError at the first line that is not a whole number, reading no further.
void ReadSettings(const std::string& homeDir, SettingsTarget& target);

/// Writes the five lines, each ending in CR LF, and a sixth, "1", only when whole scan lines
/// are on: with them off the file is the five lines alone. The new file replaces the old one
/// only once it is complete, so a failed save leaves the previous settings whole. Throws
/// IoError.
void SaveSettings(const std::string& homeDir, const std::string& workDir,
                  const WindowBounds& bounds, bool wholeLines = false);

} // namespace app
