#include "core/FileError.h"

#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>
#include <utility>

namespace
{

using Kind = FileError::Kind;

// The error numbers the user is told in words of the language files.
constexpr std::pair<int, Kind> KnownCodes[] = {
    {ENOSPC, Kind::NoSpace},           {EDQUOT, Kind::NoSpace},  {EACCES, Kind::NoPermission},
    {EPERM, Kind::NoPermission},       {EROFS, Kind::ReadOnly},  {ENOENT, Kind::NotFound},
    {ENAMETOOLONG, Kind::NameTooLong}, {EIO, Kind::InputOutput}, {EISDIR, Kind::IsFolder},
};

} // namespace

FileError FileError::fromCode(int code)
{
    if (code == 0)
        return {};
    for (const auto &[known, kind] : KnownCodes) {
        if (code == known)
            return {kind, qt_error_string(code)};
    }
    return {Kind::Other, qt_error_string(code)};
}

FileError FileError::of(const QFileDevice &file)
{
    if (file.error() == QFileDevice::NoError)
        return {};
    // Qt words a system failure exactly as the system does: the words tell the number.
    const QString text = file.errorString();
    for (const auto &[known, kind] : KnownCodes) {
        if (text == qt_error_string(known))
            return {kind, text};
    }
    return {Kind::Other, text};
}

FileError FileError::notRegular(const QString &path)
{
    return {QFileInfo(path).isDir() ? Kind::IsFolder : Kind::NotRegular, QString()};
}
