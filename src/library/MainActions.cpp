/*
 * Carries out the main window's actions on the selected file and keeps the tag edit boxes to text
 * the tag can store. File actions begin with selected, which reads the path and name from
 * GameSelection and, unless told not to, calls stillThere; that warns and reloads when the file is
 * no longer a regular file. Each line box keeps its last two texts per box, so filterLine can find
 * the span just typed. The info box keeps the start and length of its last change for filterInfo.
 * Deleting, and finding a file gone, reload the whole window through reloadWindow.
 */
#include "library/MainActions.h"

#include "controls/skinButton.h"
#include "core/Codec.h"
#include "core/FailureText.h"
#include "core/FileIdentity.h"
#include "core/FileWrite.h"
#include "core/Lang.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "core/RomTag.h"
#include "core/ShownName.h"
#include "library/MainFrm.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/FileDialogs.h"
#include "platform/widgets/MsgBox.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace
{

using MainColours::ActiveTab;
using MainColours::InactiveTab;

// The main window's one save dialog keeps the filter the user last chose.
int &copyDialogFilterIndex()
{
    // Starts at 1, the all-formats filter, since copyRomFilterIndex counts the filters from 1.
    static int index = 1;
    return index;
}

QString notAvailable()
{
    // The placeholder text the tag boxes clear whenever it is put in them.
    return LangText(QStringLiteral("globals"), QStringLiteral("nodisp"));
}

int storedLength(const QString &shown)
{
    // Each line break counts twice, as the stored CR LF: "ab\nc" gives 4 + 1 = 5.
    return int(shown.size() + shown.count(u'\n'));
}

} // namespace

MainActions::MainActions(MainFrm &form) : QObject(&form), m_form(form), m_games(*form.Games())
{
    // Pairs of button names and the handlers their Click signal runs.
    const std::pair<const char *, void (MainActions::*)()> clicks[] = {
        {"SkinButton10", &MainActions::SkinButton10_Click}, {"SkinButton18", &MainActions::SkinButton18_Click},
        {"SkinButton9", &MainActions::SkinButton9_Click},   {"SkinButton17", &MainActions::SkinButton17_Click},
        {"Edit_Menu", &MainActions::Edit_Menu_Click},       {"skinButton19", &MainActions::skinButton19_Click},
        {"skinButton11", &MainActions::skinButton11_Click},
    };
    for (const auto &[name, handler] : clicks)
        connect(form.button(QString::fromLatin1(name)), &skinButton::Click, this, handler);
    // The information tab belongs to the window: its load step selects it.
    connect(form.button(QStringLiteral("ID3_Menu")), &skinButton::Click, &form, &MainFrm::ID3_Menu_Click);
    m_Edit_Menu = form.button(QStringLiteral("Edit_Menu"));
    m_ID3_Menu = form.button(QStringLiteral("ID3_Menu"));
    m_Label17 = form.label(QStringLiteral("Label17"));
    m_Label2 = form.label(QStringLiteral("Label2"));

    // What the user types must be storable in the tag; text the tag reader puts in is left alone.
    for (QLineEdit *box : {form.EditID3Title(), form.EditID3Company()}) {
        // Keep the text from before each edit, whichever of the two signals comes first.
        connect(box, &QLineEdit::textChanged, this, [this, box](const QString &text) {
            // The entry is made on a box's first change, with both texts empty until then.
            LineTexts &t = m_lineTexts[box];
            t.before = t.now;
            t.now = text;
        });
        // textEdited comes only from the user, not from setText, so text put in by code is never
        // filtered.
        connect(box, &QLineEdit::textEdited, this, [this, box] { filterLine(box); });
    }
    // Connected after the box's own tracking lambda, so the before/now texts are current when the
    // placeholder is cleared.
    connect(form.EditID3Title(), &QLineEdit::textChanged, this, &MainActions::EditID3Title_Change);
    QPlainTextEdit *info = form.EditID3Info();
    // Only where the last change starts and how much it added are kept; the count removed plays no
    // part in filtering.
    connect(info->document(), &QTextDocument::contentsChange, this, [this](int from, int, int added) {
        m_changeFrom = from;
        m_changeAdded = added;
    });
    connect(info, &QPlainTextEdit::textChanged, this, &MainActions::EditID3Info_Change);
}

