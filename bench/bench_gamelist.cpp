// Opening the main window on a library of 20,000 and 100,000 files, to idle,
// against a bare sorted listing of the same folder (QDir::entryList) timed the
// same way in the same process; then selecting a 32 KiB and a 32 MiB ROM.
#include "WindowBench.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "library/MainFrm.h"
#include "platform/widgets/FileListBox.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace
{

double medianMs(int runs, const std::function<void()> &work)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times << t.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

bool makeFile(const QString &path, qint64 size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray chunk(1 << 16, '\x5A');
    for (qint64 left = size; left > 0; left -= chunk.size())
        f.write(chunk.constData(), qMin<qint64>(left, chunk.size()));
    return true;
}

// Resident memory of this process in MiB, from /proc (0 where there is none).
double residentMiB(const char *field = "VmRSS:")
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

void fillLibrary(const QString &roms, int count)
{
    for (const QString &f : QDir(roms).entryList(QDir::Files))
        QFile::remove(roms + u'/' + f);
    const char *types[] = {"gba", "gb", "gbc", "zip"};
    for (int i = 0; i < count; ++i)
        makeFile(roms + QStringLiteral("/Game %1.%2").arg(i, 6, 10, QLatin1Char('0')).arg(QLatin1String(types[i % 4])),
                 0);
}

void openToIdle(const QString &roms, int count, int runs)
{
    fillLibrary(roms, count);
    const double bare = medianMs(runs, [&] {
        const QStringList names = QDir(roms).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
        if (names.size() != count)
            std::fprintf(stderr, "unexpected count %lld\n", qlonglong(names.size()));
    });
    double atIdle = 0;
    const double open = medianMs(runs, [&] {
        MainFrm::instance();
        QApplication::processEvents();
        atIdle = std::max(atIdle, residentMiB());
        MainFrm::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    std::printf("%d files: baseline QDir::entryList %.1f ms; main window open to idle %.1f ms (%.2fx the baseline); "
                "whole process at idle %.0f MiB\n",
                count, bare, open, open / bare, atIdle);
}

} // namespace

int main(int argc, char *argv[])
{
    Bench::offscreenByDefault();
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    Bench::programWindows();
    std::printf("Main window opened to idle on a library folder, against a bare sorted listing of it, in process\n");

    QTemporaryDir home;
    qputenv("KESTRIX_HOME", QFile::encodeName(home.path()));
    const QString roms = home.path() + QStringLiteral("/roms");
    QDir().mkpath(roms);
    QDir().mkpath(home.path() + QStringLiteral("/emuladores"));
    // A language file of its own, and the banner request never leaves this machine.
    Program::LangFilePath = home.path() + QStringLiteral("/lang.kxl");
    QFile lang(Program::LangFilePath);
    if (lang.open(QIODevice::WriteOnly))
        lang.write("[MainMenu]\r\ngamelist=Games\r\n");
    lang.close();
    Settings::setValue(QStringLiteral("ProductServer"), QStringLiteral("http://127.0.0.1:9"));

    // A first, small opening pays the one-time costs (fonts, pictures) outside the figures.
    fillLibrary(roms, 10);
    MainFrm::instance();
    MainFrm::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    openToIdle(roms, 20000, 7);
    openToIdle(roms, 100000, 3);

    // Selecting: the tag display reads the file's tail only.
    fillLibrary(roms, 0);
    makeFile(roms + QStringLiteral("/a small.gba"), 32 * 1024);
    makeFile(roms + QStringLiteral("/b large.gba"), 32 * 1024 * 1024);
    MainFrm *frm = MainFrm::instance();
    FileListBox *games = frm->Games();
    const double small = medianMs(200, [&] { games->setListIndex(0); });
    const double large = medianMs(200, [&] { games->setListIndex(1); });
    std::printf("select: 32 KiB ROM %.3f ms, 32 MiB ROM %.3f ms\n", small, large);
    return 0;
}
