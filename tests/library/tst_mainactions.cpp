/*
 * Drives the main window's tag, delete, copy and play actions and checks the files on disk and the
 * message boxes that follow. init builds a fresh home holding a.gb, b.gba and c.gbc of known sizes
 * and requires the window to list all three. cleanup drops the dialog hook, unloads the window and
 * removes the home, so every case starts from the same three files. Most cases select a list
 * index, click a named skinButton and compare m_boxes->shown and the file bytes. Copy cases call
 * MainActions::CopyROM directly with a hooked dialog answer, and some rows run in a child process
 * under a file-size limit or a bind mount.
 */
#include "TestSupport.h"

#include "controls/skinButton.h"
#include "core/FileWrite.h"
#include "core/Lang.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "core/RomTag.h"
#include "forms/WindowHub.h"
#include "library/MainActions.h"
#include "library/MainFrm.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/FileDialogs.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MsgBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <memory>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Returns the marker "<missing>" when the file cannot be opened, so an expected value can tell an
// absent target from an empty one.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// True only when the open succeeds and the write count equals the byte count, so a short write
// fails the caller's QVERIFY.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Set in the children that copy under a file-size limit.
constexpr char ChildVar[] = "KESTRIX_MAINACTIONS_CHILD";

// The inode of a file: a file replaced by another of the same bytes has a new one.
ino_t inodeOf(const QString &path)
{
    // Zero-initialised, so the struct holds no stale fields if stat fails.
    struct stat st {
    };
    // A failed stat yields 0, so two missing files would compare equal; callers check that the
    // source exists before comparing inodes.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

// Each private slot is one QtTest case, and a slot ending in _data supplies the rows for the slot
// of the same name without that suffix. Buttons are found by object name: skinButton19 saves a
// tag, skinButton11 removes it, SkinButton9 deletes, SkinButton10 copies and SkinButton16 plays. A
// list index i is shown on ListView1 row i + 1.
class TestMainActions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void saveReplaceAndRemoveTag();
    void incompleteDataWritesNothing_data();
    void incompleteDataWritesNothing();
    void editBoxesRefuseUnstorable();
    void overLongTagIsRefused();
    void tagButtonsActOnTheShownTag_data();
    void tagButtonsActOnTheShownTag();
    void tagButtonsOnAShortFile_data();
    void tagButtonsOnAShortFile();
    void markerTextAtAFieldsEndIsRefused();
    void infoBoxLimitAndCounter();
    void deleteAsksAndRemovesOnlySelected();
    void deleteRemovesTheMarkedRow();
    void deleteKeepsAllWhenTheSelectionMovedMeanwhile();
    void vanishedFileIsToldAndTheListReloads();
    void undeletableFileIsTold();
    void namesAreShownEscaped_data();
    void namesAreShownEscaped();
    void copyGoesWhereTheDialogSays();
    void nothingSelectedDoesNothing();
    void editTabShowsEditPanel();
    void removeTagKeepsTheSelection();
    void everyReloadMarksTheSelectedGame();
    void actionOnVanishedFileTellsAndReloads_data();
    void actionOnVanishedFileTellsAndReloads();
    void nonRegularEntriesAreNeverOpened();
    void notAvailableTextEmptiesTitleAndInfo();
    void panelButtonCaptionsFitOnOneLine_data();
    void panelButtonCaptionsFitOnOneLine();
    void copyRomFilterIndex_data();
    void copyRomFilterIndex();
    void copyRomAsksWithTitleFiltersAndIndex();
    void copyButtonFilterIndex_data();
    void copyButtonFilterIndex();
    void copyRomCopies_data();
    void copyRomCopies();
    void copyFailureIsToldInTheUsersWords_data();
    void copyFailureIsToldInTheUsersWords();
    void copyRomStoppedPartWay_data();
    void copyRomStoppedPartWay();

private:
    // Read afresh on every call because a delete or a reload replaces the window; a pointer kept
    // across such an action would refer to the destroyed one.
    MainFrm *form() const { return MainFrm::instance(); }
    skinButton *button(const char *name) const { return form()->button(QString::fromLatin1(name)); }
    void select(int index) { QVERIFY(form()->Games()->setListIndex(index)); }
    // Switches to the edit tab, then types each field, so the edit boxes' own input filtering
    // applies just as it does for a user.
    void fill(const QString &title, const QString &company, const QString &info);

    // Owns the temporary home; cleanup resets it only after the window is unloaded.
    std::unique_ptr<TestHome> m_home;
    // Records every message box shown and answers with the replies queued through queueAnswer.
    std::unique_ptr<MsgBoxRecorder> m_boxes;
    // The bytes of a.gb, b.gba and c.gbc as init wrote them, the reference for "this file was not
    // touched".
    QByteArray m_a, m_b, m_c;
};

// Builds the home, then selects the English language file so the texts LangText returns match
// those the window shows.
void TestMainActions::init()
{
    m_home = std::make_unique<TestHome>();
    Program::LangFilePath = Paths::langFile(QStringLiteral("eng"));
    m_boxes = std::make_unique<MsgBoxRecorder>();
    // a.gb is 32768 bytes, the stored-length field every tag appended to it carries; b.gba is
    // 40000 bytes and c.gbc is 3000.
    m_a = fileBytes(Fixtures::makeRom(m_home->roms() + QStringLiteral("/a.gb"), 32768));
    m_b = fileBytes(Fixtures::makeRom(m_home->roms() + QStringLiteral("/b.gba"), 40000));
    m_c = fileBytes(Fixtures::makeRom(m_home->roms() + QStringLiteral("/c.gbc"), 3000));
    QCOMPARE(m_a.size(), 32768);
    QVERIFY(form()->isVisible());
    // Index 0 is a.gb, 1 is b.gba and 2 is c.gbc; later cases rely on this order.
    QCOMPARE(form()->Games()->listCount(), 3);
}

void TestMainActions::cleanup()
{
    // Reverses init: the dialog hook goes first so a leftover answer cannot reach the next case,
    // and the window unloads before its folder is removed.
    FileDialogs::setHook({});
    MainFrm::unload();
    m_boxes.reset();
    m_home.reset();
}

void TestMainActions::fill(const QString &title, const QString &company, const QString &info)
{
    QTest::mouseClick(button("Edit_Menu"), Qt::LeftButton);
    // Cleared first, because typing inserts at the cursor and would otherwise add to what an
    // earlier selection loaded.
    form()->EditID3Title()->clear();
    form()->EditID3Company()->clear();
    form()->EditID3Info()->clear();
    Fixtures::typeInto(form()->EditID3Title(), title);
    Fixtures::typeInto(form()->EditID3Company(), company);
    Fixtures::typeInto(form()->EditID3Info(), info);
}

void TestMainActions::tagButtonsActOnTheShownTag_data()
{
    // Each row holds the whole file, the title the main window must show, and the language keys of
    // the boxes that remove and save must answer with.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<QString>("removeKey");
    QTest::addColumn<QString>("saveKey");
    // A tag line is the marker, then company, title, date and info, then the count of bytes before
    // the line, each field ended by byte 0xA7, and finally CR LF.
    const QByteArray mark("ID3TAG\xA7", 7);
    const auto line = [&](const QByteArray &title, qsizetype length) {
        return mark + "C\xA7" + title + "\xA7" + "D\xA7I\xA7" + QByteArray::number(length) + "\xA7\r\n";
    };
    // 300 bytes cycling through a to z: data that is no tag and that an action must never cut.
    QByteArray other(300, Qt::Uninitialized);
    for (qsizetype i = 0; i < other.size(); ++i)
        other[i] = char('a' + i % 26);
    // A marker the display cannot read, then a whole line at its stored length, then other data.
    const QByteArray unreadable = m_a + mark + QByteArray(200, 'x');
    // The stored length equals unreadable.size(), 32768 + 7 + 200 = 32975, so the line does point
    // at the bytes before it; even so the window shows no title, remove finds none and save
    // reports a clash.
    QTest::newRow("unreadable marker first")
        << unreadable + line("Hidden", unreadable.size()) + other << LangText("globals", "nodisp") << "tagnone"
        << "tagclash";
    // Tag A, other data, tag B: the display shows A.
    const QByteArray first = m_a + line("A", 32768) + other;
    // Tag B stores first.size(), the bytes of a.gb, tag A and the 300 other bytes; both actions
    // refuse because the shown tag is not at the end.
    QTest::newRow("two tags with other data between") << first + line("B", first.size()) << "A"
                                                      << "tagnotatend"
                                                      << "tagnotatend";
}

