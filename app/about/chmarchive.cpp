/*
 * Reads a compiled help file through one chm_lib handle, opened in the constructor and closed in
 * the destructor. A failed open leaves the handle null, and each method that uses it checks for
 * that first. Read looks an object up and then fetches the bytes the lookup described, while Pages
 * gathers names through a callback.
 */
#include "app/about/chmarchive.h"

#include <chm_lib.h>

#include <algorithm>

namespace {

// No object of a help file comes near this; a larger length means a damaged file.
constexpr LONGUINT64 kLargestObject = 64ULL * 1024 * 1024;

int CollectPage(chmFile* /*file*/, chmUnitInfo* unit, void* context)
{
    const QString path = QString::fromUtf8(unit->path);
    if (path.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive) ||
        path.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive)) {
        // The context is the list Pages passes to chm_enumerate, so this cast must match its type.
        static_cast<QStringList*>(context)->append(path);
    }
    return CHM_ENUMERATOR_CONTINUE;
}

} // namespace

ChmArchive::ChmArchive(const std::filesystem::path& path) : m_file(chm_open(path.c_str())) {}

ChmArchive::~ChmArchive()
{
    if (m_file != nullptr) {
        chm_close(m_file);
    }
}

std::optional<QByteArray> ChmArchive::Read(const QString& objectPath) const
{
    if (m_file == nullptr) {
        return std::nullopt;
    }
    chmUnitInfo unit{};
    if (chm_resolve_object(m_file, objectPath.toUtf8().constData(), &unit) != CHM_RESOLVE_SUCCESS) {
        return std::nullopt;
    }
    if (unit.length > kLargestObject) {
        return std::nullopt;
    }
    const auto length = static_cast<qsizetype>(unit.length);
    QByteArray content(length, Qt::Uninitialized);
    // An empty object is still a found one, so it gives an empty array rather than nothing.
    if (length == 0) {
        return content;
    }
    const LONGINT64 got = chm_retrieve_object(
        m_file, &unit, reinterpret_cast<unsigned char*>(content.data()), 0, length);
    // The array starts uninitialised, so a short read must fail here or its tail would be garbage.
    if (got != length) {
        return std::nullopt;
    }
    return content;
}

bool ChmArchive::Contains(const QString& objectPath) const
{
    if (m_file == nullptr) {
        return false;
    }
    chmUnitInfo unit{};
    return chm_resolve_object(m_file, objectPath.toUtf8().constData(), &unit) ==
           CHM_RESOLVE_SUCCESS;
}

QStringList ChmArchive::Pages() const
{
    QStringList pages;
    if (m_file == nullptr) {
        return pages;
    }
    chm_enumerate(m_file, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, CollectPage, &pages);
    // DefaultTopic may fall back to the first page, so this order decides which.
    std::sort(pages.begin(), pages.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return pages;
}
