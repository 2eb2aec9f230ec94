// Online database window. The whole opening as the window does it (download from an HTTP server
// on 127.0.0.1, cache rewrite, parse, list drawn) against `curl | awk` of the same address, for
// 100,000 entries and for as many short entries as the download limit lets through. Then, to find
// where time goes, the window listing its cache (download refused) against awk over the file, each
// filter applied, memory across applies. Wall clock around the whole action, medians of
// alternating runs; the largest case in a fresh process.
#include "BenchSupport.h"
#include "WindowBench.h"
#include "controls/skinButton.h"
#include "core/OnlineDb.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "forms/WindowHub.h"
#include "library/MainFrm.h"
#include "platform/net/InetTransfer.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MsgBox.h"
#include "tools/EditDB.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace
{

using Bench::median;
using Bench::msOf;
using Bench::statusMiB;

constexpr int Entries = 100000;
constexpr int Runs = 7;

// The process's resident and peak memory in MiB.
double rssMiB()
{
    return statusMiB("VmRSS:");
}

// Lines as the server writes them; `compact` ones fill the download cap with more entries.
QByteArray makeCache(int count, bool compact)
{
    static const char *const systems[] = {"byn", "color", "advance", "advance", "gba"};
    static const char *const kinds[] = {"SYSTEM", "USER", "user"};
    const QDate today = QDate::currentDate();
    QByteArray out;
    out.reserve(qsizetype(count) * (compact ? 40 : 90));
    for (int i = 0; i < count; ++i) {
        const QByteArray date = today.addDays(-(i % 400)).toString(QStringLiteral("dd/MM/yyyy")).toLatin1();
        const QByteArray n = QByteArray::number(i % 5000);
        out += QByteArray(systems[i % 5]) + '\xA7' + (compact ? "G" : "Game ") + n + '\xA7' +
               (compact ? "C" : "Company ") + QByteArray::number(i % 97) + '\xA7' + date + '\xA7' +
               (compact ? QByteArray() : "Some information about entry " + QByteArray::number(i)) + '\xA7' +
               kinds[i % 3] + '\xA7' + (compact ? "A" : "Author ") + QByteArray::number(i % 311) + "\r\n";
    }
    return out;
}

// As many compact entries as fit the download limit with the cache's closing line end.
QByteArray makeCapCache(int *count)
{
    const qsizetype room = InetTransfer::MaxBytes - 2;
    int lo = 0, hi = 1000000;
    // The lines' lengths vary little: bisect on the count.
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (makeCache(mid, true).size() <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    *count = lo;
    return makeCache(lo, true);
}

// A static HTTP server on 127.0.0.1 in a process of its own (Python's), serving a folder.
class FolderServer
{
public:
    explicit FolderServer(const QString &folder)
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        m_port = probe.serverPort();
        probe.close();
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(QStringLiteral("python3"),
                        {QStringLiteral("-m"), QStringLiteral("http.server"), QString::number(m_port),
                         QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), folder});
        for (int i = 0; i < 500; ++i) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, m_port);
            if (s.waitForConnected(100))
                return;
            QThread::msleep(10);
        }
    }
    ~FolderServer()
    {
        m_process.kill();
        m_process.waitForFinished(-1);
    }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

private:
    QProcess m_process;
    quint16 m_port = 0;
};

struct Combination {
    const char *name;
    OnlineDb::Filters filters;
};

QList<Combination> combinations()
{
    using OnlineDb::KindFilter;
    QList<Combination> out;
    OnlineDb::Filters f;
    out.append({"defaults", f});
    f.classic = false;
    out.append({"one system off", f});
    f = {};
    f.classic = f.color = f.advance = false;
    out.append({"no system", f});
    f = {};
    f.game = QStringLiteral("game 42");
    out.append({"game", f});
    f = {};
    f.company = QStringLiteral("company 7");
    out.append({"company", f});
    f = {};
    f.age = QStringLiteral("2");
    out.append({"age", f});
    f = {};
    f.author = QStringLiteral("author 5");
    out.append({"author", f});
    f = {};
    f.kind = KindFilter::SystemOnly;
    out.append({"kind system", f});
    f.kind = KindFilter::UserOnly;
    out.append({"kind user", f});
    f = {};
    f.game = QStringLiteral("game 42");
    f.company = QStringLiteral("company 42");
    f.age = QStringLiteral("42");
    f.author = QStringLiteral("author 42");
    f.kind = KindFilter::SystemOnly;
    out.append({"all six", f});
    return out;
}

QString awkText(const QString &text)
{
    QString out = text;
    return out.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
}

