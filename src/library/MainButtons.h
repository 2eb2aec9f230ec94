#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

class CaptionLabel;
class MainFrm;

/// The main window's own buttons and its small behaviours: close through the
/// exit question, minimise, the buttons that open other windows, the tray
/// icon, the hover hints in the list heading, the shadow labels and moving
/// the borderless window by its title label.
class MainButtons : public QObject
{
    Q_OBJECT

public:
    explicit MainButtons(MainFrm &form);

    void skinButton1_Click();
    void SkinButton2_Click();

    /// The ZIP browser on the selected archive.
    void Zipper_Click();

    void TrayIcon1_Event10();
    void TrayIcon1_Event14();

    // Hints in the list heading.
    void Refresh_MouseMove();
    void Searcher_MouseMove();
    void Zipper_MouseMove();
    void Form_MouseMove();
    void ListView1_MouseMove();
    void Label18_MouseMove();
    void displayer_Timer();

    /// Where a window at `window` ends after the pull back onto `screen`:
    /// left and top edges first, then right and bottom, so a window larger
    /// than the screen keeps its right and bottom edges on it.
    static QPoint clampToScreen(const QRect &window, const QRect &screen);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showHint(const QString &hint);
    void rearmDisplayer();
    void restoreMainWindow();
    bool hasSelection() const;

    MainFrm &m_form;
    CaptionLabel *m_heading = nullptr; // Label13, the list heading the hints use
};
