/*
 * Checks that ProgramImage draws a square picture at the size asked for, and that ProgramIcon
 * hands out that same drawing. The icon tests use ProgramImage for the expected result, so they
 * mean little while the image tests fail.
 */
#include "app/about/programicon.h"

#include <QColor>

#include <gtest/gtest.h>

namespace {

// Counts fully opaque pixels only; the half transparent ones of a smoothed edge are left out.
int OpaquePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qAlpha(image.pixel(x, y)) == 255 ? 1 : 0;
        }
    }
    return count;
}

TEST(ProgramImage, IsDrawnAtEverySizeAskedFor)
{
    for (const int size : {16, 32, 48, 64, 256}) {
        SCOPED_TRACE(size);
        const QImage image = ProgramImage(size);
        // Stops here on a wrong size, since the corner pixels read below must lie inside the
        // image.
        ASSERT_EQ(image.size(), QSize(size, size));
        // Mostly covered, with transparent rounded corners.
        EXPECT_GT(OpaquePixels(image), size * size / 2);
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(size - 1, size - 1)), 0);
    }
}

TEST(ProgramImage, IsTheSameDrawingAtEachCall)
{
    EXPECT_EQ(ProgramImage(64), ProgramImage(64));
}

TEST(ProgramImage, IsNullForSizesBelowOne)
{
    EXPECT_TRUE(ProgramImage(0).isNull());
    EXPECT_TRUE(ProgramImage(-3).isNull());
}

TEST(ProgramIcon, GivesPixmapsOfTheSizeAskedForDrawnFreshly)
{
    const QIcon icon = ProgramIcon();
    ASSERT_FALSE(icon.isNull());
    // An icon that scaled a stored pixmap would differ from a drawing made at the size itself,
    // which the exact comparison below shows.
    for (const int size : {16, 24, 40, 64, 128}) {
        SCOPED_TRACE(size);
        const QPixmap pixmap = icon.pixmap(QSize(size, size));
        ASSERT_EQ(pixmap.size(), QSize(size, size));
        EXPECT_EQ(pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  ProgramImage(size));
    }
}

TEST(ProgramIcon, DisabledPixmapIsGreyAndFainter)
{
    const QImage normal = ProgramImage(32);
    const QImage disabled = ProgramIcon()
                                .pixmap(QSize(32, 32), QIcon::Disabled)
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
    // Looks at a single pixel in the middle, where grey means equal red, green and blue.
    const QRgb centre = disabled.pixel(16, 16);
    EXPECT_EQ(qRed(centre), qGreen(centre));
    EXPECT_EQ(qGreen(centre), qBlue(centre));
    EXPECT_LT(qAlpha(centre), qAlpha(normal.pixel(16, 16)));
}

} // namespace
