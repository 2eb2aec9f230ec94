/*
 * Shows one capture enlarged, keeping its displayed size in twips in m_size. ShowImage sets the
 * picture, clamps the size to the window, centres it and shows the window owned by the gallery.
 * The zoom buttons turn stretch on, let CaptureZoom change m_size, and re-centre when the size
 * changed. Printing asks first, then prints the picture without a header line.
 */
#include "tools/AmpliCaptura.h"

#include "controls/skinButton.h"
#include "core/Lang.h"
#include "core/Twips.h"
#include "forms/WindowHub.h"
#include "platform/widgets/ImageBox.h"
#include "platform/widgets/MsgBox.h"
#include "tools/CapturePrinting.h"
#include "tools/Compartir.h"

namespace
{

// The capture's arithmetic is in single precision.
float twips(int pixels)
{
    return float(Twips::fromPixels(pixels));
}

} // namespace

AmpliCaptura::AmpliCaptura()
    : SkinForm(QStringLiteral("AmpliCaptura")), m_IMG_BIG(require<ImageBox>("IMG_BIG")),
      m_skinButton1(require<skinButton>("skinButton1"))
{
    connect(m_skinButton1, &skinButton::Click, this, &AmpliCaptura::skinButton1_Click);
    connect(require<skinButton>("SkinButton2"), &skinButton::Click, this, &AmpliCaptura::SkinButton2_Click);
    connect(require<skinButton>("SkinButton3"), &skinButton::Click, this, &AmpliCaptura::SkinButton3_Click);
    connect(require<skinButton>("SkinButton4"), &skinButton::Click, this, &AmpliCaptura::SkinButton4_Click);
}

// Static: instance() loads the window when needed, so the gallery can call this without a window.
void AmpliCaptura::ShowImage(const QImage &Picture)
{
    AmpliCaptura *w = instance();
    w->m_IMG_BIG->setPicture(Picture);
    // Once a zoom has switched stretch on, a new picture takes the size shown.
    if (!w->m_IMG_BIG->stretch())
        w->m_size = {twips(Picture.width()), twips(Picture.height())};
    w->m_size = CaptureZoom::clamped(w->m_size, w->windowSize());
    w->centre();
    WindowHub::show(w, Compartir::existing());
    // The zoom-out floor is half the clamped size at show time; for example, 6000 by 4000 twips
    // gives minimums of 3000 by 2000.
    w->m_MinHeight = w->m_size.h / 2;
    w->m_MinWidth = w->m_size.w / 2;
}

CaptureZoom::Size AmpliCaptura::windowSize() const
{
    return {twips(width()), twips(height())};
}

void AmpliCaptura::centre()
{
    // CaptureZoom works in twips, also taking the close button's height; toPixels turns the result
    // into geometry.
    const CaptureZoom::Point at = CaptureZoom::centred(m_size, windowSize(), twips(m_skinButton1->height()));
    m_IMG_BIG->setGeometry(CaptureZoom::toPixels(at.x), CaptureZoom::toPixels(at.y), CaptureZoom::toPixels(m_size.w),
                           CaptureZoom::toPixels(m_size.h));
}

void AmpliCaptura::SkinButton3_Click()
{
    // Stretch stays on for later pictures, which is why ShowImage then keeps the current size.
    m_IMG_BIG->setStretch(true);
    if (CaptureZoom::zoomIn(m_size, windowSize()))
        centre();
}

void AmpliCaptura::SkinButton4_Click()
{
    m_IMG_BIG->setStretch(true);
    // The floor passed here is the one ShowImage set; the view is placed again only when zoomOut
    // reports a change.
    if (CaptureZoom::zoomOut(m_size, {m_MinWidth, m_MinHeight}))
        centre();
}

void AmpliCaptura::SkinButton2_Click()
{
    if (MsgBox::show(LangText(QStringLiteral("Gallery"), QStringLiteral("advice")), MsgBox::YesNoQuestion,
                     LangText(QStringLiteral("Gallery"), QStringLiteral("title")), this) != MsgBox::AnswerYes)
        return;
    // The picture is printed with its corner at 100, 100 twips and no line above it.
    CapturePrinting::print(windowTitle(), QString(), m_IMG_BIG->picture(), 100, 100, this);
}

void AmpliCaptura::skinButton1_Click()
{
    unloadForm();
}