bool MainActions::isStorable(QChar c)
{
    // Control characters (line breaks included), DEL, the section sign and anything the codec
    // cannot encode are refused.
    return c >= u' ' && c != u'\x7F' && c != u'\u00A7' && Codec::canEncode(c);
}

// Takes out of what the user just typed or pasted the characters the tag
// cannot hold; the rest of the text stays as it was.
void MainActions::filterLine(QLineEdit *box)
{
    const LineTexts seen = m_lineTexts.value(box);
    const QString text = box->text();
    // When textChanged already ran for this edit, now equals the text and the old text is before;
    // otherwise textEdited came first and now is still the old text.
    const QString before = seen.now == text ? seen.before : seen.now;
    qsizetype head = 0;
    // head is the common prefix and tail the common suffix, bounded so the two never overlap:
    // before "abc", text "abXYc" gives head 2, tail 1, typed "XY".
    while (head < text.size() && head < before.size() && text.at(head) == before.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < text.size() - head && tail < before.size() - head &&
           text.at(text.size() - 1 - tail) == before.at(before.size() - 1 - tail))
        ++tail;
    QString typed = text.mid(head, text.size() - head - tail);
    // Only the changed span is filtered, so characters already in the box stay even if refused.
    typed.removeIf([](QChar c) { return !isStorable(c); });
    const QString kept = text.left(head) + typed + text.right(tail);
    // Nothing refused: setText is skipped and the cursor stays where the user left it.
    if (kept == text)
        return;
    box->setText(kept);
    // The cursor goes after the kept typed text, not to the end as setText would leave it.
    box->setCursorPosition(int(head + typed.size()));
}

QString MainActions::storedInfo(const QString &shown)
{
    QString s = shown;
    // "a\nb" becomes "a\r\nb".
    s.replace(u'\n', QStringLiteral("\r\n"));
    return s;
}

QString MainActions::shownInfo(const QString &stored)
{
    QString s = stored;
    // CR LF goes first, so "a\r\nb" gives one break; any lone CR left then becomes a break too.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    return s;
}

bool MainActions::selected(QString &path, QString &name, bool mustExist) const
{
    if (m_games.listIndex() < 0)
        return false;
    path = m_games.filePath();
    name = m_games.fileName();
    // An empty name selects nothing. With mustExist false the file check and its reload are
    // skipped.
    return !name.isEmpty() && (!mustExist || stillThere(m_form));
}

bool MainActions::stillThere(MainFrm &form)
{
    const GameSelection *games = form.Games();
    const QString name = games->fileName();
    // isFile follows links: a link to a FIFO or a device is no game either.
    if (name.isEmpty() || QFileInfo(games->filePath()).isFile())
        return true;
    // When the main window is hidden the message is owned by the active window, as the mini window
    // may be.
    QWidget *owner = form.isVisible() ? static_cast<QWidget *>(&form) : QApplication::activeWindow();
    const QString shown = ShownName::escaped(name);
    MsgBox::show(LangText(QStringLiteral("MainMenu"), QStringLiteral("filegone")).arg(shown), MsgBox::Exclamation,
                 Program::TitlePrefix + shown, owner);
    if (form.isVisible()) {
        reloadWindow();
    } else {
        // The mini window stands in for the main one: the lists are read again without showing it.
        form.Refresh_Click();
    }
    // False in both cases, once the user has been told.
    return false;
}

void MainActions::SkinButton10_Click()
{
    copySelected();
}

void MainActions::SkinButton18_Click()
{
    copySelected();
}

void MainActions::SkinButton9_Click()
{
    deleteSelected();
}

void MainActions::SkinButton17_Click()
{
    deleteSelected();
}

void MainActions::copySelected()
{
    QString path, name;
    if (selected(path, name))
        CopyROM(path, name, &m_form);
}

