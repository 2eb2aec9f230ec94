/*
 * Loads a window design into PropertyBags and builds it onto a host widget. The design is a JSON
 * object holding a window entry and a controls array. fromJson parses it and checks that each
 * control has a name and a class. apply then asks a ControlRegistry to create each control, its
 * optional twin first, places them and links twin captions. The static key tables list the keys a
 * design may use, and unknownKeys and unknownValues compare a design's entries against them to
 * report misspelt or unused keys and disallowed values.
 */
#include "controls/WindowDesign.h"

#include "controls/KXLabel.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/ImageList.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QWidget>

WindowDesign WindowDesign::fromResource(const QString &windowClass)
{
    // A window class "Main" reads ":/designs/Main.json" from the Qt resources.
    return fromFile(QStringLiteral(":/designs/") + windowClass + QStringLiteral(".json"));
}

WindowDesign WindowDesign::fromFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        WindowDesign d;
        // An unreadable file gives a design holding only an error, which isValid reports.
        d.m_error = QStringLiteral("The window design %1 cannot be read: %2").arg(path, f.errorString());
        return d;
    }
    WindowDesign d = fromJson(f.readAll());
    if (!d.isValid())
        d.m_error = path + QStringLiteral(": ") + d.m_error;
    return d;
}

WindowDesign WindowDesign::fromJson(const QByteArray &json)
{
    WindowDesign d;
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    // A parse error reports its byte offset; a valid document that is an array or a scalar is
    // rejected with its own message.
    if (err.error != QJsonParseError::NoError || !doc.isObject()) {
        d.m_error =
            err.error != QJsonParseError::NoError
                ? QStringLiteral("malformed window design at offset %1: %2").arg(err.offset).arg(err.errorString())
                : QStringLiteral("a window design must be a JSON object");
        return d;
    }
    const QJsonObject root = doc.object();
    // A missing or non-object window entry becomes an empty bag, so every window read takes its
    // default.
    d.m_window = PropertyBag(root.value(QStringLiteral("window")).toObject());
    d.m_windowLang = PropertyBag(d.m_window.readObject(QStringLiteral("lang")));
    // -1 marks a dimension the design does not give; apply resizes only when both are present.
    d.m_windowSize =
        QSize(d.m_window.read(QStringLiteral("w"), -1).toInt(), d.m_window.read(QStringLiteral("h"), -1).toInt());
    const QJsonArray controls = root.value(QStringLiteral("controls")).toArray();
    for (const QJsonValue &v : controls) {
        Control c;
        // A non-object element becomes an empty bag and so fails the name and class check below.
        c.entry = PropertyBag(v.toObject());
        const PropertyBag &o = c.entry;
        // Reads go through PropertyBag, so "Name" or "NAME" also match, and each key read is
        // recorded.
        c.name = o.read(QStringLiteral("name"), QString()).toString();
        c.className = o.read(QStringLiteral("class"), QString()).toString();
        c.geometry = QRect(o.read(QStringLiteral("x"), 0).toInt(), o.read(QStringLiteral("y"), 0).toInt(),
                           o.read(QStringLiteral("w"), 0).toInt(), o.read(QStringLiteral("h"), 0).toInt());
        c.visible = o.read(QStringLiteral("visible"), true).toBool();
        c.parent = o.read(QStringLiteral("parent"), QString()).toString();
        c.toolTip = o.read(QStringLiteral("tooltip"), QString()).toString();
        c.twin = o.read(QStringLiteral("twin"), QString()).toString();
        c.lang = PropertyBag(o.readObject(QStringLiteral("lang")));
        c.props = PropertyBag(o.readObject(QStringLiteral("props")));
        // One bad control voids the whole list: the controls are cleared and the error is set,
        // while the window entry stays loaded.
        if (c.name.isEmpty() || c.className.isEmpty()) {
            d.m_error = QStringLiteral("a control of the window design has no name or class");
            d.m_controls.clear();
            return d;
        }
        d.m_controls.append(c);
    }
    return d;
}

