#include "controls/WindowDesign.h"

#include "controls/skinButton.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QWidget>

void ControlRegistry::add(const QString &className, Factory factory)
{
    m_factories.insert(className.toLower(), std::move(factory));
}

bool ControlRegistry::contains(const QString &className) const
{
    return m_factories.contains(className.toLower());
}

QWidget *ControlRegistry::create(const QString &className, QWidget *host, const QString &name,
                                 const PropertyBag &props) const
{
    const auto it = m_factories.constFind(className.toLower());
    if (it == m_factories.constEnd())
        return nullptr;
    return (*it)(host, name, props);
}

ControlRegistry &ControlRegistry::standard()
{
    static ControlRegistry registry = [] {
        ControlRegistry r;
        r.add(QStringLiteral("skinButton"), [](QWidget *host, const QString &name, const PropertyBag &props) {
            auto *b = new skinButton(host);
            b->setObjectName(name);
            b->ReadProperties(props);
            return static_cast<QWidget *>(b);
        });
        return r;
    }();
    return registry;
}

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
        c.props = PropertyBag(o.value(QStringLiteral("props")).toObject());
        if (c.name.isEmpty() || c.className.isEmpty()) {
            d.m_error = QStringLiteral("a control of the window design has no name or class");
            d.m_controls.clear();
            return d;
        }
        d.m_controls.append(c);
    }
    return d;
}

QHash<QString, QWidget *> WindowDesign::apply(QWidget *host, const ControlRegistry &registry) const
{
    QHash<QString, QWidget *> made;
    if (m_windowSize.width() >= 0 && m_windowSize.height() >= 0)
        host->resize(m_windowSize);
    for (const Control &c : m_controls) {
        QWidget *w = registry.create(c.className, host, c.name, c.props);
        if (!w) {
            qWarning("Window design: no control class \"%s\" (control %s)", qPrintable(c.className),
                     qPrintable(c.name));
            continue;
        }
        if (w->objectName().isEmpty())
            w->setObjectName(c.name);
        w->setGeometry(c.geometry);
        if (!c.visible)
            w->hide();
        else if (host->isVisible())
            w->show();
        made.insert(c.name, w);
    }
    return made;
}
