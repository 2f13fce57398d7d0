#pragma once

#include <cstdint>
#include <string>

namespace app {

/// The name of the settings file, kept in the start-up directory.
inline constexpr const char* kSettingsFileName = "tolvane.cfg";

/// The farthest a window's edge is placed from the screen's origin, and its largest size:
/// window systems hold coordinates in 16 bits.
inline constexpr std::int32_t kFarthestPlace = 32767;

/// Where a window stands on the screen: outer bounds in pixels.
struct WindowBounds
{
    std::int32_t top = 0;
    std::int32_t left = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool operator==(const WindowBounds&) const = default;
};

/// What the pass picture shows.
struct PictureSettings
{
    int channel = 4;         ///< 1 to 5, or pass::kCompositeChannel for channels 1, 2 and 4
    bool grid = false;       ///< latitude and longitude lines
    bool northUp = false;    ///< a pass that flies south turned so that north is at the top
    bool coastlines = false; ///< the coastlines marked
    bool operator==(const PictureSettings&) const = default;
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
    /// The folder outputs go to; empty for beside the input.
    virtual void SetOutputDir(const std::string& outputDir) = 0;
    /// Whether whole-line outputs leave out the lines judged bad.
    virtual void SetDropBadLines(bool on) = 0;
    /// What the pass picture shows.
    virtual void SetPicture(const PictureSettings& picture) = 0;
};

/// Reads HomeDir + "tolvane.cfg": the working directory, then, where it names an existing
/// directory, the window's top, left, width and height, each held within ±kFarthestPlace,
/// then the sixth line, whole scan lines for GAC readers: on when it is a whole number other
/// than 0, off otherwise (empty, missing or not a number, without an error), then the seventh,
/// the output folder as it was written (empty or missing: beside the input), then the eighth,
/// dropping bad lines, read as the sixth is, so a five-, six- or seven-line file reads as it
/// always did, then the picture: the ninth line its channel ("1" to "5" or "rgb"; anything else
/// channel 4), the tenth, eleventh and twelfth the grid, North Up and coastlines, each read as
/// the sixth is. Lines after the twelfth are never read. No file (or a
/// directory of that name) is no error and changes nothing. Only the file's first 64 KiB are read,
/// ample for its lines. Throws IoError when the file cannot be read ("File access denied" also for
/// one that is not a regular file, such as a pipe) and ConversionError at the first line that is
/// not a whole number, reading no further.
void ReadSettings(const std::string& homeDir, SettingsTarget& target);

/// Writes the five lines, each ending in CR LF, a sixth, "1" when whole scan lines are on
/// ("0" when they are off and a seventh follows), and a seventh, the output folder, only when
/// one is chosen (empty when dropping bad lines follows), and an eighth, "1", only when bad
/// lines are dropped, then the picture's ninth to twelfth lines (channel, grid, North Up,
/// coastlines); each of the lines from the
/// sixth on is written only when it or a line after it differs from what a missing line reads
/// as: with none of them the file is the five lines alone. The new file replaces the
/// old one only once it is complete and on the disk, so a failed save or a power cut leaves the
/// previous settings whole. A settings file that is a symbolic link stays one: the file it
/// leads to is replaced, in its own folder. Throws IoError, "File access denied" also when the
/// old file may not be written.
void SaveSettings(const std::string& homeDir, const std::string& workDir,
                  const WindowBounds& bounds, bool wholeLines = false,
                  const std::string& outputDir = {}, bool dropBadLines = false,
                  const PictureSettings& picture = {});

} // namespace app
