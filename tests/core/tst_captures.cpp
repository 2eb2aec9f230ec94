/*
 * Data-driven Qt tests for two groups of capture helpers. Captures turns a file name into a type,
 * icon key and format name, formats panel and print texts, resolves the capture folder, and
 * identifies a format from the first bytes of a file. CaptureZoom fits a picture to the enlarged
 * view's window, zooms it within limits and centres it, all in twips. Each `_data` slot adds rows
 * whose values the matching slot reads back by column name.
 */
#include "TestSupport.h"

#include "core/CaptureZoom.h"
#include "core/Captures.h"
#include "core/Paths.h"

using CaptureZoom::Size;

namespace
{

// The enlarged view's window in twips: 500 x 400 pixels, close button 21 high.
const Size Window{7500, 6000};

// Returns the value as four little-endian bytes, lowest first, so 40 becomes 28 00 00 00; the BMP
// rows use it for the header-size field that follows the first 14 bytes.
QByteArray le32(quint32 v)
{
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

} // namespace

// Registering the type lets Size serve as a QTest column type and as a QFETCH target.
Q_DECLARE_METATYPE(CaptureZoom::Size)

class CapturesTest : public QObject
{
    Q_OBJECT

private slots:
    void typeIconAndFormat_data()
    {
        // Each row must stream its values in this column order, or QFETCH reads the wrong value.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("format");
        QTest::newRow("jpg") << "a.jpg"
                             << "jpg"
                             << "jpg"
                             << "JPEG BitMap";
        QTest::newRow("capitals") << "b.PNG"
                                  << "png"
                                  << "png"
                                  << "Portable Network Graphics";
        QTest::newRow("bmp") << "c.Bmp"
                             << "bmp"
                             << "bmp"
                             << "BitMaP";
        QTest::newRow("gif") << "d.gif"
                             << "gif"
                             << "gif"
                             << "Graphic Interchange Format";
        // The type sits between the first two dots, whatever the extension.
        QTest::newRow("two dots") << "shot.old.png"
                                  << "old"
                                  << "unknown"
                                  << "";
        // The type comes from between the first two dots, so this file counts as gif, and its icon
        // and format follow gif rather than png.
        QTest::newRow("known inner type") << "x.gif.png"
                                          << "gif"
                                          << "gif"
                                          << "Graphic Interchange Format";
        // With no dot the type is empty, which falls back to the "unknown" icon and an empty
        // format name.
        QTest::newRow("no dot") << "README"
                                << ""
                                << "unknown"
                                << "";
    }

    void typeIconAndFormat()
    {
        QFETCH(QString, file);
        QFETCH(QString, type);
        QFETCH(QString, icon);
        QFETCH(QString, format);
        QCOMPARE(Captures::type(file), type);
        // iconKey and formatName are given the derived type, not the file name, so they depend
        // only on that type.
        QCOMPARE(Captures::iconKey(Captures::type(file)), icon);
        QCOMPARE(Captures::formatName(Captures::type(file)), format);
    }

    void panelTexts_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("size");
        // The size is bytes divided by 1000 and truncated: 12345 gives 12, 999 gives 0.
        QTest::newRow("12345") << qint64(12345) << "12KB";
        QTest::newRow("999") << qint64(999) << "0KB";
        QTest::newRow("1000") << qint64(1000) << "1KB";
        // Five billion is beyond 32 bits, so the text must come from a 64-bit count.
        QTest::newRow("5 GB") << qint64(5'000'000'000) << "5000000KB";
    }

