// The program as a user starts it on a library of 100,000 and 1,000,000 files: the
// kestrix executable of the build's program folder, timed from its start to idle
// (its CPU time stops rising), against `ls -f` of the library and a bare Qt window
// started the same way, alternating, medians; then End and Page Up at a million.
// In process, to find where the time goes: opening the main window on 20,000 and
// 100,000 files against QDir::entryList, and selecting a 32 KiB and a 32 MiB ROM.
#include "BenchSupport.h"
#include "ProcessBench.h"
#include "WindowBench.h"
#include "core/GameList.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "library/MainFrm.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/ListView.h"

#include <QAbstractItemView>
#include <QKeyEvent>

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

// Whole processes on `count` files of `home`: ls -f of the library, a bare Qt window and the
// program, one after the other in turn.
void wholeProcess(const QString &home, int count, int runs)
{
    const QString roms = home + QStringLiteral("/roms");
    QList<Bench::IdleRun> ls, bare, program;
    for (int i = 0; i < runs; ++i) {
        ls << Bench::runToIdle(QStringLiteral("ls"), {QStringLiteral("-f"), roms});
        bare << Bench::runToIdle(Bench::bareWindowExecutable(), {});
        program << Bench::runToIdle(Bench::programExecutable(), {});
    }
    using R = Bench::IdleRun;
    const double p = Bench::medianOf(program, &R::wallMs), b = Bench::medianOf(bare, &R::wallMs),
                 l = Bench::medianOf(ls, &R::wallMs);
    std::printf("%7d files: kestrix to idle %.0f ms (CPU %.0f ms), %.0f MiB | ls -f %.0f ms, ratio %.2f | "
                "bare Qt window %.0f ms (CPU %.0f ms), %.0f MiB, ratio %.2f\n",
                count, p, Bench::medianOf(program, &R::cpuMs), Bench::medianOf(program, &R::rssMiB), l, p / l, b,
                Bench::medianOf(bare, &R::cpuMs), Bench::medianOf(bare, &R::rssMiB), p / b);
}

// Text pixels (near white, as the skin draws rows) in one row's band of the clip box.
int rowInk(MainFrm *frm, int row)
{
    ListView *list = frm->ListView1();
    QAbstractItemView *view = nullptr;
    for (QAbstractItemView *v : list->findChildren<QAbstractItemView *>())
        if (v->isVisible())
            view = v;
    if (!view)
        return 0;
    const QRect r = view->visualRect(view->model()->index(row - 1, 0));
    const QRect shown =
        QRect(view->viewport()->mapTo(frm->Picture2(), r.topLeft()), r.size()) & frm->Picture2()->rect();
    if (shown.isEmpty())
        return 0;
    const QImage shot = frm->Picture2()->grab(shown).toImage();
    int ink = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            ink += qGray(shot.pixel(x, y)) > 230;
    return ink;
}

void pressKey(QWidget *w, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

// End, then Page Up, on the list of the program's main window, in this process: the rows the
// clip box shows are drawn.
void endThenPageUp(int count)
{
    MainFrm *frm = MainFrm::instance();
    frm->Games()->setListIndex(0); // as the start selects the first game
    QApplication::processEvents();
    QAbstractItemView *view = nullptr;
    for (QAbstractItemView *v : frm->ListView1()->findChildren<QAbstractItemView *>())
        if (v->isVisible())
            view = v;
    if (!view)
        return;
    const auto shown = [&] {
        int drawn = 0;
        const int first = (-frm->ListView1()->top() + GameList::RowHeight - 1) / GameList::RowHeight + 1;
        for (int row = first; row < first + 10 && row <= count; ++row)
            drawn += rowInk(frm, row) > 0;
        return std::pair{first, drawn};
    };
    pressKey(view, Qt::Key_End);
    const int endRow = frm->ListView1()->selectedRow();
    const auto [endFirst, endDrawn] = shown();
    pressKey(view, Qt::Key_PageUp);
    const auto [upFirst, upDrawn] = shown();
    std::printf("%7d files, in process: End marks row %d and shows rows %d on, %d drawn; Page Up marks row %d and "
                "shows rows %d on, %d of 10 drawn; widget %d px tall for a list of %d px\n",
                count, endRow, endFirst, endDrawn, frm->ListView1()->selectedRow(), upFirst, upDrawn,
                frm->ListView1()->height(), frm->ListView1()->laidOutHeight());
    MainFrm::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char *argv[])
{
    Bench::offscreenByDefault();
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    Bench::programWindows();
    std::printf("bench_gamelist: the main window on a large library, as a user starts the program (whole process to "
                "idle against ls -f and a bare Qt window) and in process (against QDir::entryList), baselines and "
                "ratios beside each figure\n");

    std::printf("In process: main window opened to idle on a library folder, against a bare sorted listing of it "
                "(QDir::entryList)\n");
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
    GameSelection *games = frm->Games();
    const double small = medianMs(200, [&] { games->setListIndex(0); });
    const double large = medianMs(200, [&] { games->setListIndex(1); });
    std::printf("select: 32 KiB ROM %.3f ms, 32 MiB ROM %.3f ms\n", small, large);
    MainFrm::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    std::printf("Whole process: the kestrix executable started on a library to idle (its CPU time stops rising), "
                "against ls -f of the library and a bare Qt window started the same way (medians of alternating "
                "runs; targets: 100,000 files under 400 ms and 80 MiB, 1,000,000 under 4000 ms and 300 MiB)\n");
    {
        QTemporaryDir big;
        qputenv("KESTRIX_HOME", QFile::encodeName(big.path()));
        Bench::prepareProgramHome(big.path());
        const QString bigRoms = big.path() + QStringLiteral("/roms");
        Bench::makeEmptyFiles(bigRoms, 100000);
        wholeProcess(big.path(), 100000, 5);
        Bench::makeEmptyFiles(bigRoms, 1000000, 100000);
        wholeProcess(big.path(), 1000000, 3);
        Program::LangFilePath = Paths::langFile(QStringLiteral("eng"));
        Settings::setValue(QStringLiteral("ProductServer"), QStringLiteral("http://127.0.0.1:9"));
        endThenPageUp(1000000);
    }

    return 0;
}
