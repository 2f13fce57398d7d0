#include "app/about/centring.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CentringRow
{
    std::string name;
    QRect screen;
    QSize outer;
    QPoint expected;
};

TEST(CentredTopLeft, HalvesWhatIsLeftOverTruncatingTowardZero)
{
    const CentringRow rows[] = {
        {"even remainder", QRect(0, 0, 1280, 800), QSize(300, 200), QPoint(490, 300)},
        {"odd remainder drops the half", QRect(0, 0, 1024, 768), QSize(301, 201), QPoint(361, 283)},
        {"exact fit", QRect(0, 0, 300, 200), QSize(300, 200), QPoint(0, 0)},
        {"too narrow by 5 gives -2", QRect(0, 0, 295, 800), QSize(300, 200), QPoint(-2, 300)},
        {"too low by 1 gives 0", QRect(0, 0, 1280, 199), QSize(300, 200), QPoint(490, 0)},
        {"too small both ways", QRect(0, 0, 100, 50), QSize(301, 177), QPoint(-100, -63)},
        {"screen away from the origin", QRect(1920, -100, 1280, 800), QSize(300, 200),
         QPoint(2410, 200)},
    };
    for (const CentringRow& row : rows) {
        SCOPED_TRACE(row.name);
        const QPoint corner = CentredTopLeft(row.screen, row.outer);
        EXPECT_EQ(corner.x(), row.expected.x());
        EXPECT_EQ(corner.y(), row.expected.y());
    }
}

} // namespace
