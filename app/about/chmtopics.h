#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

class ChmArchive;

/// Codes of the entries of a help file's "/#SYSTEM" object that the viewer reads.
enum class SystemCode : std::uint16_t
{
    ContentsFile = 0, ///< the table of contents (".hhc") object
    DefaultTopic = 2, ///< the page to open first
    Title = 3,        ///< the help file's title
};

/// The text of entry `code` of a "/#SYSTEM" object: a 4-byte version, then entries of a 2-byte
/// code, a 2-byte length (both little-endian) and that many bytes of data, here read up to the
/// first NUL. Nothing when the entry is absent or when the entries run past the object's end
/// before it is found.
std::optional<QByteArray> SystemEntry(const QByteArray& system, SystemCode code);

/// The page of the first entry ("Local" parameter) of a table of contents, or an empty text
/// when it names none.
QString FirstContentsTopic(const QByteArray& contents);

/// A topic as the help file names it ("index.htm", "sub\page.htm#part") turned into an object
/// path with a leading "/" and forward slashes; a fragment is kept. Empty stays empty.
QString TopicPath(const QString& topic);

/// The page a help file opens at: its default topic when that page is in the file, else the
/// first page of its table of contents when that is, else its first HTML page by name. An
/// empty text when the archive is not open or holds no page. The result may carry a fragment.
QString DefaultTopic(const ChmArchive& archive);

/// The help file's own title, or an empty text.
QString HelpTitle(const ChmArchive& archive);
