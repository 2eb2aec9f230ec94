/*
 * Exercises the language-file manager window SelLang over a temporary home whose data/lang folder
 * each test fills with known files. Tests open the window through WindowHub, pick an entry in
 * File1 and press its buttons by name. SkinButton2 loads the selection as the program's language,
 * SkinButton3 deletes after a Yes/No question, SkinButton4 copies in a file picked in a file
 * dialog, SkinButton17 opens a web page and skinButton1 closes the window. The file dialog and
 * message boxes are replaced by a hook and a recorder, so answers are scripted and each message
 * shown is checked by text, style and title. Settings and Program::LangFilePath are read before
 * and after, to show what a refusal leaves unchanged.
 */
#include "OddFiles.h"
#include "TestSupport.h"

#include "controls/KXLabel.h"
#include "controls/skinButton.h"
#include "core/Codec.h"
#include "core/FileIdentity.h"
#include "core/IniFile.h"
#include "core/Lang.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "forms/WindowHub.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/FileDialogs.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/MsgBox.h"
#include "shell/ConfigNew.h"
#include "shell/SelLang.h"

#include <QDir>
#include <memory>

#include <sys/mount.h>
#include <unistd.h>

namespace
{

// Builds a language file in the folder's format: CRLF lines and a [FileInfo] section whose his*
// keys give the captions and whose langname, fileauthor and langzone keys give the values the
// window joins into its three lines. It also holds a loaded message, a ControlPanel title and a
// Globals entry. For example name "Alpha", author "A" and zone "Nowhere" show as "Language:
// Alpha", "Author: A", "Zone: Nowhere".
QByteArray langFile(const QString &name, const QString &author, const QString &zone, const QString &panelTitle)
{
    const QString text = "[FileInfo]\r\nhisname=Language:\r\nlangname=" + name +
                         "\r\nhisauthor=Author:\r\nfileauthor=" + author + "\r\nhiszone=Zone:\r\nlangzone=" + zone +
                         "\r\nloaded=" + name + " is loaded\r\n[ControlPanel]\r\ntitle=" + panelTitle +
                         "\r\n[Globals]\r\nsuretodelete=Sure?\r\n";
    // Encoded with the program's own Codec, so the bytes match the encoding the program uses.
    return Codec::encode(text);
}

// Environment variable for the child process that the second-mount rows may be handed to.
constexpr char ChildVar[] = "KESTRIX_SELLANG_CHILD";

void oddFileRows()
{
    // One row per kind in OddFiles::Kinds, named by OddFiles::name; both the Add and the Load
    // odd-file tests use it.
    QTest::addColumn<OddFiles::Kind>("kind");
    for (const OddFiles::Kind kind : OddFiles::Kinds)
        QTest::newRow(OddFiles::name(kind)) << kind;
}

// The refusal the user reads for an odd file: what it is, naming it.
QString oddFileText(OddFiles::Kind kind, const QString &path)
{
    // Only a too-large file gets a size in its message, given as 1 MB; every other kind gets the
    // not-a-regular-file text with the native path.
    if (kind == OddFiles::Kind::TooLarge)
        return LangText("Files", "toolarge").arg(QDir::toNativeSeparators(path), QStringLiteral("1 MB"));
    return LangText("Files", "notregular").arg(QDir::toNativeSeparators(path));
}

} // namespace

class SelLangTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;
    // Records every message box shown and hands back queued answers. It is recreated in init and
    // reset in cleanup, so counts start at zero in each test.
    std::unique_ptr<MsgBoxRecorder> m_msgs;
    // A folder outside the language folder, for files the dialog hands back from elsewhere.
    QTemporaryDir m_outside;

    QString lang(const QString &name) const { return m_home->path() + "/data/lang/" + name; }
    SelLang *open()
    {
        // Opened with no parent; existing() returns the window WindowHub made.
        WindowHub::open(FormId::LangManager, nullptr);
        return SelLang::existing();
    }
    // Selects by exact name; the QCOMPARE after the loop fails the test if no entry matched.
    void select(SelLang *w, const QString &name)
    {
        for (int i = 0; i < w->File1()->listCount(); ++i)
            if (w->File1()->list(i) == name)
                QVERIFY(w->File1()->setListIndex(i));
        QCOMPARE(w->File1()->fileName(), name);
    }
    QStringList names(SelLang *w)
    {
        QStringList out;
        for (int i = 0; i < w->File1()->listCount(); ++i)
            out << w->File1()->list(i);
        return out;
    }
    QStringList lines(SelLang *w)
    {
        // The three description lines, in order language, author, zone.
        return {w->KXLabel1()->Caption(), w->KXLabel2()->Caption(), w->KXLabel3()->Caption()};
    }
    QString outsideFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_outside.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return path;
    }
    // The language file `name` reached by another path: "usual" its own, "hard link"
    // a second name outside the folder, "second mount" the folder mounted again.
    QString otherPath(const QString &how, const QString &name)
    {
        // A hard link gives the same file a second name. An empty result means the link could not
        // be made, and callers then skip the row.
        if (how == u"hard link") {
            const QString other = m_outside.filePath(name);
            if (::link(QFile::encodeName(lang(name)).constData(), QFile::encodeName(other).constData()) != 0)
                return QString();
            return other;
        }
        if (how == u"second mount") {
            const QString second = m_home->path() + "/second";
            QDir().mkpath(second);
            // A bind mount shows the whole folder under a second path. mount needs privileges the
            // run may lack, and on failure this too returns empty.
            if (mount(QFile::encodeName(m_home->path() + "/data/lang").constData(),
                      QFile::encodeName(second).constData(), nullptr, MS_BIND, nullptr) != 0)
                return QString();
            return second + u'/' + name;
        }
        // "usual": the plain path inside the folder.
        return lang(name);
    }
    void sameFileRows()
    {
        QTest::addColumn<QString>("how");
        for (const char *how : {"usual", "hard link", "second mount"})
            QTest::newRow(how) << QString::fromLatin1(how);
    }
    void answerDialog(const QString &path, FileDialogs::Request *seen = nullptr)
    {
        // Every dialog request is answered with path. When seen is given, the request is copied
        // there so the test can check its kind, title and filters.
        FileDialogs::setHook([path, seen](FileDialogs::Request &r) {
            if (seen)
                *seen = r;
            return path;
        });
    }

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_msgs = std::make_unique<MsgBoxRecorder>();
        // These files are added to the home's language folder: two with full descriptions, a .KXL
        // in capitals without FileInfo, and a .txt that must not be listed.
        m_home->writeFile("data/lang/lang_eng.kxl", langFile("English", "X", "UK", "Panel X"));
        m_home->writeFile("data/lang/alpha.kxl", langFile("Alpha", "A", "Nowhere", "Panel A"));
        m_home->writeFile("data/lang/Beta.KXL", "[Other]\r\nkey=value\r\n");
        m_home->writeFile("data/lang/notes.txt", "not a language");
        // No saved language, so tests can check that the setting stays unset when nothing loads.
        Settings::remove("Language");
        TestSupport::useLanguage("esp");
    }

    void cleanup()
    {
        // The hook is cleared first, so no later dialog returns a path from a finished test.
        FileDialogs::setHook({});
        SelLang::unload();
        ConfigNew::unload();
        // Both windows may be deleted later through the event loop, so the test waits for both.
        QTRY_VERIFY(!SelLang::existing() && !ConfigNew::existing());
        m_msgs.reset();
    }

    void listsTheLanguageFilesAndDescribesEach()
    {
        SelLang *w = open();
        QVERIFY(w && w->isVisible());
        QVERIFY(w->width() <= 1024 && w->height() <= 700);
        QCOMPARE(w->findChild<CaptionLabel *>("Label1")->Caption(),
                 Program::TitlePrefix + LangText("SelLang", "title"));
        // Only .kxl files are listed, matched whatever their case (Beta.KXL is listed, notes.txt
        // is not). Lower-case "alpha" before "Beta" shows a sort that ignores case; a byte sort
        // would put "Beta" first.
        QCOMPARE(names(w), (QStringList{"alpha.kxl", "Beta.KXL", "lang_cat.kxl", "lang_eng.kxl", "lang_esp.kxl"}));
        // The first file is selected and described at once.
        QCOMPARE(w->File1()->listIndex(), 0);
        QCOMPARE(lines(w), (QStringList{"Language: Alpha", "Author: A", "Zone: Nowhere"}));
        select(w, "lang_eng.kxl");
        QCOMPARE(lines(w), (QStringList{"Language: English", "Author: X", "Zone: UK"}));
        // A file without its description shows what remains: a blank.
        select(w, "Beta.KXL");
        // Beta.KXL has no FileInfo, so each line is a single space.
        QCOMPARE(lines(w), (QStringList{" ", " ", " "}));
    }

    // Windows open from now on read the new file; those already open keep their texts.
    void loadMakesTheFileTheLanguage()
    {
        ConfigNew *panel = ConfigNew::instance();
        const QString oldTitle = panel->findChild<CaptionLabel *>("Label6")->Caption();
        QCOMPARE(oldTitle, QString("Panel de control"));
        WindowHub::open(FormId::LangManager, panel);
        SelLang *w = SelLang::existing();
        // Opened from the panel, the manager becomes its child.
        QCOMPARE(w->parentWidget(), panel);
        select(w, "lang_eng.kxl");
        click(w, "SkinButton2");

        // Load stores the full path in Settings and makes it the program's language path. It then
        // shows the file's own loaded text as Information and closes the window.
        QCOMPARE(Settings::value("Language"), lang("lang_eng.kxl"));
        QCOMPARE(Program::LangFilePath, lang("lang_eng.kxl"));
        QCOMPARE(m_msgs->shown.size(), 1);
        QCOMPARE(m_msgs->shown[0].text, QString("English is loaded"));
        QCOMPARE(m_msgs->shown[0].style, int(MsgBox::Information));
        QCOMPARE(m_msgs->shown[0].title, QString("LangFile Loaded"));
        QTRY_VERIFY(!SelLang::existing());

        QCOMPARE(panel->findChild<CaptionLabel *>("Label6")->Caption(), oldTitle);
        ConfigNew::unload();
        QTRY_VERIFY(!ConfigNew::existing());
        // A panel made after the load reads the new file's ControlPanel title.
        QCOMPARE(ConfigNew::instance()->findChild<CaptionLabel *>("Label6")->Caption(), QString("Panel X"));
    }

    void addCopiesIntoTheFolderReplacing()
    {
        // Same name as a file in the folder, but new contents.
        const QByteArray newer = langFile("English", "Y", "US", "Panel Y");
        FileDialogs::Request seen;
        answerDialog(outsideFile("lang_eng.kxl", newer), &seen);
        SelLang *w = open();
        click(w, "SkinButton4");
        QCOMPARE(seen.kind, FileDialogs::Kind::Open);
        QCOMPARE(seen.title, QString::fromUtf8("Kestrix 1.1 \xC2\xBB LangFile Loader"));
        QCOMPARE(seen.filters, QStringList{"Kestrix 1.1 LangFiles (*.kxl)"});
        // The folder's file is replaced byte for byte and stays selected, described by its new
        // contents.
        QCOMPARE(fileBytes(lang("lang_eng.kxl")), newer);
        QCOMPARE(w->File1()->fileName(), QString("lang_eng.kxl"));
        QCOMPARE(lines(w), (QStringList{"Language: English", "Author: Y", "Zone: US"}));

        answerDialog(outsideFile("zulu.kxl", langFile("Zulu", "Z", "ZA", "")));
        click(w, "SkinButton4");
        // A new name joins the list without any message; zulu sorts last.
        QCOMPARE(names(w).last(), QString("zulu.kxl"));
        QVERIFY(m_msgs->shown.isEmpty());
        QCOMPARE(names(w).size(), 6);

        // A cancel copies nothing.
        answerDialog(" ");
        click(w, "SkinButton4");
        QCOMPARE(names(w).size(), 6);
        QVERIFY(m_msgs->shown.isEmpty());
    }

    void addRefusesTheSameFileAndReportsAFailedCopy()
    {
        // Picking a file already in the folder is refused with one message naming it, and the file
        // keeps its bytes.
        const QByteArray before = fileBytes(lang("lang_cat.kxl"));
        answerDialog(lang("lang_cat.kxl"));
        SelLang *w = open();
        click(w, "SkinButton4");
        QCOMPARE(fileBytes(lang("lang_cat.kxl")), before);
        QCOMPARE(m_msgs->shown.size(), 1);
        QVERIFY(m_msgs->shown[0].text.contains("lang_cat.kxl"));

        // A folder stands where the copy should go.
        QVERIFY(QDir().mkpath(lang("broken.kxl")));
        const QString broken = outsideFile("broken.kxl", langFile("Broken", "B", "BB", ""));
        answerDialog(broken);
        click(w, "SkinButton4");
        QCOMPARE(m_msgs->shown.size(), 2);
        QCOMPARE(m_msgs->shown[1].style, int(MsgBox::Exclamation));
        // The reason is the program's own folder text, not a system message, and the folder is
        // left in place.
        QCOMPARE(
            m_msgs->shown[1].text,
            LangText("SelLang", "copyfailed").arg(QDir::toNativeSeparators(broken), LangText("Files", "errfolder")));
        QVERIFY(QFileInfo(lang("broken.kxl")).isDir());
    }

    void loadRefusesWhatIsNoLanguageFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("loads");
        // Refused: empty input, no FileInfo section, or a FileInfo with no keys. A single known
        // key is enough to load, and a UTF-8 mark before the section is accepted.
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("no FileInfo") << QByteArray("[ControlPanel]\r\ntitle=Panel\r\n") << false;
        QTest::newRow("no texts") << QByteArray("[FileInfo]\r\n[ControlPanel]\r\n") << false;
        QTest::newRow("some texts missing") << QByteArray("[FileInfo]\r\nloaded=Partly there\r\n") << true;
        QTest::newRow("marked as UTF-8") << QByteArray("\xEF\xBB\xBF[FileInfo]\r\nloaded=Marked\r\n") << true;
    }

    void loadRefusesWhatIsNoLanguageFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, loads);
        m_home->writeFile("data/lang/odd.kxl", bytes);
        const QString before = Settings::value("Language");
        const QString beforePath = Program::LangFilePath;
        SelLang *w = open();
        select(w, "odd.kxl");
        click(w, "SkinButton2");
        QCOMPARE(m_msgs->shown.size(), 1);
        if (loads) {
            QCOMPARE(Settings::value("Language"), lang("odd.kxl"));
            // The message is the file's own loaded text; the row is told apart by how its bytes
            // end.
            QCOMPARE(m_msgs->shown[0].text, QString(bytes.endsWith("Marked\r\n") ? "Marked" : "Partly there"));
            QTRY_VERIFY(!SelLang::existing());
            return;
        }
        // Refused: the not-a-language text names only the file, in Exclamation style. The setting
        // and the language path are unchanged, and the window stays open.
        QCOMPARE(m_msgs->shown[0].text, LangText("SelLang", "notlang").arg("odd.kxl"));
        QCOMPARE(m_msgs->shown[0].style, int(MsgBox::Exclamation));
        QCOMPARE(Settings::value("Language"), before);
        QCOMPARE(Program::LangFilePath, beforePath);
        QVERIFY(SelLang::existing() && w->isVisible());
    }

    void addRefusesWhatIsNoLanguageFile()
    {
        SelLang *w = open();
        const QStringList before = names(w);
        // Right contents under a .txt name: refused for the name, naming the full path, before any
        // copy.
        const QString notes = outsideFile("notes.txt", langFile("Notes", "N", "NN", ""));
        answerDialog(notes);
        click(w, "SkinButton4");
        QCOMPARE(m_msgs->shown.size(), 1);
        QCOMPARE(m_msgs->shown[0].text, LangText("SelLang", "notkxl").arg(QDir::toNativeSeparators(notes)));
        QCOMPARE(fileBytes(lang("notes.txt")), QByteArray("not a language")); // the folder's own, unreplaced

        // A .kxl name with empty contents is refused for its contents, and nothing is copied into
        // the folder.
        const QString empty = outsideFile("empty.kxl", QByteArray());
        answerDialog(empty);
        click(w, "SkinButton4");
        QCOMPARE(m_msgs->shown.size(), 2);
        QCOMPARE(m_msgs->shown[1].text, LangText("SelLang", "notlang").arg(QDir::toNativeSeparators(empty)));
        QVERIFY(!QFile::exists(lang("empty.kxl")));
        QCOMPARE(names(w), before);

        // A mark of UTF-8 before the first section is no reason to refuse or misread it.
        answerDialog(outsideFile("marked.kxl", "\xEF\xBB\xBF" + langFile("Marked", "M", "MM", "")));
        click(w, "SkinButton4");
        // Still two messages: the marked file is added without one and described in full.
        QCOMPARE(m_msgs->shown.size(), 2);
        QCOMPARE(w->File1()->fileName(), QString("marked.kxl"));
        QCOMPARE(lines(w), (QStringList{"Language: Marked", "Author: M", "Zone: MM"}));
    }

    void addRefusesAPipeADeviceAFolder_data() { oddFileRows(); }

    // Chosen by typing its path: refused at once with a word on what it is, never waited on.
    void addRefusesAPipeADeviceAFolder()
    {
        QFETCH(OddFiles::Kind, kind);
        SelLang *w = open();
        const QStringList before = names(w);
        const QString odd = m_outside.filePath("odd.kxl");
        QVERIFY(OddFiles::make(kind, odd, IniFile::MaxBytes));
        answerDialog(odd);
        {
            // The Deadline's scope covers only the click, so only the Add is timed under a label
            // naming the kind.
            const OddFiles::Deadline deadline(QStringLiteral("Add of a ") + OddFiles::name(kind));
            click(w, "SkinButton4");
        }
        QCOMPARE(m_msgs->shown.size(), 1);
        QCOMPARE(m_msgs->shown[0].text, oddFileText(kind, odd));
        QCOMPARE(m_msgs->shown[0].style, int(MsgBox::Exclamation));
        // Neither a copy nor a symbolic link is left. exists alone follows links and would miss a
        // dangling one.
        QVERIFY(!QFileInfo::exists(lang("odd.kxl")) && !QFileInfo(lang("odd.kxl")).isSymLink());
        QCOMPARE(names(w), before);
    }

    void loadRefusesAFileSwappedForAPipe_data() { oddFileRows(); }

    // Listed as a language file, then put in its place before Load.
    void loadRefusesAFileSwappedForAPipe()
    {
        QFETCH(OddFiles::Kind, kind);
        m_home->writeFile("data/lang/odd.kxl", langFile("Odd", "O", "OO", ""));
        const QString before = Settings::value("Language");
        const QString beforePath = Program::LangFilePath;
        SelLang *w = open();
        select(w, "odd.kxl");
        // Replaced after it was selected, so the list still shows it as a language file.
        QVERIFY(OddFiles::make(kind, lang("odd.kxl"), IniFile::MaxBytes));
        {
            const OddFiles::Deadline deadline(QStringLiteral("Load of a ") + OddFiles::name(kind));
            click(w, "SkinButton2");
        }
        QCOMPARE(m_msgs->shown.size(), 1);
        // The message names the folder path. The setting and the language path are unchanged, and
        // the window stays open.
        QCOMPARE(m_msgs->shown[0].text, oddFileText(kind, lang("odd.kxl")));
        QCOMPARE(Settings::value("Language"), before);
        QCOMPARE(Program::LangFilePath, beforePath);
        QVERIFY(SelLang::existing() && w->isVisible());
    }

    void deleteAsksFirst()
    {
        SelLang *w = open();
        select(w, "lang_cat.kxl");
        // With no answer queued the question is not taken as Yes, and the file stays.
        click(w, "SkinButton3");
        QCOMPARE(m_msgs->shown.size(), 1);
        QCOMPARE(m_msgs->shown[0].text, LangText("Globals", "suretodelete"));
        // Yes/No with No as the default.
        QCOMPARE(m_msgs->shown[0].style, MsgBox::YesNoQuestion | MsgBox::DefaultNo);
        QCOMPARE(m_msgs->shown[0].title, QString("Kestrix 1.1"));
        QVERIFY(QFile::exists(lang("lang_cat.kxl")));
        QVERIFY(names(w).contains("lang_cat.kxl"));

        // With Yes queued the file goes from disk and list, and the selection returns to the first
        // entry.
        m_msgs->queueAnswer(MsgBox::AnswerYes);
        click(w, "SkinButton3");
        QVERIFY(!QFile::exists(lang("lang_cat.kxl")));
        QVERIFY(!names(w).contains("lang_cat.kxl"));
        QCOMPARE(w->File1()->listIndex(), 0);
    }

    // The language in use, whatever path the program reached it by, stays.
    void theLanguageInUseCannotBeDeleted_data() { sameFileRows(); }

    void theLanguageInUseCannotBeDeleted()
    {
        QFETCH(QString, how);
        // The second-mount row returns here when handedToMountChild reports true; otherwise it
        // runs in this process.
        if (how == u"second mount" && TestSupport::handedToMountChild(ChildVar))
            return;
        const QString inUse = otherPath(how, "lang_esp.kxl");
        if (inUse.isEmpty())
            QSKIP("no second path could be made here");
        // The program's language is set to the other path; delete must still see that it is the
        // selected file.
        Program::LangFilePath = inUse;
        SelLang *w = open();
        select(w, "lang_esp.kxl");
        m_msgs->queueAnswer(MsgBox::AnswerYes);
        click(w, "SkinButton3");
        // A single message, the refusal: no Yes/No question comes first, despite the queued Yes.
        QCOMPARE(m_msgs->shown.size(), 1);
        QCOMPARE(m_msgs->shown[0].style, int(MsgBox::Exclamation));
        QCOMPARE(m_msgs->shown[0].text, LangText("SelLang", "inuse").arg("lang_esp.kxl"));
        QVERIFY(QFile::exists(lang("lang_esp.kxl")));
    }

    // A file of the folder chosen again, by whatever path, is refused and left as it is.
    void addRefusesAFileOfTheFolder_data() { sameFileRows(); }

    void addRefusesAFileOfTheFolder()
    {
        QFETCH(QString, how);
        // Same hand-over to a child as in the delete test above.
        if (how == u"second mount" && TestSupport::handedToMountChild(ChildVar))
            return;
        const QString chosen = otherPath(how, "lang_cat.kxl");
        if (chosen.isEmpty())
            QSKIP("no second path could be made here");
        const QByteArray before = fileBytes(lang("lang_cat.kxl"));
        answerDialog(chosen);
        SelLang *w = open();
        click(w, "SkinButton4");
        QCOMPARE(m_msgs->shown.size(), 1);
        // Refused as already in the folder, named by its folder name rather than the path that was
        // picked.
        QCOMPARE(m_msgs->shown[0].text, LangText("SelLang", "already").arg("lang_cat.kxl"));
        QCOMPARE(fileBytes(lang("lang_cat.kxl")), before);
        // Not even replaced by a copy of itself: that would part a hard link from its file.
        QVERIFY(FileIdentity::sameFile(chosen, lang("lang_cat.kxl")));
    }

    void aFailedDeleteIsTold()
    {
        SelLang *w = open();
        select(w, "alpha.kxl");
        QVERIFY(QFile::remove(lang("alpha.kxl"))); // gone behind the window's back
        QFile gone(lang("alpha.kxl"));
        // Confirms that a second remove fails, so gone.errorString() holds the system's wording to
        // compare against.
        QVERIFY(!gone.remove());
        m_msgs->queueAnswer(MsgBox::AnswerYes);
        click(w, "SkinButton3");
        // Two messages: the Yes/No question, then the failure in the program's not-found wording.
        QCOMPARE(m_msgs->shown.size(), 2);
        // The reason in the user's words, not the system's.
        QCOMPARE(m_msgs->shown[1].text,
                 LangText("SelLang", "deletefailed").arg("alpha.kxl", LangText("Files", "errnotfound")));
        QVERIFY(!m_msgs->shown[1].text.contains(gone.errorString()));
        // The vanished file is dropped from the list anyway.
        QVERIFY(!names(w).contains("alpha.kxl"));
    }

    void nothingSelectedOrAnEmptyFolder()
    {
        SelLang *w = open();
        // With nothing selected, Load and Delete do nothing: no message and no setting.
        w->File1()->setListIndex(-1);
        click(w, "SkinButton2");
        click(w, "SkinButton3");
        QVERIFY(m_msgs->shown.isEmpty());
        QVERIFY(Settings::value("Language").isNull());
        QCOMPARE(names(w).size(), 5);
        SelLang::unload();
        QTRY_VERIFY(!SelLang::existing());

        // Emptying the folder gives an empty list, three lines of empty strings rather than
        // spaces, and disabled Load and Delete buttons.
        for (const QString &f : QDir(m_home->path() + "/data/lang").entryList(QDir::Files))
            QVERIFY(QFile::remove(lang(f)));
        w = open();
        QCOMPARE(w->File1()->listCount(), 0);
        QCOMPARE(lines(w), (QStringList{"", "", ""}));
        QVERIFY(!w->findChild<skinButton *>("SkinButton2")->Enabled());
        QVERIFY(!w->findChild<skinButton *>("SkinButton3")->Enabled());
        click(w, "SkinButton2");
        click(w, "SkinButton3");
        QVERIFY(m_msgs->shown.isEmpty());
        QVERIFY(Settings::value("Language").isNull());
    }

    void moreAndClose()
    {
        // The More button's page is built from the MakerServer setting plus the langfiles section
        // path.
        Settings::setValue("MakerServer", "http://127.0.0.1:9");
        OpenerRecorder opener;
        SelLang *w = open();
        click(w, "SkinButton17");
        QCOMPARE(opener.opened, QStringList{"http://127.0.0.1:9/index.php?section=kx_langfiles"});
        // Opening the page leaves the manager open; skinButton1 then closes it.
        QVERIFY(w->isVisible());
        click(w, "skinButton1");
        QTRY_VERIFY(!SelLang::existing());
        Settings::remove("MakerServer");
    }
};

KESTRIX_TEST_MAIN(SelLangTest)
#include "tst_sellang.moc"
