/*
 * Builds test inputs and drives the GUI the way the window system would. The file helpers write
 * tag lines, ROM images, ZIP archives through libzip, and a shell script that records its
 * arguments, which recordedArguments reads back. When Qt's private platform headers are found,
 * KESTRIX_HAVE_QPA is defined and the window-system helpers inject mouse, close, geometry, state,
 * activation and key events through QWindowSystemInterface. Without those headers each of them
 * returns false or -1, so the caller can skip.
 */
#include "TestFixtures.h"

#include "core/Codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <QWindow>

#if __has_include(<qpa/qwindowsysteminterface.h>)
#include <private/qguiapplication_p.h>
#include <private/qwindow_p.h>
#include <qpa/qwindowsysteminterface.h>
// Defined only when the private headers exist; every window-system helper below branches on it.
#define KESTRIX_HAVE_QPA 1
#endif

#include <sys/stat.h>
#include <zip.h>

namespace Fixtures
{

QByteArray tagLine(const QString &company, const QString &title, const QString &date, const QString &info,
                   qint64 romLength)
{
    // Each field is encoded by Codec::encode and followed by the same byte that ends the header.
    // The ROM length is followed by that byte too, and the line ends in CR LF.
    const QByteArray sign("\xA7", 1);
    return QByteArray("ID3TAG\xA7", 7) + Codec::encode(company) + sign + Codec::encode(title) + sign +
           Codec::encode(date) + sign + Codec::encode(info) + sign + QByteArray::number(romLength) + sign + "\r\n";
}

QString makeRom(const QString &path, qint64 size, const QByteArray &tag)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    QByteArray chunk;
    for (qint64 done = 0; done < size; done += chunk.size()) {
        // Writes in chunks of at most 1 MiB, so a large size never needs one buffer of its full
        // length; for example, 2.5 MiB goes out as 1, 1 and 0.5 MiB.
        chunk.resize(qsizetype(qMin<qint64>(size - done, 1 << 20)));
        for (qsizetype i = 0; i < chunk.size(); ++i) {
            const qint64 at = done + i;
            // Each byte depends only on its absolute offset, so two calls with the same size give
            // the same file however it is chunked.
            chunk[i] = char((at * 31 + at / 160) % 160); // below 0xA7: no section sign
        }
        // On a short write the function returns an empty path, and the partial file stays on disk.
        if (f.write(chunk) != chunk.size())
            return QString();
    }
    if (f.write(tag) != tag.size())
        return QString();
    return path;
}

bool makeZip(const QString &path, const QList<ZipEntry> &entries)
{
    int error = 0;
    // ZIP_TRUNCATE replaces any archive already at the path.
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    // libzip reads the data at zip_close: it must live until then.
    QList<QByteArray> keep;
    keep.reserve(entries.size());
    bool ok = true;
    for (const ZipEntry &e : entries) {
        const QByteArray name = e.name.toUtf8();
        if (e.directory) {
            // A directory entry carries no data. Once ok is false, the && skips later directory
            // and attribute calls.
            ok = ok && zip_dir_add(zip, name.constData(), ZIP_FL_ENC_UTF_8) >= 0;
            continue;
        }
        keep.append(e.data);
        // The buffer points into the copy held in `keep`, which lives until zip_close or
        // zip_discard below.
        zip_source_t *src = zip_source_buffer(zip, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
        const zip_int64_t index = src ? zip_file_add(zip, name.constData(), src, ZIP_FL_ENC_UTF_8) : -1;
        // Only a successful zip_file_add takes the source over, so on failure it is freed here.
        if (index < 0) {
            zip_source_free(src);
            ok = false;
            continue;
        }
        // The Unix mode goes in the high 16 bits of the external attributes; S_IFLNK marks the
        // entry as a symbolic link, and its data is the target.
        if (e.symlink)
            ok = ok && zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                                        zip_uint32_t(S_IFLNK | 0777) << 16) == 0;
    }
    // Any failure discards the whole archive instead of writing part of it.
    if (!ok) {
        zip_discard(zip);
        return false;
    }
    // The data is read and the archive written only here, so a write error shows up in this
    // result.
    return zip_close(zip) == 0;
}

