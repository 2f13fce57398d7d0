#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QVariant>

#include <string>

namespace app {

/// The item role holding the bytes of the name or path a row stands for: names are bytes, and
/// what a row shows is only how they read.
inline constexpr int kNameBytesRole = Qt::UserRole + 2;

/// How a file or folder name (or a path) reads on screen. Bytes that are valid UTF-8 read as
/// such; a name that is not reads byte for byte as Latin-1, the way names written under the
/// older 8-bit encodings were meant. Only for the eye: every use of the name takes its bytes.
inline QString DisplayName(const std::string& bytes)
{
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(view);
    return utf8.hasError() ? QString::fromLatin1(view) : text;
}

/// `bytes` kept unchanged in an item's data.
inline QVariant NameBytesData(const std::string& bytes)
{
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

/// The bytes that NameBytesData kept.
inline std::string NameBytesOf(const QVariant& data)
{
    return data.toByteArray().toStdString();
}

} // namespace app
