#include "app/about/progdetails.h"
#include "app/about/programicon.h"
#include "app/core/fileargument.h"
#include "app/mainform.h"
#include "app/processplaces.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

void DescribeArguments(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Trims and splits NOAA AVHRR Level 1b GAC files."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A GAC file to pick at start-up."),
                                 QStringLiteral("[FILE]"));
}

/// Whether the arguments ask only for the help or the version, which print and exit: those
/// are answered without a display, before the window's application needs one.
bool OnlyPrints(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"-h", "-?", "--help", "--help-all", "-v", "--version"}) {
            if (std::strcmp(argv[i], option) == 0) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    if (OnlyPrints(argc, argv)) {
        QCoreApplication application(argc, argv);
        QCoreApplication::setApplicationVersion(QStringLiteral(TOLVANE_VERSION));
        QCommandLineParser parser;
        DescribeArguments(parser);
        parser.process(application); // prints and exits
        return 0;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(TOLVANE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(TOLVANE_APP_ID));
    QApplication::setWindowIcon(ProgramIcon());

    QCommandLineParser parser;
    DescribeArguments(parser);
    parser.process(application);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        std::fputs("tolvane: give one file at most\n", stderr);
        return 1;
    }
    // Taken from the arguments' own bytes, which a name that is not UTF-8 does not survive
    // the parser's text with; named before the window moves the current directory to the
    // stored WorkDir.
    const std::string file = app::FileArgument(std::vector<std::string>(argv + 1, argv + argc),
                                               std::filesystem::current_path().string());

    TMainForm mainForm(app::PlacesOfThisProcess());
    TProgDetails progDetails;
    mainForm.SetAboutBox(progDetails);
    mainForm.show();
    if (!file.empty()) {
        mainForm.PickFile(file);
    }
    return QApplication::exec();
}
