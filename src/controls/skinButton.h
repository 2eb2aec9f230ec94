#pragma once

// The program's own owner-drawn push button.
//
// Where things live:
//   skinButton.cpp         properties, persistence, life cycle, mouse/keyboard/focus/hover, events
//   skinButtonPalette.cpp  SetColors, ShiftColor, BlendToWhite, TranslateColor (colours are
//                          0x00BBGGRR quint32 until a pixel is written; see SkinColor.h)
//   skinButtonPrims.cpp    DrawRect, DrawEllipse, DrawLine, DrawFrame, PutPixel, DrawFocus, DrawDots,
//                          MakeRegion, SetAccessKeys, IsMouseOver, CaptureBackground
//   skinButtonLooks.cpp    Redraw and the fourteen looks, each as its up, pressed and disabled recipe
//   skinButtonDraw.cpp     the caption/picture layout and drawing (CalcTextRects, CalcPicSize,
//                          CalcPicPos, DrawCaption, DrawPictures); the caption effect,
//                          picture effect and TransBlt live in skinButtonText / skinButtonPictures
//
// Drawing goes into m_Surface (a QImage); paintEvent only copies that image to the screen.
// Primitives for Redraw (all in client pixels, right/bottom edges outside, end points excluded):
//   DrawRect(X, Y, Width, Height, Color, FrameOnly)
//   DrawEllipse(X, Y, Width, Height, BorderColor, FillColor)
//   DrawLine(X1, Y1, X2, Y2, Color)
//   DrawFrame(OuterTopLeft, OuterBottomRight, InnerTopLeft, InnerBottomRight, FrameOffset, SingleRing)
//   PutPixel(X, Y, Color)
//   DrawFocus()
//   DrawText(Rect, Text, Color)       caption text as the caption draws it: "&" marks, centred,
//                                     word-wrapped, never clipped
//   ClearSurface()                    the surface's clear operation
// Palette: m_Palette (ButtonPalette), SetColors(), ShiftColor(Color, Amount, BlueWeighted),
//   BlendToWhite(Color, Alpha), TranslateColor(OleColor); SkinColor::toRgb for QColor/QRgb.
// Host's default-button flag: IsDefault() (set by the host with setDisplayAsDefault).

#include "controls/PropertyBag.h"
#include "controls/SkinColor.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace skinButtonLooks
{
struct LookContext;
}

/// Rectangle with exclusive right and bottom edges, as the drawing code measures.
struct SkinRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    SkinRect translated(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    QRect toQRect() const { return QRect(left, top, right - left, bottom - top); }
    bool operator==(const SkinRect &) const = default;
};

class skinButton : public QWidget
{
    Q_OBJECT

public:
    enum ButtonTypes {
        BoxedBevel = 1,
        Standard3D,
        GlossyRounded,
        RoundedPlate,
        CutCorner,
        SoftRaised,
        ThinRaised,
        HoverThin,
        HotTrack,
        Blank,
        Transparent,
        Hover3D,
        Oval,
        GradientPanel
    };
    enum ColorSchemes { SchemeSystem = 1, SchemeCustom, SchemeGrey, SchemeContainer };
    enum PicturePositions { PicLeft = 0, PicRight, PicTop, PicBottom, PicBehind };
    enum SpecialEffects { EffectNone = 0, EffectEmbossed, EffectEngraved, EffectShadowed };
    enum States { StateUp = 0, StateDown = 2 };
    enum PictureStates { PictureUp = 0, PictureDown, PictureDisabled };
    enum CaptionStates {
        CaptionNormal = 0,
        CaptionHover,
        CaptionPressed,
        CaptionEmbossed,
        CaptionGreyed,
        CaptionTinted,
        CaptionEngraved,
        CaptionSunken
    };

    explicit skinButton(QWidget *parent = nullptr);
    ~skinButton() override;

