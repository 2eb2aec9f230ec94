#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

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

namespace TestSupport
{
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
