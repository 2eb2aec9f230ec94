/*
 * Tests the capture gallery, which lists the picture files of the folder named by the Capturas
 * setting and shows the selected one with its format, its size in pixels and its size on disk.
 * init fills a shots folder with four pictures of different types plus one text file and points
 * the setting at it. Each test then opens the gallery through WindowHub, drives it by button names
 * or by keyboard and mouse on its list, and checks the result with checkShown. Message boxes take
 * answers queued in MsgBoxRecorder, and Printing::setHook names the PDF a print writes, or gives
 * an empty path for no printer.
 */
#include "CaptureFiles.h"
#include "OddFiles.h"
#include "TestSupport.h"

#include "controls/skinButton.h"
#include "core/Lang.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "forms/WindowHub.h"
#include "library/MainFrm.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/ImageBox.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Printing.h"
#include "tools/AmpliCaptura.h"
#include "tools/Compartir.h"

#include <QAbstractItemView>
#include <QDate>
#include <QDir>
#include <QFile>

#include <memory>

using namespace CaptureFiles;

namespace
{

// The text for `key` in the Gallery section of the loaded language, as the gallery's captions and
// messages use it.
QString gallery(const char *key)
{
    return LangText(QStringLiteral("Gallery"), QString::fromLatin1(key));
}

// The dimension caption the gallery shows: for 240 and 160 it gives "240x160" followed by the
// fixed suffix.
QString px(int w, int h)
{
    return QString::number(w) + u'x' + QString::number(h) + QString::fromUtf8(" p\xC3\xADxels");
}

// The dimension caption expected for the PNG captures in these tests, which show the placeholder
// picture instead of one of their own.
const QString Uh = QString::fromUtf8("\xC2\xBFUh?");

} // namespace

class TestCompartir : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listsTheFourTypesWithTheirIcons();
    void nextAndPreviousShowEachCapture();
    void clicksAndKeysMoveTheShownCapture();
    void printsTheShownCaptureToOnePage();
    void printFailuresAreTold_data();
    void printFailuresAreTold();
    void deleteRemovesOnlyTheShownCapture_data();
    void deleteRemovesOnlyTheShownCapture();
    void failedDeleteIsTold();
    void unknownTypesAndUndecodablePicturesNeverMixFiles();
    void aCaptureSwappedForAPipeShowsThePlaceholder_data();
    void aCaptureSwappedForAPipeShowsThePlaceholder();
    void folderSetting_data();
    void folderSetting();
    void missingFolderLeavesAnInertGallery();
    void enlargeShowsThePreviewOwnedByTheGallery();
    void aLargePhotoIsShownScaled();
    void opensInPlaceOfTheMainWindow();

private:
    Compartir *open();
    skinButton *button(const char *name) const { return m_form->control<skinButton>(QString::fromLatin1(name)); }
    void checkShown(const QString &row, const QString &format, const QString &dims, const QString &size);

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<MsgBoxRecorder> m_boxes;
    // The shots folder under the program folder, which init fills and the Capturas setting points
    // at.
    QString m_shots;
    // Guarded pointer, so it becomes null once the gallery is deleted, as happens when a delete
    // reloads it.
    QPointer<Compartir> m_form;
};

void TestCompartir::init()
{
    m_home = std::make_unique<TestHome>();
    m_boxes = std::make_unique<MsgBoxRecorder>();
    TestSupport::useLanguage("eng");
    m_shots = m_home->path() + QStringLiteral("/shots");
    // The tests expect the padded a.jpg and b.PNG to show as 12KB and 5KB.
    m_home->writeFile(QStringLiteral("shots/a.jpg"), padded(encoded(picture(240, 160), "JPG"), 12345));
    m_home->writeFile(QStringLiteral("shots/b.PNG"), padded(encoded(picture(64, 64), "PNG"), 5000));
    m_home->writeFile(QStringLiteral("shots/c.bmp"), encoded(picture(100, 50), "BMP"));
    m_home->writeFile(QStringLiteral("shots/d.gif"), gif(10, 10));
    // Not one of the four picture types, so the list holds four rows; the file still counts in the
    // folder listing the delete test checks.
    m_home->writeFile(QStringLiteral("shots/e.txt"), "not a picture");
    // Points the gallery at the shots folder; cleanup removes the value before the program folder
    // goes.
    Settings::setValue(QStringLiteral("Capturas"), m_shots);
}

