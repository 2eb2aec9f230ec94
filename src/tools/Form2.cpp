/*
 * Lets the user pick a ROM file from the library folder and writes the pending tag into it. A pick
 * is first run through RomTagCheck against the file's size; a refusal is explained with the
 * offending field's localized heading and nothing is written. SaveROMTag then does the write; on
 * failure the dialog stays open, on success it reports and closes.
 */
#include "tools/Form2.h"

#include "controls/skinButton.h"
#include "core/Lang.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "core/RomTag.h"
#include "core/RomTagCheck.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/MsgBox.h"

#include <QFileInfo>

namespace
{

// Maps a refused field to the column heading the database window uses for it; NoField gives an
// empty name.
QString fieldName(RomTagRefusal::Field field)
{
    switch (field) {
    case RomTagRefusal::Title:
        return LangText(QStringLiteral("OLDB"), QStringLiteral("Col1"));
    case RomTagRefusal::Company:
        return LangText(QStringLiteral("OLDB"), QStringLiteral("Col2"));
    case RomTagRefusal::Date:
        return LangText(QStringLiteral("OLDB"), QStringLiteral("todaydate"));
    case RomTagRefusal::Info:
        return LangText(QStringLiteral("OLDB"), QStringLiteral("Col6"));
    case RomTagRefusal::NoField:
        break;
    }
    return QString();
}

} // namespace

Form2::Form2()
    : SkinForm(QStringLiteral("Form2")), m_Label1(require<CaptionLabel>("Label1")),
      m_Label2(require<CaptionLabel>("Label2")), m_File1(require<FileListBox>("File1")),
      m_Command1(require<skinButton>("Command1")), m_Command2(require<skinButton>("Command2")),
      m_skinButton1(require<skinButton>("skinButton1"))
{
    connect(m_Command1, &skinButton::Click, this, &Form2::Command1_Click);
    connect(m_Command2, &skinButton::Click, this, &Form2::Command2_Click);
    connect(m_skinButton1, &skinButton::Click, this, &Form2::skinButton1_Click);
}

void Form2::Form_Load()
{
    // The folder the main window lists; nothing is chosen until the user picks a file.
    m_File1->setPath(Paths::libraryFolder());
}

// A tag the display could not read back, or with a character the line cannot
// carry, is refused before the file is touched.
bool Form2::refused(const QString &target)
{
    // A false result means the tag passes; the target file's size is handed in with the tag.
    const RomTagRefusal r = RomTagCheck::check(Program::Pending, QFileInfo(target).size());
    if (!r)
        return false;
    QString text;
    switch (r.reason) {
    case RomTagRefusal::TooLong:
        // The message gets the line's byte count and the longest line RomTagCheck can read back.
        text = LangText(QStringLiteral("OLDB"), QStringLiteral("tagtoolong"))
                   .arg(r.lineBytes)
                   .arg(RomTagCheck::MaxReadableLine);
        break;
    case RomTagRefusal::EndsInMarker:
        text = LangText(QStringLiteral("OLDB"), QStringLiteral("tagmarker"))
                   .arg(fieldName(r.field), RomTagCheck::markerText());
        break;
    case RomTagRefusal::Unstorable:
    case RomTagRefusal::None:
        // The refused character itself is shown with the field it sits in.
        text = LangText(QStringLiteral("OLDB"), QStringLiteral("tagbadchar"))
                   .arg(fieldName(r.field), QString(r.character));
        break;
    }
    MsgBox::show(text, MsgBox::Exclamation, QStringLiteral("Kestrix"), this);
    return true;
}

void Form2::Command1_Click()
{
    const QString target = m_File1->filePath();
    // An empty path means no file is picked yet, so the click does nothing.
    if (target.isEmpty() || refused(target))
        return;
    const RomTagResult result = SaveROMTag(target);
    if (!result) {
        // The dialog stays open: the user may pick another file or cancel.
        MsgBox::show(result.message, MsgBox::Exclamation, QStringLiteral("Kestrix"), this);
        return;
    }
    MsgBox::show(QStringLiteral("TAG Completado"), MsgBox::Ok, QStringLiteral("Kestrix"), this);
    // The window closes only after the success message has been shown.
    unloadForm();
}

void Form2::Command2_Click()
{
    unloadForm();
}

void Form2::skinButton1_Click()
{
    unloadForm();
}
