/*
 * Drives the tag-writing dialog from start to finish. Each test starts a local HTTP server that
 * serves a fixed online database, opens the database window, picks a row and presses its apply
 * button to get the dialog, then chooses a file and presses OK, cancel or close. The recorded
 * message boxes and the ROM's bytes before and after show the outcome: a successful apply appends
 * one tag line to the original bytes, while each refusal leaves the file as it was and keeps the
 * dialog open. init rebuilds the home folder, message recorder and server for every test. cleanup
 * unloads the database window and waits until neither window exists before dropping them.
 */
#include "TestSupport.h"

#include "controls/skinButton.h"
#include "core/Codec.h"
#include "core/Lang.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "core/RomTagCheck.h"
#include "core/Settings.h"
#include "forms/WindowHub.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/ListView.h"
#include "tools/EditDB.h"
#include "tools/Form2.h"

#include <QListWidget>

#include <memory>

namespace
{

// Size of the fixture ROM. It is passed to Fixtures::tagLine and RomTagCheck::lineSize because the
// expected tag bytes and line length are computed from it.
constexpr qint64 RomSize = 32768;

// Four CRLF-terminated entries whose fields are split by a single separator byte; applyEntry rows
// 1 to 4 pick them in this order. Entry 3 carries the long info field and entry 4 a title ending
// in ID3TAG; both exist only to be refused.
QByteArray served()
{
    // At 1100 bytes this field pushes entry 3's tag line past RomTagCheck::MaxReadableLine, which
    // refusesALineTheDisplayCouldNotReadBack asserts.
    const QByteArray longInfo(1100, 'i');
    return "advance\xA7Golden Sun\xA7Nintendo\xA7"
           "01/02/2004\xA7RPG\xA7SYSTEM\xA7"
           "Ana\r\n"
           "byn\xA7Tetris\xA7Nintendo\xA7"
           "14/06/1989\xA7Puzzle\xA7SYSTEM\xA7Luis\r\n"
           "byn\xA7Long\xA7Nintendo\xA7"
           "01/01/2000\xA7" +
           longInfo +
           "\xA7USER\xA7Pau\r\n"
           "byn\xA7Tetris ID3TAG\xA7Nintendo\xA7"
           "01/01/2000\xA7Puzzle\xA7USER\xA7Pau\r\n";
}

// The date as the default locale writes it in short form. init resets the locale to C, and the
// Arabic test changes it first, so this helper must be called after any locale switch to match
// what the dialog writes.
QString today()
{
    return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
}

// Clicks the item in the list viewport as a user would, then checks that File1 reports the same
// name. The size check fails when the name is missing or listed twice.
void chooseFile(Form2 *f, const QString &name)
{
    auto *list = f->File1()->findChild<QListWidget *>();
    const QList<QListWidgetItem *> items = list->findItems(name, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
    QCOMPARE(f->File1()->fileName(), name);
}

// File1's entries in list order, read through listCount and list(i).
QStringList listed(const FileListBox *box)
{
    QStringList out;
    for (int i = 0; i < box->listCount(); ++i)
        out << box->list(i);
    return out;
}

} // namespace

class Form2Test : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;
    // Records every message box shown, so tests can check that an action showed none, one or two.
    std::unique_ptr<MsgBoxRecorder> m_msgs;
    std::unique_ptr<TestHttpServer> m_server;
    // Path of the fixture ROM that every apply targets; m_romBytes is its content before any test
    // action and is the baseline for "nothing written" and "tag appended".
    QString m_rom;
    QByteArray m_romBytes;