// Remove and save change only the tag the main window shows, and never cut other data.
void TestMainActions::tagButtonsActOnTheShownTag()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shownTitle);
    QFETCH(QString, removeKey);
    QFETCH(QString, saveKey);
    // Overwrites a.gb with the row's bytes; selecting another game and back makes the window read
    // the new content.
    const QString path = m_home->writeFile(QStringLiteral("roms/a.gb"), bytes);
    select(1);
    select(0);
    // No title: the not-available text.
    if (shownTitle.isEmpty())
        shownTitle = LangText(QStringLiteral("globals"), QStringLiteral("nodisp"));
    QCOMPARE(form()->label(QStringLiteral("GameTitle"))->Caption(), shownTitle);

    QTest::mouseClick(button("Edit_Menu"), Qt::LeftButton);
    QTest::mouseClick(button("skinButton11"), Qt::LeftButton);
    // Remove shows exactly one box with the row's key and the file name, and the file stays byte
    // for byte.
    QCOMPARE(m_boxes->shown.size(), 1);
    QCOMPARE(m_boxes->shown.last().text, LangText(QStringLiteral("Files"), removeKey).arg(QStringLiteral("a.gb")));
    QCOMPARE(fileBytes(path), bytes);

    fill(QStringLiteral("New"), QStringLiteral("Co"), QStringLiteral("Info"));
    // The save, too, must refuse and leave every byte as it was; the box count rises to two.
    QTest::mouseClick(button("skinButton19"), Qt::LeftButton);
    QCOMPARE(m_boxes->shown.size(), 2);
    QCOMPARE(m_boxes->shown.last().text, LangText(QStringLiteral("Files"), saveKey).arg(QStringLiteral("a.gb")));
    QCOMPARE(fileBytes(path), bytes);
}

void TestMainActions::tagButtonsOnAShortFile_data()
{
    // Each row holds the file's bytes and whether a save of New/Co/Info may be written.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("saved");
    const QByteArray image(1461, 'r');
    // A 1461-byte image plus a 41-byte tag line: 1502 bytes, under the 2048 at which the display
    // starts showing tags.
    const QByteArray tagged = image + "ID3TAG\xA7" + "Co\xA7Old title\xA7" + "01/02/04\xA7Info\xA7" + "1461\xA7\r\n";
    QCOMPARE(tagged.size(), 1502);
    // The line the save below writes: marker, Co, New, today, Info, a four-digit length.
    const QByteArray today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat).toLatin1();
    // The fixed parts add up to 27 bytes: marker 7, "Co" 3, "New" 4, the date's separator 1,
    // "Info" 5, a four-digit length 4, its separator 1 and CR LF 2. With an 8-character date the
    // line is 35 bytes, so the last two rows hold 2012 and 2013 bytes and a save would end at 2047
    // and 2048.
    const qsizetype newLine = 27 + today.size();
    QTest::newRow("1502 bytes with a tag the display does not show") << tagged << false;
    QTest::newRow("1000 bytes without a tag") << QByteArray(1000, 'r') << false;
    QTest::newRow("a save that would make 2047 bytes") << QByteArray(2047 - newLine, 'r') << false;
    QTest::newRow("a save that makes 2048 bytes") << QByteArray(2048 - newLine, 'r') << true;
}

// Under 2048 bytes the display shows no tag: remove has none to take, and a save is
// written only where the display will show it.
void TestMainActions::tagButtonsOnAShortFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, saved);
    const QString path = m_home->writeFile(QStringLiteral("roms/a.gb"), bytes);
    const QString notAvailable = LangText(QStringLiteral("globals"), QStringLiteral("nodisp"));
    select(1);
    select(0);
    // Under 2048 bytes the window shows the not-available text even for the tagged row.
    QCOMPARE(form()->label(QStringLiteral("GameTitle"))->Caption(), notAvailable);

    QTest::mouseClick(button("Edit_Menu"), Qt::LeftButton);
    QTest::mouseClick(button("skinButton11"), Qt::LeftButton);
    QCOMPARE(m_boxes->shown.size(), 1);
    const QString tooShort = LangText(QStringLiteral("Files"), QStringLiteral("tagshortfile"));
    // The box gives the file name, its size and the 2048 threshold, in that order, and is
    // informational.
    QCOMPARE(m_boxes->shown.last().text, tooShort.arg(QStringLiteral("a.gb")).arg(bytes.size()).arg(2048));
    QCOMPARE(m_boxes->shown.last().style, int(MsgBox::Information));
    QCOMPARE(fileBytes(path), bytes);

    fill(QStringLiteral("New"), QStringLiteral("Co"), QStringLiteral("Info"));
    QTest::mouseClick(button("skinButton19"), Qt::LeftButton);
    QCOMPARE(m_boxes->shown.size(), 2);
    if (!saved) {
        const QString text = m_boxes->shown.last().text;
        // Only the text before the first placeholder is compared, since the rest is filled in with
        // numbers that vary by row.
        const QString start = LangText(QStringLiteral("Files"), QStringLiteral("tagshortresult")).section(u'%', 0, 0);
        QVERIFY2(text.startsWith(start) && text.contains(QStringLiteral("a.gb")), qPrintable(text));
        QCOMPARE(fileBytes(path), bytes);
        return;
    }
    // The one accepted row grows the file to exactly 2048 bytes; after reselecting, the new title
    // shows, and remove brings back the original bytes and the not-available text.
    QCOMPARE(m_boxes->shown.last().text, QStringLiteral("TAG Completado"));
    QCOMPARE(fileBytes(path).size(), 2048);
    select(1);
    select(0);
    QCOMPARE(form()->label(QStringLiteral("GameTitle"))->Caption(), QStringLiteral("New"));
    QTest::mouseClick(button("skinButton11"), Qt::LeftButton);
    QCOMPARE(fileBytes(path), bytes);
    QCOMPARE(form()->label(QStringLiteral("GameTitle"))->Caption(), notAvailable);
}

// A tag line the display could never find again is not written: the game would
// show "not available" ever after.
void TestMainActions::overLongTagIsRefused()
{
    // A 1000-character title makes a line the display could not find again.
    const QString path = m_home->roms() + QStringLiteral("/a.gb");
    select(0);
    fill(QString(1000, u't'), QStringLiteral("Nintendo"), QStringLiteral("Info"));
    QCOMPARE(form()->EditID3Title()->text().size(), 1000);
    QTest::mouseClick(button("skinButton19"), Qt::LeftButton);
    QCOMPARE(m_boxes->shown.size(), 1);
    const QString text = m_boxes->shown.last().text;
    // The box must open with the tagtoolong text up to its first placeholder, name the file and
    // contain 1025; the file keeps its bytes.
    QVERIFY2(text.startsWith(LangText("Files", "tagtoolong").section(u'%', 0, 0).trimmed()), qPrintable(text));
    QVERIFY2(text.contains("a.gb") && text.contains("1025"), qPrintable(text));
    QCOMPARE(fileBytes(path), m_a);
}

