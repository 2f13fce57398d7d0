#pragma once

#include <string>

namespace app {

/// The name of the help file: in the start-up directory when Tolvane is used from a folder of
/// its own, else in share/tolvane/ beside the installed program's bin/.
inline constexpr const char* kHelpFileName = "tolvanehelp.chm";

/// What decides where a run keeps its settings and finds its help.
struct StartupSituation
{
    std::string startDir;   ///< the current directory at start-up, absolute
    std::string programDir; ///< the directory holding the running program, absolute
    std::string configHome; ///< XDG_CONFIG_HOME as set, possibly empty
    std::string home;       ///< HOME as set, possibly empty
};

/// Where a run keeps its settings, finds its help and starts browsing. Directories end in "/".
struct StartupPlaces
{
    std::string homeDir;     ///< the start-up directory
    std::string settingsDir; ///< where the settings file lives
    std::string helpFile;    ///< the help file that Program Help opens
    std::string firstWorkDir;
    /// Whether the settings live in the user's configuration folder, which is created when the
    /// settings are first saved; else everything lives in the start-up directory.
    bool installed = false;
};

/// Everything in the start-up directory `startDir`: settings, help and the first WorkDir.
StartupPlaces PortablePlaces(const std::string& startDir);

/// A start-up directory that holds the settings file or the help file (a directory of that
/// name does not count) keeps everything there, as does one where the user has no home.
/// Otherwise the settings are kept in `configHome` + "/tolvane/" (`home` + "/.config" when
/// `configHome` is empty or relative), the help file is the one in "../share/tolvane/" from
/// the program's directory, and the first WorkDir is the user's home.
StartupPlaces ChooseStartupPlaces(const StartupSituation& situation);

/// The situation of this process, given its start-up and program directories; reads the
/// environment variables XDG_CONFIG_HOME and HOME.
StartupSituation SituationFromEnvironment(std::string startDir, std::string programDir);

/// Creates the settings directory, and any missing parent, when the settings live in the
/// user's configuration folder; does nothing for settings in the start-up directory.
/// Throws IoError.
void MakeSettingsDir(const StartupPlaces& places);

} // namespace app
