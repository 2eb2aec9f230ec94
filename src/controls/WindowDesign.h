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
        QJsonObject lang;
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

    /// Sizes the host and creates every control on it (or on its parent control), each
    /// twin just before its control; a control of an unknown class is left out with a
    /// warning. Returns the controls and twins made, by name.
    QHash<QString, QObject *> apply(QWidget *host, const ControlRegistry &registry = ControlRegistry::standard()) const;

    /// The image list named `name`, which apply makes no object for: its "images"
    /// ({"file", "key"} each) at its "size" in pixels, 32 when it names none.
    /// Empty when the design has no such entry.
    std::unique_ptr<ImageList> imageList(const QString &name) const;

    /// The values the window's "place" may take, in the order the window base
    /// numbers them: "screen", "screenOnShow", "owner", "beside".
    static const QStringList &placements();

private:
    QString m_error;
    QJsonObject m_window;
    QSize m_windowSize;
    QList<Control> m_controls;
};
