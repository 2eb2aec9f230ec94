#include "TestFixtures.h"
#include "TestSupport.h"

#include "platform/widgets/MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

// The real box, shown and answered as a user does.
class TestMsgBox : public QObject
{
    Q_OBJECT

    // Runs `step` once the box is open, then answers it with `key`.
    static int showAndAnswer(int style, QWidget *parent, Qt::Key key, const std::function<void(QMessageBox *)> &step)
    {
        MsgBox::setHook({});
        bool stepRan = false;
        bool keyless = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || stepRan || QApplication::activeWindow() != box)
                return;
            stepRan = true;
            step(box);
            const QString text = key == Qt::Key_Return ? QStringLiteral("\r") : QString();
            // The box answers on the press; the release goes to whatever has the keyboard then.
            if (!Fixtures::pressKey(key, text)) {
                keyless = true;
                box->reject();
            }
            Fixtures::releaseKey(key, text);
        });
        poll.start(10);
        const int answer = MsgBox::show(QStringLiteral("Delete it?"), style, QString(), parent);
        TestSupport::answerMessageBoxesByDefault();
        return keyless ? -1 : answer;
    }

private slots:
    // Whatever a name brought into a box, it shows no raw control and cannot turn
    // the text around; the box's own line breaks stay.
    void boxesShowControlsEscaped()
    {
        MsgBoxRecorder boxes;
        const QString name = QStringLiteral("evil") + QChar(0x202E) + QChar(0x85) + QChar(0x07) + QStringLiteral("gb");
        MsgBox::show(QStringLiteral("Delete?\r\n\t") + name, MsgBox::YesNoQuestion,
                     QStringLiteral("Kestrix\r\n") + name);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, QStringLiteral("Delete?\r\n\tevil\\u202E\\u0085\\x07gb"));
        QCOMPARE(boxes.shown[0].title, QStringLiteral("Kestrix\\r\\nevil\\u202E\\u0085\\x07gb"));
    }

    void enterAnswersWithTheDefaultButton_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        QTest::newRow("question, Enter") << int(MsgBox::YesNoQuestion) << int(Qt::Key_Return) << int(MsgBox::AnswerYes);
        QTest::newRow("delete question, Enter")
            << (MsgBox::YesNoQuestion | MsgBox::DefaultNo) << int(Qt::Key_Return) << int(MsgBox::AnswerNo);
        QTest::newRow("delete warning, Enter")
            << (MsgBox::YesNoExclamation | MsgBox::DefaultNo) << int(Qt::Key_Return) << int(MsgBox::AnswerNo);
        QTest::newRow("question, Escape") << int(MsgBox::YesNoQuestion) << int(Qt::Key_Escape) << int(MsgBox::AnswerNo);
        QTest::newRow("OK, Enter") << int(MsgBox::Information) << int(Qt::Key_Return) << int(MsgBox::AnswerOk);
    }

    void enterAnswersWithTheDefaultButton()
    {
        QFETCH(int, style);
        QFETCH(int, key);
        QFETCH(int, answer);
        const int got = showAndAnswer(style, nullptr, Qt::Key(key), [](QMessageBox *) {});
        if (got < 0)
            QSKIP("Qt's platform headers are not available to this build");
        QCOMPARE(got, answer);
    }

    // A box keeps input from its own window, not from the program's other
    // windows: the tray icon's among them, which must bring the program back.
    void boxIsModalForItsWindowOnly()
    {
        QWidget owner;
        QWidget other; // stands for the tray icon's own window
        owner.show();
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        int ownerBlocked = -1;
        int otherBlocked = -1;
        owner.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&owner));
        const int answer = showAndAnswer(MsgBox::YesNoQuestion, &owner, Qt::Key_Escape, [&](QMessageBox *) {
            ownerBlocked = Fixtures::blockedByModal(&owner);
            otherBlocked = Fixtures::blockedByModal(&other);
        });
        if (answer < 0 || ownerBlocked < 0)
            QSKIP("Qt's platform headers are not available to this build");
        QCOMPARE(answer, int(MsgBox::AnswerNo));
        QCOMPARE(ownerBlocked, 1);
        QCOMPARE(otherBlocked, 0);
    }
};

KESTRIX_TEST_MAIN(TestMsgBox)
#include "tst_msgbox.moc"
