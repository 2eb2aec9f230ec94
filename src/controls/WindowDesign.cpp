#include "controls/WindowDesign.h"

#include "controls/KXLabel.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/ImageList.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QWidget>

WindowDesign WindowDesign::fromResource(const QString &windowClass)
{
    return fromFile(QStringLiteral(":/designs/") + windowClass + QStringLiteral(".json"));
}

WindowDesign WindowDesign::fromFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        WindowDesign d;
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
    if (err.error != QJsonParseError::NoError || !doc.isObject()) {
        d.m_error =
            err.error != QJsonParseError::NoError
                ? QStringLiteral("malformed window design at offset %1: %2").arg(err.offset).arg(err.errorString())
                : QStringLiteral("a window design must be a JSON object");
        return d;
    }
    const QJsonObject root = doc.object();
    d.m_window = root.value(QStringLiteral("window")).toObject();
    d.m_windowSize =
        QSize(d.m_window.value(QStringLiteral("w")).toInt(-1), d.m_window.value(QStringLiteral("h")).toInt(-1));
    const QJsonArray controls = root.value(QStringLiteral("controls")).toArray();
    for (const QJsonValue &v : controls) {
        const QJsonObject o = v.toObject();
        Control c;
        c.name = o.value(QStringLiteral("name")).toString();
        c.className = o.value(QStringLiteral("class")).toString();
        c.geometry = QRect(o.value(QStringLiteral("x")).toInt(), o.value(QStringLiteral("y")).toInt(),
                           o.value(QStringLiteral("w")).toInt(), o.value(QStringLiteral("h")).toInt());
        c.visible = o.value(QStringLiteral("visible")).toBool(true);
        c.parent = o.value(QStringLiteral("parent")).toString();
        c.toolTip = o.value(QStringLiteral("tooltip")).toString();
        c.twin = o.value(QStringLiteral("twin")).toString();
        c.lang = o.value(QStringLiteral("lang")).toObject();
        c.props = PropertyBag(o.value(QStringLiteral("props")).toObject());
        c.entryKeys = o.keys();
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

// The twin shows whatever caption its control gets, in its own colour.
void linkTwin(QObject *control, QObject *twin, quint32 twinFore)
{
    if (auto *label = qobject_cast<CaptionLabel *>(control)) {
        auto *shadow = qobject_cast<CaptionLabel *>(twin);
        if (!shadow)
            return;
        shadow->setForeColor(twinFore);
        QObject::connect(label, &CaptionLabel::Change, shadow,
                         [label, shadow] { shadow->setCaption(label->Caption()); });
    } else if (auto *kx = qobject_cast<KXLabel *>(control)) {
        auto *shadow = qobject_cast<KXLabel *>(twin);
        if (!shadow)
            return;
        shadow->setForeColor(twinFore);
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
        QWidget *parent = qobject_cast<QWidget *>(made.value(c.parent));
        if (!parent)
            parent = host;
        // Made first, the twin lies under its control.
        if (!c.twin.isEmpty()) {
            if (QObject *twin = registry.create(c.className, parent, c.twin, c.props)) {
                place(twin, c.geometry.translated(2, 2), c.visible, QString());
                made.insert(c.twin, twin);
            }
        }
        QObject *control = registry.create(c.className, parent, c.name, c.props);
        if (!control)
            continue; // a class the window builds itself
        place(control, c.geometry, c.visible, c.toolTip);
        made.insert(c.name, control);
        if (QObject *twin = made.value(c.twin))
            linkTwin(control, twin, c.props.read(QStringLiteral("twinFore"), 0).toUInt());
    }
    return made;
}

std::unique_ptr<ImageList> WindowDesign::imageList(const QString &name) const
{
    for (const Control &c : m_controls) {
        if (c.name != name)
            continue;
        const int side = c.props.read(QStringLiteral("size"), 32).toInt();
        auto images = std::make_unique<ImageList>(QSize(side, side));
        for (const QVariant &v : c.props.read(QStringLiteral("images"), QVariantList()).toList()) {
            const QVariantMap image = v.toMap();
            images->add(QPixmap(image.value(QStringLiteral("file")).toString()),
                        image.value(QStringLiteral("key")).toString());
        }
        return images;
    }
    return std::make_unique<ImageList>();
}

const QStringList &WindowDesign::placements()
{
    static const QStringList names{QStringLiteral("screen"), QStringLiteral("screenOnShow"), QStringLiteral("owner"),
                                   QStringLiteral("beside")};
    return names;
}

const QStringList &WindowDesign::windowKeys()
{
    static const QStringList keys{"w",      "h",       "background", "backColor", "caption", "lang",
                                  "cancel", "default", "focus",      "place",     "kind"};
    return keys;
}

const QStringList &WindowDesign::controlKeys()
{
    static const QStringList keys{"name",    "class",  "x",       "y",    "w",    "h",
                                  "visible", "parent", "tooltip", "twin", "lang", "props"};
    return keys;
}

const QStringList &WindowDesign::langKeys()
{
    static const QStringList keys{"section", "key", "prefix", "suffix", "columns"};
    return keys;
}

const QStringList &WindowDesign::kinds()
{
    static const QStringList names{QStringLiteral("owned"), QStringLiteral("replacing")};
    return names;
}

namespace
{

// Keys of `given` not in `known` exactly as spelt there, each as "where: key".
void addUnknown(QStringList &out, const QString &where, const QStringList &given, const QStringList &known)
{
    for (const QString &key : given) {
        if (known.contains(key))
            continue;
        QString entry = where + QStringLiteral(": ") + key;
        for (const QString &k : known)
            if (k.compare(key, Qt::CaseInsensitive) == 0)
                entry += QStringLiteral(" (spelt %1)").arg(k);
        out << entry;
    }
}

} // namespace

QStringList WindowDesign::unknownKeys(const ControlRegistry &registry) const
{
    QStringList out;
    addUnknown(out, QStringLiteral("window"), m_window.keys(), windowKeys());
    addUnknown(out, QStringLiteral("window"), m_window.value(QStringLiteral("lang")).toObject().keys(), langKeys());
    for (const Control &c : m_controls) {
        addUnknown(out, c.name, c.entryKeys, controlKeys());
        addUnknown(out, c.name, c.lang.keys(), langKeys());
        addUnknown(out, c.name, c.props.toJson().keys(), registry.keys(c.className));
    }
    return out;
}
