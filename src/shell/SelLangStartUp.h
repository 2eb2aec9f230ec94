#pragma once

#include "controls/Typewriter.h"
#include "forms/SkinForm.h"

#include <QPixmap>
#include <QString>

class CaptionLabel;
class QTimer;

/// The program's entry window. On the first run it asks for the language in
/// Spanish, Catalan and English with a typewriter text, stores the choice and
/// closes 15 s later; once a language is set it closes without being shown.
/// Either way it then hands over to the start-up (StartProgram).
class SelLangStartUp : public SkinForm, public FormInstance<SelLangStartUp, false>
{
    Q_OBJECT

public:
    /// The program's entry. With a language stored the window would close unshown,
    /// so it is not built at all and the start-up runs at once; else it asks.
    static void startUp();

    /// True while the instance exists.
    static bool isLoaded() { return existing() != nullptr; }

    /// Typewriter tick and closing delay in ms. The program keeps 75 and
    /// 15000; tests shorten them here.
    static void setIntervals(int typeMs, int closeMs);
    static int typeInterval();
    static int closeInterval();

    /// Load step: closes at once when `Language` is set, else types the prompt and shows itself.
    void Form_Load() override;
    /// Clears the typed text and starts typing `text`.
    void ShowDialog(const QString &text);
    /// Makes the three language choices white and clickable again.
    void TurnToWhite();

    /// Typewriter tick: one character per call.
    void Timer1_Timer();
    /// Closing delay after `ok`: unloads the window, then starts the program.
    void Timer2_Timer();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    friend class FormInstance<SelLangStartUp, false>;
    SelLangStartUp();
    void unloadStartUp();
    void chooseLanguage(CaptionLabel *label, const QString &code, const QString &question);
    void Label4_Click();
    void Label5_Click();
    void Label6_Click();
    void ok_Click();
    void no_Click();

    CaptionLabel *m_Label4;
    CaptionLabel *m_Label5;
    CaptionLabel *m_Label6;
    CaptionLabel *m_Label7;
    CaptionLabel *m_ok;
    CaptionLabel *m_no;
    QTimer *m_Timer1;
    QTimer *m_Timer2;
    Typewriter m_typer; // into Label7
    QPixmap m_Image1;   // the background after the choice
    QString m_chosen;   // "esp", "cat", "eng" or empty
};
