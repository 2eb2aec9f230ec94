/*
 * Checks the text layer with Qt Test: a single-byte code page codec, line splitting and writing,
 * and a case-insensitive INI reader. Codec is tested alone, then through TextFile, whose output is
 * read back as raw bytes, and through IniFile, whose values are decoded with the same code page.
 */
#include "TestSupport.h"

#include "core/Codec.h"
#include "core/IniFile.h"
#include "core/TextFile.h"

class TextFormatsTest : public QObject
{
    Q_OBJECT

private slots:
    // 256 bytes must give 256 characters and encode back unchanged with ok set, so no two bytes
    // share a character.
    void codecRoundTripsEveryByte()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString text = Codec::decode(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(text.at(0xA7), QChar(0x00A7));
        // 0x80 becomes U+20AC, so the code page is not plain Latin-1.
        QCOMPARE(text.at(0x80), QChar(0x20AC));
        QCOMPARE(text.at(0xF6), QChar(0x00F6));
        bool ok = false;
        QCOMPARE(Codec::encode(text, &ok), all);
        QVERIFY(ok);
    }

    // An unstorable character is written as '?' and clears ok; firstUnencodable returns the first
    // one, or a null QChar when all fit.
    void codecRefusesWhatItCannotStore()
    {
        bool ok = true;
        QCOMPARE(Codec::encode(QString::fromUtf8("a\xE2\x98\x83"
                                                 "b"),
                               &ok),
                 QByteArray("a?b"));
        QVERIFY(!ok);
        // The euro sign before it is storable, so U+0416 is the first refused character.
        QCOMPARE(Codec::firstUnencodable(QString::fromUtf8("ok \xE2\x82\xAC \xD0\x96")), QChar(0x0416));
        QVERIFY(Codec::firstUnencodable(QString::fromUtf8("Sel\xC2\xB7lecciona")).isNull());
    }

    // CR, LF and CR LF each end a line; a final line end adds no empty line, and blank lines
    // between others are kept.
    void lineEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("lone cr") << QByteArray("a\rb") << QStringList{"a", "b"};
        QTest::newRow("lone lf") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("blank line kept") << QByteArray("a\r\n\r\nb") << QStringList{"a", "", "b"};
        QTest::newRow("empty") << QByteArray() << QStringList{};
    }

    void lineEnds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QStringList got;
        for (const QByteArray &l : TextFile::splitLines(bytes))
            got << QString::fromLatin1(l);
        QCOMPARE(got, lines);
    }

    // Every line, the last too, is encoded in the code page and ended by CR LF (é as 0xE9, § as
    // 0xA7); a missing file reads as no value, not as an empty list.
    void writeLinesUsesCrLfAndTheCodePage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("x.dat");
        QVERIFY(TextFile::writeLines(path, {QString::fromUtf8("Pok\xC3\xA9mon\xC2\xA7"), "b"}));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("Pok\xE9mon\xA7\r\nb\r\n"));
        QCOMPARE(TextFile::readLines(path).value(), (QStringList{QString::fromUtf8("Pok\xC3\xA9mon\xC2\xA7"), "b"}));
        QVERIFY(!TextFile::readLines(dir.filePath("missing")).has_value());
    }

    // Section and key match without regard to case; a repeated key gives its first value, anything
    // missing gives an empty string, and value bytes 0xF1 and 0x80 decode to ñ and €.
    void iniMatchesWithoutCase_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("as written") << "Globals"
                                    << "nodisp"
                                    << "N/D";
        QTest::newRow("lower section") << "globals"
                                       << "nodisp"
                                       << "N/D";
        QTest::newRow("upper key") << "GLOBALS"
                                   << "NODISP"
                                   << "N/D";
        QTest::newRow("first match wins") << "globals"
                                          << "na"
                                          << "first";
        // Only the first '=' splits key from value, blanks around it are dropped, and a ';' inside
        // a value stays text.
        QTest::newRow("value to line end") << "WebList"
                                           << "system"
                                           << "a = b ; c";
        QTest::newRow("missing key") << "globals"
                                     << "nothing"
                                     << "";
        QTest::newRow("missing section") << "Nope"
                                         << "nodisp"
                                         << "";
        QTest::newRow("latin1 value") << "weblist"
                                      << "user" << QString::fromUtf8("Espa\xC3\xB1ol \xE2\x82\xAC");
    }

    void iniMatchesWithoutCase()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        // The first section uses CR LF and the second lone LF, so every row checks both line ends;
        // a line starting with ';' is a comment.
        const IniFile ini = IniFile::parse("; comment\r\n[GLOBALS]\r\nNoDisp=N/D\r\nna=first\r\nNA=second\r\n"
                                           "[Weblist]\nsystem = a = b ; c\nuser=Espa\xF1ol \x80\n");
        QCOMPARE(ini.value(section, key), value);
    }

    // An editor's UTF-8 mark before the first section hides nothing.
    void iniSkipsAByteOrderMark()
    {
        const IniFile ini = IniFile::parse("\xEF\xBB\xBF[FileInfo]\r\nlangname=English\r\n");
        QVERIFY(ini.hasSection("FileInfo"));
        QCOMPARE(ini.value("FileInfo", "langname"), QString("English"));
        // Only at the start: elsewhere the bytes are text like any other.
        QCOMPARE(IniFile::parse("[a]\r\nk=\xEF\r\n").value("a", "k"), QString::fromUtf8("\xC3\xAF"));
    }

    // An unreadable file gives empty values and an IniFile whose isLoaded is false.
    void iniMissingFileReadsEmpty()
    {
        QCOMPARE(IniFile::read("/nonexistent/x.kxl", "Globals", "nodisp"), QString());
        QVERIFY(!IniFile::load("/nonexistent/x.kxl").isLoaded());
    }
};

KESTRIX_TEST_MAIN(TextFormatsTest)
#include "tst_textformats.moc"
