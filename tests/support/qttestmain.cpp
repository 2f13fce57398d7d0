// main() for test binaries that drive real windows: offscreen unless a display is asked for.

#include <QApplication>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

int main(int argc, char* argv[])
{
    std::string screens;
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        // One screen of a common desktop's size rather than the platform's 800 x 800, so that
        // the window's first place lies on it, as on a user's screen.
        screens = (std::filesystem::temp_directory_path() /
                   ("tolvane-screens-" + std::to_string(::getpid()) + ".json"))
                      .string();
        std::ofstream(screens) << R"({"screens": [{"name": "Screen1", "x": 0, "y": 0, )"
                                  R"("width": 1280, "height": 1024}]})";
        ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens).c_str(), 1);
    }
    QApplication application(argc, argv);
    if (!screens.empty()) {
        std::filesystem::remove(screens); // read once the platform is up
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
