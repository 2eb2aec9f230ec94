/*
 * Shared scaffolding for the test programs: scratch folders, and a test home holding a copy of the
 * program's data. Recorders take over message boxes and the URL opener through their hooks, and
 * helpers click and read list rows and skin controls, compare pixels, and limit the process. A
 * test that must fill the disk or mount a file system runs its current row again in a child copy
 * of the test program, prefixed by unshare when the system allows it, and judges the child's
 * output. prepareProcess sets environment variables Qt reads at start-up; prepareApplication then
 * installs default hooks, window handling and a proxy that blocks outside addresses.
 */
#include "TestSupport.h"

#include "app/ProgramWindows.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "forms/SkinForm.h"
#include "forms/WindowHub.h"
#include "library/AdvSearch.h"
#include "library/MiniRix.h"
#include "library/NewAssistant.h"
#include "library/ZIP_Viewer.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/FileDialogs.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Opener.h"
#include "shell/Aboutfrm.h"
#include "shell/ConfGen.h"
#include "shell/ConfigNew.h"
#include "shell/KestMsg.h"
#include "shell/SelLang.h"
#include "tools/Compartir.h"
#include "tools/EditDB.h"
#include "tools/SearchROM.h"
#include "tools/URL.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QMouseEvent>
#include <QNetworkProxy>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QWidget>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <ftw.h>
#include <sys/mount.h>
#include <sys/resource.h>

namespace
{

void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    // Only files are listed, and folders come from mkpath on each destination, so empty folders
    // are not copied.
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        // The path relative to `from` is kept under `to`; QFile::copy does not overwrite a file
        // already there.
        const QString dst = to + src.mid(from.size());
        QDir().mkpath(QFileInfo(dst).absolutePath());
        QFile::copy(src, dst);
    }
}

// nftw callback. The walk is depth-first, so folders are removed after their contents, and
// returning 0 keeps one failure from stopping the walk.
int removeEntry(const char *path, const struct stat *, int, struct FTW *)
{
    std::remove(path);
    return 0;
}

} // namespace

// Falls back to a walk by bytes only when the ordinary removal fails; FTW_PHYS does not follow
// links, so nothing outside the folder is touched.
ScratchDir::~ScratchDir()
{
    // Names that are no valid text cannot go through QString: remove them by their bytes.
    if (isValid() && !remove())
        nftw(QFile::encodeName(path()).constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

TestHome::TestHome()
{
    // Each test home starts from a fresh copy of the source tree's data folder.
    copyTree(QStringLiteral(KESTRIX_SOURCE_DIR "/data"), m_home.path() + QStringLiteral("/data"));
    QDir().mkpath(roms());
    // Points the program's home at this folder for the whole process through the environment.
    qputenv("KESTRIX_HOME", QFile::encodeName(m_home.path()));
}

QString TestHome::writeFile(const QString &relative, const QByteArray &bytes) const
{
    const QString full = m_home.path() + u'/' + relative;
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(bytes);
    return full;
}

MsgBoxRecorder::MsgBoxRecorder()
{
    // Every box is recorded. Queued answers are used first, in order, and after that a default
    // chosen by the style.
    MsgBox::setHook([this](const QString &text, int style, const QString &title) {
        shown.append({text, style, title});
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        return (style & 0x0F) == 4 ? int(MsgBox::AnswerNo) : int(MsgBox::AnswerOk);
    });
}

MsgBoxRecorder::~MsgBoxRecorder()
{
    // Restores the warning default rather than clearing the hook, so a later box still gets an
    // answer.
    TestSupport::answerMessageBoxesByDefault();
}

OpenerRecorder::OpenerRecorder()
{
    Opener::setHook([this](const QString &url) {
        opened.append(url);
        return answer;
    });
}

OpenerRecorder::~OpenerRecorder()
{
    Opener::setHook({});
}

QPoint inWindow(QWidget *w, QPoint pos)
{
    // Converts to the top-level window's coordinates, which the QWindow overloads of QTest expect.
    return w->mapTo(w->window(), pos);
}

void moveTo(QWidget *w, QPoint pos)
{
    // Goes through the native window, so the event takes Qt's window-level path as a real one
    // does.
    QTest::mouseMove(w->window()->windowHandle(), inWindow(w, pos));
}

void clickAt(QWidget *w, QPoint pos)
{
    QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, {}, inWindow(w, pos));
}

void click(QWidget *w, QPoint pos)
{
    // A check box or an option takes the click on its mark: its text may end before its middle.
    if (pos.isNull() && (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)))
        pos = QPoint(7, w->height() / 2);
    QTest::mouseClick(w, Qt::LeftButton, {}, pos);
}

