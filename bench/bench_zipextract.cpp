// Unpacking a deflated ROM from a library archive, whole process against whole
// process: a child that unpacks the entry into ziptemp against `unzip -p` of the
// same archive to a file (the baseline), alternating, median of the runs; and
// the peak memory of such a child against one that unpacks nothing.
// Arguments: entry sizes in MiB (default 4 32 64; 512 takes a while).
#include "core/Paths.h"
#include "core/ZipExtract.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{

constexpr int Runs = 5;

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "bench_zipextract: %s failed\n", what);
    std::exit(1);
}

// VmHWM, not getrusage: the latter keeps the parent's peak across fork and exec.
long peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        fail("reading /proc/self/status");
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    fail("finding VmHWM");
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

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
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

// Ours and the baseline, one after the other in each run, so that both meet the same machine load.
std::pair<double, double> timeBoth(const QString &unzip, const QString &archive, const QString &out)
{
    std::vector<double> ours, theirs;
    for (int i = 0; i < Runs; ++i) {
        ours.push_back(timeProcess(QCoreApplication::applicationFilePath(), {QStringLiteral("--extract"), archive}));
        if (!unzip.isEmpty())
            theirs.push_back(timeProcess(unzip, {QStringLiteral("-p"), archive, QStringLiteral("game.gba")}, out));
    }
    QFile::remove(out);
    return {median(ours), theirs.empty() ? 0 : median(theirs)};
}

// The peak of a child that unpacks `archive` (or nothing, for an empty name).
long childPeak(const QString &archive)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), archive});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        fail("the child");
    return p.readAllStandardOutput().trimmed().toLong();
}

// A whole unpacking run, as the ZIP browser does it, without the rest of the program.
int extractOnly(const char *archive)
{
    const QString path = QFile::decodeName(archive);
    const QString folder = ZipExtract::extractionFolder(QFileInfo(path).fileName());
    if (ZipExtract::extract(path, folder).code != ZipExtract::Result::Ok)
        return 2;
    return ZipExtract::removeFolder(folder) ? 0 : 3;
}

int child(const QString &archive)
{
    if (!archive.isEmpty()) {
        const QString folder = ZipExtract::extractionFolder(QFileInfo(archive).fileName());
        if (ZipExtract::extract(archive, folder).code != ZipExtract::Result::Ok)
            return 2;
        ZipExtract::removeFolder(folder);
    }
    std::printf("%ld\n", peakKiB());
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Before any application object: the timed child starts as lean as a small tool.
    if (argc == 3 && std::strcmp(argv[1], "--extract") == 0)
        return extractOnly(argv[2]);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 2 && args[1] == u"--child")
        return child(args.value(2));

    QTemporaryDir home;
    qputenv("KESTRIX_HOME", QFile::encodeName(home.path()));
    Paths::ensureFolders();
    QList<qint64> sizes;
    for (const QString &a : args.mid(1)) {
        if (a.toLongLong() > 0)
            sizes << a.toLongLong();
    }
    if (sizes.isEmpty())
        sizes = {4, 32, 64};

    std::printf("Unzip of one deflated ROM entry, whole process against whole process (median of %d)\n", Runs);
    std::printf("%-8s %9s  %12s %16s %8s\n", "entry", "zip", "ours ms", "unzip -p ms", "ratio");
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    QStringList archives;
    for (const qint64 mib : sizes) {
        const QString rom = home.filePath(QStringLiteral("rom.gba"));
        const QString archive = home.filePath(QStringLiteral("%1MiB.zip").arg(mib));
        makeRom(rom, mib << 20);
        makeZip(archive, rom, "game.gba");
        QFile::remove(rom);
        archives << archive;
        const auto [ours, theirs] = timeBoth(unzip, archive, home.filePath(QStringLiteral("out")));
        std::printf("%-8s %8.1fM  %12.1f %16.1f %8s\n", qPrintable(QStringLiteral("%1MiB").arg(mib)),
                    QFileInfo(archive).size() / 1048576.0, ours, theirs,
                    theirs > 0 ? qPrintable(QString::number(ours / theirs, 'f', 2) + u'x') : "(no unzip)");
    }

    const long idle = childPeak(QString());
    std::printf("\npeak memory of a child process (KiB): idle %ld", idle);
    for (qsizetype i = 0; i < archives.size(); ++i) {
        const long peak = childPeak(archives[i]);
        std::printf(", %lldMiB entry %ld (+%ld)", sizes[i], peak, peak - idle);
    }
    std::printf("\n");
    return 0;
}
