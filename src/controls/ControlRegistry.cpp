#include "controls/ControlRegistry.h"

#include "controls/KXLabel.h"
#include "controls/SkinColor.h"
#include "controls/WindowDesign.h"
#include "controls/lnkHyperlink.h"
#include "controls/skinButton.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/FlashMovie.h"
#include "platform/widgets/ImageBox.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/RowButtons.h"
#include "platform/widgets/TrayIcon.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>

namespace
{

// A label's "align", by name; any other name reads as "left".
const QList<std::pair<QString, Qt::Alignment>> &alignments()
{
    static const QList<std::pair<QString, Qt::Alignment>> names{
        {QStringLiteral("left"), Qt::AlignLeft | Qt::AlignVCenter},
        {QStringLiteral("right"), Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("center"), Qt::AlignCenter},
        {QStringLiteral("top"), Qt::AlignLeft | Qt::AlignTop}};
    return names;
}

Qt::Alignment alignment(const QString &name)
{
    for (const auto &[known, flags] : alignments())
        if (known == name)
            return flags;
    return alignments().front().second;
}

QVariantList alignmentNames()
{
    QVariantList names;
    for (const auto &entry : alignments())
        names << entry.first;
    return names;
}

QObject *makeLabel(QWidget *host, const QString &, const PropertyBag &bag)
{
    auto *label = new CaptionLabel(host);
    label->setFont(bag.readFont(QStringLiteral("font"), label->font()));
    if (bag.contains(QStringLiteral("foreDisabled")))
        label->setDisabledForeColor(bag.read(QStringLiteral("foreDisabled"), 0).toUInt());
    label->setForeColor(bag.read(QStringLiteral("fore"), 0xFFFFFF).toUInt());
    const bool wrap = bag.read(QStringLiteral("wrap"), false).toBool();
    label->setWordWrap(wrap);
    label->setElided(bag.read(QStringLiteral("elide"), false).toBool());
    label->setAlignment(wrap ? (Qt::AlignLeft | Qt::AlignTop)
                             : alignment(bag.read(QStringLiteral("align"), "left").toString()));
    label->setText(bag.read(QStringLiteral("caption"), QString()).toString());
    if (bag.read(QStringLiteral("hand"), false).toBool())
        label->setCursor(Qt::PointingHandCursor);
    // Labels lie on painted skins.
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

QString cssColor(const PropertyBag &bag, const QString &name, quint32 fallback)
{
    return QColor::fromRgb(SkinColor::toRgb(bag.read(name, fallback).toUInt())).name();
}

// A field drawn dark on a skin: "back", "fore" (white unless given) and "frame"
// (a one-pixel border), each 0x00BBGGRR. Without "back" the platform's look stays.
void setFieldLook(QWidget *field, const PropertyBag &bag)
{
    if (!bag.contains(QStringLiteral("back")))
        return;
    QString css = QStringLiteral("background: %1; color: %2;")
                      .arg(cssColor(bag, QStringLiteral("back"), 0), cssColor(bag, QStringLiteral("fore"), 0xFFFFFF));
    if (bag.contains(QStringLiteral("frame")))
        css += QStringLiteral(" border: 1px solid %1;").arg(cssColor(bag, QStringLiteral("frame"), 0));
    field->setStyleSheet(css);
}

QObject *makeTextBox(QWidget *host, const QString &, const PropertyBag &bag)
{
    QWidget *box = nullptr;
    if (bag.read(QStringLiteral("multiline"), false).toBool()) {
        auto *lines = new QPlainTextEdit(host);
        // Tab goes on to the next control here too: a keyboard user is never
        // caught in a box, and a tag's text holds no tab.
        lines->setTabChangesFocus(true);
        box = lines;
    } else {
        box = new QLineEdit(bag.read(QStringLiteral("text"), QString()).toString(), host);
    }
    setFieldLook(box, bag);
    return box;
}

QObject *makeListView(QWidget *host, const QString &, const PropertyBag &bag)
{
    auto *list = new ListView(host);
    if (bag.contains(QStringLiteral("rowHeight")))
        list->setRowHeight(bag.read(QStringLiteral("rowHeight"), 0).toInt());
    // Columns made now, so their widths hold; their headings come with the captions.
    const QVariantList widths = bag.read(QStringLiteral("columnWidths"), QVariantList()).toList();
    if (!widths.isEmpty()) {
        list->setColumnHeaders(QStringList(widths.size(), QString()));
        for (int i = 0; i < widths.size(); ++i)
            list->setColumnWidth(i, widths[i].toInt());
    }
    // The same dark look as a field, with "selection" as the marked row's colour.
    if (bag.contains(QStringLiteral("back")))
        list->setStyleSheet(
            QStringLiteral("QAbstractItemView { background: %1; color: %2; selection-background-color: %3; }")
                .arg(cssColor(bag, QStringLiteral("back"), 0), cssColor(bag, QStringLiteral("fore"), 0xFFFFFF),
                     cssColor(bag, QStringLiteral("selection"), 0)));
    return list;
}

QObject *makeFileListBox(QWidget *host, const QString &, const PropertyBag &bag)
{
    auto *box = new FileListBox(host);
    box->setPattern(bag.read(QStringLiteral("pattern"), QStringLiteral("*.*")).toString());
    return box;
}

QObject *makeImage(QWidget *host, const QString &, const PropertyBag &bag)
{
    auto *image = new ImageBox(host);
    image->setStretch(bag.read(QStringLiteral("stretch"), false).toBool());
    const QString picture = bag.read(QStringLiteral("picture"), QString()).toString();
    if (!picture.isEmpty())
        image->setPicture(QImage(picture));
    return image;
}

QObject *makeTimer(QWidget *host, const QString &, const PropertyBag &bag)
{
    auto *timer = new QTimer(host);
    timer->setInterval(bag.read(QStringLiteral("interval"), 0).toInt());
    // A coarse timer may fire up to 5% early: long delays the user counts on ask for a precise one.
    if (bag.read(QStringLiteral("precise"), false).toBool())
        timer->setTimerType(Qt::PreciseTimer);
    if (bag.read(QStringLiteral("enabled"), false).toBool())
        timer->start();
    return timer;
}

QObject *makeCheck(QAbstractButton *b, const PropertyBag &bag)
{
    b->setText(bag.read(QStringLiteral("caption"), QString()).toString());
    b->setChecked(bag.read(QStringLiteral("value"), false).toBool());
    b->setEnabled(bag.read(QStringLiteral("enabled"), true).toBool());
    if (bag.contains(QStringLiteral("font")))
        b->setFont(bag.readFont(QStringLiteral("font"), b->font()));
    return b;
}

// The keys each class reads from its design, by class: what a design may say.
// A key given to a control that has a twin reaches both.
const DesignKeys LabelKeys{
    "caption", DesignKey::font("font"), "fore", "foreDisabled", {"align", alignmentNames()}, "wrap", "elide", "hand",
    "twinFore"};
const DesignKeys TextBoxKeys{"text", "multiline", "back", "fore", "frame"};
const DesignKeys ListViewKeys{"rowHeight", "columnWidths", "back", "fore", "selection"};
const DesignKeys CheckKeys{"caption", "value", "enabled", DesignKey::font("font")};
const DesignKeys TimerKeys{"interval", "enabled", "precise"};
const DesignKeys ImageKeys{"picture", "stretch"};
// An image list is read by the window from its design (WindowDesign::imageList).
const DesignKeys ImageListKeys{{"images", {}, WindowDesign::imageKeys()}, "size"};
// The controls' own stored properties (ReadProperties), in the designs' spelling;
// the numbered ones take the values the control draws or points with.
const DesignKeys skinButtonKeys{{"BTYPE", DesignKey::range(skinButton::BoxedBevel, skinButton::GradientPanel)},
                                "TX",
                                "ENAB",
                                DesignKey::font("FONT"),
                                {"COLTYPE", DesignKey::range(skinButton::SchemeSystem, skinButton::SchemeContainer)},
                                "FOCUSR",
                                "BCOL",
                                "BCOLO",
                                "FCOL",
                                "FCOLO",
                                "MCOL",
                                {"MPTR", DesignKey::range(0, 15) << 99},
                                "MICON",
                                "PICN",
                                "PICH",
                                "UMCOL",
                                "SOFT",
                                {"PICPOS", DesignKey::range(skinButton::PicLeft, skinButton::PicBehind)},
                                "NGREY",
                                {"FX", DesignKey::range(skinButton::EffectNone, skinButton::EffectShadowed)},
                                "HAND",
                                "CHECK",
                                "VALUE"};
// Appearance flat or 3D, back style transparent or opaque, border none or single.
const DesignKeys KXLabelKeys{"caption",
                             DesignKey::font("font"),
                             "enabled",
                             {"appearance", DesignKey::range(0, 1)},
                             "backColor",
                             {"backStyle", DesignKey::range(0, 1)},
                             {"borderStyle", DesignKey::range(0, 1)},
                             "foreColor",
                             "twinFore"};
const DesignKeys lnkHyperlinkKeys{
    "caption", DesignKey::font("font"), "url", "hoverColour", "hoverUnderline", "autoSize", "foreColor", "backColor",
    "enabled"};

void addFormControls(ControlRegistry &r)
{
    r.add(QStringLiteral("CheckBox"), CheckKeys, [](QWidget *host, const QString &, const PropertyBag &props) {
        return makeCheck(new CheckBox(host), props);
    });
    // Option buttons with the same container choose one among them. Both kinds
    // take a click anywhere on their row.
    r.add(QStringLiteral("OptionButton"), CheckKeys, [](QWidget *host, const QString &, const PropertyBag &props) {
        return makeCheck(new OptionButton(host), props);
    });
    r.add(QStringLiteral("Frame"), {"caption"}, [](QWidget *host, const QString &, const PropertyBag &props) {
        return new QGroupBox(props.read(QStringLiteral("caption"), QString()).toString(), host);
    });
    r.add(QStringLiteral("ProgressBar"), [](QWidget *host, const QString &, const PropertyBag &) {
        auto *bar = new QProgressBar(host);
        bar->setTextVisible(false);
        return bar;
    });
    r.add(QStringLiteral("ListBox"),
          [](QWidget *host, const QString &, const PropertyBag &) { return new QListWidget(host); });
}

void addStandardControls(ControlRegistry &r)
{
    addFormControls(r);
    r.add(QStringLiteral("skinButton"), skinButtonKeys, [](QWidget *host, const QString &, const PropertyBag &props) {
        auto *b = new skinButton(host);
        b->ReadProperties(props);
        return b;
    });
    r.add(QStringLiteral("KXLabel"), KXLabelKeys,
          [](QWidget *host, const QString &, const PropertyBag &props) { return KXLabel::create(host, props); });
    r.add(QStringLiteral("lnkHyperlink"), lnkHyperlinkKeys,
          [](QWidget *host, const QString &, const PropertyBag &props) { return lnkHyperlink::create(host, props); });
    r.add(QStringLiteral("Label"), LabelKeys, &makeLabel);
    r.add(QStringLiteral("TextBox"), TextBoxKeys, &makeTextBox);
    r.add(QStringLiteral("ListView"), ListViewKeys, &makeListView);
    r.add(QStringLiteral("FileListBox"), {"pattern"}, &makeFileListBox);
    r.add(QStringLiteral("PictureBox"),
          [](QWidget *host, const QString &, const PropertyBag &) { return new QWidget(host); });
    r.add(QStringLiteral("MoviePlayer"),
          [](QWidget *host, const QString &, const PropertyBag &) { return new FlashMovie(host); });
    r.add(QStringLiteral("Image"), ImageKeys, &makeImage);
    r.add(QStringLiteral("Timer"), TimerKeys, &makeTimer);
    r.add(QStringLiteral("TrayIcon"),
          [](QWidget *host, const QString &, const PropertyBag &) { return new TrayIcon(host); });
    // No object of their own: the window fills an image list from its design
    // and asks for files through its own dialogs.
    const ControlRegistry::Factory nothing = [](QWidget *, const QString &, const PropertyBag &) -> QObject * {
        return nullptr;
    };
    r.add(QStringLiteral("ImageList"), ImageListKeys, nothing);
    r.add(QStringLiteral("CommonDialog"), nothing);
}

} // namespace

DesignKey DesignKey::font(const QString &key)
{
    return DesignKey(key, {}, PropertyBag::fontKeys());
}

QVariantList DesignKey::range(int first, int last)
{
    QVariantList values;
    for (int v = first; v <= last; ++v)
        values << v;
    return values;
}

bool DesignKey::allows(const QJsonValue &value) const
{
    if (values.isEmpty())
        return true;
    for (const QVariant &v : values) {
        // Numbers as numbers, names as spelt: what the readers compare.
        if (v.typeId() == QMetaType::Int ? value.isDouble() && value.toDouble() == v.toInt()
                                         : value.isString() && value.toString() == v.toString())
            return true;
    }
    return false;
}

void ControlRegistry::add(const QString &className, const DesignKeys &keys, Factory factory)
{
    m_classes.insert(className.toLower(), {className, keys, std::move(factory)});
}

void ControlRegistry::add(const QString &className, Factory factory)
{
    add(className, {}, std::move(factory));
}

bool ControlRegistry::contains(const QString &className) const
{
    return m_classes.contains(className.toLower());
}

QStringList ControlRegistry::keys(const QString &className) const
{
    QStringList names;
    for (const DesignKey &k : designKeys(className))
        names << k.name;
    return names;
}

const DesignKeys &ControlRegistry::designKeys(const QString &className) const
{
    static const DesignKeys none;
    const auto it = m_classes.constFind(className.toLower());
    return it == m_classes.constEnd() ? none : it->keys;
}

QStringList ControlRegistry::classNames() const
{
    QStringList names;
    for (const Entry &e : m_classes)
        names << e.className;
    return names;
}

QObject *ControlRegistry::create(const QString &className, QWidget *host, const QString &name,
                                 const PropertyBag &props) const
{
    const auto it = m_classes.constFind(className.toLower());
    if (it == m_classes.constEnd())
        return nullptr;
    QObject *made = it->factory(host, name, props);
    if (made && made->objectName().isEmpty())
        made->setObjectName(name);
    return made;
}

ControlRegistry &ControlRegistry::standard()
{
    // Registered here, not from each control's file: the program links its
    // controls from a static library, which would drop an unreferenced file
    // and its registration with it.
    static ControlRegistry registry = [] {
        ControlRegistry r;
        addStandardControls(r);
        return r;
    }();
    return registry;
}
