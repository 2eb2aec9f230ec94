#pragma once

#include "TestFixtures.h"
#include "TestHttpServer.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPalette>
#include <QProcess>
#include <QSignalSpy>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

/// A temporary folder that goes with all it holds, names that are no valid
/// text included (QTemporaryDir's own removal leaves those behind).
class ScratchDir : public QTemporaryDir
{
public:
    ScratchDir() = default;
    ~ScratchDir();
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;
};

/// Points the program folder (KESTRIX_HOME) and the settings store at fresh
/// temporary folders. The program folder gets the shipped data/ and an empty roms/.
class TestHome
{
public:
    TestHome();
    QString path() const { return m_home.path(); }
    QString roms() const { return m_home.path() + QStringLiteral("/roms"); }
    /// Writes a file under the program folder and returns its full path.
    QString writeFile(const QString &relative, const QByteArray &bytes) const;

private:
    ScratchDir m_home;
};

/// Answers message boxes instead of showing them, and records what was asked.
class MsgBoxRecorder
{
public:
    struct Shown {
        QString text;
        int style;
        QString title;
    };
    MsgBoxRecorder();
    ~MsgBoxRecorder();
    /// Answers given in order; when they run out, Yes/No gets No and OK gets OK.
    void queueAnswer(int answer) { m_answers.append(answer); }
    QList<Shown> shown;

private:
    QList<int> m_answers;
};

/// Records the addresses the program hands to the browser instead of opening them.
class OpenerRecorder
{
public:
    OpenerRecorder();
    ~OpenerRecorder();
    OpenerRecorder(const OpenerRecorder &) = delete;
    OpenerRecorder &operator=(const OpenerRecorder &) = delete;
    QStringList opened;
    /// What the opener tells the program: whether the address was handed on.
    bool answer = true;
};

/// The pointer goes through the window, as a real one does, so the child under it gets the event.
QPoint inWindow(QWidget *w, QPoint pos);
void moveTo(QWidget *w, QPoint pos);
void clickAt(QWidget *w, QPoint pos);

class SkinForm;
enum class FormId;

/// A left click on `w` as a user gives it: at `pos`, else on the mark of a
/// check box or option, else in its middle.
void click(QWidget *w, QPoint pos = QPoint());
/// A left click on the control of `form`'s design named `name`; fails the
/// test when the design has none or it is not shown.
void click(const SkinForm *form, const char *name, QPoint pos = QPoint());

/// The loaded instance of a window the hub opens by `id`; null when it is
/// not loaded or the id is the main window's or the intro's.
QWidget *existingForm(FormId id);

class ImageList;
class ListView;
class QAbstractItemView;

/// The texts of a list view's rows, top to bottom.
QStringList rowTexts(const ListView *list);
/// The item view a list view shows its rows in: its icon list or its report tree.
QAbstractItemView *rowsView(const ListView *list);
/// The text row `row` (from 1) shows in its first column, as the list draws it.
QString shownRowText(const ListView *list, int row);
/// Where row `row` (from 1) stands in the viewport of the list's item view.
QRect rowRect(const ListView *list, int row);
/// Clicks row `row` (from 1) where it stands, as a user does.
void clickRow(ListView *list, int row);
/// Double-clicks row `row` (from 1) as a user does: a click, then the second
/// press as a double click.
void doubleClickRow(ListView *list, int row);
/// The picture row `row` (from 1) shows as its icon; null when it shows none.
QImage rowIcon(const ListView *list, int row);
/// The picture of `key` in an image list, in the form rowIcon gives.
QImage listImage(const ImageList *images, const char *key);

/// Fixed system colours, so every machine draws the controls alike.
namespace FixedColours
{
inline const QColor Button(0xEC, 0xE9, 0xD8);
inline const QColor ButtonText(0x10, 0x20, 0x30);
inline const QColor WindowText(0x10, 0x20, 0x30);
inline const QColor GreyText(0x99, 0x88, 0x77);
inline const QColor Dark(0xAC, 0xA8, 0x99);
inline const QColor Light(0xFF, 0xFF, 0xFE);
inline const QColor Shadow(0x71, 0x6F, 0x64);
inline const QColor Midlight(0xF1, 0xEF, 0xE2);
inline const QColor Highlight(0x0A, 0x24, 0x6A);
} // namespace FixedColours

