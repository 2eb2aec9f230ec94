/*
 * Runs the language manager. It lists the language folder's files, shows three captions read from
 * the chosen file's FileInfo section, and has buttons to use, add, delete or fetch language files.
 * showFolder re-reads the folder after each change and selects an entry by name; with no files
 * listed it clears the path and captions and disables use and delete. Using a file checks it
 * first, stores its path, and points Program::LangFilePath and the Qt translations at it before
 * the form unloads. Adding copies a checked .kxl file into the folder, and deleting refuses the
 * file in use.
 */
#include "shell/SelLang.h"

#include "controls/KXLabel.h"
#include "controls/skinButton.h"
#include "core/ConfigKeys.h"
#include "core/FailureText.h"
#include "core/FileIdentity.h"
#include "core/FileWrite.h"
#include "core/IniFile.h"
#include "core/Lang.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "core/ShownName.h"
#include "platform/QtTranslations.h"
#include "platform/widgets/FileDialogs.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Opener.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

QString productTitle()
{
    return QStringLiteral("Kestrix ") + Program::versionText();
}

// Empty when `path` can serve as a language file; else what to tell the user,
// naming the file as `shown`.
QString languageRefusal(const QString &path, const QString &shown)
{
    RegularFile::Read unread;
    // When isLanguageFile says no, a failed read recorded in unread gives the read-failure text
    // with the size limit. A file that was read but is not a language file gives the
    // not-a-language text instead.
    if (Lang::isLanguageFile(path, &unread))
        return QString();
    if (!unread)
        return FailureText::readRefused(path, unread, IniFile::MaxBytes);
    return LangText("SelLang", "notlang").arg(ShownName::escaped(shown));
}

} // namespace

SelLang::SelLang()
    : SkinForm(QStringLiteral("SelLang"), nullptr, Qt::Window | Qt::FramelessWindowHint),
      m_File1(require<FileListBox>("File1")), m_KXLabel1(require<KXLabel>("KXLabel1")),
      m_KXLabel2(require<KXLabel>("KXLabel2")), m_KXLabel3(require<KXLabel>("KXLabel3")),
      m_SkinButton2(require<skinButton>("SkinButton2")), m_SkinButton3(require<skinButton>("SkinButton3"))
{
    connect(m_File1, &FileListBox::Click, this, &SelLang::File1_Click);
    connect(m_SkinButton2, &skinButton::Click, this, &SelLang::SkinButton2_Click);
    connect(m_SkinButton3, &skinButton::Click, this, &SelLang::SkinButton3_Click);
    connect(require<skinButton>("SkinButton4"), &skinButton::Click, this, &SelLang::SkinButton4_Click);
    connect(require<skinButton>("SkinButton17"), &skinButton::Click, this, &SelLang::SkinButton17_Click);
    connect(require<skinButton>("skinButton1"), &skinButton::Click, this, &SkinForm::unloadForm);
}

void SelLang::Form_Load()
{
    QDir().mkpath(Paths::langFolder());
    showFolder();
}

void SelLang::showFolder(const QString &name)
{
    // The first call points the list at the folder; later calls re-read it, so added and deleted
    // files appear.
    if (m_File1->path().isEmpty())
        m_File1->setPath(Paths::langFolder());
    else
        m_File1->refresh();
    // When no entry matches name, as after its file was deleted, the first entry is selected. A
    // later match overrides an earlier one.
    int index = 0;
    for (int i = 0; i < m_File1->listCount(); ++i)
        if (m_File1->list(i) == name)
            index = i;
    const bool any = m_File1->listCount() > 0;
    m_SkinButton2->setEnabled(any);
    m_SkinButton3->setEnabled(any);
    if (any) {
        m_File1->setListIndex(index);
        return;
    }
    // An empty folder leaves nothing selected, so the old file's path and captions are cleared
    // with it.
    m_File.clear();
    m_KXLabel1->setCaption(QString());
    m_KXLabel2->setCaption(QString());
    m_KXLabel3->setCaption(QString());
}

void SelLang::File1_Click()
{
    m_File = m_File1->filePath();
    // The captions come from the file itself, so each line reads in its own language.
    const IniFile info = IniFile::load(m_File);
    // Each caption joins a label key and a value key from FileInfo with a space between them. For
    // example, hisname followed by langname gives the file's own word for the name, then the
    // language's name.
    const auto line = [&info](const char *caption, const char *value) {
        return info.value(QStringLiteral("FileInfo"), QLatin1String(caption)) + u' ' +
               info.value(QStringLiteral("FileInfo"), QLatin1String(value));
    };
    m_KXLabel1->setCaption(line("hisname", "langname"));
    m_KXLabel2->setCaption(line("hisauthor", "fileauthor"));
    m_KXLabel3->setCaption(line("hiszone", "langzone"));
}

