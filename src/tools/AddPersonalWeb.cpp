/*
 * Adds one personal link made of a name and an address. The add button validates both fields, then
 * appends a record of the personal kind to the personal links file. On success it unloads the
 * dialog and reloads the link directory if it is open. A failed write leaves the dialog open with
 * its text kept. Cancel only unloads.
 */
#include "tools/AddPersonalWeb.h"

#include "controls/skinButton.h"
#include "core/FailureText.h"
#include "core/Lang.h"
#include "core/WebLinks.h"
#include "platform/widgets/MsgBox.h"
#include "tools/URL.h"

#include <QLineEdit>

namespace
{
const QString AddWebTitle = QStringLiteral("Kestrix");
} // namespace

AddPersonalWeb::AddPersonalWeb()
    : SkinForm(QStringLiteral("AddPersonalWeb")), m_Text2(require<QLineEdit>("Text2")),
      m_Text1(require<QLineEdit>("Text1")), m_SkinButton17(require<skinButton>("SkinButton17")),
      m_skinButton1(require<skinButton>("skinButton1"))
{
    connect(m_SkinButton17, &skinButton::Click, this, &AddPersonalWeb::SkinButton17_Click);
    connect(m_skinButton1, &skinButton::Click, this, &AddPersonalWeb::skinButton1_Click);
}

// The name is checked before the address, and only the first failing field is reported: a
// separator gets "badsigns", any other failure gets "badletters".
bool AddPersonalWeb::fieldsCanBeStored()
{
    // A ";" or "$" would split the record: it would change its kind or vanish from the list.
    for (const QLineEdit *box : {m_Text2, m_Text1}) {
        const WebLinks::FieldCheck check = WebLinks::checkField(box->text());
        if (check == WebLinks::FieldCheck::Ok)
            continue;
        const QString text = check == WebLinks::FieldCheck::Separator
                                 ? LangText(QStringLiteral("AddWeb"), QStringLiteral("badsigns"))
                                 : LangText(QStringLiteral("AddWeb"), QStringLiteral("badletters"));
        MsgBox::show(text, MsgBox::Exclamation, AddWebTitle, this);
        return false;
    }
    return true;
}

void AddPersonalWeb::SkinButton17_Click()
{
    if (!fieldsCanBeStored())
        return;
    // The record holds the name, the address, the personal kind and an empty fourth field.
    const WebLinkRecord link{m_Text2->text(), m_Text1->text(), WebLinks::PersonalKind, QString()};
    FileError reason;
    // On a failed append the message joins the save-failed text with the write failure for the
    // file, and the dialog stays open for another try.
    if (!WebLinks::appendRecord(WebLinks::personalFile(), link, &reason)) {
        MsgBox::show(LangText(QStringLiteral("WebList"), QStringLiteral("savefailed")) + QStringLiteral("\n\n") +
                         FailureText::writeFailed(WebLinks::personalFile(), reason),
                     MsgBox::Exclamation, AddWebTitle, this);
        return;
    }
    // The dialog unloads before the directory reloads, and the reload happens only when a
    // directory window exists.
    unloadForm();
    if (URL *directory = URL::existing())
        directory->reload();
}

void AddPersonalWeb::skinButton1_Click()
{
    unloadForm();
}
