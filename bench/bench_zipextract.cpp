// Unpacking a deflated ROM from a library archive, whole process against whole
// process: bench_zipextract_child (the core and libzip only, no GUI) unpacks the
// entry into a real file in ziptemp and removes it again, against `unzip -p` of
// the same archive into a real file (the baseline), alternating, median of the
// runs; then what each costs just to start, and the peak memory of the child.
// Arguments: entry sizes in MiB (default 4 32 64; 512 takes a while).
#include "BenchSupport.h"

#include "core/Paths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <zip.h>

#include <cstdio>
#include <cstdlib>

namespace
{

constexpr int Runs = 15;

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "bench_zipextract: %s failed\n", what);
    std::exit(1);
}

// ROM-like bytes: stretches of noise between runs and repeated tables, so
// that deflate has work to do on both and the archive is about half the size.
void makeRom(const QString &path, qint64 size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail("writing a ROM");
    quint32 x = 2463534242u;
    QByteArray block(1 << 16, Qt::Uninitialized);
    for (qint64 done = 0; done < size; done += block.size()) {
        for (qsizetype i = 0; i < block.size(); ++i) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            const bool noise = (i / 4096) % 2 == 0;
            block[i] = noise ? char(x) : char((i * 7) & 0x3F);
        }
        f.write(block.constData(), qMin<qint64>(block.size(), size - done));
    }
}

void makeZip(const QString &zipPath, const QString &romPath, const char *entry)
{
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!za)
        fail("creating an archive");
    zip_source_t *src = zip_source_file(za, QFile::encodeName(romPath).constData(), 0, -1);
    const zip_int64_t i = src ? zip_file_add(za, entry, src, 0) : -1;
    if (i < 0 || zip_set_file_compression(za, zip_uint64_t(i), ZIP_CM_DEFLATE, 0) != 0 || zip_close(za) != 0)
        fail("writing an archive");
}

// Milliseconds from start to end of a child process.
double timeProcess(const QString &program, const QStringList &args, const QString &out = QString())
{
    QProcess p;
    if (!out.isEmpty())
        p.setStandardOutputFile(out, QIODevice::Truncate);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        fail(qPrintable(program));
    return t.nsecsElapsed() / 1e6;
}

QString childPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/bench_zipextract_child");
}

// Ours and the baseline, one after the other in each run, so that both meet the same machine load.
std::pair<double, double> timeBoth(const QStringList &ours, const QString &unzip, const QStringList &theirs,
                                   const QString &out)
{
    QList<double> a, b;
    for (int i = 0; i < Runs; ++i) {
        a << timeProcess(childPath(), ours);
        if (!unzip.isEmpty())
            b << timeProcess(unzip, theirs, out);
    }
    QFile::remove(out);
    return {Bench::median(a), Bench::median(b)};
}

// The peak of a child that unpacks `archive` (or nothing, for an empty name).
long childPeak(const QString &archive)
{
    QProcess p;
    p.start(childPath(),
            QStringList{QStringLiteral("--peak")} + (archive.isEmpty() ? QStringList() : QStringList{archive}));
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        fail("the child");
    return p.readAllStandardOutput().trimmed().toLong();
}

QString ratio(double ours, double theirs)
{
    return theirs > 0 ? QString::number(ours / theirs, 'f', 2) + u'x' : QStringLiteral("(no unzip)");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("KESTRIX_HOME", QFile::encodeName(home.path()));
    Paths::ensureFolders();
    QList<qint64> sizes;
    for (const QString &a : app.arguments().mid(1)) {
        if (a.toLongLong() > 0)
            sizes << a.toLongLong();
    }
    if (sizes.isEmpty())
        sizes = {4, 32, 64};

    std::printf("Unzip of one deflated ROM entry, whole process against whole process (median of %d)\n", Runs);
    std::printf("%-8s %9s  %12s %16s %8s\n", "entry", "zip", "ours ms", "unzip -p ms", "ratio");
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    const QString out = home.filePath(QStringLiteral("out"));
    QStringList archives;
    for (const qint64 mib : sizes) {
        const QString rom = home.filePath(QStringLiteral("rom.gba"));
        const QString archive = home.filePath(QStringLiteral("%1MiB.zip").arg(mib));
        makeRom(rom, mib << 20);
        makeZip(archive, rom, "game.gba");
        QFile::remove(rom);
        archives << archive;
        const auto [ours, theirs] =
            timeBoth({archive}, unzip, {QStringLiteral("-p"), archive, QStringLiteral("game.gba")}, out);
        std::printf("%-8s %8.1fM  %12.1f %16.1f %8s\n", qPrintable(QStringLiteral("%1MiB").arg(mib)),
                    QFileInfo(archive).size() / 1048576.0, ours, theirs, qPrintable(ratio(ours, theirs)));
    }
    // The part of each figure above that no extraction can save: starting the
    // process with its libraries (ours: Qt Core and libzip with theirs).
    const auto [oursStart, theirsStart] = timeBoth({}, unzip, {QStringLiteral("-v")}, out);
    std::printf("%-8s %9s  %12.1f %16.1f %8s   (start and end only: child without archive, unzip -v)\n", "start", "",
                oursStart, theirsStart, qPrintable(ratio(oursStart, theirsStart)));

    const long idle = childPeak(QString());
    std::printf("\npeak memory of a child process (KiB): idle %ld", idle);
    for (qsizetype i = 0; i < archives.size(); ++i) {
        const long peak = childPeak(archives[i]);
        std::printf(", %lldMiB entry %ld (+%ld)", sizes[i], peak, peak - idle);
    }
    std::printf("\n");
    return 0;
}
