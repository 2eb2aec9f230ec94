#pragma once

#include "forms/SkinForm.h"

#include <QList>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class skinButton;

/// The general settings: each control stores its setting the moment it
/// changes, and the tray icon and the mini-mode window follow at once.
class ConfGen : public SkinForm, public FormInstance<ConfGen>
{
    Q_OBJECT

public:
    QAbstractButton *Option1(int index) const;
    QAbstractButton *Option2(int index) const;
    QCheckBox *Check(int number) const; ///< Check1, 2, 3, 4 or 6

protected:
    void Form_Load() override;

private:
    friend class FormInstance<ConfGen>;
    ConfGen();
    void Option1_Click(int index);
    void Option2_Click(int index);
    void Check_Click(int number, bool ticked);
    void SkinButton17_Click();
    void SkinButton2_Click();

    QButtonGroup *m_Option1;
    QButtonGroup *m_Option2;
    QList<QCheckBox *> m_checks; // Check1, 2, 3, 4, 6
};
