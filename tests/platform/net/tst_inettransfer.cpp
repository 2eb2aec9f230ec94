/*
 * Tests InetTransfer's blocking HTTP GET against a local TestHttpServer, checking each InetResult
 * field for answered requests, missing answers, the size cap and non-HTTP addresses. Each test
 * first sets the server's answer for a path, then calls get or getUrl, which returns only once the
 * transfer has ended, and checks the result afterwards. The last two tests post clicks from timers
 * that fire while get is still waiting. They show that the wait runs timers but drops input,
 * except for a control let through by BlockingWait::LetThrough, whose click can cancel the
 * transfer.
 */
#include "TestSupport.h"

#include "core/BlockingWait.h"
#include "platform/net/InetTransfer.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

class InetTransferTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the requested path, the status and body the server answers with, whether the
    // result is ok, and a piece the error must contain; an empty piece is contained in any string.
    void answers_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("errorHas");
        // Two CRLF-ended lines holding bytes beyond ASCII, so the comparison shows the body comes
        // back byte for byte.
        const QByteArray lines("Tetris\xA7gb\r\nZelda\xA7gbc\r\n");
        QTest::newRow("200 with a body") << "/online_db.txt" << 200 << lines << true << "";
        QTest::newRow("200, empty body") << "/online_db.txt" << 200 << QByteArray() << true << "";
        QTest::newRow("204") << "/online_db.txt" << 204 << QByteArray() << true << "";
        // The server records the path with its query, so the check of requests at the end proves
        // the query reached the server.
        QTest::newRow("query kept") << "/links.txt?lang=eng" << 200 << QByteArray("x") << true << "";
        QTest::newRow("404 of a set path") << "/online_db.txt" << 404 << QByteArray("gone") << false << "HTTP 404";
        QTest::newRow("500") << "/online_db.txt" << 500 << QByteArray("oops") << false << "HTTP 500";
        // A 302 counts as a failure with its status kept, so the redirect is reported and not
        // followed.
        QTest::newRow("redirect not followed") << "/online_db.txt" << 302 << QByteArray() << false << "HTTP 302";
    }

    void answers()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(QString, errorHas);
        TestHttpServer server;
        server.setAnswer(path, {status, body});
        // The server address may come with or without its closing slash.
        for (const QString &base : {server.baseUrl(), server.baseUrl() + "/"}) {
            // get joins base and path, and both forms of the base must give the same request.
            const InetResult r = InetTransfer::get(base, path);
            QCOMPARE(r.ok, ok);
            QCOMPARE(r.status, status);
            QCOMPARE(r.body, body);
            // The error is empty exactly when the result is ok.
            QCOMPARE(r.error.isEmpty(), ok);
            QVERIFY2(r.error.contains(errorHas), qPrintable(r.error));
        }
        // Two requests, one per base, and each arrives with the path unchanged, so no doubled
        // slash reached the server.
        QCOMPARE(server.requests(), (QStringList{path, path}));
    }

    void unknownPathIsA404()
    {
        TestHttpServer server;
        // getUrl takes a whole address, not a base plus a path; the server answers 404 for any
        // path that has no answer set.
        const InetResult r = InetTransfer::getUrl(QUrl(server.baseUrl() + "/nothing.txt"));
        QVERIFY(!r.ok);
        QCOMPARE(r.status, 404);
        QVERIFY(r.error.contains("/nothing.txt"));
    }

    // Rows: how long the answer is delayed, whether the server never answers, and whether the
    // server is stopped before the request.
    void failuresWithoutAnAnswer_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("noAnswer");
        QTest::addColumn<bool>("stopped");
        QTest::newRow("late answer") << 3000 << false << false;
        QTest::newRow("no answer") << 0 << true << false;
        QTest::newRow("server stopped") << 0 << false << true;
    }

    void failuresWithoutAnAnswer()
    {
        QFETCH(int, delayMs);
        QFETCH(bool, noAnswer);
        QFETCH(bool, stopped);
        TestHttpServer server;
        TestHttpServer::Answer answer{200, "late"};
        answer.delayMs = delayMs;
        answer.noAnswer = noAnswer;
        server.setAnswer("/a.txt", answer);
        if (stopped)
            server.stop();
        QElapsedTimer clock;
        clock.start();
        // The third argument is the timeout in milliseconds, here 300.
        const InetResult r = InetTransfer::get(server.baseUrl(), "/a.txt", 300);
        // 2500 ms is far above the 300 ms timeout but below the late answer's 3000 ms, so passing
        // shows the timeout ended the wait.
        QVERIFY(clock.elapsed() < 2500);
        QVERIFY(!r.ok);
        // Status 0 means no HTTP answer came at all, as distinct from an error status.
        QCOMPARE(r.status, 0);
        QVERIFY(r.body.isEmpty());
        QVERIFY2(r.error.contains(server.baseUrl() + "/a.txt"), qPrintable(r.error));
        // The busy state is cleared even when the transfer ends without an answer.
        QVERIFY(!InetTransfer::busy());
    }

    void sizeCap_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("ok");
        // The boundary: a body of exactly MaxBytes is accepted, one byte more is refused.
        QTest::newRow("exactly the cap") << InetTransfer::MaxBytes << true;
        QTest::newRow("one byte over") << InetTransfer::MaxBytes + 1 << false;
    }

    void sizeCap()
    {
        QFETCH(qint64, size);
        QFETCH(bool, ok);
        TestHttpServer server;
        server.setAnswer("/big.bin", {200, QByteArray(qsizetype(size), 'x')});
        const InetResult r = InetTransfer::get(server.baseUrl(), "/big.bin");
        QCOMPARE(r.ok, ok);
        // A refused body comes back empty, not cut at MaxBytes.
        QCOMPARE(r.body.size(), ok ? size : 0);
        if (!ok)
            QVERIFY2(r.error.contains("larger"), qPrintable(r.error));
    }

    void notAnHttpAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("empty") << "";
        QTest::newRow("no host") << "http:///a.txt";
    }

    void notAnHttpAddress()
    {
        QFETCH(QString, address);
        const InetResult r = InetTransfer::getUrl(QUrl(address));
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
    }

    // During the wait timers run and the transfer counts as busy, but a click is
    // dropped: neither handled then nor replayed once the transfer has ended.
    void waitDropsInput()
    {
        QWidget window;
        window.resize(200, 100);
        QPushButton button(&window);
        button.setGeometry(10, 10, 100, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicked(&button, &QPushButton::clicked);

        TestHttpServer server;
        // The third value delays the answer by 400 ms, so both timers below (50 ms and 250 ms)
        // fire inside get's wait.
        server.setAnswer("/slow.txt", {200, "done", 400});
        QVERIFY(!InetTransfer::busy());
        bool busyDuring = false;
        bool clickPosted = false;
        int clicksDuring = -1;
        QTimer::singleShot(50, this, [&] {
            busyDuring = InetTransfer::busy();
            clickPosted = Fixtures::postClick(&button, QPoint(50, 15));
        });
        // At 250 ms the transfer is still waiting, so this count shows whether the click was
        // handled during the wait.
        QTimer::singleShot(250, this, [&] { clicksDuring = int(clicked.count()); });
        const InetResult r = InetTransfer::get(server.baseUrl(), "/slow.txt");
        QVERIFY(r.ok);
        QCOMPARE(r.body, QByteArray("done"));
        QVERIFY(busyDuring);
        QVERIFY(!InetTransfer::busy());
        // postClick returns false when it cannot queue input, and then only the busy check means
        // anything.
        if (!clickPosted)
            QSKIP("the build has no platform headers to queue input with");
        QCOMPARE(clicksDuring, 0);
        QCOMPARE(clicked.count(), 0);
        // The normal event loop runs here, so a click that had only been deferred would arrive
        // now.
        QTest::qWait(300);
        QCOMPARE(clicked.count(), 0);
        // A click after the wait is handled as ever.
        QVERIFY(Fixtures::postClick(&button, QPoint(50, 15)));
        QTRY_COMPARE(clicked.count(), 1);
    }

    // A control let through the wait is the way out: its click ends the transfer at once.
    void aLetThroughControlCancels()
    {
        QWidget window;
        window.resize(300, 100);
        QPushButton stop(&window);
        stop.setGeometry(10, 10, 100, 30);
        QPushButton other(&window);
        other.setGeometry(150, 10, 100, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy otherClicked(&other, &QPushButton::clicked);
        connect(&stop, &QPushButton::clicked, this, [] { InetTransfer::cancel(); });

        TestHttpServer server;
        // A 5000 ms delay means only a cancel can end get within the 3000 ms bound checked below.
        server.setAnswer("/slow.txt", {200, "done", 5000});
        bool posted = false;
        QTimer::singleShot(100, this, [&] {
            // Other is clicked first; because of &&, stop is only posted if posting to other
            // worked.
            posted = Fixtures::postClick(&other, QPoint(50, 15)) && Fixtures::postClick(&stop, QPoint(50, 15));
        });
        QElapsedTimer clock;
        clock.start();
        InetResult r;
        {
            // The scope ends right after get returns, so the let-through lasts only for this
            // transfer.
            const BlockingWait::LetThrough pass(&stop, &window);
            r = InetTransfer::get(server.baseUrl(), "/slow.txt");
        }
        if (!posted)
            QSKIP("the build has no platform headers to queue input with");
        QVERIFY(clock.elapsed() < 3000);
        QVERIFY(!r.ok);
        // cancelled tells a cancel apart from a timeout or an error.
        QVERIFY(r.cancelled);
        QVERIFY(r.body.isEmpty());
        QVERIFY(!InetTransfer::busy());
        QTest::qWait(200);
        // Other's click was posted before stop's and still has not arrived, so it was dropped and
        // not queued.
        QCOMPARE(otherClicked.count(), 0);
    }
};

KESTRIX_TEST_MAIN(InetTransferTest)
#include "tst_inettransfer.moc"
