#pragma once

#include "forms/SkinForm.h"

#include <QString>

class KXLabel;
class skinButton;

/// The program's own confirmation window: a question with Yes and No, shown
/// modeless. The action word "exit" disables the main window while the
/// question is open and ends the program on Yes.
class KestMsg : public SkinForm, public FormInstance<KestMsg>
{
    Q_OBJECT

public:
    /// Shows `text` and returns at once; the answer acts on `action`.
    static void MakeMSG(const QString &text, const QString &action, const QString &argument);

    /// The open message window, or null when none is loaded.
    static KestMsg *current() { return existing(); }

    QString MsgAction() const { return m_MsgAction; }
    QString argument() const { return m_Argument; }

    KXLabel *Label2() const { return m_Label2; }
    skinButton *SkinButton2() const { return m_SkinButton2; } ///< Yes
    skinButton *SkinButton3() const { return m_SkinButton3; } ///< No

protected:
    void closeEvent(QCloseEvent *event) override;
    void Form_Load() override;

private:
    friend class FormInstance<KestMsg>;
    KestMsg();
    void SkinButton2_Click();
    void SkinButton3_Click();

    KXLabel *m_Label2;
    skinButton *m_SkinButton2;
    skinButton *m_SkinButton3;
    skinButton *m_enterDownOn = nullptr; // the button Enter went down on
    QString m_MsgAction;
    QString m_Argument;
};
