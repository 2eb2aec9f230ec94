#include "TestSupport.h"

#include "core/Codec.h"
#include "core/ShownName.h"

class ShownNameTest : public QObject
{
    Q_OBJECT

private slots:
    void escaped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        // Builds a.gb with the given character placed between the a and the dot.
        const auto with = [](char16_t c) { return QStringLiteral("a") + QChar(c) + QStringLiteral(".gb"); };
        QTest::newRow("plain") << "game.gb"
                               << "game.gb";
        QTest::newRow("not latin") << QString::fromUtf8("\xC3\xA9t\xC3\xA9.gb")
                                   << QString::fromUtf8("\xC3\xA9t\xC3\xA9.gb");
        // C0 controls and DEL, both ends of the range and the first character past it.
        QTest::newRow("NUL") << with(0x00) << "a\\x00.gb";
        QTest::newRow("tab") << with(u'\t') << "a\\t.gb";
        QTest::newRow("line ends") << "a\r\nb"
                                   << "a\\r\\nb";
        QTest::newRow("escape") << with(0x1B) << "a\\x1B.gb";
        QTest::newRow("last C0") << with(0x1F) << "a\\x1F.gb";
        QTest::newRow("blank") << with(0x20) << "a .gb";
        QTest::newRow("tilde") << with(0x7E) << "a~.gb";
        QTest::newRow("DEL") << with(0x7F) << "a\\x7F.gb";
        // C1 controls.
        QTest::newRow("first C1") << with(0x80) << "a\\u0080.gb";
        QTest::newRow("next line") << with(0x85) << "a\\u0085.gb";
        QTest::newRow("last C1") << with(0x9F) << "a\\u009F.gb";
        // The no-break space, the first character past the C1 range, passes unchanged.
        QTest::newRow("no-break space") << with(0xA0) << QString::fromUtf8("a\xC2\xA0.gb");
        // Bidirectional embeddings, overrides and isolates, and their neighbours.
        QTest::newRow("paragraph separator") << with(0x2029) << with(0x2029);
        QTest::newRow("left-to-right embedding") << with(0x202A) << "a\\u202A.gb";
        // The override would make the text after it display right to left, but once escaped the
        // name reads as written.
        QTest::newRow("right-to-left override") << QString::fromUtf8("evil\xE2\x80\xAE"
                                                                     "bg.exe")
                                                << "evil\\u202Ebg.exe";
        QTest::newRow("narrow no-break space") << with(0x202F) << with(0x202F);
        QTest::newRow("before the isolates") << with(0x2065) << with(0x2065);
        QTest::newRow("left-to-right isolate") << with(0x2066) << "a\\u2066.gb";
        QTest::newRow("pop directional isolate") << with(0x2069) << "a\\u2069.gb";
        QTest::newRow("after the isolates") << with(0x206A) << with(0x206A);
        // Decoded from Windows-1252: 0x80 is the euro sign, 0x81 has no character and keeps its code.
        QTest::newRow("Windows-1252 euro") << Codec::decode("a\x80.gb") << QString::fromUtf8("a\xE2\x82\xAC.gb");
        QTest::newRow("Windows-1252 hole") << Codec::decode("a\x81.gb") << "a\\u0081.gb";
        // The same code point reached through UTF-8 gives the same escape, so the result depends
        // on the character and not on how it was decoded.
        QTest::newRow("UTF-8 C1") << QString::fromUtf8("a\xC2\x81.gb") << "a\\u0081.gb";
    }

    void escaped()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QCOMPARE(ShownName::escaped(name), shown);
        // No character left in the output is one that isEscaped flags.
        for (const QChar c : ShownName::escaped(name))
            QVERIFY(!ShownName::isEscaped(c));
    }

    // A message keeps its own line breaks and tabs; a name inside it does not.
    void inMessageKeepsTheLayout()
    {
        const QString message = QStringLiteral("Delete?\r\n\ta") + QChar(0x202E) + QChar(0x85) + QChar(0x01) + u'b';
        // CR, LF and tab stay raw, while the override, next-line and 0x01 characters are escaped.
        QCOMPARE(ShownName::inMessage(message), QStringLiteral("Delete?\r\n\ta\\u202E\\u0085\\x01b"));
    }
};

KESTRIX_TEST_MAIN(ShownNameTest)
#include "tst_shownname.moc"
