#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPalette>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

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
    QTemporaryDir m_home;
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

/// The pointer goes through the window, as a real one does, so the child under it gets the event.
QPoint inWindow(QWidget *w, QPoint pos);
void moveTo(QWidget *w, QPoint pos);
void clickAt(QWidget *w, QPoint pos);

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
/// the process they run in; waits up to a minute.
ChildRun runInChild(const char *variable, const char *testFunction);
/// In the child: prints "ASKED" and clicks button, which must end the process;
/// when it does not, prints "STILL-RUNNING" and exits with 3.
[[noreturn]] void clickThatEndsTheProcess(QWidget *button);

/// Runs before QApplication: a private settings store, offscreen platform, fonts.
void prepareProcess();
void prepareApplication();
/// Message boxes not expected by a test are answered (No / OK) with a warning.
void answerMessageBoxesByDefault();
/// File dialogs not answered by a test are cancelled with a warning.
void cancelFileDialogsByDefault();
} // namespace TestSupport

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