    void panelTexts()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, size);
        QCOMPARE(Captures::sizeText(bytes), size);
        // These two texts do not depend on the row, so every row checks them again.
        QCOMPARE(Captures::dimensionsText(240, 160), QString::fromUtf8("240x160 p\xC3\xADxels"));
        QCOMPARE(Captures::pngDimensionsText(), QString::fromUtf8("\xC2\xBFUh?"));
    }

    void printTexts()
    {
        QCOMPARE(Captures::printQuestion("Print:", "a.jpg"), QString::fromUtf8("Print: a.jpg. \xC2\xBFOK?"));
        const QLocale es(QLocale::Spanish, QLocale::Spain);
        // The expected date is formatted with the same locale's short format, so the test does not
        // hard-code a Spanish date layout.
        QCOMPARE(Captures::printedLine("Shots", "File:", "a.jpg", "printed on", QDate(2024, 3, 9), es),
                 "Shots[File: a.jpg printed on " + es.toString(QDate(2024, 3, 9), QLocale::ShortFormat) + "]");
    }

    void folder_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("folder");
        // An empty stored value falls back to the screenshots folder under KESTRIX_HOME, and a
        // relative one is resolved against it.
        QTest::newRow("absent") << ""
                                << "/home/k/roms/data/screenshots";
        QTest::newRow("plain") << "/shots"
                               << "/shots";
        QTest::newRow("trailing separator") << "/shots/"
                                            << "/shots";
        QTest::newRow("backslashes") << "\\shots\\2024\\"
                                     << "/shots/2024";
        QTest::newRow("relative") << "pics"
                                  << "/home/k/pics";
    }

    void folder()
    {
        QFETCH(QString, stored);
        QFETCH(QString, folder);
        // KESTRIX_HOME is set only around the call and then cleared, so other tests do not see it.
        qputenv("KESTRIX_HOME", "/home/k");
        QCOMPARE(Captures::folder(stored), folder);
        qunsetenv("KESTRIX_HOME");
    }

    void formatByContent_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("format");
        // Eighteen bytes: the two-byte tag, twelve zero bytes, then a header size of 40. The next
        // row shows that a size of 12 is accepted too.
        const QByteArray bmp = "BM" + QByteArray(12, 0) + le32(40);
        QTest::newRow("bmp") << bmp << int(Captures::Format::Bmp);
        QTest::newRow("bmp, core header") << "BM" + QByteArray(12, 0) + le32(12) << int(Captures::Format::Bmp);
        // Text that happens to start with the BMP tag is rejected, so the check looks past the
        // first two bytes.
        QTest::newRow("text starting BM") << QByteArray("BMX the band's tour dates") << int(Captures::Format::None);
        QTest::newRow("short BM") << QByteArray("BM") << int(Captures::Format::None);
        QTest::newRow("gif87a") << QByteArray("GIF87a\x0a\0") << int(Captures::Format::Gif);
        QTest::newRow("gif89a") << QByteArray("GIF89a\x0a\0") << int(Captures::Format::Gif);
        QTest::newRow("gif other") << QByteArray("GIF90a") << int(Captures::Format::None);
        QTest::newRow("jpeg") << QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF") << int(Captures::Format::Jpeg);
        // PNG content yields None; only the BMP, GIF and JPEG rows are recognised.
        QTest::newRow("png") << QByteArray("\x89PNG\r\n\x1a\n") << int(Captures::Format::None);
        QTest::newRow("empty") << QByteArray() << int(Captures::Format::None);
    }

    void formatByContent()
    {
        QFETCH(QByteArray, head);
        QFETCH(int, format);
        QCOMPARE(int(Captures::formatOf(head)), format);
    }

    // Sizes in twips through show, zoom in and zoom out; positions for a
    // close button 315 twips high.
    void zoomSteps_data()
    {
        QTest::addColumn<Size>("picture");
        QTest::addColumn<QString>("steps"); // i = zoom in, o = zoom out
        QTest::addColumn<Size>("size");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        const Size small{3600, 2400}; // 240 x 160 pixels
        QTest::newRow("shown") << small << "" << small << 1950.f << 1957.5f;
        QTest::newRow("in") << small << "i" << Size{7200, 4800} << 150.f << 757.5f;
        QTest::newRow("in twice stops") << small << "ii" << Size{7200, 4800} << 150.f << 757.5f;
        QTest::newRow("in, out: back") << small << "io" << small << 1950.f << 1957.5f;
        QTest::newRow("out") << small << "o" << Size{1800, 1200} << 2850.f << 2557.5f;
        QTest::newRow("out twice stops") << small << "oo" << Size{1800, 1200} << 2850.f << 2557.5f;
        const Size big{9000, 6750}; // 600 x 450 pixels, cut to the window
        QTest::newRow("big shown") << big << "" << Size{7200, 5500} << 150.f << 407.5f;
        QTest::newRow("big in stops") << big << "i" << Size{7200, 5500} << 150.f << 407.5f;
        QTest::newRow("big out") << big << "o" << Size{3600, 2750} << 1950.f << 1782.5f;
        QTest::newRow("big out twice stops") << big << "oo" << Size{3600, 2750} << 1950.f << 1782.5f;
        // Doubling to exactly the limit is allowed: 2900 * 2 = 5800 = H - 200.
        QTest::newRow("in to the limit") << Size{3650, 2900} << "i" << Size{7300, 5800} << 100.f << 257.5f;
        QTest::newRow("in past the limit") << Size{3660, 2400} << "i" << Size{3660, 2400} << 1920.f << 1957.5f;
    }

    void zoomSteps()
    {
        QFETCH(Size, picture);
        QFETCH(QString, steps);
        QFETCH(Size, size);
        QFETCH(float, left);
        QFETCH(float, top);
        // The picture is cut to the window first. The big picture becomes 7200 x 5500, and the
        // zoom minimum is taken from that cut size, not from the picture.
        Size shown = CaptureZoom::clamped(picture, Window);
        const Size minimum = CaptureZoom::minimum(shown);
        // Zoom in doubles the size only if the result stays within the window less 200 twips each
        // way; zoom out halves it, but not below the minimum. For example, 3600 x 2400 goes out
        // once to 1800 x 1200, and a second step changes nothing.
        for (QChar step : steps) {
            if (step == u'i')
                CaptureZoom::zoomIn(shown, Window);
            else
                CaptureZoom::zoomOut(shown, minimum);
        }
        QCOMPARE(shown, size);
        // The extra parentheses stop the macro from splitting on the brace's comma. Left is (7500
        // − w) / 2; top is (6000 + 315 − h) / 2, so h = 2400 gives 1957.5.
        QCOMPARE(CaptureZoom::centred(shown, Window, 315), (CaptureZoom::Point{left, top}));
    }

    void pixels()
    {
        // Fifteen twips make a pixel, with halves rounded up: 1957.5 / 15 = 130.5 gives 131, and
        // 5500 / 15 ≈ 366.7 gives 367.
        QCOMPARE(CaptureZoom::toPixels(1957.5f), 131);
        QCOMPARE(CaptureZoom::toPixels(5500.f), 367);
        QCOMPARE(CaptureZoom::toPixels(3600.f), 240);
    }
};

// The moc output is included because the Q_OBJECT class is defined in this .cpp file.
KESTRIX_TEST_MAIN(CapturesTest)
#include "tst_captures.moc"
