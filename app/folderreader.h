#pragma once

#include "pass/folderrow.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace app {

/// What the window's thread is told as a folder is read.
struct FolderReading
{
    /// The paths of the folder's GAC files, sorted; once, first.
    std::function<void(const std::vector<std::string>& paths)> listed;
    /// The files read since the last telling, in the order they were read.
    std::function<void(std::vector<pass::FolderRow> rows)> read;
    /// `done` of `total` files to read are read.
    std::function<void(int done, int total)> progress;
    /// The reading is over: every file read, or stopped.
    std::function<void(bool stopped)> finished;
};

/// Reads the GAC files of a folder (not its subfolders) on a thread of its own, one file at a
/// time, each as tolvane-cli's scan reads it; the window's thread is told of what was read at
/// most once a frame, the files read since in one telling, and never waits for a file. A file
/// is read again only when its size or modification time has changed since it was read.
class FolderReader : public QObject
{
public:
    explicit FolderReader(FolderReading reading);
    ~FolderReader() override;
    FolderReader(const FolderReader&) = delete;
    FolderReader& operator=(const FolderReader&) = delete;

    /// Lists `folder` and reads each GAC file in it that is new or changed, stopping the
    /// reading under way first. A folder other than the last one read forgets what was read.
    void Read(const std::string& folder);
    /// Stops the reading under way after the file being read; tells finished(true) when one
    /// was under way.
    void Stop();
    bool IsReading() const { return m_reading; }
    /// How many of the folder's files listed have been read.
    int ReadCount() const { return static_cast<int>(m_stamps.size()); }

    /// What a file was when it was read.
    struct Stamp
    {
        std::int64_t size = -1;
        std::int64_t modified = 0; ///< in the file system's own clock ticks
        bool operator==(const Stamp&) const = default;
    };

private:
    /// What the reading thread has to tell that the window's thread has not yet been told.
    struct Untold
    {
        std::uint64_t generation = 0; ///< of the reading it comes from
        std::optional<std::vector<std::string>> listed;
        std::vector<std::pair<pass::FolderRow, Stamp>> rows;
        int done = 0;
        int total = 0;
        bool finished = false;
    };

    void Work(std::stop_token stop, std::uint64_t generation, const std::string& folder,
              const std::map<std::string, Stamp>& known);
    /// Lets `add` add to what is untold, unless a later Read or a Stop came first.
    template <typename Add> void Hand(std::uint64_t generation, Add&& add);
    /// Tells the window's thread what the reading thread has handed over since last time.
    void Tell();
    /// Forgets what is untold and takes only what the reading `generation` hands over.
    void Expect(std::uint64_t generation);

    FolderReading m_tell;
    std::string m_folder;
    std::map<std::string, Stamp> m_stamps; ///< of the files read
    std::uint64_t m_generation = 0;
    bool m_reading = false;
    QTimer m_frame;
    std::mutex m_untoldLock;
    Untold m_untold;
    std::jthread m_worker;
};

} // namespace app
