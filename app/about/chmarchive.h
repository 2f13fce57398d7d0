#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>

struct chmFile;

/// A compiled HTML help file opened for reading. Opening never fails loudly: a missing,
/// unreadable or malformed file gives an archive that is not open, whose reads find nothing.
/// The file stays open for the archive's lifetime only, so keep archives local.
class ChmArchive
{
public:
    /// Opens the help file at `path`, whose bytes name it as they are.
    explicit ChmArchive(const std::filesystem::path& path);
    ChmArchive(const ChmArchive&) = delete;
    ChmArchive& operator=(const ChmArchive&) = delete;
    ~ChmArchive();

    /// Whether the file was opened as a help file.
    bool IsOpen() const { return m_file != nullptr; }

    /// The whole content of the object at `objectPath` ("/index.htm"; letter case does not
    /// matter), or nothing when the archive is not open, has no such object or cannot give all
    /// of it.
    std::optional<QByteArray> Read(const QString& objectPath) const;

    /// Whether the archive holds an object at `objectPath`.
    bool Contains(const QString& objectPath) const;

    /// The paths of the HTML pages ("/name.htm" or ".html") in the archive, sorted without
    /// regard to letter case; empty when the archive is not open.
    QStringList Pages() const;

private:
    chmFile* m_file = nullptr;
};
