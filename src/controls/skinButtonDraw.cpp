#include "controls/skinButton.h"

#include <QFontMetrics>

// Plain drawing until the looks are in: face, a raised or sunk ring and the caption.

void skinButton::Redraw(int State, bool Force)
{
    if (m_CheckBoxBehaviour && m_Value)
        State = StateDown;
    if (!Force && m_Caption == m_LastCaption && State == m_LastState)
        return;
    if (m_ClientHeight == 0 || !m_IsShown)
        return;
    m_LastState = State;
    m_LastCaption = m_Caption;
    ClearSurface();
    bool swapped = false;
    quint32 kept = m_BackColor;
    if (m_IsOver && m_ColorScheme == SchemeCustom) {
        m_BackColor = m_BackOver;
        SetColors();
        swapped = true;
    }
    const ButtonPalette &p = m_Palette;
    DrawRect(0, 0, m_ClientWidth, m_ClientHeight, p.FaceColor, false);
    if (!m_Enabled) {
        DrawCaption(CaptionGreyed);
        DrawFrame(p.HighlightColor, p.ShadowColor, 0, 0, 0, true);
        DrawPictures(PictureDisabled);
    } else if (State == StateDown) {
        DrawCaption(CaptionPressed);
        DrawFrame(p.ShadowColor, p.HighlightColor, 0, 0, 0, true);
        DrawFocus();
        DrawPictures(PictureDown);
    } else {
        DrawCaption(m_IsOver ? CaptionHover : CaptionNormal);
        DrawFrame(p.HighlightColor, p.ShadowColor, 0, 0, 0, true);
        DrawFocus();
        DrawPictures(PictureUp);
    }
    if (swapped) {
        m_BackColor = kept;
        SetColors();
    }
}

void skinButton::CalcTextRects()
{
    const int W = m_ClientWidth;
    const int H = m_ClientHeight;
    const int PW = m_PicRect.width();
    const SkinRect measure{PW + 1, 1, W - 2, H - 2};
    const QFontMetrics fm(font());
    const QRect r = fm.boundingRect(QRect(measure.left, measure.top, qMax(0, measure.width()), 0xFFFF),
                                    Qt::TextWordWrap | Qt::TextShowMnemonic, m_Caption);
    m_CaptionWidth = r.width();
    m_CaptionHeight = r.height();
    m_TextRect = {measure.left, measure.top, measure.left + r.width(), measure.top + r.height()};
    m_TextRect = m_TextRect.translated((W - m_TextRect.right) / 2, (H - m_TextRect.bottom) / 2);
    m_PressedTextRect = m_TextRect.translated(1, 1);
    CalcPicPos();
}

void skinButton::CalcPicSize()
{
    m_PicRect.setSize(m_PictureNormal.isNull() ? QSize(0, 0) : m_PictureNormal.size());
}

void skinButton::CalcPicPos()
{
    if (m_PictureNormal.isNull() && m_PictureOver.isNull())
        return;
    const int PW = m_PicRect.width();
    const int PH = m_PicRect.height();
    if (!m_Caption.trimmed().isEmpty())
        m_PicRect.moveTo(m_TextRect.left - PW - 4, (m_ClientHeight - PH) / 2);
    else
        m_PicRect.moveTo((m_ClientWidth - PW) / 2, (m_ClientHeight - PH) / 2);
}

void skinButton::DrawCaption(int State)
{
    m_LastCaptionState = State;
    const ButtonPalette &p = m_Palette;
    switch (State) {
    case CaptionPressed:
        DrawText(m_PressedTextRect, m_Caption, p.TextOverColor);
        break;
    case CaptionHover:
        DrawText(m_TextRect, m_Caption, p.TextOverColor);
        break;
    case CaptionGreyed:
        DrawText(m_TextRect, m_Caption, p.ShadowColor);
        break;
    default:
        DrawText(m_TextRect, m_Caption, p.TextColor);
        break;
    }
}

void skinButton::DrawCaptionEffect(const SkinRect &)
{
}

void skinButton::DrawPictures(int State)
{
    if (m_PictureNormal.isNull())
        return;
    const QImage &pic = (State != PictureUp || m_IsOver) && !m_PictureOver.isNull() ? m_PictureOver : m_PictureNormal;
    TransBlt(m_Surface, m_PicRect.x(), m_PicRect.y(), m_PicRect.width(), m_PicRect.height(), pic,
             m_Palette.TransparentColor, -1, false, false, false);
}

void skinButton::DrawPictureEffect(int, const QImage &)
{
}

void skinButton::TransBlt(QImage &Dest, int DestX, int DestY, int DestWidth, int DestHeight, const QImage &SrcPicture,
                          qint64 TransColor, qint64, bool, bool, bool)
{
    if (DestWidth == 0 || DestHeight == 0 || SrcPicture.isNull())
        return;
    const QImage src = SrcPicture.convertToFormat(QImage::Format_ARGB32);
    if (!m_UseMaskColor)
        TransColor = -1;
    for (int y = 0; y < qMin(DestHeight, src.height()); ++y) {
        for (int x = 0; x < qMin(DestWidth, src.width()); ++x) {
            const QRgb s = src.pixel(x, y);
            const int dx = DestX + x;
            const int dy = DestY + y;
            if (qAlpha(s) == 0 || dx < 0 || dy < 0 || dx >= Dest.width() || dy >= Dest.height())
                continue;
            if (SkinColor::fromQColor(QColor(s)) == TransColor)
                continue;
            Dest.setPixel(dx, dy, s | 0xFF000000);
        }
    }
}
