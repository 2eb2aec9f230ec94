// Start of the program on a 1,000-ROM library with a language stored, against a bare Qt window.
// As a user starts it: the kestrix executable of the build's program folder (a copy as installed)
// and a bare Qt window program, each timed from its start to idle (its CPU time stops rising).
// In this program's own children (the program's start-up steps, to find where time goes): timed
// to the window drawn and to the end, with the former entry that built the start-up window first.
// Medians of alternating runs.
#include "BenchSupport.h"
#include "ProcessBench.h"
#include "app/StartProgram.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "library/MainFrm.h"
#include "shell/SelLangStartUp.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace
{

using Bench::median;

constexpr int Roms = 1000;
constexpr int Runs = 11;

// Tells the parent the window is on screen; the process then ends as usual.
void tellDrawn()
{
    std::fputs("drawn\n", stdout);
    std::fflush(stdout);
}

// One child run: the bare window, the program's entry, or the former eager one.
int child(const QByteArray &mode, int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (mode == "--bare") {
        QWidget w;
        w.resize(640, 480);
        w.show();
        QCoreApplication::processEvents(); // drawn
        tellDrawn();
        return 0;
    }
    prepareProgram();
    if (mode == "--eager")
        SelLangStartUp::instance()->Form_Load();
    else
        SelLangStartUp::startUp();
    QCoreApplication::processEvents(); // drawn
    tellDrawn();
    MainFrm *main = MainFrm::existing();
    return main && main->isVisible() ? 0 : 2;
}

// The program folder the children start in: shipped files, the ROM library and stored settings.
// The settings store follows XDG_CONFIG_HOME, so the caller points it at `home` first.
void prepare(const QString &home)
{
    Bench::prepareProgramHome(home);
    const QDir dir(home);
    for (int i = 0; i < Roms; ++i) {
        QFile rom(dir.filePath(QStringLiteral("roms/Game %1.gba").arg(i, 4, 10, QLatin1Char('0'))));
        if (rom.open(QIODevice::WriteOnly))
            rom.write(QByteArray(4096, '\0'));
    }
}

struct Timing {
    double drawnMs = 0; // from the start to the window drawn
    double endMs = 0;   // from the start to the process's end
};

Timing runMs(const QString &mode)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(QCoreApplication::applicationFilePath(), {mode});
    Timing timing;
    while (!p.canReadLine() && p.waitForReadyRead(-1)) {
    }
    timing.drawnMs = t.nsecsElapsed() / 1e6;
    p.waitForFinished(-1);
    timing.endMs = t.nsecsElapsed() / 1e6;
    if (p.exitCode() != 0 || p.readLine() != "drawn\n")
        std::fprintf(stderr, "bench_startup: %s ended with %d\n", qPrintable(mode), p.exitCode());
    return timing;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    // `--prepare DIR` only fills DIR as the children see it, for profiling one child by hand with
    // KESTRIX_HOME and XDG_CONFIG_HOME set to DIR.
    const bool prepareOnly = argc > 2 && qstrcmp(argv[1], "--prepare") == 0;
    if (argc > 1 && !prepareOnly)
        return child(argv[1], argc, argv);

    QTemporaryDir temporary;
    const QString home = prepareOnly ? QFile::decodeName(argv[2]) : temporary.path();
    QDir().mkpath(home);
    // A program folder and a settings store of its own, which the children inherit.
    qputenv("KESTRIX_HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home));
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kestrix"));
    prepare(home);
    if (prepareOnly) {
        std::printf("%s\n", qPrintable(home));
        return 0;
    }

    std::printf("bench_startup: the program started on %d ROMs against a bare Qt window, whole processes "
                "(medians of %d alternating runs; target ratio at most 1.5)\n",
                Roms, Runs);
    QList<Timing> bare, program, eager;
    for (int i = 0; i < Runs; ++i) {
        bare << runMs(QStringLiteral("--bare"));
        program << runMs(QStringLiteral("--program"));
        eager << runMs(QStringLiteral("--eager"));
    }
    const auto med = [](const QList<Timing> &runs, double Timing::*field) {
        QList<double> v;
        for (const Timing &t : runs)
            v << t.*field;
        return median(v);
    };
    QList<Bench::IdleRun> bareIdle, programIdle;
    for (int i = 0; i < Runs; ++i) {
        bareIdle << Bench::runToIdle(Bench::bareWindowExecutable(), {});
        programIdle << Bench::runToIdle(Bench::programExecutable(), {});
    }
    using R = Bench::IdleRun;
    const double p = Bench::medianOf(programIdle, &R::wallMs), b = Bench::medianOf(bareIdle, &R::wallMs);
    std::printf("whole process to idle: kestrix %.0f ms (CPU %.0f ms, %.0f MiB), bare Qt window %.0f ms (CPU %.0f ms, "
                "%.0f MiB), ratio %.2f\n",
                p, Bench::medianOf(programIdle, &R::cpuMs), Bench::medianOf(programIdle, &R::rssMiB), b,
                Bench::medianOf(bareIdle, &R::cpuMs), Bench::medianOf(bareIdle, &R::rssMiB), p / b);
    std::printf("in this program's children:\n");
    for (const auto &[what, field] :
         {std::pair{"to the window drawn", &Timing::drawnMs}, std::pair{"to the process's end", &Timing::endMs}}) {
        const double b = med(bare, field);
        std::printf("%-20s main window %.1f ms, bare window %.1f ms, ratio %.2f (target at most 1.5); with the "
                    "start-up window built first %.1f ms, ratio %.2f\n",
                    what, med(program, field), b, med(program, field) / b, med(eager, field), med(eager, field) / b);
    }
    return 0;
}