void TestCompartir::cleanup()
{
    // Both hooks are cleared and both windows unloaded, then the test waits until the gallery and
    // its enlarged view are gone, and it flushes deferred deletes before the recorder, the setting
    // and the folder are removed.
    Printing::setHook({});
    WindowHub::setHook({});
    Compartir::unload();
    MainFrm::unload();
    QTRY_VERIFY(!Compartir::existing() && !AmpliCaptura::existing());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_form = nullptr;
    m_boxes.reset();
    Settings::remove(QStringLiteral("Capturas"));
    m_home.reset();
}

Compartir *TestCompartir::open()
{
    // Opens the gallery through the hub, as the program does, and keeps the loaded instance;
    // callers check it, since it is null when the hub loaded none.
    WindowHub::open(FormId::Gallery);
    m_form = Compartir::existing();
    return m_form;
}

void TestCompartir::checkShown(const QString &row, const QString &format, const QString &dims, const QString &size)
{
    // The list's selected row and the file list box's current file must name the same capture, so
    // a mismatch between the two fails here before the captions are compared.
    const int selected = m_form->Snap()->selectedRow();
    QCOMPARE(m_form->Snap()->text(selected), row);
    QCOMPARE(Paths::displayName(m_form->Capturas()->fileName()), row);
    QCOMPARE(m_form->Format()->Caption(), format);
    QCOMPARE(m_form->Dimension()->Caption(), dims);
    QCOMPARE(m_form->Tamany()->Caption(), size);
}

void TestCompartir::listsTheFourTypesWithTheirIcons()
{
    QVERIFY(open());
    QVERIFY(m_form->isVisible());
    QCOMPARE(m_form->size(), QSize(494, 386));
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Kestrix 1.1"));
    QCOMPARE(m_form->control<CaptionLabel>("Label1")->Caption(), Program::TitlePrefix + gallery("title"));
    QCOMPARE(m_form->control<CaptionLabel>("Label5")->Caption(), gallery("imgformat"));
    QCOMPARE(m_form->control<CaptionLabel>("Label8")->Caption(), gallery("imgsize"));
    QCOMPARE(m_form->control<CaptionLabel>("Label7")->Caption(), gallery("imgweight"));

    ListView *snap = m_form->Snap();
    QCOMPARE(snap->count(), 4);
    const QStringList rows{"a", "b", "c", "d"};
    const QStringList icons{"jpg", "png", "bmp", "gif"};
    for (int r = 1; r <= 4; ++r) {
        QCOMPARE(snap->text(r), rows.at(r - 1));
        // Rows count from one while keys count from zero: row 1 holds key img0.
        QCOMPARE(snap->key(r), QStringLiteral("img%1").arg(r - 1));
        QCOMPARE(snap->iconKey(r), icons.at(r - 1));
    }
    // On opening, the first row is selected and a.jpg is shown.
    checkShown("a", "JPEG BitMap", px(240, 160), "12KB");
    QCOMPARE(m_form->Image1()->picture().size(), QSize(240, 160));
    QVERIFY(m_boxes->shown.isEmpty());
}

void TestCompartir::nextAndPreviousShowEachCapture()
{
    QVERIFY(open());
    // Image16 holds the placeholder that stands in for a capture shown without a picture of its
    // own.
    const QImage placeholder = m_form->control<ImageBox>("Image16")->picture();
    QCOMPARE(placeholder.size(), QSize(460, 265));
    // The buttons stop at the ends: next on d and previous on a leave the same capture shown.
    const struct {
        const char *button;
        const char *row;
        const char *format;
        QString dims;
        const char *size;
    } steps[] = {
        {"SkinButton7", "b", "Portable Network Graphics", Uh, "5KB"},
        {"SkinButton7", "c", "BitMaP", px(100, 50), "15KB"},
        {"SkinButton7", "d", "Graphic Interchange Format", px(10, 10), "0KB"},
        {"SkinButton7", "d", "Graphic Interchange Format", px(10, 10), "0KB"}, // next on the last
        {"SkinButton6", "c", "BitMaP", px(100, 50), "15KB"},
        {"SkinButton6", "b", "Portable Network Graphics", Uh, "5KB"},
        {"SkinButton6", "a", "JPEG BitMap", px(240, 160), "12KB"},
        {"SkinButton6", "a", "JPEG BitMap", px(240, 160), "12KB"}, // previous on the first
    };
    for (const auto &s : steps) {
        click(m_form, s.button);
        checkShown(s.row, s.format, s.dims, s.size);
        // A row showing Uh must show the placeholder as its picture.
        if (s.dims == Uh)
            QCOMPARE(m_form->Image1()->picture(), placeholder);
    }
    // Back on the first row, the preview again holds a.jpg's own 240x160 picture.
    QCOMPARE(m_form->Image1()->picture().size(), QSize(240, 160));
}

