#pragma once

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

class KXLabel;
class skinButton;

/// The program's own confirmation window: a question with Yes and No, shown
/// modeless. The action word "exit" disables the main window while the
/// question is open and ends the program on Yes.
class KestMsg : public QWidget
{
    Q_OBJECT

public:
    /// Shows `text` and returns at once; the answer acts on `action`.
    static void MakeMSG(const QString &text, const QString &action, const QString &argument);

    /// The window that "exit" disables; the main window registers itself here.
    static void setMainWindow(QWidget *window);
    static QWidget *mainWindow();

    /// The open message window, or null when none is loaded.
    static KestMsg *current();

    QString MsgAction() const { return m_MsgAction; }
    QString argument() const { return m_Argument; }

    KXLabel *Label2 = nullptr;
    skinButton *SkinButton2 = nullptr; ///< Yes
    skinButton *SkinButton3 = nullptr; ///< No

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    KestMsg();
    void loadDesign();
    void Form_Load();
    void SkinButton2_Click();
    void SkinButton3_Click();
    void unload();

    QPixmap m_Picture;
    QString m_MsgAction;
    QString m_Argument;
};