void TestMainActions::saveReplaceAndRemoveTag()
{
    // The tag is appended after a.gb's 32768 bytes, and its length field is that count.
    const QString path = m_home->roms() + QStringLiteral("/a.gb");
    select(0);
    fill(QStringLiteral("Puzzle"), QStringLiteral("Nintendo"), QStringLiteral("Line one\nLine two"));
    QCOMPARE(form()->EditID3Title()->text(), QStringLiteral("Puzzle"));
    QTest::mouseClick(button("skinButton19"), Qt::LeftButton);

    QCOMPARE(m_boxes->shown.size(), 1);
    QCOMPARE(m_boxes->shown.last().text, QStringLiteral("TAG Completado"));
    const QByteArray today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat).toLatin1();
    QByteArray once = fileBytes(path);
    QCOMPARE(once.left(32768), m_a);
    // The info's line break is stored as CR LF, and the date is today's in the locale's short
    // format.
    QCOMPARE(once.mid(32768), "ID3TAG\xA7Nintendo\xA7Puzzle\xA7" + today +
                                  "\xA7Line one\r\nLine two\xA7"
                                  "32768\xA7\r\n");

    // Saving again swaps the tag: still one, with the new fields.
    fill(QStringLiteral("Puzzle DX"), QStringLiteral("Nintendo"), QStringLiteral("Colour"));
    QTest::mouseClick(button("skinButton19"), Qt::LeftButton);
    QCOMPARE(m_boxes->shown.last().text, QStringLiteral("TAG Completado"));
    const QByteArray twice = fileBytes(path);
    // A second save replaces the line instead of adding one, so the marker occurs once and the
    // original bytes stay ahead of it.
    QCOMPARE(twice.count("ID3TAG\xA7"), 1);
    QCOMPARE(twice.left(32768), m_a);
    QCOMPARE(twice.mid(32768), "ID3TAG\xA7Nintendo\xA7Puzzle DX\xA7" + today +
                                   "\xA7"
                                   "Colour\xA7"
                                   "32768\xA7\r\n");
    // Saving to a.gb leaves b.gba untouched.
    QCOMPARE(fileBytes(m_home->roms() + QStringLiteral("/b.gba")), m_b);

    // The tag shows back with its line breaks when the game is selected again.
    select(1);
    select(0);
    QCOMPARE(form()->EditID3Title()->text(), QStringLiteral("Puzzle DX"));

    // Remove cuts the line back to exactly the original bytes and keeps index 0 selected.
    QTest::mouseClick(button("skinButton11"), Qt::LeftButton);
    QCOMPARE(fileBytes(path), m_a);
    QCOMPARE(form()->Games()->listIndex(), 0);
    QCOMPARE(form()->label(QStringLiteral("GameTitle"))->Caption(),
             LangText(QStringLiteral("globals"), QStringLiteral("nodisp")));

    // Removing from a file the display shows no tag for changes nothing and says so.
    const int shown = int(m_boxes->shown.size());
    QTest::mouseClick(button("skinButton11"), Qt::LeftButton);
    QCOMPARE(m_boxes->shown.size(), shown + 1);
    QCOMPARE(m_boxes->shown.last().text,
             LangText(QStringLiteral("Files"), QStringLiteral("tagnone")).arg(QStringLiteral("a.gb")));
    QCOMPARE(m_boxes->shown.last().style, int(MsgBox::Information));
    QCOMPARE(fileBytes(path), m_a);
}

void TestMainActions::incompleteDataWritesNothing_data()
{
    // Each row leaves exactly one of the three fields empty.
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("info");
    QTest::newRow("no title") << QString() << QStringLiteral("Co") << QStringLiteral("Info");
    QTest::newRow("no company") << QStringLiteral("T") << QString() << QStringLiteral("Info");
    QTest::newRow("no info") << QStringLiteral("T") << QStringLiteral("Co") << QString();
}

void TestMainActions::incompleteDataWritesNothing()
{
    QFETCH(QString, title);
    QFETCH(QString, company);
    QFETCH(QString, info);
    // b.gba is selected, so the unchanged check below covers the file the save would have written.
    select(1);
    fill(title, company, info);
    QTest::mouseClick(button("skinButton19"), Qt::LeftButton);
    QCOMPARE(m_boxes->shown.size(), 1);
    // The box text is fixed rather than taken from the language file; its style and title are
    // checked as exact values.
    QCOMPARE(m_boxes->shown.last().text,
             QStringLiteral("Hay datos ROM.TAG incompletos.\r\nThere are ROM.TAG data incomplete."));
    QCOMPARE(m_boxes->shown.last().style, 64);
    QCOMPARE(m_boxes->shown.last().title, QStringLiteral("Error"));
    QCOMPARE(fileBytes(m_home->roms() + QStringLiteral("/b.gba")), m_b);
}

void TestMainActions::editBoxesRefuseUnstorable()
{
    select(0);
    // Typed text loses the byte-0xA7 sign and characters the boxes refuse: Ω and Ж go, € and Ü
    // stay, and the info's line break stays.
    fill(QString::fromUtf8("a§b€Ωc"), QString::fromUtf8("Ü§Ж"), QString::fromUtf8("x§y\nΩz"));
    QCOMPARE(form()->EditID3Title()->text(), QString::fromUtf8("ab€c"));
    QCOMPARE(form()->EditID3Company()->text(), QString::fromUtf8("Ü"));
    QCOMPARE(form()->EditID3Info()->toPlainText(), QStringLiteral("xy\nz"));

    // A company read from a tag keeps its own section sign while the user types on.
    form()->setEditID3Company(QString::fromUtf8("Y\u00F6\u00A7PaL"));
    form()->EditID3Company()->setCursorPosition(2);
    Fixtures::typeInto(form()->EditID3Company(), QString::fromUtf8("x\u00A7"));
    QCOMPARE(form()->EditID3Company()->text(), QString::fromUtf8("Y\u00F6x\u00A7PaL"));
    // storedInfo turns each LF into CR LF and shownInfo reverses it, the same conversion the saved
    // tag line shows.
    QCOMPARE(MainActions::storedInfo(QStringLiteral("xy\nz")), QStringLiteral("xy\r\nz"));
    QCOMPARE(MainActions::shownInfo(QStringLiteral("xy\r\nz")), QStringLiteral("xy\nz"));
}

void TestMainActions::markerTextAtAFieldsEndIsRefused()
{
    const QString path = m_home->roms() + QStringLiteral("/a.gb");
    select(0);
    // A company ending in the marker text is refused before anything is written.
    fill(QStringLiteral("Puzzle"), QStringLiteral("Nintendo ID3TAG"), QStringLiteral("Info"));
    QTest::mouseClick(button("skinButton19"), Qt::LeftButton);
    QCOMPARE(m_boxes->shown.size(), 1);
    const QString told = m_boxes->shown.last().text;
    // The field is named by the caption the panel shows for it, without its colon.
    const QString company = LangText("MainMenu", "gamecompany").chopped(1);
    // The arguments are the field name, the typed value and the marker.
    QCOMPARE(told, LangText("Files", "tagendsmarker").arg(company, QStringLiteral("Nintendo ID3TAG"), "ID3TAG"));
    QCOMPARE(fileBytes(path), m_a);
}

void TestMainActions::infoBoxLimitAndCounter()
{
    select(0);
    QTest::mouseClick(button("Edit_Menu"), Qt::LeftButton);
    QPlainTextEdit *info = form()->EditID3Info();
    // Label2 shows how many characters the info box still takes: 125 when empty and 1 after 124
    // characters.
    CaptionLabel *counter = form()->label(QStringLiteral("Label2"));
    info->clear();
    QCOMPARE(counter->Caption(), QStringLiteral("125"));
    Fixtures::typeInto(info, QString(124, u'x'));
    QCOMPARE(counter->Caption(), QStringLiteral("1"));
    // A line break is stored as two characters: it no longer fits.
    Fixtures::typeInto(info, QStringLiteral("\n"));
    QCOMPARE(info->toPlainText().size(), 124);
    // Of "yz" only the y fits; the z is dropped and the counter reaches 0.
    Fixtures::typeInto(info, QStringLiteral("yz"));
    QCOMPARE(info->toPlainText(), QString(124, u'x') + u'y');
    QCOMPARE(counter->Caption(), QStringLiteral("0"));
    QCOMPARE(form()->label(QStringLiteral("Label3"))->Caption(), QStringLiteral("0"));
    // Clearing the box gives back the full 125.
    info->clear();
    QCOMPARE(counter->Caption(), QStringLiteral("125"));
}

void TestMainActions::deleteAsksAndRemovesOnlySelected()
{
    select(1);
    QPointer<MainFrm> before = form();
    // The first answer is No: the question is shown with its text, style and title, and b.gba
    // stays.
    m_boxes->queueAnswer(MsgBox::AnswerNo);
    QTest::mouseClick(button("SkinButton9"), Qt::LeftButton);
    QCOMPARE(m_boxes->shown.size(), 1);
    QCOMPARE(m_boxes->shown.last().text, LangText(QStringLiteral("Globals"), QStringLiteral("suretodelete")));
    QCOMPARE(m_boxes->shown.last().style, MsgBox::YesNoQuestion | MsgBox::DefaultNo);
    QCOMPARE(m_boxes->shown.last().title, QStringLiteral("Kestrix..."));
    QVERIFY(QFile::exists(m_home->roms() + QStringLiteral("/b.gba")));

    m_boxes->queueAnswer(MsgBox::AnswerYes);
    // The second answer is Yes: only b.gba goes, and a.gb keeps its bytes.
    QTest::mouseClick(button("SkinButton9"), Qt::LeftButton);
    QCOMPARE(QDir(m_home->roms()).entryList(QDir::Files), QStringList({"a.gb", "c.gbc"}));
    QCOMPARE(fileBytes(m_home->roms() + QStringLiteral("/a.gb")), m_a);
    // The window reloads on fresh controls, listing what is left, the first game selected and marked.
    QTRY_VERIFY(!before);
    QVERIFY(MainFrm::existing());
    QCOMPARE(form()->Games()->listCount(), 2);
    QCOMPARE(form()->Games()->listIndex(), 0);
    QCOMPARE(form()->ListView1()->selectedRow(), 1);
}