    // Properties. Setters run the steps the control takes on a change (redraw, notify).
    int ButtonType() const { return m_ButtonType; }
    void setButtonType(int value);
    QString Caption() const { return m_Caption; }
    void setCaption(const QString &value);
    bool Enabled() const { return m_Enabled; }
    /// Hides QWidget::setEnabled; a call through QWidget* arrives here too (changeEvent).
    void setEnabled(bool value);
    // Font: QWidget::font() is the surface font. setFont here runs the Font steps on every
    // write, an equal font included; a change through QWidget::setFont runs them too.
    QFont Font() const { return font(); }
    void setFont(const QFont &value);
    bool FontBold() const { return font().bold(); }
    void setFontBold(bool value);
    bool FontItalic() const { return font().italic(); }
    void setFontItalic(bool value);
    bool FontUnderline() const { return font().underline(); }
    void setFontUnderline(bool value);
    int FontSize() const;
    void setFontSize(int value);
    QString FontName() const { return font().family(); }
    void setFontName(const QString &value);
    int ColorScheme() const { return m_ColorScheme; }
    void setColorScheme(int value);
    quint32 BackColor() const { return m_BackColor; }
    void setBackColor(quint32 value);
    quint32 BackOver() const { return m_BackOver; }
    void setBackOver(quint32 value);
    quint32 ForeColor() const { return m_ForeColor; }
    void setForeColor(quint32 value);
    quint32 ForeOver() const { return m_ForeOver; }
    void setForeOver(quint32 value);
    quint32 MaskColor() const { return m_MaskColor; }
    void setMaskColor(quint32 value);
    bool ShowFocusRect() const { return m_ShowFocusRect; }
    void setShowFocusRect(bool value);
    /// 0 default, 1 arrow, 2-15 the usual shapes, 99 the MouseIcon picture.
    int MousePointer() const { return m_MousePointer; }
    void setMousePointer(int value);
    QImage MouseIcon() const { return m_MouseIcon; }
    void setMouseIcon(const QImage &value);
    bool HandPointer() const { return m_HandPointer; }
    void setHandPointer(bool value);
    const QWidget *hWnd() const { return this; }
    bool SoftBevel() const { return m_SoftBevel; }
    void setSoftBevel(bool value);
    QImage PictureNormal() const { return m_PictureNormal; }
    void setPictureNormal(const QImage &value);
    QImage PictureOver() const { return m_PictureOver; }
    void setPictureOver(const QImage &value);
    int PicturePosition() const { return m_PicturePosition; }
    void setPicturePosition(int value);
    bool UseMaskColor() const { return m_UseMaskColor; }
    void setUseMaskColor(bool value);
    bool UseGreyscale() const { return m_UseGreyscale; }
    void setUseGreyscale(bool value);
    int SpecialEffect() const { return m_SpecialEffect; }
    void setSpecialEffect(int value);
    bool CheckBoxBehaviour() const { return m_CheckBoxBehaviour; }
    void setCheckBoxBehaviour(bool value);
    bool Value() const { return m_Value; }
    void setValue(bool value);
    static QString Version() { return QStringLiteral("2.0.6"); }

    void DisableRefresh();
    void Refresh();

    // Persistence of the design.
    void InitProperties();
    void ReadProperties(const PropertyBag &bag);
    void WriteProperties(PropertyBag &bag) const;
    /// A picture as the design stores it: a resource or file path, or an embedded PNG.
    static QImage loadPicture(const QString &stored);

    // Host side.
    /// Off while the design is being edited; some setters act differently then.
    void setUserMode(bool on) { m_UserMode = on; }
    bool UserMode() const { return m_UserMode; }
    /// The host shows this control as its default button. An ambient property:
    /// a change rebuilds the palette and redraws, as any ambient change does.
    void setDisplayAsDefault(bool on);
    bool IsDefault() const { return m_DisplayAsDefault; }

    // Read access for the host and tests.
    const ButtonPalette &Palette() const { return m_Palette; }
    const QImage &Surface() const { return m_Surface; }
    QRegion ButtonRegion() const { return m_ButtonRegion; }
    /// Lower-case access key, or a null QChar.
    QChar AccessKey() const { return m_AccessKey; }
    bool IsOver() const { return m_IsOver; }
    bool IsShown() const { return m_IsShown; }
    int LastState() const { return m_LastState; }
    const QImage &BackgroundImage() const { return m_BackgroundDC; }
    /// True while a hover look waits for the pointer to leave.
    bool HoverPollActive() const { return m_OverWatch; }
    int ClientWidth() const { return m_ClientWidth; }
    int ClientHeight() const { return m_ClientHeight; }
    SkinRect FocusRect() const { return m_FocusRect; }
    SkinRect TextRect() const { return m_TextRect; }
    SkinRect PressedTextRect() const { return m_PressedTextRect; }
    QRect PicRect() const { return m_PicRect; }

    // Palette (skinButtonPalette.cpp).
    void SetColors();
    quint32 ShiftColor(quint32 Color, int Amount, bool BlueWeighted = false) const;
    static quint32 BlendToWhite(quint32 Color, int Alpha);
    static quint32 TranslateColor(quint32 OleColor);

    // Primitives (skinButtonPrims.cpp), drawing into m_Surface.
    void DrawRect(int X, int Y, int Width, int Height, quint32 Color, bool FrameOnly);
    void DrawEllipse(int X, int Y, int Width, int Height, quint32 BorderColor, quint32 FillColor);
    void DrawLine(int X1, int Y1, int X2, int Y2, quint32 Color);
    void DrawFrame(quint32 OuterTopLeft, quint32 OuterBottomRight, quint32 InnerTopLeft, quint32 InnerBottomRight,
                   int FrameOffset, bool SingleRing);
    void PutPixel(int X, int Y, quint32 Color);
    void DrawFocus();
    /// The focus rectangle's dots on r: every other pixel inverted.
    void DrawDots(const SkinRect &r);
    void DrawText(const SkinRect &Rect, const QString &Text, quint32 Color);
    void ClearSurface();
    QRegion MakeRegion() const;
    void SetAccessKeys();
    bool IsMouseOver() const;
    void CaptureBackground();