    // The database window with its entries, and the dialog opened on entry `row`.
    Form2 *applyEntry(int row)
    {
        // An open database window is reused, which lets a test apply a second entry. Otherwise the
        // window is opened and the helper waits up to 15 seconds for the download to finish and
        // the apply button to enable. On timeout it returns nullptr, so the caller's QVERIFY(f)
        // fails.
        EditDB *db = EditDB::existing();
        if (!db) {
            WindowHub::open(FormId::OnlineDB);
            db = EditDB::existing();
            if (!db || !QTest::qWaitFor([db] { return db->loadFinished() && db->SkinButton17()->Enabled(); }, 15000))
                return nullptr;
        }
        clickRow(db->ListView1(), row);
        QTest::mouseClick(db->SkinButton17(), Qt::LeftButton);
        // Null if the click did not open the dialog.
        return Form2::existing();
    }

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_msgs = std::make_unique<MsgBoxRecorder>();
        m_server = std::make_unique<TestHttpServer>();
        // ProductServer then points the program at this server, so the database comes from
        // served() rather than the network.
        m_server->setAnswer("/online_db.txt", {200, served()});
        Settings::setValue(QStringLiteral("ProductServer"), m_server->baseUrl());
        TestSupport::useLanguage("eng");
        // A fixed C locale keeps today() and the written date predictable.
        QLocale::setDefault(QLocale::c());
        // makeRom returns an empty path on failure, hence the QVERIFY.
        m_rom = Fixtures::makeRom(m_home->roms() + "/a.gba", RomSize);
        QVERIFY(!m_rom.isEmpty());
        m_romBytes = fileBytes(m_rom);
        // Other files sit beside the ROM; the listing check later expects only a.gba and b.bin, so
        // c.zip and d.txt must be left out by the dialog.
        for (const char *other : {"roms/b.bin", "roms/c.zip", "roms/d.txt"})
            m_home->writeFile(QLatin1String(other), QByteArray(4096, 'x'));
    }

    void cleanup()
    {
        // Form2 is checked as well because it is a child of the database window. QTRY waits
        // because deletion can happen later in the event loop.
        EditDB::unload();
        QTRY_VERIFY(!EditDB::existing() && !Form2::existing());
        QLocale::setDefault(QLocale::c());
        // The server, recorder and home folder are dropped only after both windows are gone.
        m_server.reset();
        m_msgs.reset();
        m_home.reset();
    }

    // The three keys make one sentence in each language, as the dialog shows it.
    void instructionsReadAsOneSentence_data()
    {
        // Each row holds a language code and the expected tail of Label2, whose caption joins
        // three keys.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("ending");
        QTest::newRow("Spanish") << "esp"
                                 << QString::fromUtf8("del archivo, y si ya ten\xC3\xAD"
                                                      "a uno, ser\xC3\xA1 reemplazado.");
        QTest::newRow("Catalan") << "cat"
                                 << QString::fromUtf8("del fitxer, i si ja en tenia un, ser\xC3\xA0 "
                                                      "substitu\xC3\xAFt.");
        QTest::newRow("English") << "eng" << QString("of the file, replacing any ROM.TAG it already has.");
    }

    void instructionsReadAsOneSentence()
    {
        QFETCH(QString, language);
        QFETCH(QString, ending);
        TestSupport::useLanguage(qPrintable(language));
        Form2 *f = applyEntry(1);
        QVERIFY(f && f->isVisible());
        QVERIFY2(f->Label2()->Caption().endsWith(ending), qPrintable(f->Label2()->Caption()));
    }

    void appliesTheEntryThenReplacesIt()
    {
        Form2 *f = applyEntry(1);
        QVERIFY(f && f->isVisible());
        QCOMPARE(f->parentWidget(), EditDB::existing());
        // The dialog must fit within 1024 by 700.
        QVERIFY(f->width() <= 1024 && f->height() <= 700);
        QCOMPARE(f->Label1()->Caption(), Program::TitlePrefix + LangText("OLDB", "useid3title"));
        QCOMPARE(f->Label2()->Caption(),
                 LangText("OLDB", "selectgame") + LangText("OLDB", "description") + LangText("OLDB", "warning"));
        QCOMPARE(f->Command1()->Caption(), LangText("OLDB", "useid3ok"));
        QCOMPARE(f->Command2()->Caption(), LangText("OLDB", "useid3cancel"));
        QCOMPARE(f->File1()->path(), Paths::libraryFolder());
        // Only the library folder's a.gba and b.bin are listed, and nothing starts selected (index
        // -1).
        QCOMPARE(listed(f->File1()), (QStringList{"a.gba", "b.bin"}));
        QCOMPARE(f->File1()->listIndex(), -1);

        chooseFile(f, "a.gba");
        // Saves a picture of the dialog to the test's picture path.
        f->grab().save(TestSupport::picturePath("form2.png"));
        QTest::mouseClick(f->Command1(), Qt::LeftButton);
        // Exactly one box with fixed text, style and title confirms the write.
        QCOMPARE(m_msgs->shown.size(), 1);
        QCOMPARE(m_msgs->shown[0].text, QStringLiteral("TAG Completado"));
        QCOMPARE(m_msgs->shown[0].style, 0);
        QCOMPARE(m_msgs->shown[0].title, QStringLiteral("Kestrix"));
        // The dialog closes itself after a successful write.
        QTRY_VERIFY(!Form2::existing());
        // Today's date, not the entry's.
        QCOMPARE(fileBytes(m_rom), m_romBytes + Fixtures::tagLine("Nintendo", "Golden Sun", today(), "RPG", RomSize));

        // A second entry applied to the same file: the expected bytes are the original plus entry
        // 2's line only, so the first tag was replaced, not stacked.
        f = applyEntry(2);
        QVERIFY(f);
        chooseFile(f, "a.gba");
        QTest::mouseClick(f->Command1(), Qt::LeftButton);
        QCOMPARE(m_msgs->shown.size(), 2);
        QCOMPARE(fileBytes(m_rom), m_romBytes + Fixtures::tagLine("Nintendo", "Tetris", today(), "Puzzle", RomSize));
    }

    void okWithNoFileChosenDoesNothing()
    {
        Form2 *f = applyEntry(1);
        QVERIFY(f);
        // OK pressed with no file chosen.
        QTest::mouseClick(f->Command1(), Qt::LeftButton);
        QVERIFY(m_msgs->shown.isEmpty());
        QVERIFY(f->isVisible());
        // No box, no write, and the dialog stays.
        QCOMPARE(fileBytes(m_rom), m_romBytes);
    }

    void cancelAndCloseWriteNothing_data()
    {
        QTest::addColumn<QString>("button");
        // Object names looked up with findChild: the dialog's cancel button and its close button.
        QTest::newRow("cancel") << "Command2";
        QTest::newRow("close") << "skinButton1";
    }

    void cancelAndCloseWriteNothing()
    {
        QFETCH(QString, button);
        Form2 *f = applyEntry(1);
        QVERIFY(f);
        chooseFile(f, "a.gba");
        QTest::mouseClick(f->findChild<skinButton *>(button), Qt::LeftButton);
        QTRY_VERIFY(!Form2::existing());
        QVERIFY(m_msgs->shown.isEmpty());
        QCOMPARE(fileBytes(m_rom), m_romBytes);
        // The database window stays visible after the dialog goes.
        QVERIFY(EditDB::existing()->isVisible());
    }

    void writerFailureKeepsTheDialogOpen()
    {
        Form2 *f = applyEntry(1);
        QVERIFY(f);
        chooseFile(f, "a.gba");
        // The ROM is made read-only, and the probe checks whether the system enforces that for
        // this user.
        QVERIFY(QFile::setPermissions(m_rom, QFile::ReadOwner));
        QFile probe(m_rom);
        const bool enforced = !probe.open(QIODevice::ReadWrite);
        probe.close();
        // Where permissions do not bind this user, a file gone since it was listed fails the same way.
        if (!enforced)
            QVERIFY(QFile::remove(m_rom));
        // Either way the write now fails, and the one box must name the file.
        QTest::mouseClick(f->Command1(), Qt::LeftButton);
        QCOMPARE(m_msgs->shown.size(), 1);
        QCOMPARE(m_msgs->shown[0].style, 48);
        QVERIFY2(m_msgs->shown[0].text.contains("a.gba"), qPrintable(m_msgs->shown[0].text));
        QVERIFY(f->isVisible());
        // Only when the permission held is the file still there to compare.
        if (enforced)
            QCOMPARE(fileBytes(m_rom), m_romBytes);
    }

    // Under 2048 bytes even with its tag, the file would never show it.
    void refusesAFileTooShortToShowTheTag()
    {
        // A 1000-byte file.
        const QByteArray small(1000, 's');
        const QString path = m_home->writeFile("roms/small.gb", small);
        Form2 *f = applyEntry(1);
        QVERIFY(f);
        chooseFile(f, "small.gb");
        QTest::mouseClick(f->Command1(), Qt::LeftButton);
        QCOMPARE(m_msgs->shown.size(), 1);
        const QString text = m_msgs->shown[0].text;
        // Only the part of tagshortresult before its first '%' placeholder is compared, because
        // the rest is filled in with values; the file name must also appear.
        QVERIFY2(text.startsWith(LangText("Files", "tagshortresult").section(u'%', 0, 0)) && text.contains("small.gb"),
                 qPrintable(text));
        QVERIFY(f->isVisible());
        QCOMPARE(fileBytes(path), small);
    }

    void refusesALineTheDisplayCouldNotReadBack()
    {
        Form2 *f = applyEntry(3);
        QVERIFY(f);
        chooseFile(f, "a.gba");
        QTest::mouseClick(f->Command1(), Qt::LeftButton);
        // The expected line length for entry 3's pending tag on a RomSize file. It is asserted to
        // exceed the limit so the test really exercises the refusal, and the message gets the size
        // and then the limit as arguments.
        const qsizetype size = RomTagCheck::lineSize(Program::Pending, RomSize);
        QVERIFY(size > RomTagCheck::MaxReadableLine);
        QCOMPARE(m_msgs->shown.size(), 1);
        QCOMPARE(m_msgs->shown[0].text, LangText("OLDB", "tagtoolong").arg(size).arg(RomTagCheck::MaxReadableLine));
        QVERIFY(f->isVisible());
        QCOMPARE(fileBytes(m_rom), m_romBytes);
    }

    // Written, the title's field end would complete a second marker in the line.
    void refusesAFieldEndingInTheMarker()
    {
        Form2 *f = applyEntry(4);
        QVERIFY(f);
        chooseFile(f, "a.gba");
        QTest::mouseClick(f->Command1(), Qt::LeftButton);
        QCOMPARE(m_msgs->shown.size(), 1);
        // The message names the column, through the Col1 caption, and the marker text.
        QCOMPARE(m_msgs->shown[0].text, LangText("OLDB", "tagmarker").arg(LangText("OLDB", "Col1"), QString("ID3TAG")));
        QVERIFY(f->isVisible());
        QCOMPARE(fileBytes(m_rom), m_romBytes);
    }

    void refusesADateTheTagCannotStore()
    {
        // A locale whose short dates are written in Arabic-Indic digits.
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
        // The first character of today's date that the codec cannot encode, or null when there is
        // none.
        const QChar digit = Codec::firstUnencodable(today());
        // With every character encodable nothing would be refused, so the test is skipped.
        if (digit.isNull())
            QSKIP("this Qt writes Egyptian Arabic dates in code-page characters");
        Form2 *f = applyEntry(1);
        QVERIFY(f);
        chooseFile(f, "a.gba");
        QTest::mouseClick(f->Command1(), Qt::LeftButton);
        QCOMPARE(m_msgs->shown.size(), 1);
        QCOMPARE(m_msgs->shown[0].text,
                 LangText("OLDB", "tagbadchar").arg(LangText("OLDB", "todaydate"), QString(digit)));
        QVERIFY(f->isVisible());
        QCOMPARE(fileBytes(m_rom), m_romBytes);
    }
};

KESTRIX_TEST_MAIN(Form2Test)
#include "tst_form2.moc"
