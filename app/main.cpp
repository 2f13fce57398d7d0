#include "app/about/progdetails.h"
#include "app/about/programicon.h"
#include "app/mainform.h"
#include "app/processplaces.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(TOLVANE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(TOLVANE_APP_ID));
    QApplication::setWindowIcon(ProgramIcon());

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Trims and splits NOAA AVHRR Level 1b GAC files."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A GAC file to pick at start-up."),
                                 QStringLiteral("[FILE]"));
    parser.process(application);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        std::fputs("tolvane: give one file at most\n", stderr);
        return 1;
    }
    // Named before the window moves the current directory to the stored WorkDir.
    const QString file = files.isEmpty() ? QString() : QFileInfo(files.front()).absoluteFilePath();

    TMainForm mainForm(app::PlacesOfThisProcess());
    TProgDetails progDetails;
    mainForm.SetAboutBox(progDetails);
    mainForm.show();
    if (!file.isEmpty()) {
        mainForm.PickFile(QFile::encodeName(file).toStdString());
    }
    return QApplication::exec();
}