    // Drawing by look (skinButtonLooks.cpp) and layout (skinButtonDraw.cpp).
    void Redraw(int State, bool Force);
    void CalcTextRects();
    void CalcPicSize();
    void CalcPicPos();
    void DrawCaption(int State);
    void DrawPictures(int State);

    /// Key code of a Qt key as the events report it (letters 65-90, space 32, arrows 37-40...).
    static int keyCodeOf(int qtKey);

    /// True once the keyboard has moved the focus in the button's window (Tab,
    /// Shift+Tab, an arrow between buttons): from then on the button that has
    /// the focus shows the dotted rectangle, ShowFocusRect or not, drawn last.
    /// Kept as the window's Qt::WA_KeyboardFocusChange, which Qt's own styles read.
    bool KeyboardCues() const;

signals:
    // Raised synchronously; handlers may change the arguments and the control reads them back.
    void Click();
    void MouseDown(int &Button, int &Shift, float &X, float &Y);
    void MouseMove(int &Button, int &Shift, float &X, float &Y);
    void MouseUp(int &Button, int &Shift, float &X, float &Y);
    void KeyPress(int &KeyAscii);
    void KeyDown(int &KeyCode, int &Shift);
    void KeyUp(int &KeyCode, int &Shift);
    void MouseOver();
    void MouseOut();
    /// A property changed; the name is the one the design knows it by ("BCOL", "PICO"...).
    void PropertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    // The looks draw through it with the button's own state.
    friend struct skinButtonLooks::LookContext;

    void notify(const QString &name);
    void resizeStep();
    void pressStep(int Button, int Shift, float X, float Y);
    void clickStep();
    void hoverStep(int Button);
    void endHover(bool raiseOut = true);
    void AccessKeyPress();
    void AmbientChanged();
    void applyPointer();
    void setSurfaceFont(const QFont &f, int mode);
    void setFontAttribute(const QFont &f);
    void setPenPos(int X, int Y);
    void lineToPen(int X, int Y, quint32 Color);

    // Properties.
    int m_ButtonType = Standard3D;
    QString m_Caption;
    bool m_Enabled = true;
    int m_ColorScheme = SchemeSystem;
    quint32 m_BackColor = 0;
    quint32 m_BackOver = 0;
    quint32 m_ForeColor = 0;
    quint32 m_ForeOver = 0;
    quint32 m_MaskColor = 0xC0C0C0;
    bool m_ShowFocusRect = true;
    int m_MousePointer = 0;
    QImage m_MouseIcon;
    bool m_HandPointer = false;
    bool m_SoftBevel = false;
    QImage m_PictureNormal;
    QImage m_PictureOver;
    QString m_PictureNormalSource;
    QString m_PictureOverSource;
    QString m_MouseIconSource;
    int m_PicturePosition = PicLeft;
    bool m_UseMaskColor = true;
    bool m_UseGreyscale = false;
    int m_SpecialEffect = EffectNone;
    bool m_CheckBoxBehaviour = false;
    bool m_Value = false;

    // Host side.
    bool m_UserMode = true;
    bool m_DisplayAsDefault = false;

    // Internal state, shared with the drawing files.
    bool m_IsShown = true;
    bool m_IsOver = false;
    bool m_IsCapturing = false;
    bool m_HasFocus = false;
    int m_LastButton = 0;
    int m_LastKeyDown = 0;
    int m_LastState = StateUp;
    QString m_LastCaption;
    int m_ClientWidth = 0;
    int m_ClientHeight = 0;
    SkinRect m_FocusRect;
    SkinRect m_TextRect;
    SkinRect m_PressedTextRect;
    QRect m_PicRect; // x, y, width, height
    int m_CaptionWidth = 0;
    int m_CaptionHeight = 0;
    int m_LastCaptionState = 0;
    ButtonPalette m_Palette;
    QRegion m_ButtonRegion;
    QImage m_BackgroundDC; // null until a Transparent button is first shown
    QImage m_Surface;
    // The hover ends on the pointer's leave event: no poll runs while the pointer rests.
    bool m_OverWatch = false;
    QChar m_AccessKey;
    int m_ShortcutId = 0;
    int m_FontMode = 0;
    bool m_AfterDoubleClick = false;
    bool m_Pressed = false;
    QPoint m_PenPos;
};
