/*
 * Checks Twips conversions, where 15 twips make one pixel, under both ways of rounding a half:
 * ToEven and AwayFromZero.
 */
#include "TestSupport.h"

#include "core/Twips.h"

// Lets QTest store Twips::Half in a data column.
Q_DECLARE_METATYPE(Twips::Half)

// The one conversion between twips and pixels, with both ways a half pixel goes.
class TwipsTest : public QObject
{
    Q_OBJECT

private slots:
    void toPixels_data()
    {
        QTest::addColumn<double>("twips");
        QTest::addColumn<Twips::Half>("half");
        QTest::addColumn<int>("pixels");
        using Twips::Half;
        QTest::newRow("1005") << 1005.0 << Half::ToEven << 67;
        QTest::newRow("300") << 300.0 << Half::ToEven << 20;
        // 22/15 is about 1.47 and rounds down; 23/15, about 1.53, rounds up.
        QTest::newRow("down") << 22.0 << Half::ToEven << 1;
        QTest::newRow("up") << 23.0 << Half::ToEven << 2;
        QTest::newRow("negative") << -1005.0 << Half::ToEven << -67;
        // 7.5 twips is half a pixel; 22.5 one and a half.
        QTest::newRow("half to even: 0") << 7.5 << Half::ToEven << 0;
        QTest::newRow("half to even: 2") << 22.5 << Half::ToEven << 2;
        QTest::newRow("half to even: -2") << -22.5 << Half::ToEven << -2;
        QTest::newRow("half away: 1") << 7.5 << Half::AwayFromZero << 1;
        // 1957.5/15 is 130.5, which goes to 131 away from zero.
        QTest::newRow("half away: 131") << 1957.5 << Half::AwayFromZero << 131;
        QTest::newRow("half away: -131") << -1957.5 << Half::AwayFromZero << -131;
        // 5500/15 is about 366.67, so the half rule does not apply and it becomes 367.
        QTest::newRow("away, not a half") << 5500.0 << Half::AwayFromZero << 367;
    }

    void toPixels()
    {
        QFETCH(double, twips);
        QFETCH(Twips::Half, half);
        QFETCH(int, pixels);
        QCOMPARE(Twips::toPixels(twips, half), pixels);
    }

    void fromPixels()
    {
        QCOMPARE(Twips::fromPixels(67), 1005.0);
        QCOMPARE(Twips::fromPixels(-1), -15.0);
        // Without a Half argument, 300 pixels survive the round trip through 4500 twips.
        QCOMPARE(Twips::toPixels(Twips::fromPixels(300)), 300);
    }
};

KESTRIX_TEST_MAIN(TwipsTest)
#include "tst_twips.moc"