void TestCompartir::clicksAndKeysMoveTheShownCapture()
{
    QVERIFY(open());
    QAbstractItemView *view = rowsView(m_form->Snap());
    QVERIFY(view);
    // Model rows count from zero, so index 2 is the third row, c.
    const QModelIndex third = view->model()->index(2, 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(third).center());
    checkShown("c", "BitMaP", px(100, 50), "15KB");
    // Keys go to the item view itself, which moves the selection the gallery follows.
    QTest::keyClick(view, Qt::Key_Up);
    checkShown("b", "Portable Network Graphics", Uh, "5KB");
    QTest::keyClick(view, Qt::Key_End);
    checkShown("d", "Graphic Interchange Format", px(10, 10), "0KB");
    // A click beside the rows leaves the shown capture selected.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(5, view->viewport()->height() - 5));
    checkShown("d", "Graphic Interchange Format", px(10, 10), "0KB");
}

void TestCompartir::printsTheShownCaptureToOnePage()
{
    QTemporaryDir out;
    const QString pdf = out.filePath("page.pdf");
    // The hook gives a PDF path in place of a printer, so the job writes a file the test can read.
    Printing::setHook([&] { return pdf; });
    QVERIFY(open());
    click(m_form, "SkinButton6"); // previous on the first: a.jpg is still the one shown

    m_boxes->queueAnswer(MsgBox::AnswerNo);
    click(m_form, "SkinButton9");
    QCOMPARE(m_boxes->shown.size(), 1);
    // The question names the shown file with its extension.
    QCOMPARE(m_boxes->shown.at(0).text, gallery("printing") + QString::fromUtf8(" a.jpg. \xC2\xBFOK?"));
    QCOMPARE(m_boxes->shown.at(0).style, int(MsgBox::YesNoQuestion));
    QCOMPARE(m_boxes->shown.at(0).title, QString::fromUtf8("Impresi\xC3\xB3n de Captura"));
    QVERIFY(!QFile::exists(pdf));

    m_boxes->queueAnswer(MsgBox::AnswerYes);
    click(m_form, "SkinButton9");
    QCOMPARE(m_boxes->shown.size(), 2);
    QCOMPARE(pdfPages(pdf), 1);
    // The footer carries today's date in the locale's short format, so the expectation is built
    // the same way when the test runs.
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    QCOMPARE(pdfText(pdf), gallery("gallerytitle") + u'[' + gallery("printed1") + " a.jpg " + gallery("printed2") +
                               u' ' + today + u']');
    checkOnePicture(pdf, 240, 160);
}

void TestCompartir::printFailuresAreTold_data()
{
    // With no printer the hook gives an empty path; with a printer it gives a path that cannot be
    // written, so the job itself fails.
    QTest::addColumn<bool>("printer");
    QTest::addColumn<QString>("told");
    QTest::newRow("no printer") << false << "No printer is available";
    QTest::newRow("job fails") << true << "Printing failed";
}

void TestCompartir::printFailuresAreTold()
{
    QFETCH(bool, printer);
    QFETCH(QString, told);
    // A PDF in a folder that does not exist cannot be written.
    const QString pdf = m_home->path() + QStringLiteral("/no/such/folder/page.pdf");
    Printing::setHook([&] { return printer ? pdf : QString(); });
    QVERIFY(open());
    m_boxes->queueAnswer(MsgBox::AnswerYes);
    click(m_form, "SkinButton9");
    // The first box is the print question; the second reports the failure.
    QCOMPARE(m_boxes->shown.size(), 2);
    QVERIFY2(m_boxes->shown.at(1).text.startsWith(told), qPrintable(m_boxes->shown.at(1).text));
    QCOMPARE(m_boxes->shown.at(1).style, int(MsgBox::Exclamation));
    // The failure leaves the same window open, still showing a.jpg.
    QCOMPARE(Compartir::existing(), m_form.data());
    checkShown("a", "JPEG BitMap", px(240, 160), "12KB");
}