// Each case asks the form's own class for its instance; ExitQuestion asks for the current one.
// Null means none is open or the id has no case.
QWidget *existingForm(FormId id)
{
    switch (id) {
    case FormId::ControlPanel:
        return ConfigNew::existing();
    case FormId::Settings:
        return ConfGen::existing();
    case FormId::LangManager:
        return SelLang::existing();
    case FormId::Assistant:
        return NewAssistant::existing();
    case FormId::AdvSearch:
        return AdvSearch::existing();
    case FormId::SearchROM:
        return SearchROM::existing();
    case FormId::About:
        return Aboutfrm::existing();
    case FormId::Mini:
        return MiniRix::existing();
    case FormId::OnlineDB:
        return EditDB::existing();
    case FormId::WebLinks:
        return URL::existing();
    case FormId::Gallery:
        return Compartir::existing();
    case FormId::ZipViewer:
        return ZIP_Viewer::existing();
    case FormId::ExitQuestion:
        return KestMsg::current();
    default:
        return nullptr;
    }
}

void click(const SkinForm *form, const char *name, QPoint pos)
{
    auto *w = form->control<QWidget>(QString::fromLatin1(name));
    // QVERIFY2 returns from this function on failure, so the click happens only on a control that
    // exists and is shown.
    QVERIFY2(w, qPrintable(form->designName() + " has no control " + QLatin1String(name)));
    QVERIFY2(w->isVisible(), qPrintable(form->designName() + ": " + QLatin1String(name) + " is not shown"));
    click(w, pos);
}

QStringList rowTexts(const ListView *list)
{
    QStringList out;
    // ListView rows are numbered from 1, as its text() takes them.
    for (int r = 1; r <= list->count(); ++r)
        out << list->text(r);
    return out;
}

QString shownRowText(const ListView *list, int row)
{
    const QAbstractItemView *view = rowsView(list);
    const auto *delegate = view ? qobject_cast<const QStyledItemDelegate *>(view->itemDelegate()) : nullptr;
    if (!delegate)
        return QString();
    // The value goes through the delegate's displayText, so the result is the text the view draws
    // rather than the raw model value; row 1 is model row 0.
    return delegate->displayText(view->model()->data(view->model()->index(row - 1, 0)), QLocale());
}

QAbstractItemView *rowsView(const ListView *list)
{
    // The first visible item view among the list's children; null when none is visible.
    for (QAbstractItemView *v : list->findChildren<QAbstractItemView *>())
        if (v->isVisible())
            return v;
    return nullptr;
}

QRect rowRect(const ListView *list, int row)
{
    QAbstractItemView *v = rowsView(list);
    return v->visualRect(v->model()->index(row - 1, 0));
}

void clickRow(ListView *list, int row)
{
    QTest::mouseClick(rowsView(list)->viewport(), Qt::LeftButton, {}, rowRect(list, row).center());
}

void doubleClickRow(ListView *list, int row)
{
    clickRow(list, row);
    QWidget *viewport = rowsView(list)->viewport();
    const QPoint at = rowRect(list, row).center();
    // Together with the click above and the release below, this gives the event order of a real
    // double click: press, release, double-click, release.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(viewport, &dbl);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
}