// The delete question blocks only the main window: the jump search can move the
// selection while it is open, and then the Yes deletes nothing.
void TestMainActions::deleteKeepsAllWhenTheSelectionMovedMeanwhile()
{
    select(1);
    // The hook moves the selection to c.gbc while the question is open, then answers Yes.
    MsgBox::setHook([this](const QString &, int, const QString &) {
        form()->Games()->setListIndex(2);
        return int(MsgBox::AnswerYes);
    });
    // Restores the hook on every exit, a failed check included, so later cases get the recorder's
    // answers.
    const auto restore = qScopeGuard([] { MsgBox::setHook({}); });
    QTest::mouseClick(button("SkinButton9"), Qt::LeftButton);
    // All three files remain, and the selection stays on the game that was moved to.
    QCOMPARE(QDir(m_home->roms()).entryList(QDir::Files), QStringList({"a.gb", "b.gba", "c.gbc"}));
    QCOMPARE(form()->Games()->fileName(), QStringLiteral("c.gbc"));
}

// However the user marks a row, that row is the game the actions work on.
void TestMainActions::deleteRemovesTheMarkedRow()
{
    // ListView1's rows are 1-based, and centre gives the middle point of a given row in the
    // viewport.
    QAbstractItemView *rows = rowsView(form()->ListView1());
    QVERIFY(rows);
    const auto centre = [this](int row) { return rowRect(form()->ListView1(), row).center(); };

    // A click on row 1 selects a.gb, and Down moves to b.gba, shown as "#2/3".
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, centre(1));
    QCOMPARE(form()->Games()->fileName(), QStringLiteral("a.gb"));
    QTest::keyClick(rows, Qt::Key_Down);
    QCOMPARE(form()->Games()->fileName(), QStringLiteral("b.gba"));
    QCOMPARE(form()->label(QStringLiteral("Label41"))->Caption(), QStringLiteral("#2/3"));

    QTest::mousePress(rows->viewport(), Qt::LeftButton, {}, centre(1));
    // A move event built by hand with the left button held, so the view sees a drag from row 1 to
    // row 3.
    QMouseEvent drag(QEvent::MouseMove, centre(3), rows->viewport()->mapToGlobal(centre(3)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(rows->viewport(), &drag);
    QTest::mouseRelease(rows->viewport(), Qt::LeftButton, {}, centre(3));
    QCOMPARE(form()->ListView1()->selectedRow(), 3);
    QCOMPARE(form()->Games()->fileName(), QStringLiteral("c.gbc"));

    // Another window moving the selection moves the mark with it.
    select(1);
    QCOMPARE(form()->ListView1()->selectedRow(), 2);
    select(2);
    QCOMPARE(form()->ListView1()->selectedRow(), 3);

    QPointer<MainFrm> before = form();
    // Delete acts on index 2, so c.gbc goes and the window is replaced.
    m_boxes->queueAnswer(MsgBox::AnswerYes);
    QTest::mouseClick(button("SkinButton9"), Qt::LeftButton);
    QCOMPARE(QDir(m_home->roms()).entryList(QDir::Files), QStringList({"a.gb", "b.gba"}));
    QTRY_VERIFY(!before);
}

void TestMainActions::vanishedFileIsToldAndTheListReloads()
{
    select(2);
    // Removed on disk only; the window still lists c.gbc.
    QVERIFY(QFile::remove(m_home->roms() + QStringLiteral("/c.gbc"))); // gone behind the window's back
    QPointer<MainFrm> before = form();
    m_boxes->queueAnswer(MsgBox::AnswerYes);
    QTest::mouseClick(button("SkinButton9"), Qt::LeftButton);
    // Two boxes: the delete question, then filegone with the file name.
    QCOMPARE(m_boxes->shown.size(), 2);
    QCOMPARE(m_boxes->shown.last().text,
             LangText(QStringLiteral("MainMenu"), QStringLiteral("filegone")).arg(QStringLiteral("c.gbc")));
    // The list is read again and shows what is there.
    QTRY_VERIFY(!before);
    // The new window lists the two files left, in its game list and in the view alike.
    QCOMPARE(form()->Games()->listCount(), 2);
    QCOMPARE(form()->ListView1()->count(), 2);
}

void TestMainActions::namesAreShownEscaped_data()
{
    // Each row pairs a control character with the escape it must be shown as: a C0 control as two
    // hex digits, the others as four upper-case hex digits.
    QTest::addColumn<QChar>("control");
    QTest::addColumn<QString>("escape");
    QTest::newRow("C0 control") << QChar(0x01) << "\\x01";
    QTest::newRow("C1 control") << QChar(0x85) << "\\u0085";
    QTest::newRow("right-to-left override") << QChar(0x202E) << "\\u202E";
    QTest::newRow("first strong isolate") << QChar(0x2068) << "\\u2068";
}

// A library name holding a control shows it escaped in the list and in a box,
// and is still the name the file is found by.
void TestMainActions::namesAreShownEscaped()
{
    QFETCH(QChar, control);
    QFETCH(QString, escape);
    // The raw name is used on disk; shown is what the list and boxes must display instead.
    const QString name = QStringLiteral("z") + control + QStringLiteral("bg.gb");
    const QString shown = QStringLiteral("z") + escape + QStringLiteral("bg.gb");
    const QString path = Fixtures::makeRom(m_home->roms() + u'/' + name, 3000);
    QVERIFY(!path.isEmpty());
    form()->Refresh_Click();
    // Names sort after a, b and c, so the new file is the last index; its fileName must still be
    // the raw name.
    const int index = form()->Games()->listCount() - 1;
    select(index);
    QCOMPARE(form()->Games()->fileName(), name);

    QStringList displayed;
    for (int r = 1; r <= form()->ListView1()->count(); ++r)
        displayed << shownRowText(form()->ListView1(), r);
    // Row text is the name without its extension, compared with the escaped name cut at its first
    // dot; the raw control must appear in no row.
    QVERIFY2(displayed.contains(shown.section(u'.', 0, 0)), qPrintable(displayed.join(u'|')));
    QVERIFY(!displayed.join(QString()).contains(control));

    // The file is removed before Delete, so the filegone box has to name it in its escaped form,
    // in its text and in its title.
    QVERIFY(QFile::remove(path));
    m_boxes->queueAnswer(MsgBox::AnswerYes);
    QTest::mouseClick(button("SkinButton9"), Qt::LeftButton);
    QCOMPARE(m_boxes->shown.size(), 2);
    QCOMPARE(m_boxes->shown.last().text, LangText(QStringLiteral("MainMenu"), QStringLiteral("filegone")).arg(shown));
    QCOMPARE(m_boxes->shown.last().title, Program::TitlePrefix + shown);
}

// A file that stays is told as such, and nothing reloads.
void TestMainActions::undeletableFileIsTold()
{
    QPointer<MainFrm> before;
    select(1);
    // Removes write permission from the roms folder; a probe file that can still be created means
    // permissions are not enforced for this user.
    QVERIFY(QFile::setPermissions(m_home->roms(), QFile::ReadOwner | QFile::ExeOwner));
    QFile probe(m_home->roms() + QStringLiteral("/probe"));
    const bool enforced = !probe.open(QIODevice::WriteOnly);
    if (!enforced)
        probe.remove();
    if (enforced) {
        before = form();
        m_boxes->queueAnswer(MsgBox::AnswerYes);
        // Delete fails: a box names b.gba, and after the queued events run the old window still
        // exists and index 1 stays selected.
        QTest::mouseClick(button("SkinButton9"), Qt::LeftButton);
        QVERIFY(m_boxes->shown.last().text.contains(QStringLiteral("b.gba")));
        QCoreApplication::processEvents();
        QVERIFY(before);
        QCOMPARE(form()->Games()->listIndex(), 1);
    }
    // Write permission comes back before the folder is changed below.
    QVERIFY(QFile::setPermissions(m_home->roms(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    // A folder of files where the ROM was cannot be deleted as a file, whoever runs the test.
    const QString path = m_home->roms() + QStringLiteral("/b.gba");
    QVERIFY(QFile::remove(path));
    // b.gba becomes a folder with a file inside, which a file delete refuses whatever the
    // permissions.
    m_home->writeFile(QStringLiteral("roms/b.gba/inside"), "x");
    QFile refused(path);
    QVERIFY(!refused.remove());
    const qsizetype shown = m_boxes->shown.size();
    m_boxes->queueAnswer(MsgBox::AnswerYes);
    QTest::mouseClick(button("SkinButton9"), Qt::LeftButton);
    // Two boxes, the question and deletefailed, with the native path and the language's text for a
    // folder.
    QCOMPARE(m_boxes->shown.size(), shown + 2);
    QCOMPARE(m_boxes->shown.last().text, LangText(QStringLiteral("MainMenu"), QStringLiteral("deletefailed"))
                                             .arg(QDir::toNativeSeparators(path), LangText("Files", "errfolder")));
    QVERIFY(QFileInfo(path).isDir());
    // Skipped only after the folder case has run, reporting that the permission half could not be
    // checked.
    if (!enforced)
        QSKIP("permissions are not enforced for this user");
}

void TestMainActions::copyGoesWhereTheDialogSays()
{
    QTemporaryDir out;
    const QString target = out.path() + QStringLiteral("/copy of b.gba");
    FileDialogs::Request asked;
    // Keeps a copy of the request and answers with the target, so the dialog's kind and proposed
    // name can be checked.
    FileDialogs::setHook([&](FileDialogs::Request &r) {
        asked = r;
        return target;
    });
    select(1);
    QTest::mouseClick(button("Edit_Menu"), Qt::LeftButton);
    QTest::mouseClick(button("SkinButton10"), Qt::LeftButton);
    QCOMPARE(asked.kind, FileDialogs::Kind::Save);
    QCOMPARE(asked.fileName, QStringLiteral("b.gba"));
    // The copy holds b.gba's bytes, the source is unchanged and no box is shown.
    QCOMPARE(fileBytes(target), m_b);
    QCOMPARE(fileBytes(m_home->roms() + QStringLiteral("/b.gba")), m_b);
    QVERIFY(m_boxes->shown.isEmpty());

    // Cancelled: nothing is written.
    FileDialogs::setHook([](FileDialogs::Request &) { return QString(); });
    select(0);
    QTest::mouseClick(button("SkinButton10"), Qt::LeftButton);
    QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 1);

    // A copy that fails says what it was about in its title.
    FileDialogs::setHook([&](FileDialogs::Request &) { return out.path() + QStringLiteral("/no folder/a.gb"); });
    QTest::mouseClick(button("SkinButton10"), Qt::LeftButton);
    QCOMPARE(m_boxes->shown.size(), 1);
    QCOMPARE(m_boxes->shown.last().title,
             Program::TitlePrefix + LangText(QStringLiteral("MainMenu"), QStringLiteral("copyrom")));
}

void TestMainActions::nothingSelectedDoesNothing()
{
    bool dialog = false;
    FileDialogs::setHook([&](FileDialogs::Request &) {
        dialog = true;
        return QString();
    });
    // Index -1 leaves no game selected.
    QVERIFY(form()->Games()->setListIndex(-1));
    QTest::mouseClick(button("Edit_Menu"), Qt::LeftButton);
    fill(QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("I"));
    // Save, remove, delete and copy are each clicked in turn; none opens a dialog, shows a box or
    // changes a file.
    for (const char *name : {"skinButton19", "skinButton11", "SkinButton9", "SkinButton10"})
        QTest::mouseClick(button(name), Qt::LeftButton);
    QVERIFY(!dialog);
    QVERIFY(m_boxes->shown.isEmpty());
    QCOMPARE(fileBytes(m_home->roms() + QStringLiteral("/a.gb")), m_a);
    QCOMPARE(QDir(m_home->roms()).entryList(QDir::Files).size(), 3);
}

void TestMainActions::editTabShowsEditPanel()
{
    select(0);
    QTest::mouseClick(button("Edit_Menu"), Qt::LeftButton);
    // Picture1(1) is the edit panel and Picture1(0) the info panel; only one shows at a time.
    QVERIFY(form()->Picture1(1)->isVisible());
    QVERIFY(!form()->Picture1(0)->isVisible());
    QCOMPARE(form()->label(QStringLiteral("Label17"))->Caption(),
             QStringLiteral("» ") + LangText(QStringLiteral("MainMenu"), QStringLiteral("editid3")));
    // The active tab's caption colour and the inactive one's are compared as exact values.
    QCOMPARE(button("Edit_Menu")->ForeColor(), 0xC000u);
    QCOMPARE(button("ID3_Menu")->ForeColor(), 0x808080u);
    QTest::mouseClick(button("ID3_Menu"), Qt::LeftButton);
    QVERIFY(form()->Picture1(0)->isVisible());
    QVERIFY(!form()->Picture1(1)->isVisible());
    QCOMPARE(form()->label(QStringLiteral("Label17"))->Caption(), QStringLiteral("» ROM.TAG Info"));
    QCOMPARE(form()->label(QStringLiteral("Label37"))->Caption(), QStringLiteral("» ROM.TAG Info"));
}

void TestMainActions::removeTagKeepsTheSelection()
{
    const QString path = m_home->roms() + QStringLiteral("/c.gbc");
    select(2);
    // A tag is saved to c.gbc first, so remove has one to take.
    fill(QStringLiteral("Third"), QStringLiteral("Co"), QStringLiteral("Info"));
    QTest::mouseClick(button("skinButton19"), Qt::LeftButton);
    QVERIFY(fileBytes(path) != m_c);
    select(0);
    select(2);
    QCOMPARE(form()->label(QStringLiteral("GameTitle"))->Caption(), QStringLiteral("Third"));

    // Remove restores c.gbc's bytes and leaves index 2 selected, on row 3 and shown as "#3/3".
    QTest::mouseClick(button("skinButton11"), Qt::LeftButton);
    QCOMPARE(fileBytes(path), m_c);
    QCOMPARE(form()->Games()->listIndex(), 2);
    QCOMPARE(form()->ListView1()->selectedRow(), 3);
    QCOMPARE(form()->label(QStringLiteral("Label41"))->Caption(), QStringLiteral("#3/3"));
    QCOMPARE(form()->label(QStringLiteral("GameTitle"))->Caption(),
             LangText(QStringLiteral("globals"), QStringLiteral("nodisp")));
}

void TestMainActions::notAvailableTextEmptiesTitleAndInfo()
{
    // A tag whose fields are the not-available text itself.
    const QString na = LangText(QStringLiteral("globals"), QStringLiteral("nodisp"));
    // Title, company and info are the not-available text itself, passed as named variables.
    QString title = na, company = na, date = QStringLiteral("1/1/2024"), info = na;
    QVERIFY(AppendROMTag(m_home->roms() + QStringLiteral("/a.gb"), title, company, date, info));
    select(0);
    QCOMPARE(form()->label(QStringLiteral("GameTitle"))->Caption(), na);
    // Title and info load as empty, and the counter is back at 125, but the company box keeps the
    // text.
    QCOMPARE(form()->EditID3Title()->text(), QString());
    QCOMPARE(form()->EditID3Info()->toPlainText(), QString());
    QCOMPARE(form()->EditID3Company()->text(), na);
    QCOMPARE(form()->label(QStringLiteral("Label2"))->Caption(), QStringLiteral("125"));
}

void TestMainActions::panelButtonCaptionsFitOnOneLine_data()
{
    // One row per language file code.
    QTest::addColumn<QString>("language");
    for (const char *code : {"esp", "cat", "eng"})
        QTest::newRow(code) << QString::fromLatin1(code);
}

void TestMainActions::panelButtonCaptionsFitOnOneLine()
{
    QFETCH(QString, language);
    // The window is unloaded so its next instance builds its captions from the row's language.
    Program::LangFilePath = Paths::langFile(language);
    MainFrm::unload();
    for (const char *name : {"skinButton11", "SkinButton9", "SkinButton10"}) {
        skinButton *b = button(name);
        const SkinRect text = b->TextRect();
        const QRect picture = b->PicRect();
        const QString what = QStringLiteral("%1 \"%2\": text %3..%4, height %5, picture ends at %6, width %7")
                                 .arg(QLatin1String(name), b->Caption())
                                 .arg(text.left)
                                 .arg(text.right)
                                 .arg(text.height())
                                 .arg(picture.right() + 1)
                                 .arg(b->ClientWidth());
        // A text rectangle under two line spacings tall holds a single line of caption.
        QVERIFY2(text.height() < 2 * QFontMetrics(b->font()).lineSpacing(), qPrintable(what));
        // Clear of the picture and of the button's edges.
        QVERIFY2(text.left >= picture.right() + 3 && text.right <= b->ClientWidth() - 3, qPrintable(what));
    }
}

// After each rebuild of the list the highlighted row is the selected game, and
// what the panel, Play and Delete work on is that game.
void TestMainActions::everyReloadMarksTheSelectedGame()
{
    // Refresh always reselects the first game, whatever row was clicked before.
    clickRow(form()->ListView1(), 3);
    QTest::mouseClick(form()->button(QStringLiteral("Refresh")), Qt::LeftButton);
    QCOMPARE(form()->Games()->listIndex(), 0);
    QCOMPARE(form()->ListView1()->selectedRow(), 1);
    QCOMPARE(form()->label(QStringLiteral("Label41"))->Caption(), QStringLiteral("#1/3"));

    // Delete: the fresh window selects and marks the first game, so Delete works on it at once.
    m_boxes->queueAnswer(MsgBox::AnswerYes);
    // Row 2 is b.gba; after its delete the new window marks a.gb on row 1, and a second delete at
    // once removes it, leaving only c.gbc.
    clickRow(form()->ListView1(), 2);
    QTest::mouseClick(button("Edit_Menu"), Qt::LeftButton);
    QTest::mouseClick(button("SkinButton9"), Qt::LeftButton);
    QTRY_COMPARE(form()->Games()->listCount(), 2);
    QCOMPARE(form()->Games()->fileName(), QStringLiteral("a.gb"));
    QCOMPARE(form()->ListView1()->selectedRow(), 1);
    m_boxes->queueAnswer(MsgBox::AnswerYes);
    QTest::mouseClick(button("Edit_Menu"), Qt::LeftButton);
    QTest::mouseClick(button("SkinButton9"), Qt::LeftButton);
    QCOMPARE(QDir(m_home->roms()).entryList(QDir::Files), QStringList{"c.gbc"});
    QTRY_COMPARE(form()->Games()->listCount(), 1);

    // The last one gone: neither a mark nor a selection.
    WindowHub::setHook([](FormId, QWidget *) { return true; });
    m_boxes->queueAnswer(MsgBox::AnswerYes);
    QTest::mouseClick(button("Edit_Menu"), Qt::LeftButton);
    QTest::mouseClick(button("SkinButton9"), Qt::LeftButton);
    QTRY_COMPARE(form()->Games()->listCount(), 0);
    WindowHub::setHook({});
    // With no games left the index is -1 and no row is marked.
    QCOMPARE(form()->Games()->listIndex(), -1);
    QCOMPARE(form()->ListView1()->selectedRow(), 0);
}

void TestMainActions::actionOnVanishedFileTellsAndReloads_data()
{
    // Each row is the tab to open and the button to click on it; play sits on the ID3_Menu tab.
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("action");
    QTest::newRow("save tag") << "Edit_Menu"
                              << "skinButton19";
    QTest::newRow("remove tag") << "Edit_Menu"
                                << "skinButton11";
    QTest::newRow("copy") << "Edit_Menu"
                          << "SkinButton10";
    QTest::newRow("play") << "ID3_Menu"
                          << "SkinButton16";
}

// Every action on a file removed from outside says so and reads the list
// again, instead of failing on the missing file or acting on a stale row.
void TestMainActions::actionOnVanishedFileTellsAndReloads()
{
    QFETCH(QString, tab);
    QFETCH(QString, action);
    const QString path = m_home->roms() + QStringLiteral("/c.gbc");
    QString title = QStringLiteral("T"), company = QStringLiteral("C"), date = QStringLiteral("1/1/2024"),
            info = QStringLiteral("I");
    // A tag is appended first, so save and remove have one to act on.
    QVERIFY(AppendROMTag(path, title, company, date, info));
    bool dialog = false;
    // Records whether any dialog opens; copy must not ask before it finds the file gone.
    FileDialogs::setHook([&](FileDialogs::Request &) {
        dialog = true;
        return m_home->path() + QStringLiteral("/copy.gbc");
    });
    // Cleared, so play reaches its own file check without a configured emulator.
    Program::EmulatorPath.clear();
    clickRow(form()->ListView1(), 3);
    fill(QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("I"));
    // The file goes after the panel is filled, so the action starts from a stale row.
    QVERIFY(QFile::remove(path));

    QPointer<MainFrm> before = form();
    QTest::mouseClick(button(qPrintable(tab)), Qt::LeftButton);
    QTest::mouseClick(button(qPrintable(action)), Qt::LeftButton);
    // A single filegone box, titled with the file name, and no dialog; the file is not recreated.
    QCOMPARE(m_boxes->shown.size(), 1);
    QCOMPARE(m_boxes->shown.last().text,
             LangText(QStringLiteral("MainMenu"), QStringLiteral("filegone")).arg(QStringLiteral("c.gbc")));
    QCOMPARE(m_boxes->shown.last().title, Program::TitlePrefix + QStringLiteral("c.gbc"));
    QVERIFY(!dialog);
    QVERIFY(!QFile::exists(path));
    // The window is replaced: two games, TotalRom as the zero-padded count "0002", and the first
    // game selected on row 1.
    QTRY_VERIFY(!before);
    QCOMPARE(form()->Games()->listCount(), 2);
    QCOMPARE(form()->label(QStringLiteral("TotalRom"))->Caption(), QStringLiteral("0002"));
    QCOMPARE(form()->Games()->listIndex(), 0);
    QCOMPARE(form()->ListView1()->selectedRow(), 1);
}

// FIFOs, devices and links to them are no games: never listed, and a game
// that turns into one is told as gone instead of blocking the program.
void TestMainActions::nonRegularEntriesAreNeverOpened()
{
    // One FIFO outside the roms folder and one inside, a link to that FIFO, a link to /dev/zero,
    // and a link to a regular file.
    const QByteArray pipe = QFile::encodeName(m_home->path() + QStringLiteral("/pipe"));
    QCOMPARE(::mkfifo(pipe.constData(), 0644), 0);
    QCOMPARE(::mkfifo(QFile::encodeName(m_home->roms() + QStringLiteral("/fifo.gb")).constData(), 0644), 0);
    QVERIFY(QFile::link(QString::fromLocal8Bit(pipe), m_home->roms() + QStringLiteral("/linked.gba")));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_home->roms() + QStringLiteral("/zero.gbc")));
    QVERIFY(QFile::link(m_home->roms() + QStringLiteral("/a.gb"), m_home->roms() + QStringLiteral("/alias.gb")));
    QTest::mouseClick(form()->button(QStringLiteral("Refresh")), Qt::LeftButton);
    // Only a.gb, alias, b.gba and c.gbc are listed; the link to a regular file counts as a game
    // and sorts second.
    QCOMPARE(form()->Games()->listCount(), 4);
    QCOMPARE(form()->ListView1()->text(2), QStringLiteral("alias"));
    QCOMPARE(form()->label(QStringLiteral("TotalRom"))->Caption(), QStringLiteral("0004"));

    // b.gba becomes a link to the FIFO behind the window's back; copying it blocks nothing.
    clickRow(form()->ListView1(), 3);
    QCOMPARE(form()->Games()->fileName(), QStringLiteral("b.gba"));
    // b.gba becomes a link to the FIFO after the list was read.
    const QString b = m_home->roms() + QStringLiteral("/b.gba");
    QVERIFY(QFile::remove(b));
    QVERIFY(QFile::link(QString::fromLocal8Bit(pipe), b));
    bool dialog = false;
    FileDialogs::setHook([&](FileDialogs::Request &) {
        dialog = true;
        return m_home->path() + QStringLiteral("/copy.gba");
    });
    QTest::mouseClick(button("Edit_Menu"), Qt::LeftButton);
    // Copy finds it no regular file: no dialog, one filegone box, and the reloaded list drops
    // b.gba.
    QTest::mouseClick(button("SkinButton10"), Qt::LeftButton);
    QVERIFY(!dialog);
    QCOMPARE(m_boxes->shown.size(), 1);
    QCOMPARE(m_boxes->shown.last().text,
             LangText(QStringLiteral("MainMenu"), QStringLiteral("filegone")).arg(QStringLiteral("b.gba")));
    QTRY_COMPARE(form()->Games()->listCount(), 3);
    // Selecting it from another window reads nothing from it either.
    QVERIFY(QFile::remove(m_home->roms() + QStringLiteral("/c.gbc")));
    QVERIFY(QFile::link(QString::fromLocal8Bit(pipe), m_home->roms() + QStringLiteral("/c.gbc")));
    // Index 2 is now c.gbc, also turned into a link to the FIFO; selecting it shows the
    // not-available text.
    form()->Games()->setListIndex(2);
    QCOMPARE(form()->label(QStringLiteral("GameTitle"))->Caption(),
             LangText(QStringLiteral("globals"), QStringLiteral("nodisp")));
    // Copying straight from such a path is refused, not waited on.
    const FileWrite::Outcome copied = FileWrite::copyFile(b, m_home->path() + QStringLiteral("/copy.gba"));
    QVERIFY(!copied.ok);
    QCOMPARE(copied.error.kind, FileError::Kind::NotRegular);
}

void TestMainActions::copyRomFilterIndex_data()
{
    // Each row is a file name, the filter index the dialog had, and the index it must open on.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("index");
    // Type words are matched exactly, case included: GB and Zip keep the current index.
    QTest::newRow("GAME.GB in capitals keeps it") << "GAME.GB" << 1 << 1;
    QTest::newRow("Game.Zip keeps it") << "Game.Zip" << 3 << 3;
    // Index 4 is gb, 3 is gbc or cgb, 2 is gba, bin or agb and 5 is zip; only the word after the
    // first dot counts, so x.gbc.zip gives 3.
    QTest::newRow("gb") << "game.gb" << 1 << 4;
    QTest::newRow("first type word counts") << "x.gbc.zip" << 1 << 3;
    QTest::newRow("zip") << "a.zip" << 1 << 5;
    QTest::newRow("gba") << "a.gba" << 5 << 2;
    QTest::newRow("bin") << "a.bin" << 1 << 2;
    QTest::newRow("agb") << "a.agb" << 1 << 2;
    QTest::newRow("cgb") << "a.cgb" << 1 << 3;
    // An unknown word or a name without a dot keeps the current index.
    QTest::newRow("unknown keeps it") << "notes.txt" << 3 << 3;
    QTest::newRow("no dot keeps it") << "game" << 5 << 5;
}

void TestMainActions::copyRomFilterIndex()
{
    QFETCH(QString, name);
    QFETCH(int, current);
    QFETCH(int, index);
    QCOMPARE(MainActions::copyRomFilterIndex(name, current), index);
}

void TestMainActions::copyRomAsksWithTitleFiltersAndIndex()
{
    // A language file holding only the copyrom text; the title prefix is recomputed from it.
    const QString lang = m_home->writeFile("data/lang/test.kxl", "[MainMenu]\r\ncopyrom=Copy ROM\r\n");
    Program::LangFilePath = lang;
    Program::TitlePrefix = Program::titlePrefixText();
    const QString src = m_home->writeFile("roms/a.zip", "zipdata");

    QList<FileDialogs::Request> asked;
    // Records each request, then sets filter 2 as the user would and cancels.
    FileDialogs::setHook([&asked](FileDialogs::Request &r) {
        asked << r;
        r.filterIndex = 2; // the user switches filter, then cancels
        return QString();
    });
    MainActions::CopyROM(src, "a.zip");
    MainActions::CopyROM(src, "readme.txt");
    TestSupport::cancelFileDialogsByDefault();

    // Two dialogs: a.zip opens on zip, 5, of the five filters whose first lists every format.
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked[0].kind, FileDialogs::Kind::Save);
    QCOMPARE(asked[0].title, Program::titlePrefixText() + "Copy ROM");
    QCOMPARE(asked[0].fileName, QString("a.zip"));
    QCOMPARE(asked[0].filters, MainActions::copyRomFilters());
    QCOMPARE(asked[0].filters.size(), 5);
    QCOMPARE(asked[0].filters.first(), QString("Todos los formatos (*.gb *.gba *.gbc *.cgb *.agb *.bin *.zip)"));
    QCOMPARE(asked[0].filterIndex, 5);
    // An unknown type word keeps the filter the user left the dialog with.
    QCOMPARE(asked[1].filterIndex, 2);
}