void TestCompartir::deleteRemovesOnlyTheShownCapture_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("left");
    // Sorted by name, as entryList returns it below; the no answer leaves all five files, e.txt
    // included.
    const QStringList all{"a.jpg", "b.PNG", "c.bmp", "d.gif", "e.txt"};
    QTest::newRow("yes") << int(MsgBox::AnswerYes) << QStringList{"a.jpg", "b.PNG", "d.gif", "e.txt"};
    QTest::newRow("no") << int(MsgBox::AnswerNo) << all;
}

void TestCompartir::deleteRemovesOnlyTheShownCapture()
{
    QFETCH(int, answer);
    QFETCH(QStringList, left);
    QVERIFY(open());
    // Kept before the delete, to tell a reloaded window from the same one.
    QPointer<Compartir> first = m_form;
    click(m_form, "SkinButton7");
    click(m_form, "SkinButton7");
    checkShown("c", "BitMaP", px(100, 50), "15KB");
    m_boxes->queueAnswer(answer);
    click(m_form, "SkinButton10");
    QCOMPARE(m_boxes->shown.size(), 1);
    // The warning and the file name are joined by a CR LF line break.
    QCOMPARE(m_boxes->shown.at(0).text, gallery("warning") + "\r\nc.bmp");
    QCOMPARE(m_boxes->shown.at(0).style, MsgBox::YesNoExclamation | MsgBox::DefaultNo);
    QCOMPARE(m_boxes->shown.at(0).title, gallery("gallerytitle"));
    QCOMPARE(QDir(m_shots).entryList(QDir::Files, QDir::Name), left);

    // Read again, since a delete that goes ahead replaces the window.
    m_form = Compartir::existing();
    QVERIFY(m_form && m_form->isVisible());
    if (answer == MsgBox::AnswerYes) {
        // Reloaded: a fresh listing that shows the first capture.
        QTRY_VERIFY(!first);
        // Three rows are left, a, b and d, so d has moved up to row 3.
        QCOMPARE(m_form->Snap()->count(), 3);
        QCOMPARE(m_form->Snap()->text(3), QStringLiteral("d"));
        checkShown("a", "JPEG BitMap", px(240, 160), "12KB");
    } else {
        QCOMPARE(m_form.data(), first.data());
        checkShown("c", "BitMaP", px(100, 50), "15KB");
    }
}

void TestCompartir::failedDeleteIsTold()
{
    QVERIFY(open());
    // Gone behind the gallery's back: the delete fails and is told.
    QVERIFY(QFile::remove(m_shots + QStringLiteral("/a.jpg")));
    m_boxes->queueAnswer(MsgBox::AnswerYes);
    click(m_form, "SkinButton10");
    // The first box asks about the delete; the second reports that it failed.
    QCOMPARE(m_boxes->shown.size(), 2);
    QVERIFY2(m_boxes->shown.at(1).text.contains(QStringLiteral("could not be deleted")),
             qPrintable(m_boxes->shown.at(1).text));
    QCOMPARE(m_boxes->shown.at(1).title, LangText(QStringLiteral("Gallery"), QStringLiteral("gallerytitle")));
    QCOMPARE(Compartir::existing(), m_form.data());
    // The list is not reloaded: it keeps all four rows, the vanished a.jpg included, and still
    // shows it.
    QCOMPARE(m_form->Snap()->count(), 4);
    checkShown("a", "JPEG BitMap", px(240, 160), "12KB");
}

void TestCompartir::unknownTypesAndUndecodablePicturesNeverMixFiles()
{
    // A .jpg that holds PNG data, and a capture whose type is none of the four.
    m_home->writeFile(QStringLiteral("shots/b.PNG"), QByteArray()); // empty PNG: still listed
    m_home->writeFile(QStringLiteral("shots/ba.jpg"), encoded(picture(30, 20), "PNG"));
    m_home->writeFile(QStringLiteral("shots/bb.old.bmp"), encoded(picture(20, 10), "BMP"));
    QVERIFY(open());
    const QImage placeholder = m_form->control<ImageBox>("Image16")->picture();
    ListView *snap = m_form->Snap();
    // Six rows in name order: a, b, ba, bb, c and d.
    QCOMPARE(snap->count(), 6);
    QCOMPARE(snap->text(3), QStringLiteral("ba"));
    // The icon comes from the extension, although the contents are PNG.
    QCOMPARE(snap->iconKey(3), QStringLiteral("jpg"));
    QCOMPARE(snap->text(4), QStringLiteral("bb"));
    // bb.old.bmp is listed up to its first dot; the rest is none of the four types, so it gets the
    // unknown icon.
    QCOMPARE(snap->iconKey(4), QStringLiteral("unknown"));
    QCOMPARE(snap->iconKey(5), QStringLiteral("bmp"));

    click(m_form, "SkinButton7"); // b.PNG, empty
    checkShown("b", "Portable Network Graphics", Uh, "0KB");
    click(m_form, "SkinButton7"); // ba.jpg
    // The format caption follows the extension, but no dimensions are shown and the preview stays
    // on the placeholder.
    checkShown("ba", "JPEG BitMap", QString(), "0KB");
    QCOMPARE(m_form->Image1()->picture(), placeholder);
    click(m_form, "SkinButton7"); // bb.old.bmp: decoded by content, no format name
    checkShown("bb", QString(), px(20, 10), "0KB");
    QCOMPARE(m_form->Image1()->picture().size(), QSize(20, 10));
}