// The same conditions as an awk program that writes every listed line (to the null
// device, as the window draws only what is on screen) and prints the count.
QString awkScript(const OnlineDb::Filters &f)
{
    QStringList systems;
    if (f.classic)
        systems << QStringLiteral("$1==\"byn\"");
    if (f.color)
        systems << QStringLiteral("$1==\"color\"");
    if (f.advance)
        systems << QStringLiteral("$1==\"advance\"");
    QStringList conds{QStringLiteral("$0!=\"\" && $0!=\" \""),
                      systems.isEmpty() ? QStringLiteral("0") : u'(' + systems.join(QStringLiteral("||")) + u')'};
    if (!f.game.isEmpty())
        conds << QStringLiteral("toupper($2)==\"%1\"").arg(awkText(f.game.toUpper()));
    if (!f.company.isEmpty())
        conds << QStringLiteral("toupper($3)==\"%1\"").arg(awkText(f.company.toUpper()));
    bool ok = false;
    const int days = f.age.toInt(&ok);
    if (ok) {
        const QDate day = QDate::currentDate().addDays(-days);
        conds << QStringLiteral("($4==\"%1\"||$4==\"%2\")")
                     .arg(day.toString(QStringLiteral("dd/MM/yyyy")), QLocale().toString(day, QLocale::ShortFormat));
    }
    if (!f.author.isEmpty())
        conds << QStringLiteral("toupper($7)==\"%1\"").arg(awkText(f.author.toUpper()));
    if (f.kind == OnlineDb::KindFilter::SystemOnly)
        conds << QStringLiteral("toupper($6)==\"SYSTEM\"");
    if (f.kind == OnlineDb::KindFilter::UserOnly)
        conds << QStringLiteral("toupper($6)==\"USER\"");
    return QStringLiteral("BEGIN{FS=\"\\247\"; RS=\"\\r\\n|\\r|\\n\"} %1 {n++; print $2 > \"/dev/null\"} "
                          "END{print n+0}")
        .arg(conds.join(QStringLiteral(" && ")));
}

// One awk run over the file, a whole process; gives its count.
qsizetype runAwk(const QString &script, const QString &path)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("awk"), {script, path});
    p.waitForFinished(-1);
    return p.readAllStandardOutput().trimmed().toLongLong();
}

// curl piped to awk listing every entry of the address, one shell pipeline; gives the count.
qsizetype runCurlAwk(const QString &url)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("curl -s \"$1\" | awk \"$2\""),
                                   QStringLiteral("sh"), url, awkScript({})});
    p.waitForFinished(-1);
    return p.readAllStandardOutput().trimmed().toLongLong();
}