void TestMainActions::copyButtonFilterIndex_data()
{
    // Each row is a file name and the filter the second dialog must open on.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::newRow("GAME.GB keeps the last filter") << "GAME.GB" << 1;
    QTest::newRow("Game.Gba keeps the last filter") << "Game.Gba" << 1;
    QTest::newRow("game.gb") << "game.gb" << 4;
    QTest::newRow("first type word") << "x.gbc.zip" << 3;
}

// The copy button's dialog opens on the filter of the file's type word, read exactly.
void TestMainActions::copyButtonFilterIndex()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    m_home->writeFile(QStringLiteral("roms/") + name, QByteArray(4096, 'r'));
    form()->Refresh_Click();
    int row = -1;
    // Finds the index of the written file in the refreshed list.
    for (int i = 0; i < form()->Games()->listCount(); ++i) {
        if (form()->Games()->list(i) == name)
            row = i;
    }
    QVERIFY(row >= 0);
    QList<int> asked;
    // Records the index each dialog opens with, then sets 1 and cancels.
    FileDialogs::setHook([&asked](FileDialogs::Request &r) {
        asked << r.filterIndex;
        r.filterIndex = 1; // the user picks the first filter, then cancels
        return QString();
    });
    QTest::mouseClick(button("Edit_Menu"), Qt::LeftButton);
    // The first copy, on another game, leaves 1 as the remembered filter; an exact-case match
    // replaces it, an upper-case name keeps it.
    select(2);
    QTest::mouseClick(button("SkinButton10"), Qt::LeftButton);
    select(row);
    QTest::mouseClick(button("SkinButton10"), Qt::LeftButton);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked[1], index);
}

