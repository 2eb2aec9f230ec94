/*
 * Collects generator functions that static Register objects in other files add at startup, then
 * runs those named on the command line, or all of them, against a repository root. The save
 * helpers build each path under that root, create its parent directories first, and only print a
 * message on a failed write, so later groups still run.
 */
#include "AssetGen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QList>
#include <cstdio>
#include <utility>

namespace
{
// A function-local static exists before any Register constructor in another file appends to it,
// whatever order static objects are initialized in.
QList<std::pair<const char *, AssetGen::Generator>> &registry()
{
    static QList<std::pair<const char *, AssetGen::Generator>> r;
    return r;
}
} // namespace

AssetGen::Register::Register(const char *name, Generator fn)
{
    registry().append({name, fn});
}

void AssetGen::save(const QImage &img, const QString &root, const QString &relative, const char *format, int quality)
{
    const QString path = root + u'/' + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!img.save(path, format, quality))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

void AssetGen::writeFile(const QString &root, const QString &relative, const QByteArray &bytes)
{
    const QString path = root + u'/' + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// assetgen REPO_ROOT [NAME...]: runs the named groups, or all of them.
int main(int argc, char *argv[])
{
    // Set before QGuiApplication is built, so painting and fonts work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: assetgen REPO_ROOT [GROUP...]\n", stderr);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (const auto &[name, fn] : registry()) {
        // With no group arguments every group runs; otherwise a group runs when any argument
        // equals its name exactly.
        bool wanted = argc == 2;
        for (int i = 2; i < argc; ++i)
            wanted |= qstrcmp(argv[i], name) == 0;
        if (wanted) {
            std::printf("generating %s\n", name);
            fn(root);
        }
    }
    return 0;
}