void TestCompartir::aCaptureSwappedForAPipeShowsThePlaceholder_data()
{
    QTest::addColumn<OddFiles::Kind>("kind");
    // One row for each kind of file that is not a regular picture: a fifo, the zero device and a
    // folder.
    for (const OddFiles::Kind kind : {OddFiles::Kind::Fifo, OddFiles::Kind::ZeroDevice, OddFiles::Kind::Folder})
        QTest::newRow(OddFiles::name(kind)) << kind;
}

// Listed as a capture, then put in its place: shown as no picture, never waited on.
void TestCompartir::aCaptureSwappedForAPipeShowsThePlaceholder()
{
    QFETCH(OddFiles::Kind, kind);
    QVERIFY(open());
    const QImage placeholder = m_form->control<ImageBox>("Image16")->picture();
    // c.bmp is swapped after the listing, so the list still holds row c.
    QVERIFY(OddFiles::make(kind, m_shots + QStringLiteral("/c.bmp")));
    {
        // The two clicks that reach c run inside the scope of a Deadline named after the kind
        // being read.
        const OddFiles::Deadline deadline(QStringLiteral("the gallery showing a ") + OddFiles::name(kind));
        click(m_form, "SkinButton7");
        click(m_form, "SkinButton7");
    }
    // Dimensions and size are both empty here, unlike the Uh caption of an unshown PNG.
    checkShown("c", "BitMaP", QString(), QString());
    QCOMPARE(m_form->Image1()->picture(), placeholder);
    QVERIFY(m_boxes->shown.isEmpty());
}

void TestCompartir::folderSetting_data()
{
    QTest::addColumn<QString>("stored");
    // Given relative to the program folder, since the folder is only known at run time.
    QTest::addColumn<QString>("folder"); // under the program folder
    QTest::newRow("trailing separator") << "<home>/shots/"
                                        << "shots";
    // A null stored value removes the setting, so the gallery uses roms/data/screenshots, where
    // z.gif is written so the list is not empty.
    QTest::newRow("absent") << QString() << "roms/data/screenshots";
}

void TestCompartir::folderSetting()
{
    QFETCH(QString, stored);
    QFETCH(QString, folder);
    m_home->writeFile(QStringLiteral("roms/data/screenshots/z.gif"), gif(10, 10));
    // isNull tells the absent row from one holding an empty string.
    if (stored.isNull())
        Settings::remove(QStringLiteral("Capturas"));
    else
        Settings::setValue(QStringLiteral("Capturas"), stored.replace(QStringLiteral("<home>"), m_home->path()));
    QVERIFY(open());
    // The trailing separator is dropped: "<home>/shots/" becomes the program folder followed by
    // "/shots".
    QCOMPARE(m_form->Capturas()->path(), m_home->path() + u'/' + folder);
    QVERIFY(m_form->Snap()->count() > 0);
    QVERIFY(m_boxes->shown.isEmpty());
}

