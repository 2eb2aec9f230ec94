// Times building the main window's game list of a 10,000-file library against
// a bare listing of the same folder, and selecting a 32 KiB and a 32 MiB ROM.
#include "core/Program.h"
#include "library/MainFrm.h"
#include "platform/Settings.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/ListView.h"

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

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrix"));

    QTemporaryDir home;
    qputenv("KESTRIX_HOME", QFile::encodeName(home.path()));
    const QString roms = home.path() + QStringLiteral("/roms");
    QDir().mkpath(roms);
    QDir().mkpath(home.path() + QStringLiteral("/emuladores"));
    const char *types[] = {"gba", "gb", "gbc", "zip"};
    for (int i = 0; i < 10000; ++i)
        makeFile(roms + QStringLiteral("/Game %1.%2").arg(i, 5, 10, QLatin1Char('0')).arg(QLatin1String(types[i % 4])),
                 0);
    // A language file of its own, and the banner request never leaves this machine.
    Program::LangFilePath = home.path() + QStringLiteral("/lang.kxl");
    QFile lang(Program::LangFilePath);
    if (lang.open(QIODevice::WriteOnly))
        lang.write("[MainMenu]\r\ngamelist=Games\r\n");
    lang.close();
    Settings::setValue(QStringLiteral("ProductServer"), QStringLiteral("http://127.0.0.1:9"));

    const int runs = 15;
    const double bare = medianMs(runs, [&] {
        const QStringList names = QDir(roms).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
        if (names.size() != 10000)
            std::fprintf(stderr, "unexpected count %lld\n", qlonglong(names.size()));
    });

    MainFrm *frm = MainFrm::instance();
    const double build = medianMs(runs, [&] {
        frm->ListView1()->clear();
        frm->GetGameList(QString());
        QApplication::processEvents();
    });
    std::printf("10,000 files: bare listing %.2f ms, game list build and listing %.2f ms (%.2fx)\n", bare, build,
                build / bare);

    // Selecting: the tag display reads the file's tail only.
    MainFrm::unload();
    for (const QString &f : QDir(roms).entryList(QDir::Files))
        QFile::remove(roms + u'/' + f);
    makeFile(roms + QStringLiteral("/a small.gba"), 32 * 1024);
    makeFile(roms + QStringLiteral("/b large.gba"), 32 * 1024 * 1024);
    frm = MainFrm::instance();
    FileListBox *games = frm->Games();
    const double small = medianMs(200, [&] { games->setListIndex(0); });
    const double large = medianMs(200, [&] { games->setListIndex(1); });
    std::printf("select: 32 KiB ROM %.3f ms, 32 MiB ROM %.3f ms\n", small, large);
    return 0;
}
