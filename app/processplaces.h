#pragma once

#include "app/core/startupplaces.h"

namespace app {

/// Where this process keeps its settings and finds its help: ChooseStartupPlaces for its
/// current directory, the directory of its program file and its environment. Needs a
/// QCoreApplication.
StartupPlaces PlacesOfThisProcess();

} // namespace app