EditDB *openWindow()
{
    WindowHub::open(FormId::OnlineDB, MainFrm::instance());
    EditDB *w = EditDB::existing();
    while (!w->loadFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents(); // drawn
    return w;
}

void closeWindow()
{
    EditDB::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void setFilters(EditDB *w, const OnlineDb::Filters &f)
{
    w->GB_CL()->setChecked(f.classic);
    w->GB_CO()->setChecked(f.color);
    w->GB_AD()->setChecked(f.advance);
    w->Entradas(int(f.kind))->setChecked(true);
    w->File_Game()->setText(f.game);
    w->File_Company()->setText(f.company);
    w->File_Date()->setText(f.age);
    w->File_Author()->setText(f.author);
}

double applyMs(EditDB *w)
{
    return msOf([w] {
        emit w->SkinButton2()->Click();
        QCoreApplication::processEvents(); // drawn
    });
}

struct Home {
    QTemporaryDir dir;
    QString cache;

    explicit Home(const QByteArray &body)
    {
        // A program folder and a settings store of its own: the user's are not touched.
        qputenv("KESTRIX_HOME", QFile::encodeName(dir.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
        QDir().mkpath(dir.filePath(QStringLiteral("roms")));
        QFile rom(dir.filePath(QStringLiteral("roms/Game.gba")));
        if (rom.open(QIODevice::WriteOnly))
            rom.write(QByteArray(1024, '\0'));
        cache = dir.filePath(QString::fromLatin1(OnlineDb::CacheName));
        QFile f(cache);
        if (f.open(QIODevice::WriteOnly))
            f.write(body + "\r\n");
    }

    void prepareProgram() const
    {
        Program::LangFilePath = dir.filePath(QStringLiteral("none.kxl"));
        Settings::setValue(QStringLiteral("ProductServer"), QStringLiteral("http://127.0.0.1:9"));
        MsgBox::setHook([](const QString &, int, const QString &) { return int(MsgBox::AnswerOk); });
    }
};

// The whole opening as a user waits for it: the window downloads `body` from a server on
// 127.0.0.1, rewrites its cache, parses and lists it; against curl piped to awk listing every
// entry of the same address. Opened anew each run, alternating.
void wholeOpening(const Home &home, const QByteArray &body, int entries, int runs)
{
    const QString served = home.dir.filePath(QStringLiteral("served"));
    QDir().mkpath(served);
    QFile file(served + QLatin1String(OnlineDb::ServerPath));
    if (file.open(QIODevice::WriteOnly))
        file.write(body + "\r\n");
    file.close();
    FolderServer server(served);
    Settings::setValue(QStringLiteral("ProductServer"), server.baseUrl());
    const QString url = server.baseUrl() + QLatin1String(OnlineDb::ServerPath);
    QList<double> window, pipe;
    qsizetype pipeRows = 0;
    int rows = 0;
    for (int i = 0; i < runs; ++i) {
        pipe << msOf([&] { pipeRows = runCurlAwk(url); });
        window << msOf([] { openWindow(); });
        rows = EditDB::existing()->ListView1()->count();
        closeWindow();
    }
    Settings::setValue(QStringLiteral("ProductServer"), QStringLiteral("http://127.0.0.1:9"));
    std::printf("whole opening, %d entries served (%.1f MB): window (download, cache rewrite, parse, list drawn) "
                "%.0f ms, %d rows | curl | awk %.0f ms, %lld rows | ratio %.2f\n",
                entries, body.size() / 1e6, median(window), rows, median(pipe), (long long)pipeRows,
                median(window) / median(pipe));
}

// As many entries as the download limit lets through: the whole opening, then opening from the
// cache and one apply, in a process of its own.
int large()
{
    int entries = 0;
    const QByteArray body = makeCapCache(&entries);
    Home home(body);
    home.prepareProgram();
    MainFrm::instance();
    QCoreApplication::processEvents();
    wholeOpening(home, body, entries, 3);
    const double before = rssMiB();
    const double awkMs = msOf([&] { runAwk(awkScript({}), home.cache); });
    const double openMs = msOf([] { openWindow(); });
    EditDB *w = EditDB::existing();
    const double open = rssMiB();
    const double apply = applyMs(w);
    std::printf(
        "%d entries (%.1f MB), from the cache: open and list %.0f ms (awk listing all %.0f ms, %.2fx), apply %.0f ms; "
        "%d rows; memory %.0f MiB, %.0f MiB above the main window, peak %.0f MiB "
        "(targets: under 2500 ms and 500 MiB)\n",
        entries, body.size() / 1e6, openMs, awkMs, openMs / awkMs, apply, w->ListView1()->count(), open, open - before,
        statusMiB("VmHWM:"));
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

    std::printf("bench_onlinedb: the online database window opened as a user opens it (download from 127.0.0.1, "
                "cache rewrite, parse, list drawn) against curl | awk of the same address; then listing and "
                "filtering its cache against awk (wall clock, median of %d alternating runs)\n",
                Runs);
    const QByteArray body = makeCache(Entries, false);
    Home home(body);
    home.prepareProgram();
    std::printf("cache: %d entries, %.1f MB\n", Entries, body.size() / 1e6);

    MainFrm::instance();
    QCoreApplication::processEvents();
    const double mainMiB = rssMiB();
    wholeOpening(home, body, Entries, Runs);
    std::printf("in process, the window listing its cache (its download refused) against awk over the file:\n");

    // Open and list: the window opened anew each run, against awk listing every entry.
    QList<double> opens, awkOpens;
    for (int i = 0; i < Runs; ++i) {
        awkOpens << msOf([&] { runAwk(awkScript({}), home.cache); });
        opens << msOf([] { openWindow(); });
        if (i + 1 < Runs)
            closeWindow();
    }
    EditDB *w = EditDB::existing();
    const double openMiB = rssMiB();
    std::printf("open and list %d rows: %.1f ms, awk %.1f ms, ratio %.2f (target under 400 ms); "
                "memory %.1f MiB above the main window's %.1f MiB (target under 80)\n",
                w->ListView1()->count(), median(opens), median(awkOpens), median(opens) / median(awkOpens),
                openMiB - mainMiB, mainMiB);

    std::printf("%-16s %8s %8s %10s %10s %7s %8s\n", "filter", "rows", "awk rows", "window ms", "awk ms", "ratio",
                "MiB");
    double worst = 0;
    QList<double> memory;
    for (const Combination &c : combinations()) {
        setFilters(w, c.filters);
        const QString script = awkScript(c.filters);
        qsizetype awkRows = 0;
        QList<double> window, awk;
        for (int i = 0; i < Runs; ++i) {
            awk << msOf([&] { awkRows = runAwk(script, home.cache); });
            window << applyMs(w);
            memory << rssMiB();
        }
        const double ratio = median(window) / median(awk);
        worst = qMax(worst, ratio);
        std::printf("%-16s %8d %8lld %10.1f %10.1f %7.2f %8.1f\n", c.name, w->ListView1()->count(), (long long)awkRows,
                    median(window), median(awk), ratio, memory.last());
    }
    std::printf("worst filter ratio %.2f (target at most 3); memory over %lld applies: first %.1f MiB, "
                "last %.1f MiB, highest %.1f MiB\n",
                worst, (long long)memory.size(), memory.first(), memory.last(),
                *std::max_element(memory.begin(), memory.end()));
    closeWindow();
    MainFrm::unload();

    return Bench::runSelfWith(QStringLiteral("--large"));
}