namespace
{

// Non-widget objects are left alone, and a tooltip is set only when one is given. A visible
// control is shown only if its parent already is; on a window not yet shown, it appears when the
// window does.
void place(QObject *made, const QRect &geometry, bool visible, const QString &toolTip)
{
    auto *w = qobject_cast<QWidget *>(made);
    if (!w)
        return;
    w->setGeometry(geometry);
    if (!toolTip.isEmpty())
        w->setToolTip(toolTip);
    if (!visible)
        w->hide();
    else if (w->parentWidget()->isVisible())
        w->show();
}

// The twin shows whatever caption its control gets, in its own colour, "twinFore".
void linkTwin(QObject *control, QObject *twin, const PropertyBag &props)
{
    const auto twinFore = [&props] { return props.read(QStringLiteral("twinFore"), 0).toUInt(); };
    // Linking needs the control and the twin to be of the same class; otherwise nothing is
    // connected. The twin's colour is set once, and because the twin is the connection's context,
    // the link ends when the twin is destroyed.
    if (auto *label = qobject_cast<CaptionLabel *>(control)) {
        auto *shadow = qobject_cast<CaptionLabel *>(twin);
        if (!shadow)
            return;
        shadow->setForeColor(twinFore());
        QObject::connect(label, &CaptionLabel::Change, shadow,
                         [label, shadow] { shadow->setCaption(label->Caption()); });
    } else if (auto *kx = qobject_cast<KXLabel *>(control)) {
        auto *shadow = qobject_cast<KXLabel *>(twin);
        if (!shadow)
            return;
        shadow->setForeColor(twinFore());
        // KXLabel reports caption changes only through PropertyChanged, so that signal is filtered
        // for "Caption".
        QObject::connect(kx, &KXLabel::PropertyChanged, shadow, [kx, shadow](const QString &name) {
            if (name == u"Caption")
                shadow->setCaption(kx->Caption());
        });
    }
}

} // namespace

QHash<QString, QObject *> WindowDesign::apply(QWidget *host, const ControlRegistry &registry) const
{
    QHash<QString, QObject *> made;
    if (m_windowSize.width() >= 0 && m_windowSize.height() >= 0)
        host->resize(m_windowSize);
    for (const Control &c : m_controls) {
        if (!registry.contains(c.className)) {
            qWarning("Window design: no control class \"%s\" (control %s)", qPrintable(c.className),
                     qPrintable(c.name));
            continue;
        }
        // Parents are looked up among controls already made, so a parent must come earlier in the
        // list. An empty, unknown, skipped or non-widget parent falls back to the host.
        QWidget *parent = qobject_cast<QWidget *>(made.value(c.parent));
        if (!parent)
            parent = host;
        // Made first, the twin lies under its control.
        if (!c.twin.isEmpty()) {
            // The twin uses the control's class and props but is named by the twin key. It sits 2
            // pixels lower and to the right, and never gets the tooltip.
            if (QObject *twin = registry.create(c.className, parent, c.twin, c.props)) {
                place(twin, c.geometry.translated(2, 2), c.visible, QString());
                made.insert(c.twin, twin);
            }
        }
        QObject *control = registry.create(c.className, parent, c.name, c.props);
        if (!control)
            continue; // a class the window builds itself
        place(control, c.geometry, c.visible, c.toolTip);
        // A duplicate name replaces the earlier entry in the returned map.
        made.insert(c.name, control);
        // Linking runs only when a twin was actually made. An empty twin name finds nothing, since
        // every made control has a non-empty name.
        if (QObject *twin = made.value(c.twin))
            linkTwin(control, twin, c.props);
    }
    return made;
}

std::unique_ptr<ImageList> WindowDesign::imageList(const QString &name) const
{
    for (const Control &c : m_controls) {
        if (c.name != name)
            continue;
        // The first control with this name wins. Its images are square, with the side taken from
        // "size" and defaulting to 32.
        const int side = c.props.read(QStringLiteral("size"), 32).toInt();
        auto images = std::make_unique<ImageList>(QSize(side, side));
        const QString &file = imageKeys().at(0);
        const QString &key = imageKeys().at(1);
        // Each image entry is a map keyed by imageKeys: the pixmap path, then the key the image is
        // added under.
        for (const QVariant &v : c.props.read(QStringLiteral("images"), QVariantList()).toList()) {
            const QVariantMap image = v.toMap();
            images->add(QPixmap(image.value(file).toString()), image.value(key).toString());
        }
        return images;
    }
    // A name with no control yields an empty list rather than null.
    return std::make_unique<ImageList>();
}

const QStringList &WindowDesign::placements()
{
    static const QStringList names{QStringLiteral("screen"), QStringLiteral("screenOnShow"), QStringLiteral("owner"),
                                   QStringLiteral("beside")};
    return names;
}

namespace
{

QVariantList variants(const QStringList &names)
{
    QVariantList list;
    for (const QString &n : names)
        list << n;
    return list;
}

} // namespace

const DesignKeys &WindowDesign::windowKeys()
{
    // place and kind are paired with the names from placements and kinds, turned into variants,
    // which unknownValues checks through allows.
    static const DesignKeys keys{"w",
                                 "h",
                                 "background",
                                 "backColor",
                                 "caption",
                                 "lang",
                                 "cancel",
                                 "default",
                                 "focus",
                                 "tabOrder",
                                 {"place", variants(placements())},
                                 {"kind", variants(kinds())}};
    return keys;
}

