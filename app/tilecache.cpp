#include "app/tilecache.h"

#include <algorithm>
#include <cstdlib>

namespace app {
namespace {

QImage ImageOf(const pass::SwathTile& tile)
{
    if (tile.lines == 0) {
        return {};
    }
    const QImage rows(tile.pixels.data(), static_cast<int>(gac::kPixelsPerLine), tile.lines,
                      static_cast<qsizetype>(gac::kPixelsPerLine * tile.bytesPerPixel),
                      tile.bytesPerPixel == 3 ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
    return rows.copy(); // owns its pixels once the tile's are gone
}

} // namespace

TileCache::TileCache(QObject* context, std::function<void()> arrived)
    : m_context(context), m_arrived(std::move(arrived)),
      m_worker([this](const std::stop_token& stop) { Work(stop); })
{}

TileCache::~TileCache()
{
    m_worker.request_stop();
    m_wake.notify_all();
}

void TileCache::SetSource(std::shared_ptr<const pass::SwathTiles> tiles)
{
    m_kept.clear();
    m_keptBytes = 0;
    const std::scoped_lock lock(m_mutex);
    m_tiles = std::move(tiles);
    m_wanted.clear();
    ++m_generation;
}

QImage TileCache::Tile(std::int32_t index)
{
    const auto kept = m_kept.find(index);
    if (kept == m_kept.end()) {
        return {};
    }
    kept->second.lastUse = ++m_uses;
    return kept->second.image;
}

void TileCache::Want(std::int32_t first, std::int32_t end)
{
    std::deque<std::int32_t> wanted;
    for (std::int32_t index = std::max(first, 0); index < end; ++index) {
        if (!m_kept.contains(index)) {
            wanted.push_back(index);
        }
    }
    // What the eye is on first, then outwards.
    const std::int32_t middle = (first + end) / 2;
    std::ranges::stable_sort(wanted, {},
                             [middle](std::int32_t index) { return std::abs(index - middle); });
    {
        const std::scoped_lock lock(m_mutex);
        std::erase(wanted, m_making);
        m_wanted = std::move(wanted);
    }
    m_wake.notify_all();
}

void TileCache::Work(const std::stop_token& stop)
{
    std::unique_lock lock(m_mutex);
    while (m_wake.wait(lock, stop, [this] { return !m_wanted.empty() && m_tiles != nullptr; })) {
        const std::int32_t index = m_wanted.front();
        m_wanted.pop_front();
        const std::shared_ptr<const pass::SwathTiles> tiles = m_tiles;
        const std::uint64_t generation = m_generation;
        m_making = index;
        lock.unlock();
        QImage image;
        try {
            image = ImageOf(tiles->Draw(index));
        } catch (const std::exception&) {
            // A file that changed under the picture keeps its coarser rows there.
        }
        QMetaObject::invokeMethod(
            m_context, [this, generation, index, image] { Take(generation, index, image); },
            Qt::QueuedConnection);
        lock.lock();
        m_making = -1;
    }
}

void TileCache::Take(std::uint64_t generation, std::int32_t index, const QImage& image)
{
    {
        const std::scoped_lock lock(m_mutex);
        if (generation != m_generation) {
            return; // made for a source since replaced
        }
    }
    if (image.isNull() || m_kept.contains(index)) {
        return;
    }
    m_kept[index] = {image, ++m_uses};
    m_keptBytes += static_cast<std::size_t>(image.sizeInBytes());
    while (m_keptBytes > kKeptBytes && m_kept.size() > 1) {
        const auto oldest = std::ranges::min_element(
            m_kept, {}, [](const auto& entry) { return entry.second.lastUse; });
        m_keptBytes -= static_cast<std::size_t>(oldest->second.image.sizeInBytes());
        m_kept.erase(oldest);
    }
    m_arrived();
}

} // namespace app
