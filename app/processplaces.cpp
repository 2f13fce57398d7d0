#include "app/processplaces.h"

#include <QCoreApplication>
#include <QDir>

namespace app {

StartupPlaces PlacesOfThisProcess()
{
    return ChooseStartupPlaces(SituationFromEnvironment(
        QDir::currentPath().toLocal8Bit().toStdString(),
        QCoreApplication::applicationDirPath().toLocal8Bit().toStdString()));
}

} // namespace app
