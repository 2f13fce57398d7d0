#include "app/core/settingsfile.h"

#include "app/core/conversionerror.h"
#include "app/core/textlines.h"
#include "app/core/wholenumber.h"
#include "gac/osfile.h"
#include "gac/replacementfile.h"
#include "gac/scanline.h"
#include "pass/channelpicture.h"

#include <algorithm>
#include <filesystem>
#include <span>

namespace app {
namespace {

/// The most of the file that is read. The file holds twelve lines at most: a directory path,
/// which the system limits to 4096 bytes, and numbers; this leaves ample room for numbers
/// padded with spaces, while a huge file costs no time or memory.
constexpr std::size_t kLongestSettingsText = std::size_t{64} * 1024;

std::string ReadBeginning(const std::string& path)
{
    const gac::OsFile file = gac::OsFile::OpenForReading(path);
    std::string text(kLongestSettingsText, '\0');
    text.resize(file.ReadAt(0, std::as_writable_bytes(std::span(text))));
    return text;
}

/// A stored window coordinate or size held to what window systems can place (16-bit
/// coordinates), so that no sum or difference of the window's bounds can overflow.
std::int32_t Placeable(std::int32_t value)
{
    return std::clamp(value, -kFarthestPlace, kFarthestPlace);
}

/// Whether a line that holds a switch turns it on: a whole number other than 0. Anything
/// else is off without an error, so that a file that read before this line existed, with
/// whatever followed its fifth line, reads as it did.
bool IsOn(const std::string& line)
{
    try {
        return ToWholeNumber(line) != 0;
    } catch (const ConversionError&) {
        return false;
    }
}

/// The ninth line: the picture's channel.
std::string ChannelText(int channel)
{
    return channel == pass::kCompositeChannel ? "rgb" : std::to_string(channel);
}

int ChannelOf(const std::string& line)
{
    for (int channel = pass::kCompositeChannel; channel <= gac::kChannels; ++channel) {
        if (line == ChannelText(channel)) {
            return channel;
        }
    }
    return PictureSettings{}.channel;
}

/// The file a save replaces: the one a symbolic link of the settings file's name leads to
/// (through any chain of links, a missing end included), so that the link stays and what it
/// points to takes the new settings; else the settings file itself.
std::string FileToReplace(const std::string& path)
{
    // As many links as the system itself follows before it gives up on a loop.
    constexpr int kMostLinks = 40;
    std::filesystem::path file = path;
    std::error_code error;
    for (int links = 0; links < kMostLinks && std::filesystem::is_symlink(file, error); ++links) {
        const std::filesystem::path target = std::filesystem::read_symlink(file, error);
        if (error) {
            break;
        }
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return file.string();
}

/// Whether the file at `path` is a plain file that holds `text` and nothing else. The settings
/// are saved at every pick, mostly unchanged, and writing them costs a sync to the disk; a file
/// of another size is not opened at all.
bool HoldsAlready(const std::string& path, const std::string& text)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) ||
        std::filesystem::file_size(path, error) != text.size() || error) {
        return false;
    }
    try {
        return ReadBeginning(path) == text;
    } catch (const gac::IoError&) {
        return false; // the save then tells what is wrong with the file
    }
}

} // namespace

void ReadSettings(const std::string& homeDir, SettingsTarget& target)
{
    const std::string path = homeDir + kSettingsFileName;
    if (!gac::IsPlainFile(path)) {
        return;
    }
    const std::string text = ReadBeginning(path);
    TextLines lines(text);
    const std::string workDir = lines.Next();
    target.SetWorkDir(workDir);
    if (!gac::IsDirectory(workDir)) {
        return;
    }
    target.PointFileListAt(workDir);
    target.SetTop(Placeable(ToWholeNumber(lines.Next())));
    target.SetLeft(Placeable(ToWholeNumber(lines.Next())));
    target.SetWidth(Placeable(ToWholeNumber(lines.Next())));
    target.SetHeight(Placeable(ToWholeNumber(lines.Next())));
    target.SetWholeLines(IsOn(lines.Next()));
    target.SetOutputDir(lines.Next());
    target.SetDropBadLines(IsOn(lines.Next()));
    PictureSettings picture;
    picture.channel = ChannelOf(lines.Next());
    picture.grid = IsOn(lines.Next());
    picture.northUp = IsOn(lines.Next());
    picture.coastlines = IsOn(lines.Next());
    target.SetPicture(picture);
}

void SaveSettings(const std::string& homeDir, const std::string& workDir,
                  const WindowBounds& bounds, bool wholeLines, const std::string& outputDir,
                  bool dropBadLines, const PictureSettings& picture)
{
    std::string text = workDir + "\r\n";
    for (const std::int32_t value : {bounds.top, bounds.left, bounds.width, bounds.height}) {
        text += std::to_string(value) + "\r\n";
    }
    // The lines after the fifth, each with whether it says more than its absence would.
    const PictureSettings shown;
    const std::pair<std::string, bool> optional[] = {
        {wholeLines ? "1" : "0", wholeLines},
        {outputDir, !outputDir.empty()},
        {dropBadLines ? "1" : "0", dropBadLines},
        {ChannelText(picture.channel), picture.channel != shown.channel},
        {picture.grid ? "1" : "0", picture.grid != shown.grid},
        {picture.northUp ? "1" : "0", picture.northUp != shown.northUp},
        {picture.coastlines ? "1" : "0", picture.coastlines != shown.coastlines},
    };
    const auto last = std::find_if(std::rbegin(optional), std::rend(optional),
                                   [](const auto& line) { return line.second; });
    for (const auto* line = std::begin(optional); line != last.base(); ++line) {
        text += line->first;
        text += "\r\n";
    }
    const std::string path = FileToReplace(homeDir + kSettingsFileName);
    if (HoldsAlready(path, text)) {
        return;
    }
    gac::ReplacementFile file(path);
    file.Append(std::as_bytes(std::span(text)));
    // Synced before it replaces the old one: a power cut must not cost the user's place.
    file.Commit(gac::Durability::Synced);
}

} // namespace app
