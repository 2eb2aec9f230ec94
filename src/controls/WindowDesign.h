#pragma once

#include "controls/PropertyBag.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

class QWidget;

/// Makes the controls a window design names, by their "class".
class ControlRegistry
{
public:
    /// Creates a control on host, named name, with its design properties already read.
    using Factory = std::function<QWidget *(QWidget *host, const QString &name, const PropertyBag &props)>;

    void add(const QString &className, Factory factory);
    bool contains(const QString &className) const;
    /// Null when the class is unknown.
    QWidget *create(const QString &className, QWidget *host, const QString &name, const PropertyBag &props) const;

    /// The program's registry; skinButton is always in it.
    static ControlRegistry &standard();

    /// Adds a class to the standard registry at start-up: static ControlRegistry::Register r("X", &make);
    struct Register {
        Register(const QString &className, Factory factory) { standard().add(className, std::move(factory)); }
    };

private:
    QHash<QString, Factory> m_factories;
};

/// One window's design: its size and each control's class, place, size and properties.
/// Stored as res/designs/<WindowClass>.json:
/// {"window": {"w": 320, "h": 200}, "controls": [{"name": "skinButton1", "class": "skinButton",
///   "x": 8, "y": 8, "w": 75, "h": 23, "visible": true, "props": {"BTYPE": 7, "TX": "&OK"}}]}
class WindowDesign
{
public:
    struct Control {
        QString name;
        QString className;
        QRect geometry;
        bool visible = true;
        PropertyBag props;
    };

    /// Reads ":/designs/<windowClass>.json".
    static WindowDesign fromResource(const QString &windowClass);
    static WindowDesign fromFile(const QString &path);
    static WindowDesign fromJson(const QByteArray &json);

    bool isValid() const { return m_error.isEmpty(); }
    QString errorString() const { return m_error; }
    QSize windowSize() const { return m_windowSize; }
    QJsonObject window() const { return m_window; }
    const QList<Control> &controls() const { return m_controls; }

    /// Sizes the host and creates every control on it; a control of an unknown class
    /// is left out with a warning. Returns the controls made, by name.
    QHash<QString, QWidget *> apply(QWidget *host, const ControlRegistry &registry = ControlRegistry::standard()) const;

private:
    QString m_error;
    QJsonObject m_window;
    QSize m_windowSize;
    QList<Control> m_controls;
};
