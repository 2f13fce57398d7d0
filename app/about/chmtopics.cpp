/*
 * Works out which page a help file opens at, and its title, from the tables inside the archive.
 * SystemEntry walks the binary entries of the system object, FirstContentsTopic searches the
 * contents file, and TopicPath brings the names they give into the form used for lookups.
 * DefaultTopic tries these sources in turn before it falls back on the archive's page list.
 */
#include "app/about/chmtopics.h"

#include "app/about/chmarchive.h"

#include <QRegularExpression>

namespace {

constexpr qsizetype kVersionSize = 4;
constexpr qsizetype kEntryHeaderSize = 4;

// Needs at + 1 to be inside the array. The casts to unsigned char keep a byte of 0x80 or more from
// turning negative; bytes 0x2C 0x01 give 0x012C, which is 300.
std::uint16_t LittleEndian16(const QByteArray& bytes, qsizetype at)
{
    const auto low = static_cast<unsigned char>(bytes[at]);
    const auto high = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<std::uint16_t>(low | (high << 8));
}

QString ObjectOf(const QString& topicPath)
{
    // Without a fragment indexOf gives -1, and left(-1) returns the whole path.
    return topicPath.left(topicPath.indexOf(QLatin1Char('#')));
}

// A topic counts only when its page is there to be shown.
bool HasPage(const ChmArchive& archive, const QString& topicPath)
{
    return !topicPath.isEmpty() && archive.Contains(ObjectOf(topicPath));
}

} // namespace

std::optional<QByteArray> SystemEntry(const QByteArray& system, SystemCode code)
{
    qsizetype at = kVersionSize;
    // A first entry of length 6 has its header at 4 and its data at 8, so the next header is at
    // 14. A tail shorter than a header ends the walk.
    while (at + kEntryHeaderSize <= system.size()) {
        const std::uint16_t entryCode = LittleEndian16(system, at);
        const qsizetype length = LittleEndian16(system, at + 2);
        at += kEntryHeaderSize;
        if (at + length > system.size()) {
            return std::nullopt;
        }
        if (entryCode == static_cast<std::uint16_t>(code)) {
            const QByteArray data = system.mid(at, length);
            const qsizetype end = data.indexOf('\0');
            return end < 0 ? data : data.left(end);
        }
        at += length;
    }
    return std::nullopt;
}

QString FirstContentsTopic(const QByteArray& contents)
{
    static const QRegularExpression kLocal(
        QStringLiteral(R"re(<param\s+name\s*=\s*"Local"\s+value\s*=\s*"([^"]*)")re"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = kLocal.match(QString::fromUtf8(contents));
    return match.hasMatch() ? match.captured(1) : QString();
}

QString TopicPath(const QString& topic)
{
    QString path = topic.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.isEmpty() && !path.startsWith(QLatin1Char('/'))) {
        path.prepend(QLatin1Char('/'));
    }
    return path;
}

QString DefaultTopic(const ChmArchive& archive)
{
    // An unreadable system object becomes an empty array, in which SystemEntry finds nothing, so
    // the search falls through to the page list.
    const QByteArray system = archive.Read(QStringLiteral("/#SYSTEM")).value_or(QByteArray());
    if (const auto topic = SystemEntry(system, SystemCode::DefaultTopic)) {
        QString path = TopicPath(QString::fromUtf8(*topic));
        if (HasPage(archive, path)) {
            return path;
        }
    }
    if (const auto contentsFile = SystemEntry(system, SystemCode::ContentsFile)) {
        const auto contents = archive.Read(TopicPath(QString::fromUtf8(*contentsFile)));
        QString path = TopicPath(FirstContentsTopic(contents.value_or(QByteArray())));
        if (HasPage(archive, path)) {
            return path;
        }
    }
    const QStringList pages = archive.Pages();
    return pages.isEmpty() ? QString() : pages.first();
}

QString HelpTitle(const ChmArchive& archive)
{
    const QByteArray system = archive.Read(QStringLiteral("/#SYSTEM")).value_or(QByteArray());
    return QString::fromUtf8(SystemEntry(system, SystemCode::Title).value_or(QByteArray()));
}
