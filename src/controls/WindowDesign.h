#pragma once

#include "controls/ControlRegistry.h"
#include "controls/PropertyBag.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class ImageList;
class QObject;
class QWidget;

/// One window's design: its size and each control's class, place, size and properties.
/// Stored as res/designs/<WindowClass>.json:
/// {"window": {"w": 320, "h": 200}, "controls": [{"name": "skinButton1", "class": "skinButton",
///   "x": 8, "y": 8, "w": 75, "h": 23, "visible": true, "props": {"BTYPE": 7, "TX": "&OK"}}]}
/// A control may also name its "parent" (a control listed before it, else the window),
/// a "tooltip", a "twin": a copy of it under it, 2 pixels right and down, drawn as its
/// shadow in "twinFore" (black by default) and given every caption the control gets,
/// and "lang": {"section", "key", "prefix"}, its static caption from the language file.
/// The keys of "window" are SkinForm's; those of "props", the control class's (ControlRegistry).
/// Every entry is read through a PropertyBag, so the keys each reader asks for can be
/// checked against the lists below (PropertyBag::keysRead).
class WindowDesign
{
public:
    struct Control {
        QString name;
        QString className;
        QRect geometry;
        bool visible = true;
        QString parent;
        QString toolTip;
        QString twin;
        PropertyBag lang;
        PropertyBag props;
        PropertyBag entry; // the control's whole entry, as the design gives it
    };

    /// Reads ":/designs/<windowClass>.json".
    static WindowDesign fromResource(const QString &windowClass);
    static WindowDesign fromFile(const QString &path);
    static WindowDesign fromJson(const QByteArray &json);

    bool isValid() const { return m_error.isEmpty(); }
    QString errorString() const { return m_error; }
    QSize windowSize() const { return m_windowSize; }
    /// The "window" entry, and the "lang" entry in it.
    const PropertyBag &window() const { return m_window; }
    const PropertyBag &windowLang() const { return m_windowLang; }
    const QList<Control> &controls() const { return m_controls; }

    /// Sizes the host and creates every control on it (or on its parent control), each
    /// twin just before its control; a control of an unknown class is left out with a
    /// warning. Returns the controls and twins made, by name.
    QHash<QString, QObject *> apply(QWidget *host, const ControlRegistry &registry = ControlRegistry::standard()) const;

    /// The image list named `name`, which apply makes no object for: its "images"
    /// ({"file", "key"} each) at its "size" in pixels, 32 when it names none.
    /// Empty when the design has no such entry.
    std::unique_ptr<ImageList> imageList(const QString &name) const;

    /// Every key of the design that nothing reads, as "control: key" ("window:
    /// key" for the window's own entry, "control: key: inner" for a key inside
    /// a font or an image): a key is spelt as its list spells it, so a misspelt
    /// or unknown key shows here instead of being ignored.
    QStringList unknownKeys(const ControlRegistry &registry = ControlRegistry::standard()) const;
    /// Every value the key's reader does not know (an alignment, a place, a
    /// button type), as "control: key = value", which would read as the default.
    QStringList unknownValues(const ControlRegistry &registry = ControlRegistry::standard()) const;

    /// The keys of the "window" entry, of a control's entry and of a "lang" entry.
    static const DesignKeys &windowKeys();
    static const DesignKeys &controlKeys();
    static const DesignKeys &langKeys();
    /// The keys of each entry of an image list's "images".
    static const QStringList &imageKeys();

    /// The values the window's "kind" may take: "owned" (the default), "replacing".
    static const QStringList &kinds();

    /// The values the window's "place" may take, in the order the window base
    /// numbers them: "screen", "screenOnShow", "owner", "beside".
    static const QStringList &placements();

private:
    QString m_error;
    PropertyBag m_window;
    PropertyBag m_windowLang;
    QSize m_windowSize;
    QList<Control> m_controls;
};
