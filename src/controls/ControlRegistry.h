#pragma once

#include "controls/PropertyBag.h"

#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class QObject;
class QWidget;

/// A key a design may give, spelt as designs must spell it; with the values it
/// may take where its reader knows only some (empty: any), and the keys of the
/// entry it holds, or of each entry of the list it holds (a font, images).
struct DesignKey {
    DesignKey(const char *key) : name(QString::fromLatin1(key)) {}
    DesignKey(const QString &key, const QVariantList &allowed, const QStringList &inner = {})
        : name(key), values(allowed), subKeys(inner)
    {
    }
    /// A key whose value is a font (PropertyBag::readFont).
    static DesignKey font(const QString &key);
    /// A whole number from `first` to `last`.
    static QVariantList range(int first, int last);
    /// Whether `value` is one of the values, or any value when none are listed.
    bool allows(const QJsonValue &value) const;

    QString name;
    QVariantList values;
    QStringList subKeys;
};
using DesignKeys = QList<DesignKey>;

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
    void add(const QString &className, const DesignKeys &keys, Factory factory);
    /// A class that takes no design keys.
    void add(const QString &className, Factory factory);
    bool contains(const QString &className) const;
    /// The names of the design keys the class takes; empty for an unknown class.
    QStringList keys(const QString &className) const;
    /// The design keys the class takes, with their values and inner keys.
    const DesignKeys &designKeys(const QString &className) const;
    /// Every class, as added.
    QStringList classNames() const;
    /// Null when the class is unknown or its factory makes nothing.
    QObject *create(const QString &className, QWidget *host, const QString &name, const PropertyBag &props) const;

    /// The program's registry, with every class the program's designs use and
    /// the keys each takes (see ControlRegistry.cpp). Colours are 0x00BBGGRR.
    /// Keys are lower camel case ("fore", "rowHeight"), but for the skinned
    /// button, whose stored property names are capitals ("BTYPE", "TX").
    static ControlRegistry &standard();

private:
    struct Entry {
        QString className;
        DesignKeys keys;
        Factory factory;
    };
    QHash<QString, Entry> m_classes;
};
