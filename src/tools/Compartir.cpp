/*
 * The capture gallery. Form_Load lists the capture folder's files in Capturas and adds one row per
 * file to Snap. Snap rows count from 1 while list indexes count from 0: entry i is row i + 1, and
 * row 0 means no row. showCurrentCapture records the shown index in m_shown, decodes the picture
 * and calls GetIMGData to fill the format, dimension and size captions. The buttons step back and
 * forward, enlarge, print, delete (which reloads the window), minimise and close.
 */
#include "tools/Compartir.h"

#include "controls/skinButton.h"
#include "core/Captures.h"
#include "core/ConfigKeys.h"
#include "core/FailureText.h"
#include "core/Lang.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "core/ShownName.h"
#include "forms/WindowHub.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/ImageBox.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/PictureLoader.h"
#include "tools/AmpliCaptura.h"
#include "tools/CapturePrinting.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

Compartir::Compartir()
    : SkinForm(QStringLiteral("Compartir")), m_Snap(require<ListView>("Snap")),
      m_Capturas(require<FileListBox>("Capturas")), m_Image1(require<ImageBox>("Image1")),
      m_Datos(require<ImageBox>("Datos")), m_Image16(require<ImageBox>("Image16")),
      m_Format(require<CaptionLabel>("Format")), m_Dimension(require<CaptionLabel>("Dimension")),
      m_Tamany(require<CaptionLabel>("Tamany")), m_ImageList1(imageList(QStringLiteral("ImageList1")))
{
    m_Snap->showOnSkin();
    m_Snap->setImageList(m_ImageList1.get());
    connect(m_Snap, &ListView::SelectionChanged, this, &Compartir::Snap_Click);
    // Each name is looked up with require and connected to its handler.
    const struct {
        const char *name;
        void (Compartir::*handler)();
    } buttons[] = {
        {"skinButton1", &Compartir::skinButton1_Click},   {"SkinButton5", &Compartir::SkinButton5_Click},
        {"SkinButton6", &Compartir::SkinButton6_Click},   {"SkinButton7", &Compartir::SkinButton7_Click},
        {"SkinButton8", &Compartir::SkinButton8_Click},   {"SkinButton9", &Compartir::SkinButton9_Click},
        {"SkinButton10", &Compartir::SkinButton10_Click},
    };
    for (const auto &b : buttons)
        connect(require<skinButton>(b.name), &skinButton::Click, this, b.handler);
}

Compartir::~Compartir() = default;

// With at least one capture, the first entry is shown and row 1 is marked to match.
void Compartir::Form_Load()
{
    listCaptures();
    if (m_Snap->count() > 0) {
        m_Capturas->setListIndex(0);
        showCurrentCapture();
        m_Snap->markSelected(1);
    }
}

// This fails with a message when the folder is not a readable directory or the list refuses the
// path. Each row's key is "img" plus its index, so the third file gets "img2". Its icon follows
// the file's type.
bool Compartir::listCaptures()
{
    m_Capturas->setPattern(Captures::pattern());
    const QString folder = Captures::folder(ConfigKeys::text(ConfigKeys::Capturas));
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable() || !m_Capturas->setPath(folder)) {
        MsgBox::show(LangText(QStringLiteral("Gallery"), QStringLiteral("invaliddir")), MsgBox::Exclamation,
                     QString::fromUtf8("Kestrix \xC2\xB7\xC2\xB7\xC2\xB7 Error!"));
        return false;
    }
    for (int i = 0; i < m_Capturas->listCount(); ++i) {
        const QString name = m_Capturas->list(i);
        const QString icon = Captures::iconKey(Captures::type(name));
        m_Snap->addItem(Paths::displayName(name), QStringLiteral("img") + QString::number(i), icon, icon);
    }
    return true;
}

// Row 0 means no row is selected. For example, with m_shown 2, row 3 is marked again.
void Compartir::Snap_Click()
{
    const int row = m_Snap->selectedRow();
    if (row == 0) {
        // A click beside the rows clears the list's selection; the capture shown stays the selected one.
        if (m_shown >= 0)
            m_Snap->markSelected(m_shown + 1);
        return;
    }
    // Selecting the row of the capture shown (as previous and next do) shows nothing new.
    if (row - 1 != m_shown && m_Capturas->setListIndex(row - 1))
        showCurrentCapture();
}

// m_decoded is reset first, so the dimensions stay blank for png files and failed decodes; png
// files are not decoded here.
void Compartir::showCurrentCapture()
{
    m_shown = m_Capturas->listIndex();
    m_decoded = false;
    if (Captures::type(m_Capturas->fileName()) != u"png") {
        const QImage picture = PictureLoader::load(m_Capturas->filePath(), &m_fullSize);
        m_decoded = !picture.isNull();
        // A picture that cannot be decoded shows the placeholder, never the previous capture.
        m_Image1->setPicture(m_decoded ? picture : m_Image16->picture());
    }
    GetIMGData();
}

