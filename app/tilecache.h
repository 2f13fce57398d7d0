#pragma once

#include "pass/swathtiles.h"

#include <QImage>
#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace app {

/// Tiles of a pass picture at one scan line a row (pass::SwathTiles), made on a thread of
/// their own for the lines shown and kept, up to kKeptBytes, for when they are shown again.
/// The window's thread asks and takes; it never waits for the file.
class TileCache
{
public:
    /// Tiles kept at most: a few screens of a full orbit, in colour.
    static constexpr std::size_t kKeptBytes = std::size_t{24} << 20U;

    /// `arrived` runs on `context`'s thread each time a tile asked for is made.
    TileCache(QObject* context, std::function<void()> arrived);
    ~TileCache();
    TileCache(const TileCache&) = delete;
    TileCache& operator=(const TileCache&) = delete;

    /// Draws from `tiles` from now on (nothing with none): drops the tiles kept and the work
    /// asked for.
    void SetSource(std::shared_ptr<const pass::SwathTiles> tiles);
    /// The tile `index` (lines index * kTileLines + 1 on), one pixel row a line; a null image
    /// when it is not made yet.
    QImage Tile(std::int32_t index);
    /// Asks for the tiles `first` to `end` - 1 that are not kept, nearest the middle first, in
    /// place of any asked for before and not begun.
    void Want(std::int32_t first, std::int32_t end);
    /// Tiles kept; for a bound that holds.
    std::size_t KeptBytes() const { return m_keptBytes; }

private:
    struct Kept
    {
        QImage image;
        std::uint64_t lastUse = 0;
    };

    void Work(const std::stop_token& stop);
    void Take(std::uint64_t generation, std::int32_t index, const QImage& image);

    QObject* m_context;
    std::function<void()> m_arrived;
    std::map<std::int32_t, Kept> m_kept;
    std::size_t m_keptBytes = 0;
    std::uint64_t m_uses = 0;

    // Shared with the worker, under m_mutex.
    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::shared_ptr<const pass::SwathTiles> m_tiles;
    std::deque<std::int32_t> m_wanted;
    std::int32_t m_making = -1;
    std::uint64_t m_generation = 0;

    // Last, so that it is stopped and joined before what it uses goes.
    std::jthread m_worker;
};

} // namespace app
