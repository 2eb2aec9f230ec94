#pragma once

#include <QString>

/// Whether two paths reach one file, whatever way they take to it.
namespace FileIdentity
{

/// True when both paths name one existing file or folder, however it is
/// reached (links, a second mount of the same folder, a hard link): same
/// device and inode.
bool sameFile(const QString &a, const QString &b);

/// True when `path` is `folder` or lies anywhere inside it, reached by any path.
bool isInside(const QString &path, const QString &folder);

} // namespace FileIdentity
