#include "app/settingsfile.h"

#include "app/textlines.h"
#include "app/wholenumber.h"
#include "gac/osfile.h"
#include "gac/replacementfile.h"

#include <array>
#include <span>

namespace app {
namespace {

std::string ReadWhole(const std::string& path)
{
    const gac::OsFile file = gac::OsFile::OpenForReading(path);
    std::string text(static_cast<std::size_t>(file.Size()), '\0');
    text.resize(file.ReadAt(0, std::as_writable_bytes(std::span(text))));
    return text;
}

} // namespace

void ReadSettings(const std::string& homeDir, SettingsTarget& target)
{
    const std::string path = homeDir + kSettingsFileName;
    if (!gac::IsPlainFile(path)) {
        return;
    }
    const std::string text = ReadWhole(path);
    TextLines lines(text);
    const std::string workDir = lines.Next();
    target.SetWorkDir(workDir);
    if (!gac::IsDirectory(workDir)) {
        return;
    }
    target.PointFileListAt(workDir);
    target.SetTop(ToWholeNumber(lines.Next()));
    target.SetLeft(ToWholeNumber(lines.Next()));
    target.SetWidth(ToWholeNumber(lines.Next()));
    target.SetHeight(ToWholeNumber(lines.Next()));
    const std::string wholeLines = lines.Next();
    target.SetWholeLines(!wholeLines.empty() && ToWholeNumber(wholeLines) != 0);
}

void SaveSettings(const std::string& homeDir, const std::string& workDir,
                  const WindowBounds& bounds, bool wholeLines)
{
    std::string text = workDir + "\r\n";
    for (const std::int32_t value : {bounds.top, bounds.left, bounds.width, bounds.height}) {
        text += std::to_string(value) + "\r\n";
    }
    if (wholeLines) {
        text += "1\r\n";
    }
    gac::ReplacementFile file(homeDir + kSettingsFileName);
    file.Append(std::as_bytes(std::span(text)));
    file.Commit();
}

} // namespace app
