#include "app/folderreader.h"

#include "gac/filefilter.h"
#include "pass/filereport.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace app {
namespace {

FolderReader::Stamp StampOf(const std::string& path)
{
    std::error_code error;
    FolderReader::Stamp stamp;
    stamp.size = static_cast<std::int64_t>(std::filesystem::file_size(path, error));
    if (error) {
        return {};
    }
    stamp.modified = std::filesystem::last_write_time(path, error).time_since_epoch().count();
    return stamp;
}

} // namespace

/// How often the window's thread is told of what was read: once a frame, so that a folder
/// of small files read fast costs the window one insertion a frame, not one a file.
constexpr int kTellEveryMs = 16;

FolderReader::FolderReader(FolderReading reading) : m_tell(std::move(reading))
{
    m_frame.setInterval(kTellEveryMs);
    connect(&m_frame, &QTimer::timeout, this, [this] { Tell(); });
}

FolderReader::~FolderReader() = default;

template <typename Add> void FolderReader::Hand(std::uint64_t generation, Add&& add)
{
    const std::scoped_lock lock(m_untoldLock);
    if (m_untold.generation == generation) {
        add(m_untold);
    }
}

void FolderReader::Expect(std::uint64_t generation)
{
    const std::scoped_lock lock(m_untoldLock);
    m_untold = {};
    m_untold.generation = generation;
}

void FolderReader::Read(const std::string& folder)
{
    m_worker = {}; // asks the reading under way to stop and waits for it
    const std::uint64_t generation = ++m_generation;
    Expect(generation);
    if (folder != m_folder) {
        m_folder = folder;
        m_stamps.clear();
    }
    m_reading = true;
    m_frame.start();
    m_worker = std::jthread([this, generation, folder, known = m_stamps](std::stop_token stop) {
        Work(stop, generation, folder, known);
    });
}

void FolderReader::Stop()
{
    // Not waited for: the file being read may take a while, and what it brings is let go.
    m_worker.request_stop();
    Expect(++m_generation);
    m_frame.stop();
    if (std::exchange(m_reading, false)) {
        m_tell.finished(true);
    }
}

void FolderReader::Tell()
{
    Untold untold;
    {
        const std::scoped_lock lock(m_untoldLock);
        untold = std::move(m_untold);
        m_untold = {};
        m_untold.generation = untold.generation;
        m_untold.done = untold.done;
        m_untold.total = untold.total;
    }
    // A teller may start another reading or stop this one: then the rest is not for it.
    const std::uint64_t generation = m_generation;
    if (untold.listed) {
        const std::vector<std::string>& paths = *untold.listed;
        std::erase_if(m_stamps, [&paths](const auto& entry) {
            return !std::ranges::binary_search(paths, entry.first);
        });
        m_tell.listed(paths);
        if (generation != m_generation) {
            return;
        }
    }
    if (!untold.rows.empty() || untold.listed) {
        std::vector<pass::FolderRow> rows;
        rows.reserve(untold.rows.size());
        for (auto& [row, stamp] : untold.rows) {
            m_stamps[row.path] = stamp;
            rows.push_back(std::move(row));
        }
        if (!rows.empty()) {
            m_tell.read(std::move(rows));
            if (generation != m_generation) {
                return;
            }
        }
        m_tell.progress(untold.done, untold.total);
        if (generation != m_generation) {
            return;
        }
    }
    if (untold.finished) {
        m_frame.stop();
        m_reading = false;
        m_tell.finished(false);
    }
}

void FolderReader::Work(std::stop_token stop, std::uint64_t generation, const std::string& folder,
                        const std::map<std::string, Stamp>& known)
{
    std::vector<std::string> paths;
    for (const std::string& name : gac::ListMatchingFiles(folder, gac::GacFilesMask())) {
        paths.push_back((std::filesystem::path(folder) / name).string());
    }
    std::ranges::sort(paths);
    std::vector<std::pair<std::string, Stamp>> toRead;
    for (const std::string& path : paths) {
        const Stamp stamp = StampOf(path);
        const auto found = known.find(path);
        if (found == known.end() || found->second != stamp || stamp.size < 0) {
            toRead.emplace_back(path, stamp);
        }
    }
    const int total = static_cast<int>(toRead.size());
    Hand(generation, [&paths, total](Untold& untold) {
        untold.listed = std::move(paths);
        untold.total = total;
    });
    int done = 0;
    for (const auto& [path, stamp] : toRead) {
        if (stop.stop_requested()) {
            return;
        }
        pass::FolderRow row = pass::MakeFolderRow(pass::MakeFileReport(path));
        ++done;
        Hand(generation, [&row, &stamp, done](Untold& untold) {
            untold.rows.emplace_back(std::move(row), stamp);
            untold.done = done;
        });
    }
    Hand(generation, [](Untold& untold) { untold.finished = true; });
}

} // namespace app
