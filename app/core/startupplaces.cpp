#include "app/core/startupplaces.h"

#include "app/core/settingsfile.h"
#include "gac/osfile.h"

#include <cstdlib>
#include <filesystem>

namespace app {
namespace {

/// `path` without "." and ".." steps or doubled separators, ending in "/".
std::string DirectoryPath(const std::filesystem::path& path)
{
    std::string text = path.lexically_normal().generic_string();
    if (!text.ends_with('/')) {
        text += '/';
    }
    return text;
}

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

} // namespace

StartupPlaces PortablePlaces(const std::string& startDir)
{
    // The separator is appended as it is, also to a root directory.
    const std::string homeDir = startDir + "/";
    return {homeDir, homeDir, homeDir + kHelpFileName, homeDir, false};
}

StartupPlaces ChooseStartupPlaces(const StartupSituation& situation)
{
    StartupPlaces places = PortablePlaces(situation.startDir);
    const bool portable = gac::IsPlainFile(places.homeDir + kSettingsFileName) ||
                          gac::IsPlainFile(places.homeDir + kHelpFileName);
    const std::filesystem::path home(situation.home);
    if (portable || !home.is_absolute()) {
        return places;
    }
    std::filesystem::path configHome(situation.configHome);
    if (!configHome.is_absolute()) {
        configHome = home / ".config";
    }
    places.settingsDir = DirectoryPath(configHome / "tolvane");
    places.helpFile =
        DirectoryPath(std::filesystem::path(situation.programDir) / ".." / "share" / "tolvane") +
        kHelpFileName;
    places.firstWorkDir = DirectoryPath(home);
    places.installed = true;
    return places;
}

StartupSituation SituationFromEnvironment(std::string startDir, std::string programDir)
{
    return {std::move(startDir), std::move(programDir), Variable("XDG_CONFIG_HOME"),
            Variable("HOME")};
}

void MakeSettingsDir(const StartupPlaces& places)
{
    if (places.installed) {
        gac::CreateDirectories(places.settingsDir);
    }
}

} // namespace app
