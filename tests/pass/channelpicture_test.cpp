#include "fixtures/realisticgac.h"
#include "gac/fileformat.h"
#include "gac/ioerror.h"
#include "pass/channelpicture.h"
#include "pass/passpicture.h"
#include "pass/swathtiles.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <stop_token>

namespace pass {
namespace {

constexpr gac::UtcTime kTenTwenty{2004, 75, 37'200'000};

std::string WritePass(const testsupport::TempDir& dir, std::int32_t lines)
{
    const std::string path = dir.File("pass.GC");
    fixtures::WriteRealisticGacFile(path, {.lines = fixtures::PassLines(kTenTwenty, lines)});
    return path;
}

TEST(ChannelPicture, AtOneLineARowIsWhatTheTilesAndSoAQuicklookDraw)
{
    const testsupport::TempDir dir;
    constexpr std::int32_t kLines = 300; // over two tiles
    const std::string path = WritePass(dir, kLines);
    const gac::FileFormat format = gac::DetectFileFormat(path);
    const struct
    {
        const char* name;
        PictureStyle style;
        std::size_t bytesPerPixel;
    } rows[] = {
        {"channel 4", {4, false}, 1},
        {"channel 1", {1, false}, 1},
        {"channel 5 with the grid", {5, true}, 3},
        {"composite", {kCompositeChannel, false}, 3},
        {"composite with the grid", {kCompositeChannel, true}, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<ChannelPicture> picture =
            MakeChannelPicture(path, format, kLines, kLines, row.style);
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->bytesPerPixel, row.bytesPerPixel);
        EXPECT_EQ(picture->maps.size(), ChannelsShown(row.style.channel).size());
        const SwathTiles tiles(path, format, ChannelsShown(row.style.channel), picture->maps,
                               row.style.grid);
        std::vector<std::uint8_t> drawn;
        for (std::int32_t index = 0; index * kTileLines < kLines; ++index) {
            const SwathTile tile = tiles.Draw(index);
            drawn.insert(drawn.end(), tile.pixels.begin(), tile.pixels.end());
        }
        EXPECT_EQ(picture->pixels, drawn);
    }
}

TEST(ChannelPicture, InChannel4IsThePassPicturesGreyWhateverTheRows)
{
    const testsupport::TempDir dir;
    constexpr std::int32_t kLines = 1000;
    const std::string path = WritePass(dir, kLines);
    const gac::FileFormat format = gac::DetectFileFormat(path);
    for (const std::int32_t rows : {1000, 333, 7}) {
        SCOPED_TRACE(rows);
        const PassPicture grey = *MakePassPicture(path, {}, {.maxRows = rows});
        const std::optional<ChannelPicture> picture =
            MakeChannelPicture(path, format, kLines, rows, {});
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->rows, rows);
        EXPECT_EQ(picture->pixels, grey.grey);
        EXPECT_EQ(picture->maps.front(), grey.stretch);
    }
}

TEST(ChannelPicture, StopsWhenAskedAndFailsOnAFileShorterThanItsLines)
{
    const testsupport::TempDir dir;
    const std::string path = WritePass(dir, 300);
    const gac::FileFormat format = gac::DetectFileFormat(path);
    std::stop_source stop;
    stop.request_stop();
    EXPECT_FALSE(MakeChannelPicture(path, format, 300, 300, {}, stop.get_token()).has_value());
    EXPECT_THROW(MakeChannelPicture(path, format, 400, 300, {}), gac::IoError);
}

} // namespace
} // namespace pass