QString recordingEmulator(const QString &dir)
{
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(QStringLiteral("emu.sh"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    // Written aside and renamed, so a reader never sees half a record.
    f.write("#!/bin/sh\n"
            "d=\"$(dirname \"$0\")\"\n"
            "if [ -e \"$d/args.txt\" ]; then cp \"$d/args.txt\" \"$d/args.tmp\"; else : > \"$d/args.tmp\"; fi\n"
            "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$d/args.tmp\"; done\n"
            "mv \"$d/args.tmp\" \"$d/args.txt\"\n"
            "i=0\n"
            "while [ -e \"$d/hold\" ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done\n"
            "if [ -e \"$d/exitcode\" ]; then exit \"$(cat \"$d/exitcode\")\"; fi\n"
            "exit 0\n");
    // The script exits 0 unless an exitcode file names another code. While the hold file exists it
    // waits for at most 600 rounds of 0.05 s, about 30 s.
    f.close();
    // Owner read, write and execute, so the script can be started directly as a program.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QStringList recordedArguments(const QString &dir)
{
    QFile f(QDir(dir).filePath(QStringLiteral("args.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    // Each recorded line ends in a newline, so the split leaves an empty last element. For
    // example, "a\n\nb\n" gives a, an empty argument and b; an empty file gives no lines.
    lines.removeLast(); // after the last line end
    return lines;
}

void typeInto(QWidget *w, const QString &text)
{
    w->activateWindow();
    w->setFocus(Qt::OtherFocusReason);
    // A newline becomes Return with a carriage-return text, and ASCII goes through keyClicks. Any
    // other character arrives as Key_unknown carrying that character as its text.
    for (QChar c : text) {
        if (c == u'\n')
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
        else if (c.unicode() < 0x80)
            QTest::keyClicks(w, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

bool postClick(QWidget *w, QPoint pos)
{
#ifdef KESTRIX_HAVE_QPA
    QWindow *window = w->window()->windowHandle();
    // The local point is relative to the top-level window, as the window system reports it, and
    // the global point is in screen coordinates.
    const QPointF local = w->mapTo(w->window(), pos);
    const QPointF global = w->mapToGlobal(pos);
    using Delivery = QWindowSystemInterface::AsynchronousDelivery;
    // Asynchronous delivery only queues the events; the widget sees them when the event loop next
    // processes window-system events.
    QWindowSystemInterface::handleMouseEvent<Delivery>(window, local, global, Qt::LeftButton, Qt::LeftButton,
                                                       QEvent::MouseButtonPress);
    // The release reports no buttons still held, with LeftButton as the button that changed.
    QWindowSystemInterface::handleMouseEvent<Delivery>(window, local, global, Qt::NoButton, Qt::LeftButton,
                                                       QEvent::MouseButtonRelease);
    return true;
#else
    Q_UNUSED(w);
    Q_UNUSED(pos);
    return false;
#endif
}

bool postClose(QWidget *w)
{
#ifdef KESTRIX_HAVE_QPA
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(w->window()->windowHandle());
    return true;
#else
    Q_UNUSED(w);
    return false;
#endif
}

bool moveAsWindowSystem(QWidget *w, QPoint pos)
{
#ifdef KESTRIX_HAVE_QPA
    QWindow *window = w->window()->windowHandle();
    if (!window)
        return false;
    // Synchronous delivery handles the change before returning, so the result can be checked at
    // once: true only if the window now sits at `pos`.
    QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
        window, QRect(pos, window->size()));
    return w->window()->pos() == pos;
#else
    Q_UNUSED(w);
    Q_UNUSED(pos);
    return false;
#endif
}

#ifdef KESTRIX_HAVE_QPA
namespace
{

// The window's state as the window system reports it, minimised or not; null
// where the widget has no native window yet.
QWindow *reportMinimised(QWidget *w, bool minimised)
{
    QWindow *window = w->window()->windowHandle();
    if (!window)
        return nullptr;
    // What the program asked for (a minimise, a show) has come through first.
    QWindowSystemInterface::flushWindowSystemEvents();
    // The current states are kept and only the minimised flag is set or cleared, so a maximised
    // window stays maximised.
    const Qt::WindowStates states = window->windowStates();
    QWindowSystemInterface::handleWindowStateChanged<QWindowSystemInterface::SynchronousDelivery>(
        window, minimised ? states | Qt::WindowMinimized : states & ~Qt::WindowMinimized);
    return window;
}

} // namespace
#endif

bool restoreAsWindowSystem(QWidget *w)
{
#ifdef KESTRIX_HAVE_QPA
    // True only when a native window exists and Qt afterwards reports the window as not minimised.
    return reportMinimised(w, false) && !w->window()->isMinimized();
#else
    Q_UNUSED(w);
    return false;
#endif
}

bool minimiseAsWindowSystem(QWidget *w)
{
#ifdef KESTRIX_HAVE_QPA
    QWindow *window = reportMinimised(w, true);
    if (!window)
        return false;
    // The keyboard leaves a window minimised and the windows it owns, as a window manager moves it on.
    QWindow *focus = QGuiApplication::focusWindow();
    // Activating null takes the keyboard away only when the focused window is this one or one it
    // owns, transients included.
    if (focus && (focus == window || window->isAncestorOf(focus, QWindow::IncludeTransients)))
        QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(nullptr);
    return w->window()->isMinimized();
#else
    Q_UNUSED(w);
    return false;
#endif
}

int blockedByModal(QWidget *w)
{
#ifdef KESTRIX_HAVE_QPA
    QWindow *window = w->window()->windowHandle();
    if (!window)
        return -1;
    // Asks Qt's private application object whether a modal window blocks this one; -1 means there
    // is no native window yet.
    return QGuiApplicationPrivate::instance()->isWindowBlocked(window) ? 1 : 0;
#else
    Q_UNUSED(w);
    return -1;
#endif
}

namespace
{
bool keyEvent(QEvent::Type type, Qt::Key key, const QString &text, bool autoRepeat)
{
#ifdef KESTRIX_HAVE_QPA
    // The key goes to whichever window has focus now, not to a chosen widget; the result is false
    // when no window has focus.
    QWindow *window = QGuiApplication::focusWindow();
    if (!window)
        return false;
    // Qt tries the shortcuts before it hands the key to the widget with the keyboard.
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
        window, type, key, Qt::NoModifier, text, autoRepeat);
    return true;
#else
    Q_UNUSED(type);
    Q_UNUSED(key);
    Q_UNUSED(text);
    Q_UNUSED(autoRepeat);
    return false;
#endif
}
} // namespace

bool pressKey(Qt::Key key, const QString &text, bool autoRepeat)
{
    return keyEvent(QEvent::KeyPress, key, text, autoRepeat);
}

bool releaseKey(Qt::Key key, const QString &text)
{
    return keyEvent(QEvent::KeyRelease, key, text, false);
}

bool placeLeftToWindowSystem(QWidget *w)
{
#ifdef KESTRIX_HAVE_QPA
    QWindow *window = w->window()->windowHandle();
    // A widget with no native window yet also counts as left to the window system.
    return !window || qt_window_private(window)->positionAutomatic;
#else
    Q_UNUSED(w);
    return false;
#endif
}

} // namespace Fixtures