const DesignKeys &WindowDesign::controlKeys()
{
    // These match the keys fromJson reads for each control. Changing one side without the other
    // makes unknownKeys report a valid key or miss a bad one.
    static const DesignKeys keys{"name",    "class",  "x",       "y",    "w",    "h",
                                 "visible", "parent", "tooltip", "twin", "lang", "props"};
    return keys;
}

const DesignKeys &WindowDesign::langKeys()
{
    static const DesignKeys keys{"section", "key", "prefix", "suffix", "columns"};
    return keys;
}

const QStringList &WindowDesign::imageKeys()
{
    // imageList takes these by position: 0 is the file, 1 is the key.
    static const QStringList keys{"file", "key"};
    return keys;
}

const QStringList &WindowDesign::kinds()
{
    static const QStringList names{QStringLiteral("owned"), QStringLiteral("replacing")};
    return names;
}

namespace
{

QStringList names(const DesignKeys &keys)
{
    QStringList out;
    for (const DesignKey &k : keys)
        out << k.name;
    return out;
}

// Keys of `given` not in `known` exactly as spelt there, each as "where: key".
void addUnknown(QStringList &out, const QString &where, const QStringList &given, const QStringList &known)
{
    for (const QString &key : given) {
        // Exact spelling is required here although PropertyBag reads ignore case, so a key that
        // still works is reported together with the expected spelling. Example: "Caption" against
        // a known "caption" gives "window: Caption (spelt caption)".
        if (known.contains(key))
            continue;
        QString entry = where + QStringLiteral(": ") + key;
        for (const QString &k : known)
            if (k.compare(key, Qt::CaseInsensitive) == 0)
                entry += QStringLiteral(" (spelt %1)").arg(k);
        out << entry;
    }
}

// Each key of `entry`, and the keys inside a font or in each entry of a list.
void addUnknownIn(QStringList &out, const QString &where, const QJsonObject &entry, const DesignKeys &known)
{
    addUnknown(out, where, entry.keys(), names(known));
    for (const DesignKey &k : known) {
        const QJsonValue value = entry.value(k.name);
        // Only keys with sub-keys are descended into. A single object counts as a one-element
        // list, and a non-object element contributes no keys.
        if (k.subKeys.isEmpty() || value.isUndefined())
            continue;
        const QJsonArray inner = value.isArray() ? value.toArray() : QJsonArray{value};
        for (const QJsonValue &v : inner)
            addUnknown(out, where + QStringLiteral(": ") + k.name, v.toObject().keys(), k.subKeys);
    }
}

QString shown(const QJsonValue &value)
{
    if (value.isString())
        return u'"' + value.toString() + u'"';
    // Other values are serialised inside a one-element array, because QJsonDocument holds only
    // arrays or objects, and the brackets are then cut off: 12 gives "[12]", then "12".
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

void addUnknownValues(QStringList &out, const QString &where, const QJsonObject &entry, const DesignKeys &known)
{
    for (const DesignKey &k : known) {
        const QJsonValue value = entry.value(k.name);
        // Absent keys are not reported, only present values that the key does not allow.
        if (!value.isUndefined() && !k.allows(value))
            out << where + QStringLiteral(": ") + k.name + QStringLiteral(" = ") + shown(value);
    }
}

} // namespace

QStringList WindowDesign::unknownKeys(const ControlRegistry &registry) const
{
    QStringList out;
    // The window entry and its lang object are checked against their own tables. Each control's
    // entry, lang and props follow, with props checked against the registry's keys for that class.
    addUnknownIn(out, QStringLiteral("window"), m_window.toJson(), windowKeys());
    addUnknownIn(out, QStringLiteral("window"), m_windowLang.toJson(), langKeys());
    for (const Control &c : m_controls) {
        addUnknownIn(out, c.name, c.entry.toJson(), controlKeys());
        addUnknownIn(out, c.name, c.lang.toJson(), langKeys());
        addUnknownIn(out, c.name, c.props.toJson(), registry.designKeys(c.className));
    }
    return out;
}

QStringList WindowDesign::unknownValues(const ControlRegistry &registry) const
{
    QStringList out;
    addUnknownValues(out, QStringLiteral("window"), m_window.toJson(), windowKeys());
    // Values are checked on the window entry and on each control's props only.
    for (const Control &c : m_controls)
        addUnknownValues(out, c.name, c.props.toJson(), registry.designKeys(c.className));
    return out;
}