void Compartir::GetIMGData()
{
    m_Datos->setPicture(m_Image1->picture());
    const QString type = Captures::type(m_Capturas->fileName());
    // The full size comes from the decode in showCurrentCapture, not from the picture shown.
    m_Dimension->setCaption(m_decoded ? Captures::dimensionsText(m_fullSize.width(), m_fullSize.height()) : QString());
    m_Format->setCaption(Captures::formatName(type));
    // For png files the picture is the placeholder and the dimension caption has its own text.
    if (type == u"png") {
        m_Image1->setPicture(m_Image16->picture());
        m_Dimension->setCaption(Captures::pngDimensionsText());
    }
    const QFileInfo file(m_Capturas->filePath());
    // A file that is gone shows an empty size.
    m_Tamany->setCaption(file.isFile() ? Captures::sizeText(file.size()) : QString());
}

// The step is clamped to the list. With five entries, +1 from index 4 stays at 4, and -1 from 0
// stays at 0. Marking row entry + 1 afterwards matches m_shown, so Snap_Click shows nothing twice.
void Compartir::stepTo(int delta)
{
    if (m_Snap->count() == 0)
        return;
    const int entry = qBound(0, m_Capturas->listIndex() + delta, m_Capturas->listCount() - 1);
    m_Capturas->setListIndex(entry);
    showCurrentCapture();
    m_Snap->markSelected(entry + 1);
}

void Compartir::SkinButton6_Click()
{
    stepTo(-1);
}

void Compartir::SkinButton7_Click()
{
    stepTo(1);
}

void Compartir::SkinButton8_Click()
{
    // Nothing is enlarged when the list is empty or Image1 holds no picture.
    if (m_Snap->count() == 0 || m_Image1->picture().isNull())
        return;
    AmpliCaptura::ShowImage(m_Image1->picture());
}

void Compartir::SkinButton9_Click()
{
    if (m_Snap->count() == 0)
        return;
    // Named in the question and on the page as it is shown, never with its raw controls.
    const QString name = ShownName::escaped(m_Capturas->fileName());
    const QString question =
        Captures::printQuestion(LangText(QStringLiteral("Gallery"), QStringLiteral("printing")), name);
    if (MsgBox::show(question, MsgBox::YesNoQuestion, QString::fromUtf8("Impresi\xC3\xB3n de Captura"), this) !=
        MsgBox::AnswerYes)
        return;
    const QString line =
        Captures::printedLine(LangText(QStringLiteral("Gallery"), QStringLiteral("gallerytitle")),
                              LangText(QStringLiteral("Gallery"), QStringLiteral("printed1")), name,
                              LangText(QStringLiteral("Gallery"), QStringLiteral("printed2")), QDate::currentDate());
    // The escaped name is the document name; the line and picture start at 300, 300 twips.
    CapturePrinting::print(name, line, m_Image1->picture(), 300, 300, this);
}

void Compartir::SkinButton10_Click()
{
    // Besides an empty list, a list with no current entry also returns here.
    if (m_Snap->count() == 0 || m_Capturas->listIndex() < 0)
        return;
    const QString name = m_Capturas->fileName();
    const QString path = m_Capturas->filePath();
    if (MsgBox::show(LangText(QStringLiteral("Gallery"), QStringLiteral("warning")) + QStringLiteral("\r\n") +
                         ShownName::escaped(name),
                     MsgBox::YesNoExclamation | MsgBox::DefaultNo,
                     LangText(QStringLiteral("Gallery"), QStringLiteral("gallerytitle")), this) != MsgBox::AnswerYes)
        return;
    // When removal fails, the message gives the native path and the reason, and the window stays
    // as it was.
    QFile file(path);
    if (!file.remove()) {
        MsgBox::show(
            LangText("Gallery", "deletefailed")
                .arg(ShownName::escaped(QDir::toNativeSeparators(path)), FailureText::reason(FileError::of(file))),
            MsgBox::Exclamation, LangText(QStringLiteral("Gallery"), QStringLiteral("gallerytitle")), this);
        return;
    }
    reload();
}

// Lists the folder anew in a fresh window, as a first show does.
void Compartir::reload()
{
    // instance() after unloadForm builds a new window, whose Form_Load lists the folder again; it
    // is shown with no owner.
    unloadForm();
    WindowHub::show(instance(), nullptr);
}

void Compartir::SkinButton5_Click()
{
    // Minimising keeps the window and its selection loaded.
    showMinimized();
}

void Compartir::skinButton1_Click()
{
    unloadForm();
}
