#pragma once

#include "forms/SkinForm.h"

class FlashMovie;
class QTimer;

/// The intro: a window cut to the shape of its picture, playing a short
/// movie, until a key or a mouse button is pressed; then the main window or
/// the mini-mode window opens, by the setting `Start`.
class Splash : public SkinForm, public FormInstance<Splash>
{
    Q_OBJECT

public:
    QWidget *Picture1() const { return m_Picture1; }
    FlashMovie *Flash() const { return m_Flash; }

    /// Leaves the intro (any key or mouse button does).
    void Leave();

protected:
    void Form_Load() override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class FormInstance<Splash>;
    Splash();
    void Timer1_Timer();

    QWidget *m_Picture1;
    FlashMovie *m_Flash;
    QTimer *m_Timer1;
    bool m_leaving = false;
};
