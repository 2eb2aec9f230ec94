#pragma once

#include "core/CaptureZoom.h"
#include "forms/SkinForm.h"

#include <QImage>

class ImageBox;
class skinButton;

/// The enlarged capture: one picture at its natural size, cut to the window
/// and centred, that zoom in and out double and halve within fixed bounds.
/// Owned by the gallery, which opens it through ShowImage.
class AmpliCaptura : public SkinForm, public FormInstance<AmpliCaptura>
{
    Q_OBJECT

public:
    /// Shows the picture, loading the window first when it is not loaded.
    static void ShowImage(const QImage &Picture);

    ImageBox *IMG_BIG() const { return m_IMG_BIG; }

private:
    friend class FormInstance<AmpliCaptura>;
    AmpliCaptura();
    CaptureZoom::Size windowSize() const;
    void centre();

    void skinButton1_Click(); // close
    void SkinButton2_Click(); // print
    void SkinButton3_Click(); // zoom in
    void SkinButton4_Click(); // zoom out

    ImageBox *m_IMG_BIG;
    skinButton *m_skinButton1;
    CaptureZoom::Size m_size; // IMG_BIG's size in twips
    float m_MinHeight = 0;
    float m_MinWidth = 0;
};
