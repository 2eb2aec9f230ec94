#pragma once

// The generator of the program's own pictures. Each group of assets lives in
// its own file and registers itself; scripts/gen-assets.sh runs them all.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace AssetGen
{

using Generator = void (*)(const QString &repoRoot);

struct Register {
    Register(const char *name, Generator fn);
};

/// Writes a picture to root/relative (PNG unless the format says otherwise),
/// making its folder; a failure is reported on stderr.
void save(const QImage &img, const QString &root, const QString &relative, const char *format = "PNG",
          int quality = -1);

/// Writes raw bytes to root/relative, making its folder.
void writeFile(const QString &root, const QString &relative, const QByteArray &bytes);

/// An endlessly looping animated GIF of same-sized frames, `delayCs`
/// hundredths of a second each, in a fixed 6x6x6 colour cube plus greys.
QByteArray gif(const QList<QImage> &frames, int delayCs);

} // namespace AssetGen