void TestMainActions::copyRomCopies_data()
{
    // "=" answers with the source path itself, and a blank answer cancels.
    QTest::addColumn<QString>("answer"); // relative to the folder; "=" for the source itself
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<bool>("sourceExists");
    QTest::addColumn<QByteArray>("targetAfter");
    QTest::addColumn<int>("messages");
    QTest::newRow("new file") << "out/copy.gb" << false << true << QByteArray("ROMDATA") << 0;
    QTest::newRow("existing file replaced") << "out/copy.gb" << true << true << QByteArray("ROMDATA") << 0;
    QTest::newRow("source itself") << "=" << true << true << QByteArray("ROMDATA") << 0;
    QTest::newRow("source by another spelling")
        << "roms/../roms/./game.gb" << true << true << QByteArray("ROMDATA") << 0;
    QTest::newRow("source by a hard link") << "out/hard.gb" << true << true << QByteArray("ROMDATA") << 0;
    QTest::newRow("source through a second mount") << "second/game.gb" << true << true << QByteArray("ROMDATA") << 0;
    // 252 letters plus ".gb" make 255 bytes.
    const QString longest = "out/" + QString(252, u'n') + ".gb"; // 255 bytes, the most a name may have
    QTest::newRow("a name of 255 bytes") << longest << false << true << QByteArray("ROMDATA") << 0;
    QTest::newRow("a name of 255 bytes replaced") << longest << true << true << QByteArray("ROMDATA") << 0;
    // Cancel rows expect "<missing>" at out/copy.gb and no box.
    QTest::newRow("cancel") << "" << false << true << QByteArray("<missing>") << 0;
    QTest::newRow("single blank") << " " << false << true << QByteArray("<missing>") << 0;
    // With the source gone, one box is shown and the old target keeps "OLD".
    QTest::newRow("missing source keeps the target") << "out/copy.gb" << true << false << QByteArray("OLD") << 1;
    QTest::newRow("folder does not exist") << "nowhere/copy.gb" << false << true << QByteArray("<missing>") << 1;
}

