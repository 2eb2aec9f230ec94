// Times the tag display, the presence test and the three writers on ROMs of three sizes;
// each reads only the end of the file and should cost the same for any size, so each is also
// given against its own time on the smallest ROM (the baseline) as a ratio.
#include "core/Program.h"
#include "core/RomTag.h"
#include "core/RomTagView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace
{

class NullView : public RomTagView
{
public:
    void setGameAutor(const QString &) override {}
    void setGameDate(const QString &) override {}
    void setGameTitle(const QString &) override {}
    void setGameInfo(const QString &) override {}
    void setGameFormat(const QString &) override {}
    void setEditID3Company(const QString &) override {}
    void setEditID3Title(const QString &) override {}
    void setEditID3Info(const QString &) override {}
};

bool makeRom(const QString &path, qint64 size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    for (qsizetype i = 0; i < chunk.size(); ++i)
        chunk[i] = char((i * 7 + i / 251) & 0xFF);
    for (qint64 left = size; left > 0; left -= chunk.size())
        f.write(chunk.constData(), qMin<qint64>(left, chunk.size()));
    return f.size() == size;
}

// Runs `op` `count` times (after one warm-up) and returns nanoseconds per run.
double timePerRun(int count, const std::function<void()> &op)
{
    op();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < count; ++i)
        op();
    return double(t.nsecsElapsed()) / count;
}

// Times the two halves of a pair that undo each other, each on its own.
std::pair<double, double> timePair(int count, const std::function<void()> &first, const std::function<void()> &second)
{
    qint64 a = 0, b = 0;
    QElapsedTimer t;
    for (int i = 0; i < count; ++i) {
        t.start();
        first();
        a += t.nsecsElapsed();
        t.start();
        second();
        b += t.nsecsElapsed();
    }
    return {double(a) / count, double(b) / count};
}

// The first time printed for each operation is the baseline of the later ones.
void print(const char *what, const char *size, double ns, const char *extra = "")
{
    static std::map<std::string, double> baseline;
    const auto [it, first] = baseline.emplace(what, ns);
    char ratio[48] = "";
    if (!first)
        std::snprintf(ratio, sizeof ratio, "  %5.2fx the 32KiB baseline (%.2f us)", ns / it->second,
                      it->second / 1000.0);
    std::printf("%-9s %-7s %10.2f us/op%s%s\n", what, size, ns / 1000.0, ratio, extra);
}

void fail(const char *what)
{
    std::fprintf(stderr, "bench_romtag: %s failed\n", what);
    std::exit(1);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("KESTRIX_HOME", QFile::encodeName(dir.path()));
    NullView view;
    std::printf("ROM.TAG operations per ROM size; target for every operation: a 32MiB ROM within 2x the "
                "32KiB one\n");

    const struct {
        const char *label;
        qint64 size;
    } sizes[] = {{"32KiB", 32 * 1024}, {"4MiB", 4 << 20}, {"32MiB", 32 << 20}};

    for (const auto &s : sizes) {
        const QString path = dir.filePath(QStringLiteral("bench.gba"));
        if (!makeRom(path, s.size))
            fail("making the ROM");
        Program::Pending = {QStringLiteral("Title"), QStringLiteral("Company"), QStringLiteral("01/02/2004"),
                            QStringLiteral("Info")};
        if (!AppendROMTag(path))
            fail("append");

        print("show", s.label, timePerRun(2000, [&] { ShowROMTag(path, view); }));

        bool found = true;
        print("presence", s.label, timePerRun(2000, [&] { found = HasROMTag(path) && found; }));
        if (!found)
            fail("presence test");

        bool ok = true;
        const auto [removeNs, appendNs] = timePair(
            500, [&] { ok = RemoveROMTag(path).ok() && ok; }, [&] { ok = AppendROMTag(path).ok() && ok; });
        print("append", s.label, appendNs);
        print("remove", s.label, removeNs);
        print("replace", s.label, timePerRun(500, [&] { ok = ReplaceROMTag(path).ok() && ok; }));
        if (!ok)
            fail("a writer");
        QFile::remove(path);
    }
    return 0;
}
