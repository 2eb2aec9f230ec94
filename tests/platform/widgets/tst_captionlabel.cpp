/*
 * Tests CaptionLabel's shortened drawing by comparing pixels: a label drawing a caption is
 * compared with a look-alike label that is given the text the first one should show. drawing
 * renders only the widget onto a transparent image, so the images differ only in what each label
 * paints, and lookAlike copies the properties that affect painting.
 */
#include "TestSupport.h"

#include "platform/widgets/CaptionLabel.h"

namespace
{

// The label's own drawing, without any background under it.
QImage drawing(QWidget *w)
{
    QImage img(w->size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    w->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

// Copies font, colour, alignment, wrapping and size; every other property stays at its default on
// both labels.
void lookAlike(CaptionLabel &label, CaptionLabel &like)
{
    like.setFont(label.font());
    like.setForeColor(label.ForeColor());
    like.setAlignment(label.alignment());
    like.setWordWrap(label.wordWrap());
    like.resize(label.size());
}

} // namespace

class CaptionLabelTest : public QObject
{
    Q_OBJECT

private slots:
    void drawnCaption_data()
    {
        QTest::addColumn<bool>("elided");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("align");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("shortened");
        const QString longOne = QStringLiteral("The Legend of Zelda: Link's Awakening DX");
        QTest::newRow("too long") << true << false << int(Qt::AlignLeft) << longOne << true;
        QTest::newRow("too long, right") << true << false << int(Qt::AlignRight) << longOne << true;
        QTest::newRow("fits") << true << false << int(Qt::AlignLeft) << QStringLiteral("Tetris") << false;
        QTest::newRow("not asked") << false << false << int(Qt::AlignLeft) << longOne << false;
        QTest::newRow("wraps instead") << true << true << int(Qt::AlignLeft) << longOne << false;
    }

    void drawnCaption()
    {
        QFETCH(bool, elided);
        QFETCH(bool, wrap);
        QFETCH(int, align);
        QFETCH(QString, caption);
        QFETCH(bool, shortened);

        CaptionLabel label;
        label.setForeColor(0xFFFFFF);
        label.setWordWrap(wrap);
        label.setAlignment(Qt::Alignment(align) | Qt::AlignVCenter);
        label.setElided(elided);
        // 120 px is too narrow for the long title on one line; with wrapping, the 60 px height
        // holds several lines, so nothing is cut.
        label.resize(120, wrap ? 60 : 16);
        label.setCaption(caption);
        QCOMPARE(label.Caption(), caption); // what other windows read stays whole

        CaptionLabel like;
        lookAlike(label, like);
        // The expected text is cut with Qt's ElideRight to the contents width.
        const QString expected =
            shortened ? label.fontMetrics().elidedText(caption, Qt::ElideRight, label.contentsRect().width()) : caption;
        if (shortened)
            QVERIFY(expected.endsWith(QChar(0x2026)));
        like.setCaption(expected);
        QCOMPARE(drawing(&label), drawing(&like));
    }

    void widerLabelShowsMore()
    {
        CaptionLabel label;
        label.setElided(true);
        label.resize(60, 16);
        label.setCaption(QStringLiteral("Pokemon Crystal Version"));
        // The caption was set at 60 px, so the shortened text must be worked out again on resize
        // and not kept from setCaption.
        label.resize(400, 16);
        CaptionLabel like;
        lookAlike(label, like);
        like.setCaption(QStringLiteral("Pokemon Crystal Version"));
        QCOMPARE(drawing(&label), drawing(&like));
    }
};

KESTRIX_TEST_MAIN(CaptionLabelTest)
#include "tst_captionlabel.moc"
