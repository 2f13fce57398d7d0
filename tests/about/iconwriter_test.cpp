#include "app/about/programicon.h"
#include "tests/support/tempdir.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

/// Runs the icon writer; its exit code.
int WriteIcon(const QString& size, const std::string& path)
{
    return QProcess::execute(QStringLiteral(TOLVANE_ICON_WRITER),
                             {size, QString::fromStdString(path)});
}

/// How many pixels of two images of one size differ in a colour channel or the alpha by more
/// than `tolerance`.
int DifferingPixels(const QImage& a, const QImage& b, int tolerance)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int largest =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            differing += largest > tolerance ? 1 : 0;
        }
    }
    return differing;
}

TEST(IconWriter, WritesThePngOfTheSizeAskedFor)
{
    testsupport::TempDir dir;
    ASSERT_EQ(WriteIcon(QStringLiteral("48"), dir.File("icon.png")), 0);
    const QImage written(QString::fromStdString(dir.File("icon.png")));
    EXPECT_EQ(written.convertToFormat(QImage::Format_ARGB32_Premultiplied), ProgramImage(48));
}

TEST(IconWriter, WritesAnSvgThatDrawsTheSamePicture)
{
    testsupport::TempDir dir;
    ASSERT_EQ(WriteIcon(QStringLiteral("64"), dir.File("icon.svg")), 0);
    QSvgRenderer svg(QString::fromStdString(dir.File("icon.svg")));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBox(), QRect(0, 0, 64, 64));

    // Drawn larger than it was written, as a scalable icon is.
    constexpr int kSize = 128;
    QImage drawn(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    svg.render(&painter);
    painter.end();
    // Edges may be smoothed a little differently; colours and shapes must agree.
    const QImage expected = ProgramImage(kSize);
    EXPECT_LT(DifferingPixels(drawn, expected, 4), kSize * kSize / 100);
}

TEST(IconWriter, FailsForABadSizeOrAnUnwritableFile)
{
    testsupport::TempDir dir;
    EXPECT_NE(WriteIcon(QStringLiteral("0"), dir.File("icon.png")), 0);
    EXPECT_NE(WriteIcon(QStringLiteral("32"), dir.File("missing/icon.png")), 0);
    EXPECT_NE(WriteIcon(QStringLiteral("32"), dir.File("missing/icon.svg")), 0);
}

} // namespace
