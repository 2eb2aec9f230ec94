#include "OddFiles.h"
#include "TestSupport.h"

#include "platform/widgets/FlashMovie.h"

#include <QFile>
#include <QMovie>

class FlashMovieTest : public QObject
{
    Q_OBJECT

private slots:
    // The intro and the banner loop: a movie read from a file must start over
    // after its last frame, not stop there.
    void loopingFileMovieStartsOver()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("intro.dat"); // the name says nothing of the format
        QVERIFY(QFile::copy(QStringLiteral(KESTRIX_SOURCE_DIR "/tests/library/data/banner.gif"), path));

        FlashMovie movie;
        movie.setMovie(path);
        movie.setLoop("True");
        movie.play();
        QVERIFY(movie.isPlaying());
        QMovie *played = movie.movie();
        QVERIFY(played);
        const int last = movie.frameCount() - 1;
        QVERIFY(last > 0);

        QList<int> frames;
        connect(played, &QMovie::frameChanged, this, [&frames](int frame) { frames << frame; });
        // Past the last frame, the first and the second come again.
        QTRY_VERIFY_WITH_TIMEOUT(frames.indexOf(last) >= 0 && frames.indexOf(1, frames.indexOf(last)) >= 0, 5000);
        QVERIFY(movie.isPlaying());
    }

    void fileMoviePlayedOnceHoldsItsLastFrame()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("once.dat");
        QVERIFY(QFile::copy(QStringLiteral(KESTRIX_SOURCE_DIR "/tests/library/data/banner.gif"), path));

        FlashMovie movie;
        movie.setMovie(path);
        movie.setLoop("False");
        movie.play();
        QTRY_VERIFY_WITH_TIMEOUT(movie.movie() && movie.movie()->state() == QMovie::Paused, 5000);
        QCOMPARE(movie.movie()->currentFrameNumber(), movie.frameCount() - 1);
    }

    void oddFileLeavesTheAreaBlank_data()
    {
        QTest::addColumn<OddFiles::Kind>("kind");
        for (const OddFiles::Kind kind : OddFiles::Kinds)
            QTest::newRow(OddFiles::name(kind)) << kind;
    }

    // A pipe, a device or a folder named like the intro, or a huge file: blank at once.
    void oddFileLeavesTheAreaBlank()
    {
        QFETCH(OddFiles::Kind, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("intro.dat");
        QVERIFY(OddFiles::make(kind, path, FlashMovie::MaxFile));
        FlashMovie movie;
        QSignalSpy loaded(&movie, &FlashMovie::loaded);
        movie.setMovie(path);
        {
            const OddFiles::Deadline deadline(QStringLiteral("a movie from a ") + OddFiles::name(kind));
            movie.play();
        }
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(loaded.first().first().toBool(), false);
        QVERIFY(!movie.isPlaying());
    }

    void missingFileLeavesTheAreaBlank()
    {
        FlashMovie movie;
        QSignalSpy loaded(&movie, &FlashMovie::loaded);
        movie.setMovie(QStringLiteral("/nonexistent/intro.dat"));
        movie.play();
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(loaded.first().first().toBool(), false);
        QVERIFY(!movie.isPlaying());
    }
};

KESTRIX_TEST_MAIN(FlashMovieTest)
#include "tst_flashmovie.moc"
