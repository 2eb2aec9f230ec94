/*
 * Sets up the full-disk check for file writers. handedToChild runs the current test row again in a
 * child process and tells the child, through an environment variable, whether it got a private
 * mount namespace. check, run in the child, prepares a folder and makes writes fail there. Where
 * it can mount, the folder is a 256 KiB tmpfs filled to its last byte and ENOSPC is expected;
 * otherwise it is a plain temporary folder under a file-size limit and EFBIG is expected. The
 * writer's message must then name the reason, the target must be unchanged or absent, and the
 * folder must hold only the target and the filler.
 */
#include "FullDisk.h"

#include "TestSupport.h"

#include "core/FailureText.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

namespace
{

// Its presence marks the process as the child, so handedToChild does not start yet another
// process.
constexpr char ChildVariable[] = "KESTRIX_FULLDISK_CHILD";
// Set for the child when it runs in a mount namespace of its own.
constexpr char MountVariable[] = "KESTRIX_FULLDISK_MOUNT";
constexpr char FillerName[] = "filler";

// Writes unbuffered, so each write reaches the file system and fails as soon as it is full. Whole
// pages go first for speed, then single bytes fill the remainder; QVERIFY returns from here if the
// file cannot be opened.
void fill(const QString &folder)
{
    QFile filler(folder + u'/' + QLatin1StringView(FillerName));
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray page(4096, 'f');
    while (filler.write(page) == page.size()) {
    }
    // The last partial page too, so not one byte is left.
    while (filler.write("f", 1) == 1) {
    }
}

QStringList filesUnder(const QString &folder)
{
    QStringList out;
    // Hidden and system entries are listed too, so a dot-named temporary file left behind by the
    // writer shows up in the comparison.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    // Sorted, so the comparison with the expected list does not depend on the order of the
    // directory walk.
    out.sort();
    return out;
}

// The reason as the user is told it: in the language's words where it has them.
QString reasonText(int error)
{
    return FailureText::reason(FileError::fromCode(error));
}

} // namespace

namespace FullDisk
{

bool handedToChild()
{
    if (qEnvironmentVariableIsSet(ChildVariable))
        return false;
    const QStringList prefix = TestSupport::privateMountPrefix();
    // Set before the child starts, and the child inherits it through the system environment; "1"
    // only means the unshare prefix worked, not that a mount will succeed.
    qputenv(MountVariable, prefix.isEmpty() ? "0" : "1");
    TestSupport::checkRowInChild(ChildVariable, prefix);
    return true;
}

void check(const QString &relative, const QByteArray &before, qint64 bodySize,
           const std::function<Told(const QString &folder, const QString &path)> &write)
{
    // A mount can still fail inside the namespace; the disk is then dropped and the test falls
    // back to a plain folder and the file-size limit.
    std::unique_ptr<SmallDisk> disk;
    if (qgetenv(MountVariable) == "1") {
        disk = std::make_unique<SmallDisk>(256);
        if (!disk->isMounted())
            disk.reset();
    }
    QTemporaryDir plain;
    const QString folder = disk ? disk->path() : plain.path();
    const QString path = folder + u'/' + relative;
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    if (!before.isNull()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(before), before.size());
    }

    Told told;
    int reason = 0;
    if (disk) {
        // The target was written before filling, so `before` always fits; filling afterwards
        // leaves no room at all for the writer's output.
        fill(folder);
        reason = ENOSPC;
        told = write(folder, path);
    } else {
        // Below the body, so no temporary copy of it can be written whole.
        FileSizeLimit limit(qMax<qint64>(bodySize / 2, 1));
        // The limit set above lasts only until this block ends, so only the write runs under it.
        // For example, bodySize 10 gives a limit of 5 bytes, and a bodySize of 0 or 1 still gets
        // 1.
        reason = EFBIG;
        told = write(folder, path);
    }

    QVERIFY2(!told.ok, "the writer reported success");
    QVERIFY2(told.message.contains(reasonText(reason)),
             qPrintable(QStringLiteral("no reason \"%1\" in: %2").arg(reasonText(reason), told.message)));
    if (before.isNull())
        QVERIFY2(!QFile::exists(path), "a file was left where there was none");
    else
        QCOMPARE(fileBytes(path), before);
    // On the mounted disk the filler stays behind, so it is expected beside the untouched target.
    QStringList expected;
    if (!before.isNull())
        expected << relative;
    if (disk)
        expected << QString::fromLatin1(FillerName);
    expected.sort();
    QCOMPARE(filesUnder(folder), expected);
}

} // namespace FullDisk