void TestMainActions::copyRomCopies()
{
    QFETCH(QString, answer);
    QFETCH(bool, targetExists);
    QFETCH(bool, sourceExists);
    QFETCH(QByteArray, targetAfter);
    QFETCH(int, messages);

    // Mount rows run in a child; the parent returns once the row is handed over.
    if (answer.startsWith("second/") && TestSupport::handedToMountChild(ChildVar))
        return;

    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/roms");
    QDir().mkpath(dir.path() + "/out");
    const QString src = dir.path() + "/roms/game.gb";
    if (sourceExists)
        QVERIFY(writeBytes(src, "ROMDATA"));
    // A hard link gives the source a second name with the same inode.
    if (answer == "out/hard.gb")
        QVERIFY(::link(QFile::encodeName(src).constData(), QFile::encodeName(dir.path() + "/out/hard.gb")) == 0);
    if (answer.startsWith("second/")) {
        QVERIFY(QDir().mkpath(dir.path() + "/second"));
        // Binds the roms folder onto second, so second/game.gb is the source by another path;
        // without that privilege the row is skipped.
        if (mount(QFile::encodeName(dir.path() + "/roms").constData(),
                  QFile::encodeName(dir.path() + "/second").constData(), nullptr, MS_BIND, nullptr) != 0)
            QSKIP("no bind mount could be made here");
    }
    QString target;
    if (answer == "=")
        target = src;
    else if (!answer.trimmed().isEmpty())
        target = dir.path() + u'/' + answer;
    // Targets that are the source already exist and are not overwritten with OLD.
    if (targetExists && !QFile::exists(target))
        QVERIFY(writeBytes(target, "OLD"));
    // The source reached by another path: nothing may be written, not even the same bytes.
    const ino_t sourceInode = inodeOf(src);
    // Requires the source to exist, because a missing source and target would both give inode 0.
    const bool targetIsSource = sourceExists && inodeOf(target) == sourceInode;

    // Blank answers are passed unchanged, so CopyROM receives exactly what the user typed.
    FileDialogs::setHook([&](FileDialogs::Request &) { return answer.trimmed().isEmpty() ? answer : target; });
    MsgBoxRecorder boxes;
    MainActions::CopyROM(src, "game.gb");
    TestSupport::cancelFileDialogsByDefault();

    QCOMPARE(boxes.shown.size(), messages);
    // Cancel rows leave target empty, so out/copy.gb is checked for being absent.
    const QString check = target.isEmpty() ? dir.path() + "/out/copy.gb" : target;
    QCOMPARE(readAll(check), targetAfter);
    if (sourceExists)
        QCOMPARE(readAll(src), QByteArray("ROMDATA"));
    // An unchanged inode shows that the source was left in place, not replaced by a copy of
    // itself.
    if (targetIsSource) {
        QCOMPARE(inodeOf(src), sourceInode);
        QCOMPARE(inodeOf(target), sourceInode);
    }
    // No leftovers beside the target.
    QSet<QString> made;
    // Counts the files in out that a row may legitimately leave; any further file, hidden
    // included, is a leftover.
    for (const QString &name : {QStringLiteral("out/copy.gb"), QStringLiteral("out/hard.gb"), answer}) {
        if (name.startsWith("out/") && QFile::exists(dir.path() + u'/' + name))
            made.insert(name);
    }
    QCOMPARE(QDir(dir.path() + "/out").entryList(QDir::Files | QDir::Hidden).size(), made.size());
    // MNT_DETACH unmounts even while something still uses the path.
    if (answer.startsWith("second/"))
        umount2(QFile::encodeName(dir.path() + "/second").constData(), MNT_DETACH);
}