QImage rowIcon(const ListView *list, int row)
{
    const QVariant d = rowsView(list)->model()->index(row - 1, 0).data(Qt::DecorationRole);
    // A decoration may be a pixmap or an icon, and an icon is drawn at 32 by 32. The result is
    // ARGB32, so pixels compare in one format.
    QPixmap pm = d.value<QPixmap>();
    if (pm.isNull() && d.canConvert<QIcon>())
        pm = d.value<QIcon>().pixmap(32, 32);
    return pm.isNull() ? QImage() : pm.toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage listImage(const ImageList *images, const char *key)
{
    return images->picture(images->indexOf(ImageRef(key))).toImage().convertToFormat(QImage::Format_ARGB32);
}

QPalette fixedPalette()
{
    using namespace FixedColours;
    QPalette pal = QApplication::palette();
    pal.setColor(QPalette::Button, Button);
    pal.setColor(QPalette::ButtonText, ButtonText);
    pal.setColor(QPalette::WindowText, WindowText);
    pal.setColor(QPalette::Disabled, QPalette::Text, GreyText);
    pal.setColor(QPalette::Dark, Dark);
    pal.setColor(QPalette::Light, Light);
    pal.setColor(QPalette::Shadow, Shadow);
    pal.setColor(QPalette::Midlight, Midlight);
    pal.setColor(QPalette::Highlight, Highlight);
    return pal;
}

QRgb rgbOf(quint32 bgr)
{
    // The low byte becomes red and the third byte blue; for example, 0xFF0000 gives blue 255.
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QFont crispFont(int pixelSize)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(pixelSize);
    f.setBold(true);
    // With no antialiasing, glyph pixels take only the pen's colour, so pixel counts stay stable.
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

int countPixels(const QImage &img, const std::function<bool(const QColor &)> &accept)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (accept(img.pixelColor(x, y)))
                ++n;
    return n;
}

namespace
{

// A widget's own drawing, without what lies under it.
QImage ownDrawing(QWidget *w)
{
    QImage img(w->size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    // The image starts transparent and only DrawChildren is passed, without DrawWindowBackground,
    // so no background is painted under the widget.
    w->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

} // namespace

bool drawsShortened(CaptionLabel *label)
{
    const int room = label->contentsRect().width();
    // Elides to the label's content width. When the whole caption fits, nothing is shortened and
    // there is nothing to compare.
    const QString shortened = label->fontMetrics().elidedText(label->Caption(), Qt::ElideRight, room);
    if (shortened == label->Caption())
        return false;
    // A new label with the same font, colour, alignment and size shows the shortened text; equal
    // drawings mean the original draws it shortened too.
    CaptionLabel like;
    like.setFont(label->font());
    like.setForeColor(label->ForeColor());
    like.setAlignment(label->alignment());
    like.resize(label->size());
    like.setCaption(shortened);
    return ownDrawing(label) == ownDrawing(&like);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    // Writing past the limit would raise SIGXFSZ, whose default ends the process; with the signal
    // ignored, the write fails with EFBIG instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_previous = limit.rlim_cur;
    // Only the soft limit changes and the hard limit stays, so the destructor can raise the soft
    // limit back.
    limit.rlim_cur = rlim_t(bytes);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        qFatal("cannot limit the file size");
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    // The limits are read again, so only the soft limit is put back.
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_previous);
    setrlimit(RLIMIT_FSIZE, &limit);
}

SmallDisk::SmallDisk(int kib)
{
    const QByteArray options = "size=" + QByteArray::number(kib) + 'k';
    // The mount succeeds only with the privileges the private namespace gives; elsewhere it fails
    // and m_mounted stays false.
    m_mounted = mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    // MNT_DETACH unmounts lazily, so files still open on the disk do not make the unmount fail.
    if (m_mounted)
        umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

namespace
{

ChildRun runChild(const char *variable, const QString &argument, const QStringList &prefix)
{
    // The child's temporary files go to a folder of their own, removed when this function returns.
    const ScratchDir childTemp;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(variable), QStringLiteral("1"));
    env.insert(QStringLiteral("TMPDIR"), childTemp.path());
    child.setProcessEnvironment(env);
    // The child is this same test program, given one test function, with a data tag if any, to
    // run.
    const QStringList own{QCoreApplication::applicationFilePath(), argument};
    if (prefix.isEmpty())
        child.start(own.first(), own.mid(1));
    else
        child.start(prefix.first(), prefix.mid(1) + own);
    ChildRun run;
    // finished is false when the child is still running after 60 seconds.
    run.finished = child.waitForFinished(60000);
    run.output = child.readAllStandardOutput();
    run.exitStatus = child.exitStatus();
    run.exitCode = child.exitCode();
    return run;
}

} // namespace

namespace TestSupport
{

ChildRun runInChild(const char *variable, const char *testFunction)
{
    return runChild(variable, QString::fromLatin1(testFunction), {});
}

void checkRowInChild(const char *variable, const QStringList &prefix)
{
    QString function = QString::fromLatin1(QTest::currentTestFunction());
    // Qt Test accepts "function:tag" on its command line to run a single data row.
    if (const char *tag = QTest::currentDataTag())
        function += u':' + QString::fromUtf8(tag);
    const ChildRun run = runChild(variable, function, prefix);
    QVERIFY2(run.finished, run.output.constData());
    QVERIFY2(run.exitStatus == QProcess::NormalExit && run.exitCode == 0, run.output.constData());
    // A skip in the child becomes a skip here, with the child's output as the reason.
    if (run.output.contains("SKIP   :"))
        QSKIP(run.output.constData());
    // A zero exit alone is not enough: the output must also show that the row passed.
    QVERIFY2(run.output.contains("PASS   : "), run.output.constData());
}

QStringList privateMountPrefix()
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        return {};
    // A new user namespace maps us to its root, who may mount a tmpfs in a new mount namespace.
    const QStringList prefix{unshare, QStringLiteral("--user"), QStringLiteral("--map-root-user"),
                             QStringLiteral("--mount"), QStringLiteral("--")};
    QProcess probe;
    // The prefix is tried once with true; any failure to run it yields no prefix.
    probe.start(prefix.first(), prefix.mid(1) + QStringList{QStringLiteral("true")});
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return {};
    return prefix;
}

bool handedToMountChild(const char *variable)
{
    if (qEnvironmentVariableIsSet(variable))
        return false;
    const QStringList prefix = privateMountPrefix();
    // Without a private mount the row is skipped rather than run another way. Either way true is
    // returned, so the caller's row ends here.
    if (prefix.isEmpty())
        QTest::qSkip("this system lets no test mount a file system of its own", __FILE__, __LINE__);
    else
        checkRowInChild(variable, prefix);
    return true;
}

void clickThatEndsTheProcess(QWidget *button)
{
    // The markers on standard output let the parent tell whether the click ended the process:
    // ASKED without STILL-RUNNING means it did. Each is flushed because the process may end
    // abruptly.
    std::puts("ASKED");
    std::fflush(stdout);
    QTest::mouseClick(button, Qt::LeftButton);
    std::puts("STILL-RUNNING");
    std::fflush(stdout);
    // Ends at once, without cleanup, with code 3, marking that the click returned.
    std::_Exit(3);
}

QString picturePath(const QString &fileName)
{
    // Never the build or source folder: a test leaves nothing behind.
    static QTemporaryDir scratch;
    // A folder named in the environment comes first; otherwise a temporary folder made once per
    // process is used.
    QString folder = qEnvironmentVariable("KESTRIX_TEST_PICTURES");
    if (folder.isEmpty())
        folder = scratch.path();
    QDir().mkpath(folder);
    return QDir(folder).filePath(fileName);
}

void prepareProcess()
{
    static QTemporaryDir config;
    // Settings go to a throwaway folder made once per process, not the user's own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    // Without one from the session, Qt makes its runtime folder in the temporary folder and leaves it.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        static QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void useLanguage(const char *code)
{
    Program::LangFilePath = Paths::langFile(QString::fromLatin1(code));
    // The title prefix is worked out again because it comes from the language file just chosen.
    Program::TitlePrefix = Program::titlePrefixText();
}

void addLanguageRows()
{
    QTest::addColumn<QByteArray>("language");
    // Each row carries a language code for useLanguage.
    QTest::newRow("English") << QByteArray("eng");
    QTest::newRow("Spanish") << QByteArray("esp");
    QTest::newRow("Catalan") << QByteArray("cat");
}

void answerMessageBoxesByDefault()
{
    // A real dialog would hang a headless test: answer and say so.
    MsgBox::setHook([](const QString &text, int style, const QString &) {
        qWarning("unexpected message box: %s", qPrintable(text));
        return (style & 0x0F) == 4 ? int(MsgBox::AnswerNo) : int(MsgBox::AnswerOk);
    });
}

void cancelFileDialogsByDefault()
{
    // Same for file dialogs: an unexpected one is cancelled.
    FileDialogs::setHook([](FileDialogs::Request &request) {
        qWarning("unexpected file dialog: %s", qPrintable(request.title));
        return QString();
    });
}

void prepareApplication()
{
    answerMessageBoxesByDefault();
    cancelFileDialogsByDefault();
    QApplication::setApplicationName(QStringLiteral("Kestrix"));
    // Closing the last window does not quit, so a test can close forms and go on.
    QApplication::setQuitOnLastWindowClosed(false);
    Fonts::installSubstitutions();
    ProgramWindows::install();
    // A test reaches no address beyond this machine: every request to one goes
    // to a proxy on a closed local port and fails at once (Qt never proxies loopback).
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 9));
}

} // namespace TestSupport
