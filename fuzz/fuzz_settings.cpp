// The settings file: a file whose bytes are the fuzzer's input is read as the window's
// settings, and what was read is saved and read back unchanged.

#include "app/core/conversionerror.h"
#include "app/core/settingsfile.h"
#include "app/core/textlines.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/scratchfolder.h"
#include "gac/ioerror.h"
#include "tests/support/tempdir.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace {

// Everything the settings set.
struct Settings
{
    std::optional<std::string> workDir;
    std::optional<std::string> fileList;
    std::optional<std::int32_t> top;
    std::optional<std::int32_t> left;
    std::optional<std::int32_t> width;
    std::optional<std::int32_t> height;
    std::optional<bool> wholeLines;
    std::optional<std::string> outputDir;
    std::optional<bool> dropBadLines;
    std::optional<app::PictureSettings> picture;

    bool operator==(const Settings&) const = default;
};

class RecordedSettings : public app::SettingsTarget
{
public:
    void SetWorkDir(const std::string& workDir) override { m_read.workDir = workDir; }
    void PointFileListAt(const std::string& directory) override { m_read.fileList = directory; }
    void SetTop(std::int32_t top) override { Set(m_read.top, top); }
    void SetLeft(std::int32_t left) override { Set(m_read.left, left); }
    void SetWidth(std::int32_t width) override { Set(m_read.width, width); }
    void SetHeight(std::int32_t height) override { Set(m_read.height, height); }
    void SetWholeLines(bool on) override
    {
        fuzz::Check(m_read.height.has_value(), "whole lines only after the height");
        m_read.wholeLines = on;
    }
    void SetOutputDir(const std::string& outputDir) override
    {
        fuzz::Check(m_read.wholeLines.has_value(), "the output folder only after whole lines");
        m_read.outputDir = outputDir;
    }
    void SetDropBadLines(bool on) override
    {
        fuzz::Check(m_read.outputDir.has_value(), "dropping bad lines only after the folder");
        m_read.dropBadLines = on;
    }
    void SetPicture(const app::PictureSettings& picture) override
    {
        fuzz::Check(m_read.dropBadLines.has_value(), "the picture only after dropping bad lines");
        fuzz::Check(picture.channel >= 0 && picture.channel <= 5, "a channel the picture has");
        m_read.picture = picture;
    }

    Settings m_read;

private:
    void Set(std::optional<std::int32_t>& field, std::int32_t value)
    {
        fuzz::Check(m_read.fileList.has_value(), "bounds only after the folder");
        field = value;
    }
};

Settings Read(const std::string& homeDir)
{
    RecordedSettings target;
    try {
        app::ReadSettings(homeDir, target);
    } catch (const app::ConversionError&) {
    } catch (const gac::IoError&) {
    }
    return target.m_read;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::AsText(data, size);
    app::TextLines lines(text);
    for (int i = 0; i < 10; ++i) {
        fuzz::Check(lines.Next().find_first_of("\r\x1a") == std::string::npos, "line ends");
    }

    fuzz::ClearScratchFolder();
    const std::string& homeDir = fuzz::ScratchFolder();
    testsupport::WriteWholeFile(homeDir + app::kSettingsFileName, std::string(text));
    const Settings read = Read(homeDir);
    fuzz::Check(read.workDir.has_value(), "the first line is always taken");
    fuzz::Check(!read.top || read.fileList == read.workDir,
                "the file list follows the folder read");
    if (!read.height) {
        return 0;
    }

    // Settings read whole are saved as they were read, and read back the same.
    fuzz::Check(read.wholeLines.has_value() && read.outputDir.has_value() &&
                    read.dropBadLines.has_value() && read.picture.has_value(),
                "the sixth to tenth lines follow the height");
    app::SaveSettings(homeDir, *read.workDir, {*read.top, *read.left, *read.width, *read.height},
                      *read.wholeLines, *read.outputDir, *read.dropBadLines, *read.picture);
    fuzz::Check(Read(homeDir) == read, "saved settings read back");
    return 0;
}
