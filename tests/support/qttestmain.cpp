// main() for test binaries that drive real windows: offscreen unless a display is asked for.

#include <QApplication>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

int main(int argc, char* argv[])
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
