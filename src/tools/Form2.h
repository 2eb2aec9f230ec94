#pragma once

#include "forms/SkinForm.h"

class CaptionLabel;
class FileListBox;
class skinButton;

/// Writes the tag the database window chose (Program::Pending) as the ROM.TAG
/// of one ROM of the library folder: replaced when the file has one, else appended.
class Form2 : public SkinForm, public FormInstance<Form2>
{
    Q_OBJECT

public:
    CaptionLabel *Label1() const { return m_Label1; }
    CaptionLabel *Label2() const { return m_Label2; }
    FileListBox *File1() const { return m_File1; }
    skinButton *Command1() const { return m_Command1; } ///< write
    skinButton *Command2() const { return m_Command2; } ///< cancel

protected:
    void Form_Load() override;

private:
    friend class FormInstance<Form2>;
    Form2();
    bool refused(const QString &target);
    void Command1_Click();
    void Command2_Click();
    void skinButton1_Click();

    CaptionLabel *m_Label1;
    CaptionLabel *m_Label2;
    FileListBox *m_File1;
    skinButton *m_Command1;
    skinButton *m_Command2;
    skinButton *m_skinButton1;
};
