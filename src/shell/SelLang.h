#pragma once

#include "forms/SkinForm.h"

class FileListBox;
class KXLabel;
class skinButton;

/// The language-file manager: lists the language files with the description
/// each carries, makes one the current language, adds and deletes files.
class SelLang : public SkinForm, public FormInstance<SelLang>
{
    Q_OBJECT

public:
    FileListBox *File1() const { return m_File1; }
    KXLabel *KXLabel1() const { return m_KXLabel1; } ///< language
    KXLabel *KXLabel2() const { return m_KXLabel2; } ///< author
    KXLabel *KXLabel3() const { return m_KXLabel3; } ///< zone

protected:
    void Form_Load() override;

private:
    friend class FormInstance<SelLang>;
    SelLang();
    void File1_Click();
    void SkinButton2_Click();
    void SkinButton4_Click();
    void SkinButton3_Click();
    void SkinButton17_Click();
    /// Lists the folder again and selects `name`, else the first file; with
    /// none the lines are blank and load and delete wait for a file.
    void showFolder(const QString &name = QString());
    bool isInUse(const QString &path) const;

    FileListBox *m_File1;
    KXLabel *m_KXLabel1;
    KXLabel *m_KXLabel2;
    KXLabel *m_KXLabel3;
    skinButton *m_SkinButton2;
    skinButton *m_SkinButton3;
    QString m_File;
};
