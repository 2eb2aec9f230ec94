#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <qnamespace.h>

class QWidget;

/// Files, archives, programs and typing that many tests need.
namespace Fixtures
{

/// A ROM.TAG line ("ID3TAG\xA7" ... "\xA7\r\n") in Windows-1252.
QByteArray tagLine(const QString &company, const QString &title, const QString &date, const QString &info,
                   qint64 romLength);

/// Writes `size` deterministic bytes (never a section sign, so never a marker),
/// followed by `tag` when given; makes the folder too. Returns `path`, or an empty
/// text when the file could not be written.
QString makeRom(const QString &path, qint64 size, const QByteArray &tag = {});

struct ZipEntry {
    QString name;
    QByteArray data; ///< for a symlink: its target
    bool symlink = false;
    bool directory = false;
};

/// Writes a ZIP archive with libzip. Names are stored as given, hostile ones too
/// ("../evil.txt", "/tmp/abs.txt", "..\\x"); symlinks carry Unix symlink attributes.
bool makeZip(const QString &path, const QList<ZipEntry> &entries);

/// Writes an executable /bin/sh script into `dir` that appends each argument, one per
/// line, to <dir>/args.txt and exits 0. While <dir>/hold exists (up to 30 s) the
/// script keeps running after recording, so a test can look at the program meanwhile;
/// when <dir>/exitcode exists, the script exits with the number it holds.
/// Returns the script's path.
QString recordingEmulator(const QString &dir);

/// The lines of <dir>/args.txt (empty arguments included); empty when nothing ran.
QStringList recordedArguments(const QString &dir);

/// Focuses `w` and types `text` one key at a time (QTest::keyClicks); a character no
/// key spells arrives as a key event with that text, "\n" as Return.
void typeInto(QWidget *w, const QString &text);

/// Queues a left click at `pos` in `w` the way the window system does, to be handled by
/// the event loop: a wait that drops user input drops it. False where Qt's
/// platform headers were not available to the build (the caller skips).
bool postClick(QWidget *w, QPoint pos);

/// Queues a close of `w`'s window the way the window system asks for one (its close
/// box, a window manager's close); false where postClick is.
bool postClose(QWidget *w);

/// Moves the window `w` to `pos` the way the window system reports a move it
/// made itself (a drag, a placement), which the program did not ask for.
/// False where Qt's platform headers were not available to the build.
bool moveAsWindowSystem(QWidget *w, QPoint pos);

/// Restores the minimised window `w` the way a task bar or a window manager's
/// activation does, without the program asking. False where moveAsWindowSystem is.
bool restoreAsWindowSystem(QWidget *w);

/// Minimises `w` the way a window manager does (its minimise box, a task bar),
/// without the program asking; the keyboard leaves it. False where moveAsWindowSystem is.
bool minimiseAsWindowSystem(QWidget *w);

/// 1 when a modal window keeps the window system's input from `w`'s window,
/// 0 when not; -1 where moveAsWindowSystem is false.
int blockedByModal(QWidget *w);

/// A key as the keyboard gives it: to the window that has the keyboard now,
/// handled at once, shortcuts first. False where moveAsWindowSystem is.
bool pressKey(Qt::Key key, const QString &text = QString(), bool autoRepeat = false);
bool releaseKey(Qt::Key key, const QString &text = QString());

/// True when the place of `w`'s native window is left to the window system,
/// which then puts the window wherever it likes each time it is shown.
bool placeLeftToWindowSystem(QWidget *w);

} // namespace Fixtures
