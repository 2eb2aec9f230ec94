#include "TestSupport.h"

#include "platform/widgets/FileDialogs.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/MsgBox.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace
{

void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = to + src.mid(from.size());
        QDir().mkpath(QFileInfo(dst).absolutePath());
        QFile::copy(src, dst);
    }
}

} // namespace

TestHome::TestHome()
{
    copyTree(QStringLiteral(KESTRIX_SOURCE_DIR "/data"), m_home.path() + QStringLiteral("/data"));
    QDir().mkpath(roms());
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
    MsgBox::setHook([this](const QString &text, int style, const QString &title) {
        shown.append({text, style, title});
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        return (style & 0x0F) == 4 ? int(MsgBox::AnswerNo) : int(MsgBox::AnswerOk);
    });
}

MsgBoxRecorder::~MsgBoxRecorder()
{
    TestSupport::answerMessageBoxesByDefault();
}

QPoint inWindow(QWidget *w, QPoint pos)
{
    return w->mapTo(w->window(), pos);
}

void moveTo(QWidget *w, QPoint pos)
{
    QTest::mouseMove(w->window()->windowHandle(), inWindow(w, pos));
}

void clickAt(QWidget *w, QPoint pos)
{
    QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, {}, inWindow(w, pos));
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
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QFont crispFont(int pixelSize)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(pixelSize);
    f.setBold(true);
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

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

namespace TestSupport
{

ChildRun runInChild(const char *variable, const char *testFunction)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(variable), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(testFunction)});
    ChildRun run;
    run.finished = child.waitForFinished(60000);
    run.output = child.readAllStandardOutput();
    run.exitStatus = child.exitStatus();
    run.exitCode = child.exitCode();
    return run;
}

void clickThatEndsTheProcess(QWidget *button)
{
    std::puts("ASKED");
    std::fflush(stdout);
    QTest::mouseClick(button, Qt::LeftButton);
    std::puts("STILL-RUNNING");
    std::fflush(stdout);
    std::_Exit(3);
}

void prepareProcess()
{
    static QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
    QApplication::setQuitOnLastWindowClosed(false);
    Fonts::installSubstitutions();
}

} // namespace TestSupport