void TestMainActions::copyFailureIsToldInTheUsersWords_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("answer"); // relative to the folder
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("code");
    // Each language gets a name too long, a missing folder and a folder in the way, each paired
    // with a reason key and its errno.
    for (const char *language : {"esp", "cat"}) {
        QTest::addRow("%s, name too long", language) << language << "out/" + QString(300, u'n') + ".gb"
                                                     << "errnametoolong" << ENAMETOOLONG;
        QTest::addRow("%s, no such folder", language) << language << "nowhere/copy.gb"
                                                      << "errnotfound" << ENOENT;
        QTest::addRow("%s, a folder in the way", language) << language << "out"
                                                           << "errfolder" << EISDIR;
    }
}

// The reason at the end of the box is the language's, not the system's English.
void TestMainActions::copyFailureIsToldInTheUsersWords()
{
    QFETCH(QString, language);
    QFETCH(QString, answer);
    QFETCH(QString, key);
    QFETCH(int, code);
    TestSupport::useLanguage(qPrintable(language));
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.path() + "/out"));
    const QString src = dir.path() + "/game.gb";
    QVERIFY(writeBytes(src, "ROMDATA"));
    // The hook answers the failing target whole; the 300-letter name exceeds the 255 bytes a name
    // may have.
    const QString target = dir.path() + u'/' + answer;
    FileDialogs::setHook([&](FileDialogs::Request &) { return target; });
    MsgBoxRecorder boxes;
    MainActions::CopyROM(src, "game.gb");
    TestSupport::cancelFileDialogsByDefault();

    QCOMPARE(boxes.shown.size(), 1);
    // The reason is the language's text for the key, and the system's message for the errno must
    // not appear in any case.
    QCOMPARE(boxes.shown[0].text,
             LangText("MainMenu", "copyfailed").arg(QDir::toNativeSeparators(target), LangText("Files", key)));
    QVERIFY2(!boxes.shown[0].text.contains(QString::fromLocal8Bit(std::strerror(code)), Qt::CaseInsensitive),
             qPrintable(boxes.shown[0].text));
    // A failed copy leaves nothing in out, hidden entries included.
    QCOMPARE(QDir(dir.path() + "/out").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void TestMainActions::copyRomStoppedPartWay_data()
{
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<qint64>("limit");
    // The source is 3 << 20 bytes (3145728); a limit of 3 << 19 (1572864) stops the write
    // half-way.
    QTest::newRow("new file, stopped in the second block") << false << qint64(3 << 19);
    QTest::newRow("existing file, stopped in the second block") << true << qint64(3 << 19);
    // A 1000-byte limit stops the write within its first part.
    QTest::newRow("existing file, stopped in the first block") << true << qint64(1000);
}

// A file-size limit stops the copy part-way, as a full disk would.
void TestMainActions::copyRomStoppedPartWay()
{
    // In the parent, the row runs in a child with ChildVar set, and the parent returns.
    if (!qEnvironmentVariableIsSet(ChildVar)) {
        TestSupport::checkRowInChild(ChildVar);
        return;
    }
    QFETCH(bool, targetExists);
    QFETCH(qint64, limit);
    TestSupport::useLanguage("cat");
    QTemporaryDir dir;
    const QString src = dir.path() + "/game.gba";
    QByteArray rom(3 << 20, 'r');
    QVERIFY(writeBytes(src, rom));
    QDir().mkpath(dir.path() + "/out");
    const QString target = dir.path() + "/out/copy.gba";
    if (targetExists)
        QVERIFY(writeBytes(target, "OLD"));

    FileDialogs::setHook([&](FileDialogs::Request &) { return target; });
    MsgBoxRecorder boxes;
    {
        // Scoped, so the limit applies to CopyROM alone and ends before the checks.
        FileSizeLimit fileSize(limit);
        MainActions::CopyROM(src, "game.gba");
    }
    TestSupport::cancelFileDialogsByDefault();

    QCOMPARE(boxes.shown.size(), 1);
    const QString told = boxes.shown.first().text;
    // For this error the box carries the system's own EFBIG text.
    QCOMPARE(told, LangText("MainMenu", "copyfailed")
                       .arg(QDir::toNativeSeparators(target), QString::fromLocal8Bit(std::strerror(EFBIG))));
    QVERIFY2(told.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(told));
    // An existing target keeps "OLD", a new one is never created, and no partial file is left in
    // out.
    QCOMPARE(readAll(target), targetExists ? QByteArray("OLD") : QByteArray("<missing>"));
    QCOMPARE(QDir(dir.path() + "/out").entryList(QDir::Files | QDir::Hidden).size(), targetExists ? 1 : 0);
    QCOMPARE(readAll(src), rom);
}

KESTRIX_TEST_MAIN(TestMainActions)
#include "tst_mainactions.moc"
