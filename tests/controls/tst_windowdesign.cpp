/*
 * Tests how window designs are read from JSON and built into widgets. WindowDesign::fromJson,
 * fromFile or fromResource parses a design. apply then creates each control through a
 * ControlRegistry under a host widget and returns the made controls keyed by name. unknownKeys and
 * unknownValues report entries that no reader takes. Small inline designs cover geometry,
 * properties, hidden and disabled controls, parents, twins, tooltips, timers and image lists. The
 * data-driven slots walk every JSON file in the shipped designs folder and build each window class
 * through windowBuilders, then cross-check the keys each list declares against the keys the
 * PropertyBags report as read.
 */
#include "TestSupport.h"

#include "controls/ControlRegistry.h"
#include "controls/KXLabel.h"
#include "controls/PropertyBag.h"
#include "controls/WindowDesign.h"
#include "controls/skinButton.h"
#include "library/AdvSearch.h"
#include "library/MainFrm.h"
#include "library/MiniRix.h"
#include "library/NewAssistant.h"
#include "library/ZIP_Viewer.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/ImageList.h"
#include "shell/Aboutfrm.h"
#include "shell/ConfGen.h"
#include "shell/ConfigNew.h"
#include "shell/KestMsg.h"
#include "shell/SelLang.h"
#include "shell/SelLangStartUp.h"
#include "shell/Splash.h"
#include "tools/AddPersonalWeb.h"
#include "tools/AmpliCaptura.h"
#include "tools/Compartir.h"
#include "tools/DB_Info.h"
#include "tools/EditDB.h"
#include "tools/Form2.h"
#include "tools/SearchROM.h"
#include "tools/URL.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include <functional>
#include <memory>

namespace
{

// Joined at compile time to the source directory the build defines as KESTRIX_SOURCE_DIR, so the
// shipped-design tests read the JSON files in the source tree.
const QString DesignDir = QStringLiteral(KESTRIX_SOURCE_DIR "/res/designs");

// Each window class by the design it is built from.
const QHash<QString, std::function<std::unique_ptr<SkinForm>()>> &windowBuilders()
{
    // A function-local static, built on the first call. Each key must equal a design file's base
    // name, because shippedDesigns and listedKeysAreTheKeysRead look builders up by
    // QFileInfo::completeBaseName. A design file with no entry here fails both of those tests.
    static const QHash<QString, std::function<std::unique_ptr<SkinForm>()>> builders = {
        {"Aboutfrm", &Aboutfrm::buildOnly},
        {"AddPersonalWeb", &AddPersonalWeb::buildOnly},
        {"AdvSearch", &AdvSearch::buildOnly},
        {"AmpliCaptura", &AmpliCaptura::buildOnly},
        {"Compartir", &Compartir::buildOnly},
        {"ConfGen", &ConfGen::buildOnly},
        {"ConfigNew", &ConfigNew::buildOnly},
        {"DB_Info", &DB_Info::buildOnly},
        {"EditDB", &EditDB::buildOnly},
        {"Form2", &Form2::buildOnly},
        {"KestMsg", &KestMsg::buildOnly},
        {"MainFrm", &MainFrm::buildOnly},
        {"MiniRix", &MiniRix::buildOnly},
        {"NewAssistant", &NewAssistant::buildOnly},
        {"SearchROM", &SearchROM::buildOnly},
        {"SelLang", &SelLang::buildOnly},
        {"SelLangStartUp", &SelLangStartUp::buildOnly},
        {"Splash", &Splash::buildOnly},
        {"URL", &URL::buildOnly},
        {"ZIP_Viewer", &ZIP_Viewer::buildOnly},
    };
    return builders;
}

// Keeps only the names of a DesignKeys list, in their order, so listedKeysAreTheKeysRead can
// compare them with the plain key strings that PropertyBags report as read.
QStringList names(const DesignKeys &keys)
{
    QStringList out;
    for (const DesignKey &k : keys)
        out << k.name;
    return out;
}

} // namespace

