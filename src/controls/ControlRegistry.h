#pragma once

#include "controls/PropertyBag.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QObject;
class QWidget;

/// Makes the controls a window design names, by their "class", and knows the
/// design keys ("props") each class takes: the designs' vocabulary, in one place.
class ControlRegistry
{
public:
    /// Creates a control (or a component such as a timer) on host, named name,
    /// with its design properties already read. A factory may make nothing for
    /// a class the window builds itself from the design.
    using Factory = std::function<QObject *(QWidget *host, const QString &name, const PropertyBag &props)>;

    /// A class and the keys its designs may give it, spelt as the designs must
    /// spell them (the property bag reads them without regard to case).
    void add(const QString &className, const QStringList &keys, Factory factory);
    /// A class that takes no design keys.
    void add(const QString &className, Factory factory);
    bool contains(const QString &className) const;
    /// The design keys the class takes; empty for an unknown class.
    QStringList keys(const QString &className) const;
    /// Null when the class is unknown or its factory makes nothing.
    QObject *create(const QString &className, QWidget *host, const QString &name, const PropertyBag &props) const;

    /// The program's registry, with every class the program's designs use and
    /// the keys each takes (see ControlRegistry.cpp). Colours are 0x00BBGGRR.
    /// Keys are lower camel case ("fore", "rowHeight"), but for the skinned
    /// button, whose stored property names are capitals ("BTYPE", "TX").
    static ControlRegistry &standard();

private:
    struct Entry {
        QStringList keys;
        Factory factory;
    };
    QHash<QString, Entry> m_classes;
};
