/*
 * Builds every colour of m_Palette from the button's colour scheme, and SetColors must run again
 * whenever the scheme or its source colours change. The custom and container schemes read a face
 * colour and derive the shadow, light, highlight and deep-shadow shades from it through
 * ShiftColor. The grey scheme uses fixed values, and the default scheme reads numbered
 * SkinColor::system colours. After the switch, every scheme gets the transparent and tint colours
 * set the same way.
 */
#include "controls/skinButton.h"

#include <QApplication>
#include <QPalette>

// A member rather than a plain helper because it passes the button's own m_SoftBevel, so two
// buttons can shade the same colour differently.
quint32 skinButton::ShiftColor(quint32 Color, int Amount, bool BlueWeighted) const
{
    return SkinColor::shift(Color, Amount, BlueWeighted, m_SoftBevel);
}

quint32 skinButton::BlendToWhite(quint32 Color, int Alpha)
{
    return SkinColor::blendToWhite(Color, Alpha);
}

quint32 skinButton::TranslateColor(quint32 OleColor)
{
    return SkinColor::translate(OleColor);
}

void skinButton::SetColors()
{
    ButtonPalette &p = m_Palette;
    switch (m_ColorScheme) {
    case SchemeCustom:
        p.FaceColor = TranslateColor(m_BackColor);
        p.TextColor = TranslateColor(m_ForeColor);
        p.TextOverColor = TranslateColor(m_ForeOver);
        // Negative amounts darken and positive ones lighten, so all five shades follow BackColor
        // once SetColors runs again.
        p.ShadowColor = ShiftColor(p.FaceColor, -0x40);
        p.LightColor = ShiftColor(p.FaceColor, 0x1F);
        p.HighlightColor = ShiftColor(p.FaceColor, 0x2F);
        p.DeepShadowColor = ShiftColor(p.FaceColor, -0xC0);
        p.HotBorderColor = ShiftColor(p.FaceColor, -0x80);
        p.HotFillColor = p.FaceColor;
        break;
    case SchemeGrey:
        // Fixed values that ignore m_BackColor, m_ForeColor and m_ForeOver entirely.
        p.FaceColor = 0xC0C0C0;
        p.TextColor = 0x000000;
        p.TextOverColor = 0x000000;
        p.ShadowColor = 0x808080;
        p.LightColor = 0xDFDFDF;
        p.HighlightColor = 0xFFFFFF;
        p.DeepShadowColor = 0x000000;
        p.HotBorderColor = 0x800000;
        p.HotFillColor = 0xD1ADAD;
        break;
    case SchemeContainer: {
        // The container's own back and fore colours stand in for its device context's.
        const QWidget *host = parentWidget();
        // Without a parent, the application palette's Window and WindowText roles are used instead
        // of a widget's roles.
        const QPalette pal = host ? host->palette() : QApplication::palette();
        p.FaceColor = SkinColor::fromQColor(pal.color(host ? host->backgroundRole() : QPalette::Window));
        p.TextColor = SkinColor::fromQColor(pal.color(host ? host->foregroundRole() : QPalette::WindowText));
        // The container gives no separate hover colour, so hovered text matches normal text.
        p.TextOverColor = p.TextColor;
        p.ShadowColor = ShiftColor(p.FaceColor, -0x40);
        p.LightColor = ShiftColor(p.FaceColor, 0x1F);
        p.HighlightColor = ShiftColor(p.FaceColor, 0x2F);
        p.DeepShadowColor = ShiftColor(p.FaceColor, -0xC0);
        p.HotBorderColor = SkinColor::system(13);
        // The hot fill is the hot border colour blended toward white with alpha 0xB0.
        p.HotFillColor = BlendToWhite(p.HotBorderColor, 0xB0);
        break;
    }
    default:
        p.FaceColor = SkinColor::system(15);
        p.TextColor = SkinColor::system(18);
        p.TextOverColor = SkinColor::system(18);
        p.ShadowColor = SkinColor::system(16);
        p.LightColor = SkinColor::system(22);
        p.HighlightColor = SkinColor::system(20);
        p.DeepShadowColor = SkinColor::system(21);
        p.HotBorderColor = SkinColor::system(13);
        p.HotFillColor = BlendToWhite(p.HotBorderColor, 0xB0);
        break;
    }
    // Set after the switch so that every scheme shares them; the blue-weighted shift for the tint
    // applies only to GlossyRounded buttons.
    p.TransparentColor = TranslateColor(m_MaskColor);
    p.TintFaceColor = ShiftColor(p.FaceColor, 0x30, m_ButtonType == GlossyRounded);
}