// Each private slot is one QtTest case. A slot ending in _data supplies rows to the slot of the
// same name without the suffix, which then runs once per row.
class WindowDesignTest : public QObject
{
    Q_OBJECT

private slots:
    void windowDesignBuildsTheControls()
    {
        // The colours come two ways: BCOL as the hex string &H4A3933 and FCOL as the decimal
        // 16777215, which is 0xFFFFFF. Keys are also mixed in case (btype beside BTYPE). The last
        // control names a class no registry knows.
        const QByteArray json = R"({"window": {"w": 300, "h": 140},
            "controls": [
              {"name": "cmdOK", "class": "skinButton", "x": 10, "y": 100, "w": 80, "h": 24,
               "props": {"btype": 7, "TX": "&OK", "COLTYPE": 2, "BCOL": "&H4A3933", "FCOL": 16777215}},
              {"name": "cmdHidden", "class": "skinButton", "x": 100, "y": 100, "w": 80, "h": 24, "visible": false,
               "props": {"BTYPE": 14, "SOFT": true, "ENAB": false}},
              {"name": "lblTitle", "class": "TestLabel", "x": 5, "y": 5, "w": 200, "h": 20, "props": {"TX": "Hello"}},
              {"name": "mystery", "class": "NoSuchControl", "x": 0, "y": 0, "w": 1, "h": 1}
            ]})";
        const WindowDesign design = WindowDesign::fromJson(json);
        QVERIFY2(design.isValid(), qPrintable(design.errorString()));
        QCOMPARE(design.windowSize(), QSize(300, 140));

        // The registry is held as a local object, so the TestLabel factory is added to this object
        // only.
        ControlRegistry registry = ControlRegistry::standard();
        // The factory reads tx while the design gives TX. The later text comparison with Hello
        // shows that PropertyBag::read finds a key whatever its case.
        registry.add("TestLabel", [](QWidget *host, const QString &, const PropertyBag &props) {
            return new QLabel(props.read("tx", QString()).toString(), host);
        });
        QWidget host;
        // Must come before apply. It silences the warning about the unknown class and also
        // requires it, so the test fails if that control is skipped without a word.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("NoSuchControl"));
        const auto made = design.apply(&host, registry);
        QCOMPARE(host.size(), QSize(300, 140));
        // Four controls are given and three made: the NoSuchControl entry produces nothing.
        QCOMPARE(made.size(), 3);

        auto *ok = qobject_cast<skinButton *>(made.value("cmdOK"));
        QVERIFY(ok);
        QCOMPARE(ok->objectName(), QString("cmdOK"));
        QCOMPARE(ok->geometry(), QRect(10, 100, 80, 24));
        // The design spells the key btype in lower case, yet it still reaches ButtonType.
        QCOMPARE(ok->ButtonType(), 7);
        QCOMPARE(ok->Caption(), QString("&OK"));
        // The string &H4A3933 parses to the same number the decimal form would give.
        QCOMPARE(ok->BackColor(), 0x4A3933u);
        QCOMPARE(ok->ForeColor(), 0xFFFFFFu);
        // The control is created as a child of the host, and the design's name becomes its
        // objectName, so findChild finds it.
        QCOMPARE(host.findChild<skinButton *>("cmdOK"), ok);

        auto *hidden = qobject_cast<skinButton *>(made.value("cmdHidden"));
        // SOFT true and ENAB false both arrive. The hidden flag from visible false can only be
        // checked once the host is on screen.
        QVERIFY(hidden && hidden->SoftBevel() && !hidden->Enabled());
        auto *label = qobject_cast<QLabel *>(made.value("lblTitle"));
        QVERIFY(label);
        QCOMPARE(label->text(), QString("Hello"));

        // isVisible stays false for every child until the top-level host is shown, so visibility
        // is tested only after the window is exposed.
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(ok->isVisible());
        QVERIFY(!hidden->isVisible());
        QCOMPARE(ok->Palette().FaceColor, 0x4A3933u);
    }

    // The design in this slot uses parents, twins, tooltips, a non-widget Timer and a
    // CommonDialog.
    void windowDesignParentsTwinsAndTips()
    {
        const QByteArray json = R"({"window": {"w": 200, "h": 100},
            "controls": [
              {"name": "panel", "class": "PictureBox", "x": 10, "y": 10, "w": 150, "h": 80},
              {"name": "lblName", "class": "Label", "x": 4, "y": 6, "w": 100, "h": 16, "parent": "panel",
               "twin": "lblShadow", "tooltip": "Name", "props": {"caption": "Kestrix"}},
              {"name": "Dlg", "class": "CommonDialog", "x": 0, "y": 0, "w": 0, "h": 0},
              {"name": "tick", "class": "Timer", "x": 0, "y": 0, "w": 0, "h": 0, "props": {"interval": 250}}
            ]})";
        const WindowDesign design = WindowDesign::fromJson(json);
        QVERIFY2(design.isValid(), qPrintable(design.errorString()));
        // controls() keeps the order of the JSON array, so index 1 is lblName, whose parent entry
        // is kept as the plain string panel.
        QCOMPARE(design.controls().at(1).parent, QString("panel"));
        QWidget host;
        const auto made = design.apply(&host);
        // The four entries are panel, lblName, its twin lblShadow and tick: the twin adds one
        // entry and Dlg adds none.
        QCOMPARE(made.size(), 4); // the dialog makes nothing of its own

        auto *panel = qobject_cast<QWidget *>(made.value("panel"));
        auto *label = qobject_cast<QLabel *>(made.value("lblName"));
        auto *shadow = qobject_cast<QLabel *>(made.value("lblShadow"));
        QVERIFY(panel && label && shadow);
        QCOMPARE(label->parentWidget(), panel);
        QCOMPARE(label->geometry(), QRect(4, 6, 100, 16));
        QCOMPARE(label->toolTip(), QString("Name"));
        QCOMPARE(shadow->parentWidget(), panel);
        QCOMPARE(shadow->objectName(), QString("lblShadow"));
        // The twin sits two pixels right of and below its label, at the same size: x 4 becomes 6,
        // y 6 becomes 8, and 100 by 16 stays.
        QCOMPARE(shadow->geometry(), QRect(6, 8, 100, 16));
        // The twin copies the caption but not the tooltip.
        QCOMPARE(shadow->text(), QString("Kestrix"));
        QVERIFY(shadow->toolTip().isEmpty());
        // Made first, the twin is drawn under its label.
        QVERIFY(panel->children().indexOf(shadow) < panel->children().indexOf(label));

        // A Timer entry yields a QTimer rather than a widget. It is parented directly to the host,
        // takes its interval from the props and is not started.
        auto *timer = qobject_cast<QTimer *>(made.value("tick"));
        QVERIFY(timer);
        QCOMPARE(timer->parent(), &host);
        QCOMPARE(timer->interval(), 250);
        QVERIFY(!timer->isActive());
    }

    void designImageLists()
    {
        // A design with no window entry, holding two image lists: one with an explicit size and
        // one without.
        const QByteArray json = R"({"controls": [
              {"name": "Small", "class": "ImageList", "x": 0, "y": 0, "w": 0, "h": 0,
               "props": {"size": 16, "images": [{"key": "gba", "file": ":/icons/gba.png"},
                                                {"key": "zip", "file": ":/icons/zip.png"}]}},
              {"name": "Plain", "class": "ImageList", "x": 0, "y": 0, "w": 0, "h": 0,
               "props": {"images": [{"key": "gb", "file": ":/icons/gb.png"}]}}
            ]})";
        const WindowDesign design = WindowDesign::fromJson(json);
        QVERIFY2(design.isValid(), qPrintable(design.errorString()));
        const auto small = design.imageList("Small");
        // A size of 16 gives square 16 by 16 images.
        QCOMPARE(small->imageSize(), QSize(16, 16));
        QCOMPARE(small->count(), 2);
        // Indexes are 1-based and keys are matched whatever their case: the design's zip is the
        // second image and is found as ZIP.
        QCOMPARE(small->indexOf(ImageRef("ZIP")), 2);
        QCOMPARE(small->picture(2).size(), QSize(16, 16));
        const auto plain = design.imageList("Plain");
        // With no size given, the list defaults to 32 by 32.
        QCOMPARE(plain->imageSize(), QSize(32, 32));
        // key(1) is the first image, again counting from 1.
        QCOMPARE(plain->key(1), QString("gb"));
        // An unknown list name returns an empty list rather than a null pointer, which is why
        // count() is called on it directly.
        QCOMPARE(design.imageList("None")->count(), 0);
    }

    void windowDesignErrors()
    {
        // Truncated JSON: the design is invalid and holds no controls.
        const WindowDesign broken = WindowDesign::fromJson("{\"window\": {\"w\": 3,");
        QVERIFY(!broken.isValid());
        QVERIFY(broken.controls().isEmpty());
        // A missing resource is named in the error text.
        const WindowDesign missing = WindowDesign::fromResource("NoSuchWindow");
        QVERIFY(!missing.isValid());
        QVERIFY(missing.errorString().contains("NoSuchWindow"));
        // A control entry without a name makes the whole design invalid.
        const WindowDesign nameless = WindowDesign::fromJson(R"({"controls": [{"class": "skinButton"}]})");
        QVERIFY(!nameless.isValid());
    }

    void twinsFollowTheirControl()
    {
        // lbl gives its own fore colour, white (16777215), with no twin colour. kx gives only
        // twinFore, 255, together with a lang caption entry.
        const QByteArray json = R"({"window": {"w": 200, "h": 100},
            "controls": [
              {"name": "lbl", "class": "Label", "x": 4, "y": 6, "w": 100, "h": 16, "twin": "lblShadow",
               "props": {"caption": "a", "fore": 16777215}},
              {"name": "kx", "class": "KXLabel", "x": 4, "y": 40, "w": 100, "h": 16, "twin": "kxShadow",
               "lang": {"section": "Config", "key": "yes", "prefix": "» "},
               "props": {"twinFore": 255}}
            ]})";
        const WindowDesign design = WindowDesign::fromJson(json);
        QVERIFY2(design.isValid(), qPrintable(design.errorString()));
        // A control's lang entry is kept as a bag whose toJson returns the original object.
        QCOMPARE(design.controls().at(1).lang.toJson().value("key").toString(), QString("yes"));
        QWidget host;
        const auto made = design.apply(&host);
        auto *label = qobject_cast<CaptionLabel *>(made.value("lbl"));
        auto *shadow = qobject_cast<CaptionLabel *>(made.value("lblShadow"));
        QVERIFY(label && shadow);
        // The twin does not take its label's fore colour: it stays 0 although the label is given
        // 16777215.
        QCOMPARE(shadow->ForeColor(), 0u);
        // Setting the label's caption after apply updates the twin too, so the two stay linked
        // beyond construction.
        label->setCaption("changed");
        QCOMPARE(shadow->Caption(), QString("changed"));
        auto *kx = qobject_cast<KXLabel *>(made.value("kx"));
        auto *kxShadow = qobject_cast<KXLabel *>(made.value("kxShadow"));
        QVERIFY(kx && kxShadow);
        // twinFore colours only the twin.
        QCOMPARE(kxShadow->ForeColor(), 255u);
        kx->setCaption("twice");
        QCOMPARE(kxShadow->Caption(), QString("twice"));
    }

    // Every design the program ships: it reads, each class is one the program
    // makes, names are unique, the window fits a small screen, and its class
    // builds from it.
    void shippedDesigns_data()
    {
        QTest::addColumn<QString>("windowClass");
        // Sorted by name so the rows come in a fixed order. Each row is named after its file and
        // carries the base name, which is also the window class.
        const QStringList files = QDir(DesignDir).entryList({"*.json"}, QDir::Files, QDir::Name);
        // An empty or missing folder would yield no rows and pass silently, so that case fails
        // here.
        QVERIFY(!files.isEmpty());
        for (const QString &f : files)
            QTest::newRow(qPrintable(f)) << QFileInfo(f).completeBaseName();
    }

    void shippedDesigns()
    {
        QFETCH(QString, windowClass);
        const WindowDesign design = WindowDesign::fromFile(DesignDir + u'/' + windowClass + ".json");
        QVERIFY2(design.isValid(), qPrintable(design.errorString()));
        const QSize size = design.windowSize();
        QVERIFY2(size.width() > 0 && size.height() > 0, "the window has no size");
        // Both sides must be between 1 and the 1024 by 700 bound.
        QVERIFY2(size.width() <= 1024 && size.height() <= 700, "the window does not fit 1024 x 700");

        // Holds control names and twin names together, since a twin is made as a control of its
        // own and may be referred to by name.
        QSet<QString> names;
        for (const WindowDesign::Control &c : design.controls()) {
            QVERIFY2(ControlRegistry::standard().contains(c.className),
                     qPrintable(c.name + ": no control class " + c.className));
            // An empty twin is skipped, so only names that are actually given are checked for
            // duplicates.
            for (const QString &n : {c.name, c.twin}) {
                if (n.isEmpty())
                    continue;
                QVERIFY2(!names.contains(n), qPrintable("two controls named " + n));
                names.insert(n);
            }
            const QJsonObject lang = c.lang.toJson();
            if (!lang.isEmpty()) {
                // One key, several in a row, or a list view's column headings.
                const bool columns = lang.contains("columns");
                // The caption keys are read from columns when that entry exists, and from key
                // otherwise.
                const QJsonValue keys = lang.value(columns ? "columns" : "key");
                // A single key is wrapped into a one-element array, so "yes" becomes ["yes"] and
                // both forms go through the same loop.
                const QJsonArray list = keys.isArray() ? keys.toArray() : QJsonArray{keys};
                // Requires a non-empty section and at least one key, then every key must be a
                // non-empty string. A number or an empty string turns toString into an empty
                // string and fails.
                bool named = !lang.value("section").toString().isEmpty() && !list.isEmpty();
                for (const QJsonValue &k : list)
                    named = named && !k.toString().isEmpty();
                QVERIFY2(named, qPrintable(c.name + ": a caption needs a section and a key"));
                QVERIFY2(!columns || c.className == u"ListView",
                         qPrintable(c.name + ": only a list view has column headings"));
            }
        }

        // The buttons Escape and Enter press and the first control with the keyboard.
        for (const char *key : {"cancel", "default", "focus"}) {
            // cancel, default and focus are optional, but when present each must name a control or
            // twin collected above.
            const QString name = design.window().toJson().value(QLatin1String(key)).toString();
            QVERIFY2(name.isEmpty() || names.contains(name),
                     qPrintable(QString::fromLatin1(key) + ": no control " + name));
        }
        // Every tabOrder entry must be a known name. An entry that is not a string reads as empty
        // and is never in names, because empty names were skipped.
        for (const QJsonValue &name : design.window().toJson().value("tabOrder").toArray())
            QVERIFY2(names.contains(name.toString()), qPrintable("tabOrder: no control " + name.toString()));
        const QString place = design.window().toJson().value("place").toString();
        // place and kind are optional, but when present they must come from WindowDesign's
        // published lists.
        QVERIFY2(place.isEmpty() || WindowDesign::placements().contains(place), qPrintable("no place " + place));
        const QString kind = design.window().toJson().value("kind").toString();
        QVERIFY2(kind.isEmpty() || WindowDesign::kinds().contains(kind), qPrintable("no kind " + kind));

        // A key nothing reads would be ignored without a word, a value its reader
        // does not know read as the default.
        const QStringList unknown = design.unknownKeys();
        // Each unknown key is printed on its own indented line beneath the window class.
        QVERIFY2(unknown.isEmpty(),
                 qPrintable(windowClass + ": keys no control class takes:\n  " + unknown.join("\n  ")));
        const QStringList values = design.unknownValues();
        QVERIFY2(values.isEmpty(), qPrintable(windowClass + ": values nothing reads:\n  " + values.join("\n  ")));

        // Built from its shipped design: every control the class asks for is
        // looked up through require, which stops the test naming window and control.
        const auto builder = windowBuilders().value(windowClass);
        // An empty std::function converts to false, so a design file with no entry in
        // windowBuilders fails here.
        QVERIFY2(builder, qPrintable("no window class for " + windowClass));
        const std::unique_ptr<SkinForm> window = builder();
        // The window built by its class must report the same design name as the file it was
        // checked from.
        QCOMPARE(window->designName(), windowClass);
    }

    // A misspelt or unknown key is named with its window entry or control;
    // a key spelt another way than its class spells it counts as unknown.
    void unknownKeysAreNamed_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("unknown");
        // Every key here is one its reader takes, including a window-level lang and a control lang
        // with prefix. The row expects an empty result.
        const QByteArray good = R"({"window": {"w": 10, "h": 10, "kind": "owned", "lang": {"section": "A", "key": "b"}},
            "controls": [{"name": "lbl", "class": "Label", "x": 0, "y": 0, "w": 1, "h": 1, "twin": "sh",
                          "lang": {"section": "A", "key": "b", "prefix": "x"}, "props": {"caption": "a", "fore": 1}},
                         {"name": "ok", "class": "skinButton", "x": 0, "y": 0, "w": 1, "h": 1,
                          "props": {"BTYPE": 7, "TX": "OK"}},
                         {"name": "kx", "class": "KXLabel", "x": 0, "y": 0, "w": 1, "h": 1,
                          "props": {"caption": "a", "backColor": 1}}]})";
        QTest::newRow("all known") << good << QStringList();
        // Each report is written as the control name, a colon and the key as the design spells it.
        QTest::newRow("misspelt property")
            << QByteArray(R"({"controls": [{"name": "lbl", "class": "Label", "props": {"captoin": "a"}}]})")
            << QStringList{"lbl: captoin"};
        // A key that differs from the class's spelling only in case is still reported, with the
        // class's spelling added in brackets.
        QTest::newRow("other spelling")
            << QByteArray(R"({"controls": [{"name": "kx", "class": "KXLabel", "props": {"Caption": "a"}}]})")
            << QStringList{"kx: Caption (spelt caption)"};
        // BTYPE belongs to skinButton, so on a Label it is unknown.
        QTest::newRow("another class's key")
            << QByteArray(R"({"controls": [{"name": "lbl", "class": "Label", "props": {"BTYPE": 7}}]})")
            << QStringList{"lbl: BTYPE"};
        // ProgressBar takes no props at all, so any key given to it is reported.
        QTest::newRow("no keys at all")
            << QByteArray(R"({"controls": [{"name": "bar", "class": "ProgressBar", "props": {"max": 5}}]})")
            << QStringList{"bar: max"};
        // QCOMPARE compares the lists element by element, so the expected order matters. Within
        // one object, hidden comes before tooltp here, and in the font row Size comes before nmae.
        QTest::newRow("control entry")
            << QByteArray(R"({"controls": [{"name": "lbl", "class": "Label", "tooltp": "a", "hidden": true}]})")
            << QStringList{"lbl: hidden", "lbl: tooltp"};
        QTest::newRow("caption entry")
            << QByteArray(R"({"controls": [{"name": "lbl", "class": "Label", "lang": {"sektion": "A"}}]})")
            << QStringList{"lbl: sektion"};
        // A key inside the window's lang entry is reported under window with no lang step. This
        // differs from font and images, whose reports include the entry's own key.
        QTest::newRow("window entry") << QByteArray(R"({"window": {"plcae": "screen", "lang": {"kee": "b"}}})")
                                      << QStringList{"window: plcae", "window: kee"};
        // Keys inside a nested font object are reported with the property's name as an extra step.
        QTest::newRow("font entry") << QByteArray(R"({"controls": [{"name": "lbl", "class": "Label",
                                            "props": {"font": {"nmae": "Trebuchet MS", "Size": 9, "bold": true}}}]})")
                                    << QStringList{"lbl: font: Size (spelt size)", "lbl: font: nmae"};
        QTest::newRow("button font")
            << QByteArray(
                   R"({"controls": [{"name": "ok", "class": "skinButton", "props": {"FONT": {"italc": true}}}]})")
            << QStringList{"ok: FONT: italc"};
        // Each object in the images array is checked. The first is clean and only the second one's
        // kee is reported.
        QTest::newRow("image entry") << QByteArray(R"({"controls": [{"name": "il", "class": "ImageList",
                                            "props": {"images": [{"key": "a", "file": "b"}, {"kee": "c"}]}}]})")
                                     << QStringList{"il: images: kee"};
        // The design is only parsed, never applied, so an unknown class gives no warning here. Its
        // props are reported because no class lists them.
        QTest::newRow("unknown class") << QByteArray(
                                              R"({"controls": [{"name": "m", "class": "Mystery", "props": {"a": 1}}]})")
                                       << QStringList{"m: a"};
    }

    void unknownKeysAreNamed()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, unknown);
        const WindowDesign design = WindowDesign::fromJson(json);
        QVERIFY2(design.isValid(), qPrintable(design.errorString()));
        QCOMPARE(design.unknownKeys(), unknown);
    }

    // An enumerated value its reader does not know is named with its key.
    void unknownValuesAreNamed_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("unknown");
        // Every enumerated value here is known, and the row expects an empty result.
        QTest::newRow("all known") << QByteArray(R"({"window": {"place": "beside", "kind": "replacing"},
            "controls": [{"name": "lbl", "class": "Label", "props": {"align": "center"}},
                         {"name": "ok", "class": "skinButton", "props": {"BTYPE": 14, "FX": 0, "MPTR": 99}},
                         {"name": "kx", "class": "KXLabel", "props": {"backStyle": 0}}]})")
                                   << QStringList();
        // Values must match the known spelling exactly: centre is rejected where center is
        // accepted, and Right is rejected because of its capital.
        QTest::newRow("alignment")
            << QByteArray(R"({"controls": [{"name": "lbl", "class": "Label", "props": {"align": "centre"}}]})")
            << QStringList{"lbl: align = \"centre\""};
        QTest::newRow("alignment in capitals")
            << QByteArray(R"({"controls": [{"name": "lbl", "class": "Label", "props": {"align": "Right"}}]})")
            << QStringList{"lbl: align = \"Right\""};
        // Known and unknown numbers sit side by side. BTYPE 14 and MPTR 99 were accepted above,
        // but 15 and 50 are not. COLTYPE 0 is unknown and FX 2 is accepted. PICPOS given as the
        // string "1" is unknown. Strings are reported in quotes, numbers bare, in key order.
        QTest::newRow("button numbers") << QByteArray(R"({"controls": [{"name": "ok", "class": "skinButton",
                                            "props": {"BTYPE": 15, "COLTYPE": 0, "PICPOS": "1", "FX": 2, "MPTR": 50}}]})")
                                        << QStringList{"ok: BTYPE = 15", "ok: COLTYPE = 0", "ok: MPTR = 50",
                                                       "ok: PICPOS = \"1\""};
        QTest::newRow("label styles")
            << QByteArray(R"({"controls": [{"name": "kx", "class": "KXLabel", "props": {"borderStyle": 2}}]})")
            << QStringList{"kx: borderStyle = 2"};
        // Window values are reported under window, in the order place and then kind.
        QTest::newRow("window place and kind") << QByteArray(R"({"window": {"place": "centre", "kind": "owner"}})")
                                               << QStringList{"window: place = \"centre\"", "window: kind = \"owner\""};
    }

    void unknownValuesAreNamed()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, unknown);
        const WindowDesign design = WindowDesign::fromJson(json);
        QVERIFY2(design.isValid(), qPrintable(design.errorString()));
        QCOMPARE(design.unknownValues(), unknown);
    }

    // The lists are checked against their readers: built from every shipped
    // design, the windows and their controls read each listed key somewhere,
    // and read no key a design could not give.
    void listedKeysAreTheKeysRead()
    {
        // Every key is stored in lower case, so a key that differs only in case counts as the same
        // key.
        QHash<QString, QSet<QString>> read; // by list: "window", "control", "lang", or a class
        const auto note = [&read](const QString &list, const PropertyBag &bag) {
            for (const QString &k : bag.keysRead())
                read[list].insert(k.toLower());
        };
        const QStringList files = QDir(DesignDir).entryList({"*.json"}, QDir::Files, QDir::Name);
        // Each shipped design is built through its window class, so the bags record what the
        // class's own code read from them.
        for (const QString &f : files) {
            const auto builder = windowBuilders().value(QFileInfo(f).completeBaseName());
            QVERIFY(builder);
            const std::unique_ptr<SkinForm> window = builder();
            // The design held by the built window is the one whose bags recorded the reads. A
            // freshly parsed copy would hold none.
            const WindowDesign &design = window->design();
            note("window", design.window());
            note("lang", design.windowLang());
            for (const WindowDesign::Control &c : design.controls()) {
                note("control", c.entry);
                note("lang", c.lang);
                // Props are filed under the lower-cased class name, matching the keys of the
                // listed table built below.
                note(c.className.toLower(), c.props);
            }
        }
        // And each class once more, with a twin, whether a shipped design uses it so or not.
        const ControlRegistry &registry = ControlRegistry::standard();
        // Every registered class is built once more, with a twin, so keys read only when a twin
        // exists are also recorded.
        for (const QString &c : registry.classNames()) {
            const WindowDesign design = WindowDesign::fromJson(
                QString(R"({"controls": [{"name": "c", "class": "%1", "twin": "t"}]})").arg(c).toUtf8());
            QWidget host;
            // Applying the design is what reads the props. The returned controls are not needed.
            design.apply(&host);
            note(c.toLower(), design.controls().at(0).props);
        }
        QHash<QString, QStringList> listed{{"window", names(WindowDesign::windowKeys())},
                                           {"control", names(WindowDesign::controlKeys())},
                                           {"lang", names(WindowDesign::langKeys())}};
        for (const QString &c : registry.classNames())
            listed.insert(c.toLower(), registry.keys(c));
        QStringList faults;
        // The check runs both ways for each list: a listed key that no code read, and a read key
        // the list leaves out.
        for (auto it = listed.cbegin(); it != listed.cend(); ++it) {
            QSet<QString> lower;
            for (const QString &k : it.value()) {
                lower.insert(k.toLower());
                // Both sides are compared in lower case. The fault message keeps the listed
                // spelling.
                if (!read.value(it.key()).contains(k.toLower()))
                    faults << it.key() + ": " + k + " is listed but never read";
            }
            for (const QString &k : read.value(it.key()))
                if (!lower.contains(k))
                    faults << it.key() + ": " + k + " is read but not listed";
        }
        // Sorted so the failure message comes out the same on every run.
        faults.sort();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    // Each class lists the keys it reads: what a design gives through them arrives.
    void listedKeysAreRead()
    {
        const ControlRegistry &registry = ControlRegistry::standard();
        QVERIFY(registry.keys("Label").contains("caption"));
        // Class names are looked up whatever their case, and an unknown class yields an empty key
        // list rather than a failure.
        QVERIFY(registry.keys("label") == registry.keys("Label"));
        QVERIFY(registry.keys("NoSuchControl").isEmpty());
        // The lower-case caption and foreColor spellings reach KXLabel's caption and colour. The
        // KXLabel rows above show that the capitalised Caption is flagged.
        const QByteArray json = R"({"controls": [
              {"name": "kx", "class": "KXLabel", "x": 0, "y": 0, "w": 80, "h": 16,
               "props": {"caption": "lower", "foreColor": 255}}]})";
        QWidget host;
        const auto made = WindowDesign::fromJson(json).apply(&host);
        auto *kx = qobject_cast<KXLabel *>(made.value("kx"));
        QVERIFY(kx);
        QCOMPARE(kx->Caption(), QString("lower"));
        QCOMPARE(kx->ForeColor(), 255u);
    }

    // The dark look of the fields on the skins comes from the designs alone.
    void fieldLooks_data()
    {
        QTest::addColumn<QString>("windowClass");
        QTest::addColumn<QString>("control");
        // Each row names a window class found in windowBuilders and one of its controls by design
        // name.
        QTest::newRow("search box") << "AdvSearch"
                                    << "CRYTextBox1";
        QTest::newRow("tag title") << "MainFrm"
                                   << "EditID3Title";
        QTest::newRow("tag info") << "MainFrm"
                                  << "EditID3Info";
        QTest::newRow("assistant path") << "NewAssistant"
                                        << "FilePath";
        QTest::newRow("archive list") << "ZIP_Viewer"
                                      << "ListView1";
    }

    void fieldLooks()
    {
        QFETCH(QString, windowClass);
        QFETCH(QString, control);
        // The builder is called directly with no check, so every row must name a class in
        // windowBuilders.
        const std::unique_ptr<SkinForm> window = windowBuilders().value(windowClass)();
        auto *field = qobject_cast<QWidget *>(window->controls().value(control));
        QVERIFY(field);
        // The window is shown first, so the grab renders the field as it appears on screen.
        window->show();
        const QImage shot = field->grab().toImage();
        // Away from the text, the caret and the one-pixel frame.
        QCOMPARE(QColor(shot.pixel(shot.width() - 6, shot.height() - 4)), QColor(0x10, 0x15, 0x1D));
    }
};

KESTRIX_TEST_MAIN(WindowDesignTest)
#include "tst_windowdesign.moc"
