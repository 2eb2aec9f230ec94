/*
 * Checks Typewriter, which reveals a text one character per tick through a callback while running
 * the QTimer it is given. tick is called by hand, so no real time passes.
 */
#include "TestSupport.h"
#include "controls/Typewriter.h"

#include <QTimer>
#include <QtTest>

class TypewriterTest : public QObject
{
    Q_OBJECT

private slots:
    // One character a tick; the timer stops with the last one.
    void typesOneCharacterPerTick()
    {
        QTimer timer;
        QStringList shown;
        // The callback receives the empty prefix when type starts, then one longer prefix per
        // tick.
        Typewriter typer(&timer, [&shown](const QString &typed) { shown << typed; });
        typer.type("abc");
        QVERIFY(timer.isActive());
        QCOMPARE(typer.text(), QString("abc"));
        typer.tick();
        typer.tick();
        QVERIFY(timer.isActive());
        QCOMPARE(typer.pending(), QString("c"));
        typer.tick();
        QVERIFY(!timer.isActive());
        QCOMPARE(shown, (QStringList{"", "a", "ab", "abc"}));
    }

    // A new text started while a character shows replaces the old one whole.
    void aTextStartedWhileShowingKeepsItsFirstCharacter()
    {
        QTimer timer;
        QString caption;
        bool restarted = false;
        Typewriter *typer = nullptr;
        Typewriter t(&timer, [&](const QString &typed) {
            caption = typed;
            if (typed == "a" && !restarted) {
                restarted = true;
                // Re-entering type from inside the callback, while "a" is shown.
                typer->type("xy");
            }
        });
        typer = &t;
        t.type("ab");
        t.tick();
        // After the restart, text() reports "xy", and two more ticks finish it and stop the timer.
        QCOMPARE(t.text(), QString("xy"));
        t.tick();
        t.tick();
        QCOMPARE(caption, QString("xy"));
        QVERIFY(!timer.isActive());
    }
};

KESTRIX_TEST_MAIN(TypewriterTest)
#include "tst_typewriter.moc"