void MainActions::CopyROM(const QString &sourcePath, const QString &fileName, QWidget *parent)
{
    FileDialogs::Request request;
    request.title = Program::TitlePrefix + LangText(QStringLiteral("MainMenu"), QStringLiteral("copyrom"));
    request.filters = copyRomFilters();
    request.fileName = fileName;
    // The file's type word picks the filter; an unknown one keeps the index left by the last copy.
    request.filterIndex = copyRomFilterIndex(fileName, copyDialogFilterIndex());
    const QString target = FileDialogs::save(request, parent);
    // Stored whether or not a file was chosen, so the next copy starts from the same filter.
    copyDialogFilterIndex() = request.filterIndex;
    if (FileDialogs::isNoChoice(target))
        return;
    // A target that is the source itself ends the copy with no message.
    if (FileIdentity::sameFile(sourcePath, target))
        return;
    const FileWrite::Outcome copied = FileWrite::copyFile(sourcePath, target);
    // A failed outcome carries the error whose reason is shown with the target path.
    if (!copied) {
        MsgBox::show(LangText("MainMenu", "copyfailed")
                         .arg(ShownName::escaped(QDir::toNativeSeparators(target)), FailureText::reason(copied.error)),
                     MsgBox::Exclamation, request.title, parent);
    }
}

QStringList MainActions::copyRomFilters()
{
    // Their order gives the indices 1 to 5 that copyRomFilterIndex returns.
    return {QStringLiteral("Todos los formatos (*.gb *.gba *.gbc *.cgb *.agb *.bin *.zip)"),
            QStringLiteral("GameBoy Advance (*.gba *.agb *.bin)"), QStringLiteral("GameBoy Color (*.gbc *.cgb)"),
            QStringLiteral("GameBoy Classic (*.gb)"), QStringLiteral("ROMs en ZIP (*.zip)")};
}

int MainActions::copyRomFilterIndex(const QString &fileName, int current)
{
    // Compared exactly, unlike everywhere else: a type word in capitals keeps the filter.
    const QString t = Paths::typeWord(fileName);
    if (t == u"zip")
        return 5;
    if (t == u"gb")
        return 4;
    if (t == u"gba" || t == u"bin" || t == u"agb")
        return 2;
    if (t == u"gbc" || t == u"cgb")
        return 3;
    return current;
}

void MainActions::deleteSelected()
{
    // Deleting opens nothing; a file already gone is told after the question.
    QString path, name;
    // mustExist is false so a vanished file still reaches the question and the file-gone message
    // rather than an early reload.
    if (!selected(path, name, false))
        return;
    if (MsgBox::show(LangText(QStringLiteral("Globals"), QStringLiteral("suretodelete")),
                     MsgBox::YesNoQuestion | MsgBox::DefaultNo, QStringLiteral("Kestrix..."),
                     &m_form) != MsgBox::AnswerYes)
        return;
    // The question blocks only this window: a game chosen meanwhile elsewhere
    // (the jump search) is not the one the Yes was given for, so nothing goes.
    QString now, nowName;
    if (!selected(now, nowName, false) || now != path)
        return;
    QFile file(path);
    // Only a failed remove needs telling apart a missing file from one that could not be deleted.
    if (!file.remove()) {
        const QString shown = ShownName::escaped(name);
        // Already gone: the row is stale, not the file in use.
        if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink()) {
            MsgBox::show(LangText(QStringLiteral("MainMenu"), QStringLiteral("filegone")).arg(shown),
                         MsgBox::Exclamation, Program::TitlePrefix + shown, &m_form);
            reloadWindow();
            return;
        }
        MsgBox::show(
            LangText("MainMenu", "deletefailed")
                .arg(ShownName::escaped(QDir::toNativeSeparators(path)), FailureText::reason(FileError::of(file))),
            MsgBox::Exclamation, Program::TitlePrefix + shown, &m_form);
        return;
    }
    // Reloaded on success so the list no longer shows the deleted file.
    reloadWindow();
}

void MainActions::reloadWindow()
{
    // The old window is destroyed only once the click that got us here is
    // done; the fresh one is loaded at once.
    MainFrm::unload();
    MainFrm *fresh = MainFrm::instance();
    // An empty list selects nothing; otherwise the first game, index 0, is selected.
    if (fresh->Games()->listCount() > 0)
        fresh->Games()->setListIndex(0);
}

void MainActions::Edit_Menu_Click()
{
    // Picture1(1) is the edit panel and Picture1(0) the other one; only one is shown at a time.
    m_form.Picture1(1)->setVisible(true);
    m_form.Picture1(0)->setVisible(false);
    m_Label17->setCaption(QString::fromUtf8("\xC2\xBB ") +
                          LangText(QStringLiteral("MainMenu"), QStringLiteral("editid3")));
    m_Edit_Menu->setForeColor(ActiveTab);
    m_ID3_Menu->setForeColor(InactiveTab);
}

