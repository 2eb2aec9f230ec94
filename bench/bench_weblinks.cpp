// Web-link directory against awk listing the same link files (both timed as wall clock around
// the whole action, median of alternating runs): opening it with 100,000 links, then, in a
// process of its own, 1,000,000 links (open, reload as after an update, memory).
#include "BenchSupport.h"
#include "WindowBench.h"
#include "core/Settings.h"
#include "core/WebLinks.h"
#include "forms/WindowHub.h"
#include "library/MainFrm.h"
#include "platform/widgets/ListView.h"
#include "tools/URL.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace
{

using Bench::median;
using Bench::msOf;
using Bench::statusMiB;

constexpr int Links = 100000;
constexpr int LargeLinks = 1000000;
constexpr int Runs = 7;

// Short records, as a 12 MB list of a million links holds them.
QByteArray makeLinks(int count)
{
    QByteArray out;
    // 24 bytes a record is an estimate: record 5 is 22 bytes and record 99999 is 27, so large
    // counts still grow past the reserve.
    out.reserve(qsizetype(count) * 24);
    // Every record is of the system kind, and i % 100 reuses the same 100 hosts.
    for (int i = 0; i < count; ++i)
        out += "L" + QByteArray::number(i) + ";http://l" + QByteArray::number(i % 100) + "/;system\r\n";
    return out;
}

// The names of every record with a known kind, as the directory lists them.
qsizetype runAwk(const QStringList &files)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With the C locale awk splits fields and lowers case byte by byte, whatever the user's
    // locale.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    // The script takes CRLF, CR or LF as record ends, counts records with at least three fields
    // whose third is system or perso in any case, prints each name to /dev/null so awk does the
    // same output work, and prints n+0 so that no match gives 0.
    p.start(QStringLiteral("awk"),
            QStringList{QStringLiteral("BEGIN{FS=\";\"; RS=\"\\r\\n|\\r|\\n\"} NF>=3 && (tolower($3)==\"system\" || "
                                       "tolower($3)==\"perso\") {n++; print $1 > \"/dev/null\"} END{print n+0}")} +
                files);
    p.waitForFinished(-1);
    // Any output that isn't a number reads as 0.
    return p.readAllStandardOutput().trimmed().toLongLong();
}

URL *openDirectory()
{
    WindowHub::open(FormId::WebLinks, MainFrm::instance());
    // Lets the new window be drawn before the timer around this call stops.
    QCoreApplication::processEvents(); // drawn
    return URL::existing();
}

void closeDirectory()
{
    URL::unload();
    // Deferred deletes run only from the event loop; sending them here destroys any object left to
    // deleteLater before the next open is timed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct Home {
    QTemporaryDir dir;

    explicit Home(const QByteArray &links)
    {
        // A program folder and a settings store of its own: the user's are not touched.
        qputenv("KESTRIX_HOME", QFile::encodeName(dir.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
        QDir().mkpath(dir.filePath(QStringLiteral("roms")));
        QDir().mkpath(dir.filePath(QStringLiteral("data")));
        QFile rom(dir.filePath(QStringLiteral("roms/Game.gba")));
        if (rom.open(QIODevice::WriteOnly))
            rom.write(QByteArray(1024, '\0'));
        QFile system(WebLinks::systemFile());
        if (system.open(QIODevice::WriteOnly))
            system.write(links);
        QFile personal(WebLinks::personalFile());
        // The blank first line has no fields and is skipped by awk; the one perso record makes
        // awk's count the number of system links plus one, 100,001 for Links.
        if (personal.open(QIODevice::WriteOnly))
            personal.write("\r\nMine;http://mine.example/;perso\r\n");
        Settings::setValue(QStringLiteral("ProductServer"), QStringLiteral("http://127.0.0.1:9"));
    }
    QStringList files() const { return {WebLinks::systemFile(), WebLinks::personalFile()}; }
};

// Runs in a process of its own, started by main with --large, so its resident and peak memory are
// not mixed with the smaller run.
int large()
{
    const QByteArray links = makeLinks(LargeLinks);
    Home home(links);
    MainFrm::instance();
    QCoreApplication::processEvents();
    // Taken after the main window is drawn, so the figure above the main window leaves that window
    // out.
    const double before = statusMiB("VmRSS:");
    qsizetype awkRows = 0;
    const double awkMs = msOf([&] { awkRows = runAwk(home.files()); });
    URL *w = nullptr;
    const double openMs = msOf([&] { w = openDirectory(); });
    const double reloadMs = msOf([&] {
        w->reload();
        QCoreApplication::processEvents();
    });
    const double decideMs = msOf([&] { WebLinks::updateOutcome(QByteArray(), true, 200, links); });
    const double after = statusMiB("VmRSS:");
    // Rows shown in the list against awk's count tell whether both listed the same records.
    std::printf("%d links (%.1f MB): open %.0f ms, awk %.0f ms, ratio %.2f (target under 3000 ms); reload as after an "
                "update %.0f ms, checking the update's answer %.0f ms; %d rows, awk %lld; memory %.0f MiB, %.0f MiB "
                "above the main window, peak %.0f MiB (target under 500)\n",
                LargeLinks, links.size() / 1e6, openMs, awkMs, openMs / awkMs, reloadMs, decideMs,
                w->ListView1()->count(), (long long)awkRows, after, after - before, statusMiB("VmHWM:"));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    Bench::offscreenByDefault();
    const bool largeRun = argc > 1 && qstrcmp(argv[1], "--large") == 0;
    QApplication app(argc, argv);
    Bench::programWindows();
    if (largeRun)
        return large();

    std::printf("bench_weblinks: the web-link directory against awk listing the same link files "
                "(wall clock, median of %d alternating runs)\n",
                Runs);
    const QByteArray links = makeLinks(Links);
    Home home(links);
    MainFrm::instance();
    QCoreApplication::processEvents();
    const double before = statusMiB("VmRSS:");
    QList<double> opens, awks;
    qsizetype awkRows = 0;
    for (int i = 0; i < Runs; ++i) {
        // awk and the directory alternate in each run so both meet the same machine load.
        awks << msOf([&] { awkRows = runAwk(home.files()); });
        opens << msOf([] { openDirectory(); });
        // Every run but the last closes the window, so the window counted below is the one the
        // last run opened.
        if (i + 1 < Runs)
            closeDirectory();
    }
    URL *w = URL::existing();
    std::printf("%d links (%.1f MB): open %.1f ms, awk %.1f ms, ratio %.2f (target under 300 ms); %d rows, hidden "
                "list %d, awk %lld; %.1f MiB above the main window\n",
                Links, links.size() / 1e6, median(opens), median(awks), median(opens) / median(awks),
                w->ListView1()->count(), w->List1()->count(), (long long)awkRows, statusMiB("VmRSS:") - before);
    closeDirectory();
    MainFrm::unload();

    // The large run's result becomes this process's exit code.
    return Bench::runSelfWith(QStringLiteral("--large"));
}
