#pragma once

#include "forms/SkinForm.h"
#include "platform/widgets/ImageList.h"

#include <QSize>

#include <memory>

class CaptionLabel;
class FileListBox;
class ImageBox;
class ListView;

/// The screenshot gallery: the pictures of the screenshot folder in a list,
/// a preview of the current one with its format, size in pixels and file
/// size, and buttons to step through them, enlarge, print and delete one.
/// A replacing window; the current capture is the file list's selected
/// entry, which the selected row always names.
class Compartir : public SkinForm, public FormInstance<Compartir>
{
    Q_OBJECT

public:
    ~Compartir() override;

    /// Fills the data panel from the preview's picture and the current capture.
    void GetIMGData();

    ListView *Snap() const { return m_Snap; }
    FileListBox *Capturas() const { return m_Capturas; }
    ImageBox *Image1() const { return m_Image1; }
    CaptionLabel *Format() const { return m_Format; }
    CaptionLabel *Dimension() const { return m_Dimension; }
    CaptionLabel *Tamany() const { return m_Tamany; }

private:
    friend class FormInstance<Compartir>;
    Compartir();
    void Form_Load() override;
    bool listCaptures();
    void showCurrentCapture();
    void stepTo(int delta);
    void reload();

    void Snap_Click();
    void skinButton1_Click();  // close
    void SkinButton5_Click();  // minimise
    void SkinButton6_Click();  // previous
    void SkinButton7_Click();  // next
    void SkinButton8_Click();  // enlarge
    void SkinButton9_Click();  // print
    void SkinButton10_Click(); // delete

    ListView *m_Snap;
    FileListBox *m_Capturas;
    ImageBox *m_Image1;
    ImageBox *m_Datos;
    ImageBox *m_Image16;
    CaptionLabel *m_Format;
    CaptionLabel *m_Dimension;
    CaptionLabel *m_Tamany;
    std::unique_ptr<ImageList> m_ImageList1;
    int m_shown = -1;       // the file list entry the preview and its texts show
    bool m_decoded = false; // the preview holds the current capture's own picture
    QSize m_fullSize;       // its size in the file; a large one is shown scaled
};
