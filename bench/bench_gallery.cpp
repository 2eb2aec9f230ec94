// Screenshot gallery against a bare list with icons, both in this process and timed the same way
// (wall clock from nothing to the list drawn, median of alternating runs): 2,000 pictures.
#include "BenchSupport.h"
#include "WindowBench.h"
#include "core/Settings.h"
#include "forms/WindowHub.h"
#include "library/MainFrm.h"
#include "platform/widgets/ListView.h"
#include "tools/Compartir.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace
{

using Bench::median;
using Bench::msOf;

constexpr int Pictures = 2000;
constexpr int Runs = 9;

} // namespace

int main(int argc, char *argv[])
{
    Bench::offscreenByDefault();
    QTemporaryDir home;
    // A program folder and a settings store of its own: the user's are not touched.
    qputenv("KESTRIX_HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    Bench::programWindows();
    std::printf("bench_gallery: opening the gallery on %d pictures against a bare list with an icon per file "
                "(wall clock to drawn, median of %d alternating runs)\n",
                Pictures, Runs);

    QDir().mkpath(home.filePath(QStringLiteral("roms")));
    QFile rom(home.filePath(QStringLiteral("roms/Game.gba")));
    if (rom.open(QIODevice::WriteOnly))
        rom.write(QByteArray(1024, '\0'));
    rom.close();
    const QString folder = home.filePath(QStringLiteral("shots"));
    QDir().mkpath(folder);
    QImage picture(160, 144, QImage::Format_RGB888);
    picture.fill(QColor(40, 120, 200));
    const char *types[] = {"jpg", "bmp", "gif", "png"};
    for (int i = 0; i < Pictures; ++i) {
        const QString name = folder + QStringLiteral("/shot%1.%2").arg(i, 4, 10, QLatin1Char('0')).arg(types[i % 4]);
        if (i % 4 == 2) { // Qt writes no GIF: the bytes stay a JPEG's, as a misnamed file would
            QFile::copy(folder + QStringLiteral("/shot0000.jpg"), name);
            continue;
        }
        picture.save(name, i % 4 == 0 ? "JPG" : i % 4 == 1 ? "BMP" : "PNG");
    }
    Settings::setValue(QStringLiteral("Capturas"), folder);
    Settings::setValue(QStringLiteral("ProductServer"), QStringLiteral("http://127.0.0.1:9"));

    QIcon icons[4];
    for (int i = 0; i < 4; ++i) {
        QPixmap p(32, 32);
        p.fill(QColor::fromHsv(i * 80, 200, 200));
        icons[i] = QIcon(p);
    }
    MainFrm::instance();
    QCoreApplication::processEvents();

    // The first opening in a process pays what the program loads once (image plugins, fonts).
    // Its wall clock beyond the CPU time is split into waiting for a CPU (a busy machine: not
    // ours) and blocked (on the display server, a timer, a disk: what the window waits for).
    timespec cpu0{}, cpu1{};
    const Bench::ThreadTimes main0 = Bench::mainThreadTimes();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu0);
    const double firstWall = msOf([] {
        WindowHub::open(FormId::Gallery, MainFrm::instance());
        QCoreApplication::processEvents(); // drawn
    });
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu1);
    const double firstCpu = (cpu1.tv_sec - cpu0.tv_sec) * 1e3 + (cpu1.tv_nsec - cpu0.tv_nsec) / 1e6;
    const Bench::ThreadTimes main1 = Bench::mainThreadTimes();
    const double mainCpu = main1.onCpu - main0.onCpu, mainQueued = main1.waitingForCpu - main0.waitingForCpu;
    std::printf("first opening in this process: %.1f ms wall, %.1f ms CPU (all threads)\n", firstWall, firstCpu);
    std::printf("  the window's thread: %.1f ms on a CPU, %.1f ms ready but waiting for a CPU, %.1f ms blocked\n",
                mainCpu, mainQueued, firstWall - mainCpu - mainQueued);
    Compartir::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QList<double> bare, gallery;
    int rows = 0;
    for (int r = 0; r < Runs; ++r) {
        bare << msOf([&] {
            QListWidget list;
            list.resize(168, 342);
            const QStringList names =
                QDir(folder).entryList({"*.jpg", "*.gif", "*.bmp", "*.png"}, QDir::Files, QDir::Name);
            for (int i = 0; i < names.size(); ++i)
                new QListWidgetItem(icons[i % 4], names.at(i).section(u'.', 0, 0), &list);
            list.show();
            QCoreApplication::processEvents(); // drawn
        });
        gallery << msOf([&] {
            WindowHub::open(FormId::Gallery, MainFrm::instance());
            QCoreApplication::processEvents(); // drawn
            rows = Compartir::existing()->Snap()->count();
        });
        Compartir::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::printf("%d rows: gallery %.1f ms, bare list with icons %.1f ms, ratio %.2f (target at most 1.3)\n", rows,
                median(gallery), median(bare), median(gallery) / median(bare));
    return 0;
}
