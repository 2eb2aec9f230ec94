// Times the online database on a 100,000-entry cache: reading and splitting it once,
// each filter combination (filter alone and a whole apply: read, split, filter), and
// listing the result in the window's list.
#include "controls/skinButton.h"
#include "core/OnlineDb.h"
#include "core/Program.h"
#include "platform/Settings.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MsgBox.h"
#include "tools/EditDB.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace
{

constexpr int Entries = 100000;
const QDate Today(2024, 3, 10);

QByteArray makeCache()
{
    static const char *const systems[] = {"byn", "color", "advance", "advance", "gba"};
    static const char *const kinds[] = {"SYSTEM", "USER", "user"};
    QByteArray out;
    out.reserve(Entries * 90);
    for (int i = 0; i < Entries; ++i) {
        const QDate day = Today.addDays(-(i % 400));
        // One entry in ten carries the user's short date instead of the server's form.
        const QByteArray date = i % 10 ? day.toString(QStringLiteral("dd/MM/yyyy")).toLatin1()
                                       : QLocale().toString(day, QLocale::ShortFormat).toLatin1();
        out += QByteArray(systems[i % 5]) + '\xA7' + "Game " + QByteArray::number(i % 5000) + '\xA7' + "Company " +
               QByteArray::number(i % 97) + '\xA7' + date + '\xA7' + "Some information about entry " +
               QByteArray::number(i) + '\xA7' + kinds[i % 3] + '\xA7' + "Author " + QByteArray::number(i % 311) +
               "\r\n";
    }
    return out;
}

// Runs `op` `count` times (after one warm-up) and returns milliseconds per run.
double msPerRun(int count, const std::function<void()> &op)
{
    op();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < count; ++i)
        op();
    return double(t.nsecsElapsed()) / count / 1e6;
}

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

// The rows as the window adds them: text, icon by system, five sub-items.
void list(ListView &view, const QList<OLDBEntry> &entries)
{
    view.clear();
    for (const OLDBEntry &e : entries)
        view.addItem(e.Game, ImageRef(e.System), {e.Company, e.Date, e.Kind, e.Author, e.Info});
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A program folder and a settings store of its own: the user's are not touched.
    QTemporaryDir dir;
    qputenv("KESTRIX_HOME", QFile::encodeName(dir.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    QApplication app(argc, argv);
    const QString path = dir.filePath(QString::fromLatin1(OnlineDb::CacheName));
    const QByteArray body = makeCache();
    if (!OnlineDb::writeCache(path, body)) {
        std::fprintf(stderr, "bench_onlinedb: writing the cache failed\n");
        return 1;
    }
    std::printf("cache: %d entries, %.1f MB\n", Entries, body.size() / 1e6);

    QList<OLDBEntry> entries;
    const double readSplit = msPerRun(10, [&] { entries = *OnlineDb::readCache(path); });
    std::printf("%-16s %8.2f ms\n", "read + split", readSplit);
    std::printf("%-16s %8s %12s %10s %8s\n", "filters", "listed", "filter ms", "apply ms", "x split");
    for (const Combination &c : combinations()) {
        qsizetype listed = 0;
        const double filterMs = msPerRun(10, [&] {
            const OnlineDb::EntryFilter filter(c.filters, Today);
            listed = OnlineDb::filtered(entries, filter).size();
        });
        const double applyMs = msPerRun(10, [&] {
            const OnlineDb::EntryFilter filter(c.filters, Today);
            listed = OnlineDb::readCache(path, &filter)->size();
        });
        std::printf("%-16s %8lld %12.2f %10.2f %8.2f\n", c.name, (long long)listed, filterMs, applyMs,
                    applyMs / readSplit);
    }

    ImageList images(QSize(16, 16));
    for (const char *code : {OnlineDb::ClassicCode, OnlineDb::ColorCode, OnlineDb::AdvanceCode}) {
        QPixmap p(16, 16);
        p.fill(Qt::gray);
        images.add(p, QString::fromLatin1(code));
    }
    ListView view;
    view.setView(ListView::View::Report);
    view.setImageList(&images);
    view.resize(600, 300);
    view.show();
    const OnlineDb::EntryFilter all(OnlineDb::Filters{}, Today);
    const QList<OLDBEntry> shown = OnlineDb::filtered(entries, all);
    const double listMs = msPerRun(3, [&] { list(view, shown); });
    qint64 clearNs = 0;
    for (int i = 0; i < 3; ++i) {
        list(view, shown);
        QElapsedTimer t;
        t.start();
        view.clear();
        clearNs += t.nsecsElapsed();
    }
    const double clearMs = clearNs / 3 / 1e6;
    std::printf("listing %lld rows: %.2f ms (clearing them alone: %.2f ms)\n", (long long)shown.size(), listMs,
                clearMs);
    view.clear();

    // The window itself: no server answers, so it lists the cache after its failure box.
    Program::LangFilePath = dir.filePath(QStringLiteral("none.kxl"));
    Settings::setValue(QStringLiteral("ProductServer"), QStringLiteral("http://127.0.0.1:9"));
    MsgBox::setHook([](const QString &, int, const QString &) { return int(MsgBox::AnswerOk); });
    EditDB *w = EditDB::instance();
    w->show();
    while (!w->loadFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double windowAll = msPerRun(3, [&] { emit w->SkinButton2()->Click(); });
    std::printf("window, apply filter listing %d rows: %.2f ms\n", w->ListView1()->count(), windowAll);
    w->File_Game()->setText(QStringLiteral("game 42"));
    const double windowGame = msPerRun(10, [&] { emit w->SkinButton2()->Click(); });
    std::printf("window, apply filter listing %d rows: %.2f ms\n", w->ListView1()->count(), windowGame);
    return 0;
}
