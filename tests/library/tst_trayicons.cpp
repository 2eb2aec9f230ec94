/*
 * Checks that each tray icon shows the colour its English option name gives it. One data row runs
 * per option, 0 to 6. Each row reads the option's name from the language file and loads
 * data/tray/<n>.dat. tintOf reduces the icon to a mean hue and the share of its visible pixels
 * that carry a colour. The test then checks that mean against a table of named hues.
 */
#include "TestSupport.h"

#include "core/Lang.h"
#include "core/Paths.h"
#include "core/Program.h"

#include <QImage>

#include <cmath>

namespace
{

// Distance between two hues on the colour circle, in degrees.
int hueDistance(int a, int b)
{
    // The modulo and the min keep the result in 0..180 whichever way round the circle is shorter,
    // e.g. 350 and 10 give d = 340, then min(340, 20) = 20.
    const int d = std::abs(a - b) % 360;
    return qMin(d, 360 - d);
}

struct Tint {
    int hue = -1;          // mean hue of the coloured pixels
    double coloured = 0.0; // share of the visible pixels that carry a colour
};

// Pixels with alpha under 200 do not count at all; opaque pixels with low saturation or value
// count as visible but not coloured.
Tint tintOf(const QImage &icon)
{
    double x = 0, y = 0;
    int visible = 0, coloured = 0;
    for (int row = 0; row < icon.height(); ++row) {
        for (int col = 0; col < icon.width(); ++col) {
            const QColor c = icon.pixelColor(col, row);
            if (c.alpha() < 200)
                continue;
            ++visible;
            if (c.hsvSaturationF() < 0.35 || c.valueF() < 0.2)
                continue;
            ++coloured;
            // Hues are averaged as unit vectors rather than as numbers, so hues of 350 and 10
            // degrees average to 0, not 180.
            const double angle = c.hsvHueF() * 2 * M_PI;
            x += std::cos(angle);
            y += std::sin(angle);
        }
    }
    Tint t;
    // An image with no visible pixels gets a share of 0 instead of a division by zero.
    t.coloured = visible ? double(coloured) / visible : 0.0;
    // The hue stays -1 when nothing is coloured; atan2 gives -180..180, so adding 360 before the
    // modulo maps e.g. -90 to 270.
    if (coloured)
        t.hue = (int(std::lround(std::atan2(y, x) * 180 / M_PI)) + 360) % 360;
    return t;
}

} // namespace

class TrayIconsTest : public QObject
{
    Q_OBJECT

    TestHome m_home;

private slots:
    // Colour option n of the settings window names the colour of data/tray/<n>.dat.
    void iconShowsTheColourItsOptionNames_data()
    {
        QTest::addColumn<int>("option");
        for (int n = 0; n < 7; ++n)
            QTest::addRow("%d", n) << n;
    }

    void iconShowsTheColourItsOptionNames()
    {
        QFETCH(int, option);
        Program::LangFilePath = Paths::langFile(QStringLiteral("eng"));
        // Option n is named by key color<n+1>, so option 0 reads color1.
        const QString name = LangText(QStringLiteral("Config"), QStringLiteral("color%1").arg(option + 1));
        const QImage icon(Paths::inProgram(QStringLiteral("data/tray/%1.dat").arg(option)));
        QVERIFY(!icon.isNull());
        const Tint tint = tintOf(icon.convertToFormat(QImage::Format_ARGB32));
        const QString seen = QStringLiteral("%1: hue %2, %3 coloured").arg(name).arg(tint.hue).arg(tint.coloured);

        const QHash<QString, int> hues{{"Red", 0},     {"Orange", 28}, {"Yellow", 52},
                                       {"Green", 130}, {"Blue", 220},  {"Purple", 280}};
        // The plain icon passes only if under a tenth of its visible pixels are coloured.
        if (name == u"Normal") {
            QVERIFY2(tint.coloured < 0.1, qPrintable(seen));
            return;
        }
        QVERIFY2(hues.contains(name), qPrintable(seen));
        // A named colour must cover over half of the visible pixels, and its hue may tie with
        // another name's but not be farther.
        QVERIFY2(tint.coloured > 0.5, qPrintable(seen));
        // Closer to its own hue than to any other named one.
        for (auto it = hues.cbegin(); it != hues.cend(); ++it)
            QVERIFY2(hueDistance(tint.hue, hues.value(name)) <= hueDistance(tint.hue, it.value()), qPrintable(seen));
    }
};

KESTRIX_TEST_MAIN(TrayIconsTest)
#include "tst_trayicons.moc"
