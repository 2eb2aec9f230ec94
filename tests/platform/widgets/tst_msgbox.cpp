#include "TestSupport.h"

#include "platform/widgets/MsgBox.h"

class MsgBoxTest : public QObject
{
    Q_OBJECT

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
};

KESTRIX_TEST_MAIN(MsgBoxTest)
#include "tst_msgbox.moc"