void TestCompartir::missingFolderLeavesAnInertGallery()
{
    // The setting names a folder that does not exist.
    Settings::setValue(QStringLiteral("Capturas"), m_home->path() + QStringLiteral("/gone"));
    Printing::setHook([] { return QStringLiteral("/dev/null"); });
    QVERIFY(open());
    QCOMPARE(m_boxes->shown.size(), 1);
    QCOMPARE(m_boxes->shown.at(0).text, gallery("invaliddir"));
    QCOMPARE(m_boxes->shown.at(0).style, int(MsgBox::Exclamation));
    // The error box has its own fixed title instead of a Gallery text.
    QCOMPARE(m_boxes->shown.at(0).title, QString::fromUtf8("Kestrix \xC2\xB7\xC2\xB7\xC2\xB7 Error!"));
    QVERIFY(m_form->isVisible());
    QCOMPARE(m_form->Snap()->count(), 0);
    // Previous, next, enlarge, print and delete, the buttons the other tests use for each, clicked
    // on an empty list.
    for (const char *b : {"SkinButton6", "SkinButton7", "SkinButton8", "SkinButton9", "SkinButton10"})
        click(m_form, b);
    // Still one box: none of the five buttons asked or reported anything, and enlarge opened no
    // viewer.
    QCOMPARE(m_boxes->shown.size(), 1);
    QVERIFY(!AmpliCaptura::existing());
    QVERIFY(m_form->Image1()->picture().isNull());
    QCOMPARE(m_form->Format()->Caption(), QString());
    QCOMPARE(m_form->Dimension()->Caption(), QString());
    QCOMPARE(m_form->Tamany()->Caption(), QString());
}

void TestCompartir::enlargeShowsThePreviewOwnedByTheGallery()
{
    QVERIFY(open());
    click(m_form, "SkinButton7"); // the PNG capture: its placeholder is enlarged
    click(m_form, "SkinButton8");
    AmpliCaptura *big = AmpliCaptura::existing();
    QVERIFY(big);
    QVERIFY(big->isVisible());
    // The enlarged view is a child of the gallery, which is why closing the gallery takes it too.
    QCOMPARE(big->parentWidget(), m_form.data());
    QCOMPARE(big->IMG_BIG()->picture(), m_form->Image1()->picture());
    // The enlarged picture is the 460x265 placeholder, not a PNG of the capture's own.
    QCOMPARE(big->IMG_BIG()->picture().size(), QSize(460, 265));
    // Closing the gallery takes its enlarged view with it.
    QPointer<AmpliCaptura> guard(big);
    click(m_form, "skinButton1");
    QTRY_VERIFY(!guard);
}

void TestCompartir::opensInPlaceOfTheMainWindow()
{
    // The main window is visible at the start; its SkinButton4 opens the gallery and hides it.
    MainFrm *main = MainFrm::instance();
    QVERIFY(main->isVisible());
    QTest::mouseClick(main->button(QStringLiteral("SkinButton4")), Qt::LeftButton);
    m_form = Compartir::existing();
    QVERIFY(m_form && m_form->isVisible());
    QVERIFY(!main->isVisible());
    // SkinButton5 minimises the gallery instead of closing it.
    click(m_form, "SkinButton5");
    QVERIFY(m_form->isMinimized());
    // Closing the gallery unloads it and brings the main window back.
    click(m_form, "skinButton1");
    QVERIFY(!Compartir::existing());
    QVERIFY(main->isVisible());
}

// A photo beyond the image reader's memory limit is read at a size the windows can use.
void TestCompartir::aLargePhotoIsShownScaled()
{
    // At three bytes a pixel this is 8000×6000×3 = 144,000,000 bytes before encoding.
    QImage photo(8000, 6000, QImage::Format_RGB888);
    photo.fill(QColor(40, 120, 200));
    m_home->writeFile(QStringLiteral("shots/a.jpg"), encoded(photo, "JPG"));
    // Freed before the gallery opens, so the test's own copy does not stay in memory while the
    // file is read.
    photo = QImage();
    QVERIFY(open());
    const QImage placeholder = m_form->control<ImageBox>("Image16")->picture();
    const QImage shown = m_form->Image1()->picture();
    QVERIFY(!shown.isNull());
    QVERIFY(shown != placeholder);
    // Both sides shrink by one factor: 8000×0.512 = 4096 and 6000×0.512 = 3072, keeping the 4:3
    // shape.
    QCOMPARE(shown.size(), QSize(4096, 3072));
    // The dimension caption still gives the file's own size, not the size it was read at.
    QCOMPARE(m_form->Dimension()->Caption(), px(8000, 6000));
    click(m_form, "SkinButton8");
    AmpliCaptura *big = AmpliCaptura::existing();
    QVERIFY(big && big->isVisible());
    // The enlarged view gets the same scaled picture as the gallery, not the full-size photo.
    QCOMPARE(big->IMG_BIG()->picture().size(), QSize(4096, 3072));
}

KESTRIX_TEST_MAIN(TestCompartir)
#include "tst_compartir.moc"
