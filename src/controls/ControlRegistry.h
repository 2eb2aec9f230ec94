#pragma once

#include "controls/PropertyBag.h"

#include <QHash>
#include <QString>
#include <functional>

class QObject;
class QWidget;

/// Makes the controls a window design names, by their "class".
class ControlRegistry
{
public:
    /// Creates a control (or a component such as a timer) on host, named name,
    /// with its design properties already read. A factory may make nothing for
    /// a class the window builds itself from the design.
    using Factory = std::function<QObject *(QWidget *host, const QString &name, const PropertyBag &props)>;

    void add(const QString &className, Factory factory);
    bool contains(const QString &className) const;
    /// Null when the class is unknown or its factory makes nothing.
    QObject *create(const QString &className, QWidget *host, const QString &name, const PropertyBag &props) const;

    /// The program's registry, with every class the program's designs use.
    /// Colours are 0x00BBGGRR. Among the properties it reads: a "Label"'s
    /// "fore", "foreDisabled", "align" (left, right, center, top), "wrap",
    /// "elide" and "hand" (the pointing cursor of a clickable caption); a
    /// "TextBox"'s dark look "back", "fore", "frame"; a "ListView"'s "back",
    /// "fore", "selection", "rowHeight" and "columnWidths"; a "Timer"'s
    /// "interval", "enabled" and "precise".
    static ControlRegistry &standard();

private:
    QHash<QString, Factory> m_factories;
};