void SelLang::SkinButton2_Click()
{
    if (m_File1->listIndex() < 0)
        return;
    // A file without texts would blank every caption from the next start.
    if (const QString refusal = languageRefusal(m_File1->filePath(), m_File1->fileName()); !refusal.isEmpty()) {
        MsgBox::show(refusal, MsgBox::Exclamation, productTitle(), this);
        return;
    }
    ConfigKeys::store(ConfigKeys::Language, m_File1->filePath());
    // The stored text is read back rather than the path that was given. An empty one falls back to
    // the langFile of esp.
    const QString stored = ConfigKeys::text(ConfigKeys::Language);
    Program::LangFilePath = stored.isEmpty() ? Paths::langFile(QStringLiteral("esp")) : stored;
    QtTranslations::use(Program::LangFilePath);
    // The confirmation is the loaded value from the FileInfo section of m_File, so it comes from
    // the file itself.
    MsgBox::show(IniFile::read(m_File, QStringLiteral("FileInfo"), QStringLiteral("loaded")), MsgBox::Information,
                 QStringLiteral("LangFile Loaded"), this);
    unloadForm();
}

void SelLang::SkinButton4_Click()
{
    FileDialogs::Request request;
    request.title = productTitle() + QString::fromUtf8(" \xC2\xBB LangFile Loader");
    request.filters = {productTitle() + QStringLiteral(" LangFiles (*.kxl)")};
    const QString chosen = FileDialogs::open(request, this);
    // A cancel still re-reads the folder and keeps the current file selected.
    if (FileDialogs::isNoChoice(chosen)) {
        showFolder(m_File1->fileName());
        return;
    }
    const QString name = QFileInfo(chosen).fileName();
    // The copy keeps the chosen file's name inside the language folder.
    const QString target = Paths::langFolder() + u'/' + name;
    QString refusal;
    // The manager lists only .kxl files: another one could be neither listed nor deleted.
    if (!name.endsWith(QStringLiteral(".kxl"), Qt::CaseInsensitive)) {
        MsgBox::show(LangText("SelLang", "notkxl").arg(ShownName::escaped(QDir::toNativeSeparators(chosen))),
                     MsgBox::Exclamation, productTitle(), this);
    } else if (refusal = languageRefusal(chosen, QDir::toNativeSeparators(chosen)); !refusal.isEmpty()) {
        // A pipe or a device is refused before anything waits on it.
        MsgBox::show(refusal, MsgBox::Exclamation, productTitle(), this);
    } else if (FileIdentity::sameFile(chosen, target)) {
        // Picking a file that is already in the folder would copy it onto itself, so it is refused
        // by file identity rather than by path text.
        MsgBox::show(LangText("SelLang", "already").arg(ShownName::escaped(name)), MsgBox::Exclamation, productTitle(),
                     this);
    } else if (const FileWrite::Outcome copied = FileWrite::copyFile(chosen, target); !copied) {
        MsgBox::show(LangText("SelLang", "copyfailed")
                         .arg(ShownName::escaped(QDir::toNativeSeparators(chosen)), FailureText::reason(copied.error)),
                     MsgBox::Exclamation, productTitle(), this);
    }
    // Every branch ends here. After a copy, the new file is selected by its name. After a refusal,
    // that name is selected only if a file with it is already listed; otherwise the first entry
    // is.
    showFolder(name);
}

bool SelLang::isInUse(const QString &path) const
{
    // The check compares file identity, so another path to the current language file still counts
    // as in use.
    return FileIdentity::sameFile(path, Program::LangFilePath);
}

void SelLang::SkinButton3_Click()
{
    if (m_File1->listIndex() < 0)
        return;
    const QString path = m_File1->filePath();
    const QString name = m_File1->fileName();
    // Deleting the file in use would leave every window without its texts.
    if (isInUse(path)) {
        MsgBox::show(LangText("SelLang", "inuse").arg(ShownName::escaped(name)), MsgBox::Exclamation, productTitle(),
                     this);
        return;
    }
    // DefaultNo makes No the preset answer, and any answer but Yes keeps the file.
    if (MsgBox::show(LangText("Globals", "suretodelete"), MsgBox::YesNoQuestion | MsgBox::DefaultNo, productTitle(),
                     this) != MsgBox::AnswerYes)
        return;
    QFile file(path);
    // A failed removal is reported with its reason, and the list is re-read either way.
    if (!file.remove()) {
        MsgBox::show(
            LangText("SelLang", "deletefailed").arg(ShownName::escaped(name), FailureText::reason(FileError::of(file))),
            MsgBox::Exclamation, productTitle(), this);
    }
    // A deleted file's name no longer matches any entry, so the first entry is selected; a file
    // that could not be deleted stays selected.
    showFolder(name);
}

void SelLang::SkinButton17_Click()
{
    // Only opens the maker's page of language files; anything fetched there has to be added
    // through the add button.
    Opener::open(Program::makerServer() + QStringLiteral("/index.php?section=kx_langfiles"));
}