/// The application palette with the fixed system colours (grey text for disabled text).
QPalette fixedPalette();

/// A 0x00BBGGRR colour as the pixel value an image holds.
QRgb rgbOf(quint32 bgr);
/// A bold font drawn without antialiasing, so its pixels are exact.
QFont crispFont(int pixelSize);
/// How many pixels of img the test accepts.
int countPixels(const QImage &img, const std::function<bool(const QColor &)> &accept);
class CaptionLabel;
/// True when the label draws its caption shortened with "..." to its width,
/// exactly as a like label showing that shortened text.
bool drawsShortened(CaptionLabel *label);

/// The whole file, or nothing when it cannot be read.
QByteArray fileBytes(const QString &path);

/// One test function of this program, run again in a child process.
struct ChildRun {
    bool finished = false;
    QByteArray output;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
};

namespace TestSupport
{
/// Runs testFunction in a child process with variable set, for steps that end
/// the process they run in; waits up to a minute. The child's temporary folder
/// is one of the test's own, removed when the child has ended, so what a child
/// that ends at once leaves there goes too.
ChildRun runInChild(const char *variable, const char *testFunction);
/// In the child: prints "ASKED" and clicks button, which must end the process;
/// when it does not, prints "STILL-RUNNING" and exits with 3.
[[noreturn]] void clickThatEndsTheProcess(QWidget *button);

/// Runs the current test function's current data row again in a child process with
/// variable set, and fails when the row fails there. `prefix` is a command (and its
/// arguments) the child is started through.
void checkRowInChild(const char *variable, const QStringList &prefix = {});

/// Lets a child of the test mount a file system of its own: the prefix for
/// checkRowInChild that gives it a private mount namespace, or empty when the
/// system does not allow one to an unprivileged user.
QStringList privateMountPrefix();

/// In the test: runs the current data row again in a child with `variable` set and a
/// private mount namespace, or skips it where the system allows none, and returns
/// true (the row's verdict is the child's). In the child: returns false; the row goes on.
bool handedToMountChild(const char *variable);

/// The program as started in a language ("esp", "cat", "eng"): its language
/// file in the program folder, and the title prefix.
void useLanguage(const char *code);

/// A data table of the program's languages: one row each, English, Spanish
/// and Catalan, with their codes in the column "language" for useLanguage.
void addLanguageRows();

/// Where a test saves a picture for looking at by hand: the folder
/// KESTRIX_TEST_PICTURES names, else a temporary folder of this process.
QString picturePath(const QString &fileName);

/// Runs before QApplication: a private settings store, offscreen platform, fonts.
void prepareProcess();
void prepareApplication();
/// Message boxes not expected by a test are answered (No / OK) with a warning.
void answerMessageBoxesByDefault();
/// File dialogs not answered by a test are cancelled with a warning.
void cancelFileDialogsByDefault();
} // namespace TestSupport

/// While it lives, a write that would take a file of this process past `bytes` stops
/// there and fails with EFBIG (the signal that would end the process is ignored).
/// For children of a test: the limit holds for every file the process writes.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    quint64 m_previous = 0;
};

/// In a child started with privateMountPrefix(): a fresh tmpfs of `kib` KiB on a
/// temporary folder, unmounted again when this goes.
class SmallDisk
{
public:
    explicit SmallDisk(int kib);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;
    bool isMounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

/// QTEST_MAIN with the program's test environment.
#define KESTRIX_TEST_MAIN(TestObject)                                                                                  \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        TestSupport::prepareProcess();                                                                                 \
        QApplication app(argc, argv);                                                                                  \
        TestSupport::prepareApplication();                                                                             \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
