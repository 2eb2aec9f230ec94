#include "TestSupport.h"

#include "core/Lang.h"
#include "platform/widgets/Opener.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The real opener, with a PATH that holds no browser or a stand-in for
// xdg-open: what a machine without a browser tells the user.
class OpenerTest : public QObject
{
    Q_OBJECT

    TestHome m_home;
    QByteArray m_path;
    QTemporaryDir m_bin;

    // An xdg-open that records the address it was given and answers `code`.
    void writeXdgOpen(int code)
    {
        const QString script = m_bin.filePath("xdg-open");
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + QFile::encodeName(m_bin.filePath("asked")) + "'\nexit " +
                QByteArray::number(code) + "\n");
        f.close();
        QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    QByteArray asked() const { return fileBytes(m_bin.filePath("asked")); }

private slots:
    void initTestCase()
    {
        m_path = qgetenv("PATH");
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
        TestSupport::useLanguage("eng");
    }

    void init()
    {
        // Only the folder of this test: no xdg-open, no browser, no other tool.
        QDir(m_bin.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_bin.path()));
        qputenv("PATH", QFile::encodeName(m_bin.path()));
    }

    void cleanup() { qputenv("PATH", m_path); }

    void noProgramCanOpenTheAddress_data()
    {
        QTest::addColumn<int>("xdgOpen"); // -1: none on the PATH
        QTest::addColumn<QString>("language");
        QTest::newRow("no xdg-open, no browser") << -1 << "eng";
        QTest::newRow("xdg-open finds no browser") << 3 << "eng";
        QTest::newRow("xdg-open's handler fails") << 4 << "eng";
        QTest::newRow("in Spanish") << 3 << "esp";
        QTest::newRow("in Catalan") << -1 << "cat";
    }

    void noProgramCanOpenTheAddress()
    {
        QFETCH(int, xdgOpen);
        QFETCH(QString, language);
        if (xdgOpen >= 0)
            writeXdgOpen(xdgOpen);
        TestSupport::useLanguage(language.toLatin1().constData());
        MsgBoxRecorder boxes;
        const QString url = QStringLiteral("http://127.0.0.1:9/faq?q=Tetris DX");
        Opener::open(url);
        QTRY_COMPARE(boxes.shown.size(), 1);
        const QString said = LangText(QStringLiteral("Globals"), QStringLiteral("nobrowser"));
        QVERIFY(!said.isEmpty());
        QVERIFY2(boxes.shown.first().text.startsWith(said), qPrintable(boxes.shown.first().text));
        QVERIFY2(boxes.shown.first().text.endsWith(url), qPrintable(boxes.shown.first().text));
        if (xdgOpen >= 0)
            QCOMPARE(QString::fromUtf8(asked()), url);
        TestSupport::useLanguage("eng");
    }

    void aBrowserThereIsToldNothing()
    {
        writeXdgOpen(0);
        MsgBoxRecorder boxes;
        QVERIFY(Opener::open(QStringLiteral(" mailto:bugs@127.0.0.1 ")));
        QTRY_COMPARE(asked(), QByteArray("mailto:bugs@127.0.0.1"));
        // Give a late answer the time to come.
        QTest::qWait(200);
        QVERIFY(boxes.shown.isEmpty());
    }

    void aRefusedAddressIsNamed()
    {
        writeXdgOpen(0);
        MsgBoxRecorder boxes;
        QVERIFY(!Opener::open(QStringLiteral("file:///etc/passwd")));
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown.first().text, LangText(QStringLiteral("Globals"), QStringLiteral("badaddress")) +
                                               QStringLiteral("\n\nfile:///etc/passwd"));
        QTest::qWait(100);
        QVERIFY(asked().isEmpty());
    }
};

KESTRIX_TEST_MAIN(OpenerTest)
#include "tst_opener.moc"