void MainActions::EditID3Title_Change()
{
    QLineEdit *box = m_form.EditID3Title();
    if (box->text() == notAvailable())
        box->clear();
}

void MainActions::EditID3Info_Change()
{
    // filterInfo and clear change the document again, which re-emits textChanged; the flag makes
    // that nested call return, so filtering and the count run once.
    if (m_filteringInfo)
        return;
    QPlainTextEdit *box = m_form.EditID3Info();
    m_filteringInfo = true;
    filterInfo(m_changeFrom, m_changeAdded);
    if (box->toPlainText() == notAvailable())
        box->clear();
    m_filteringInfo = false;
    // For 120 characters with two line breaks the stored length is 122, so the label shows 3.
    m_Label2->setCaption(QString::number(InfoLimit - storedLength(box->toPlainText())));
}

// Takes out of the text just added what the tag cannot hold: refused
// characters, then whatever goes past the limit.
void MainActions::filterInfo(int from, int added)
{
    QTextDocument *doc = m_form.EditID3Info()->document();
    QString text = m_form.EditID3Info()->toPlainText();
    // Clamped so a stale change span can never index past the current text.
    from = qBound(0, from, int(text.size()));
    added = qBound(0, added, int(text.size()) - from);
    // How many stored characters lie past the limit; zero or less means the text fits.
    int over = storedLength(text) - InfoLimit;
    QTextCursor cursor(doc);
    // Walked from the end so removals never shift characters still to be visited, and so the tail
    // of an over-long paste goes first: limit 125, stored 127 after pasting "xyz" removes z and y
    // and keeps x.
    for (int i = from + added - 1; i >= from; --i) {
        const QChar c = text.at(i);
        // Line breaks are allowed here, unlike in the line boxes.
        const bool refused = c != u'\n' && !isStorable(c);
        if (!refused && over <= 0)
            continue;
        cursor.setPosition(i);
        cursor.setPosition(i + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        // A removed break takes away its two stored characters.
        over -= c == u'\n' ? 2 : 1;
        text.remove(i, 1);
    }
}

void MainActions::skinButton19_Click()
{
    QString path, name;
    if (!selected(path, name))
        return;
    const QString title = m_form.EditID3Title()->text();
    const QString company = m_form.EditID3Company()->text();
    const QString info = m_form.EditID3Info()->toPlainText();
    // All three fields must be filled before a tag is written.
    if (title.isEmpty() || info.isEmpty() || company.isEmpty()) {
        MsgBox::show(QStringLiteral("Hay datos ROM.TAG incompletos.\r\nThere are ROM.TAG data incomplete."),
                     MsgBox::Information, QStringLiteral("Error"), &m_form);
        return;
    }
    PendingTag &tag = Program::Pending;
    // The date follows the user's locale in its short format.
    tag.TagDate = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    tag.TagCompany = company;
    tag.TagTitle = title;
    // The pending tag is filled before SaveROMTag runs, with the info text's breaks as CR LF.
    tag.TagInfo = storedInfo(info);

    // One replace, so the file never stands without a tag in between.
    const RomTagResult result = SaveROMTag(path);
    if (!result) {
        MsgBox::show(result.message, MsgBox::Exclamation, QStringLiteral("Kestrix"), &m_form);
        return;
    }
    MsgBox::show(QStringLiteral("TAG Completado"), MsgBox::Ok, QStringLiteral("Kestrix"), &m_form);
}

void MainActions::skinButton11_Click()
{
    QString path, name;
    if (!selected(path, name))
        return;
    // Kept before the lists are read again, so the same entry can be selected once more.
    const int index = m_games.listIndex();
    const RomTagResult result = RemoveROMTag(path);
    if (!result) {
        // No tag to remove, or a file too short for one, is told as information, not as a warning.
        const bool none = result.code == RomTagResult::NoTag || result.code == RomTagResult::TooShort;
        const auto style = none ? MsgBox::Information : MsgBox::Exclamation;
        MsgBox::show(result.message, style, QStringLiteral("Kestrix"), &m_form);
        return;
    }
    m_form.Refresh_Click();
    // Pending events run before the old index is set back and the game is shown again.
    QApplication::processEvents();
    m_games.setListIndex(index);
    m_form.Games_Click();
}
