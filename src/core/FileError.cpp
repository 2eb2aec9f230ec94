#include "core/FileError.h"

#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>
#include <utility>

namespace
{

// The error numbers the user is told in words of the language files.
constexpr std::pair<int, FileError::Kind> KnownCodes[] = {
    {ENOSPC, FileError::Kind::NoSpace},
#ifdef EDQUOT
    {EDQUOT, FileError::Kind::NoSpace},
#endif
    {EACCES, FileError::Kind::NoPermission},      {EPERM, FileError::Kind::NoPermission},
    {EROFS, FileError::Kind::ReadOnly},           {ENOENT, FileError::Kind::NotFound},
    {ENAMETOOLONG, FileError::Kind::NameTooLong}, {EIO, FileError::Kind::InputOutput},
    {EISDIR, FileError::Kind::IsFolder},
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
    return {FileError::Kind::Other, qt_error_string(code)};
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
    return {FileError::Kind::Other, text};
}

FileError FileError::notRegular(const QString &path)
{
    return {QFileInfo(path).isDir() ? FileError::Kind::IsFolder : FileError::Kind::NotRegular, QString()};
}
