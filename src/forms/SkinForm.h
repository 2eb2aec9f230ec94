#pragma once

#include "controls/WindowDesign.h"

#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class PropertyBag;

/// A skinned window made from its design (res/designs/<Class>.json): its size
/// and background picture, its controls with their shadow twins, and the
/// static captions the design names in the language file. A window class on
/// this base holds behaviour only.
///
/// The design's "window" entry: "w", "h", "background" (a picture drawn at
/// 0, 0), "backColor" (0x00BBGGRR, filled under the picture), "caption" (the
/// title) and "lang" (the title from the language file, see applyCaptions).
/// Keyboard and placement, each naming a control of the design: "cancel" (the
/// button Escape presses), "default" (the button Enter in a text box or on an
/// option presses), "focus" (the control that has the keyboard when the window
/// is shown), "tabOrder" (the controls Tab goes through, in order, before any
/// other); "place" (see WindowDesign::placements): "screen" centres the
/// window on its screen when it is loaded, "screenOnShow" each time it is
/// shown from hidden by the window hub, "owner" centres it over its owner each
/// time it is shown from hidden, "beside" puts it beside its owner each time
/// the window hub shows it. "kind" says how the window hub shows it:
/// "replacing" (in place of the main window) or "owned" (the default, above
/// its owner).
class SkinForm : public QWidget
{
    Q_OBJECT

public:
    ~SkinForm() override;

    /// The control of the design named `name`, or null when it has none of that type.
    template <class T> T *control(const QString &name) const { return qobject_cast<T *>(m_controls.value(name)); }
    /// Every control the design made, twins included, by name.
    const QHash<QString, QObject *> &controls() const { return m_controls; }
    /// The twin drawn under a control as its shadow, or null.
    QWidget *twinOf(const QString &name) const;

    QString designName() const { return m_designName; }
    /// The design the window was built from, as its readers left it (PropertyBag::keysRead).
    const WindowDesign &design() const { return m_design; }
    /// The design's "kind": shown in place of the main window, else above its owner.
    bool replacesMain() const;
    /// The design's image list named `name` (see WindowDesign::imageList).
    std::unique_ptr<ImageList> imageList(const QString &name) const;
    const QPixmap &background() const { return m_background; }
    void setBackground(const QPixmap &picture);

    /// Sets every static caption the design names: a control's "lang" entry
    /// {"section", "key", "prefix", "suffix"} takes the language text, after the
    /// prefix ("TitlePrefix" stands for the program's title prefix) and before
    /// the suffix; "key" may list several keys, whose texts follow each other.
    /// A list view's {"section", "columns": [keys]} gives its column headings.
    /// Runs in design order.
    void applyCaptions();

    /// Places the window in the middle of its screen, or of the screen `on` is on.
    void centreOnScreen(const QWidget *on = nullptr);
    /// Places the window in the middle of its owner (its parent window);
    /// in the middle of its screen when it has none.
    void centreOnOwner();
    /// Places the window beside `owner` (right of it, else left of it), so
    /// the owner's buttons stay in reach; centred when there is no owner.
    void placeBeside(const QWidget *owner);
    /// Places the window as its design says before the window hub shows it
    /// for `owner` ("beside", "screenOnShow"); other places change nothing.
    void placeForOwner(const QWidget *owner);

    /// Where a dragged window settles when the pointer lets go, from its
    /// frame and its screen's area.
    using DragSettle = std::function<QPoint(const QRect &frame, const QRect &screen)>;
    /// Makes `handle` a title bar: pressed and dragged, it moves the window,
    /// measured from the press; on release `settle` (when given) places the
    /// window. With `moveCursor` the window shows the move cursor meanwhile.
    void dragBy(QWidget *handle, DragSettle settle = {}, bool moveCursor = false);

    /// Hides the window and destroys it once the event being handled is done,
    /// so a window may unload itself from its own handlers. The next use loads
    /// a fresh one on its design defaults.
    void unloadForm();
    bool isUnloading() const { return m_unloading; }

    /// Builds and loads the window where nobody sees it: its load step may
    /// show it, the window system never does; it ends loaded and hidden.
    template <class W> static W *loadUnseen()
    {
        if (W *w = W::existing())
            return w;
        s_unseen = true;
        W *w = W::instance();
        s_unseen = false;
        w->hide();
        w->setAttribute(Qt::WA_DontShowOnScreen, false);
        return w;
    }

    /// Gives the keyboard to the control the design names as "focus" (a text
    /// in it marked, so typing replaces it); nothing when it names none.
    void focusStart();

    /// The Escape key's shortcut when the design names a cancel button, else null.
    QObject *cancelKey() const { return m_cancelKey; }

    /// Sets the caption of any control kind the designs use.
    static void setControlText(QObject *control, const QString &text);

signals:
    /// Raised by unloadForm, before the window is hidden.
    void unloaded();

protected:
    /// Builds the window from its design. A design that cannot be read is fatal:
    /// the designs are built into the program.
    explicit SkinForm(const QString &designName, QWidget *parent = nullptr,
                      Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint);

    /// A control the window works with. Checked once, when the window is
    /// built: a design without it stops the program with a message naming both.
    template <class T> T *require(const QString &name) const
    {
        T *c = control<T>(name);
        if (!c)
            missingControl(qPrintable(name), T::staticMetaObject.className());
        return c;
    }
    template <class T> T *require(const char *name) const { return require<T>(QString::fromLatin1(name)); }

    /// The window's load step, run when the window is loaded (see FormInstance).
    virtual void Form_Load() {}

    void paintEvent(QPaintEvent *event) override;
    /// Runs the title-bar drag (see dragBy).
    bool eventFilter(QObject *watched, QEvent *event) override;
    /// A window shown again comes back where it was hidden: the window system
    /// is given that place instead of choosing one.
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    /// Enter that no control took presses the default button.
    void keyPressEvent(QKeyEvent *event) override;
    /// Closed by the window system, a window unloads as its own close button
    /// does; a window whose close does more overrides this.
    void closeEvent(QCloseEvent *event) override;

private:
    template <class W, bool LoadOnFirstUse> friend class FormInstance;
    [[noreturn]] void missingControl(const char *name, const char *className) const;
    void setUpKeys(const PropertyBag &window);
    /// The design's "tabOrder": Tab goes through these controls in this order.
    void applyTabOrder(const QStringList &names);
    /// The design's "screen" place, taken when the window is loaded.
    void placeOnLoad();
    static void press(QWidget *button);

    static inline bool s_unseen = false;
    QString m_designName;
    WindowDesign m_design;
    QPixmap m_background;
    QHash<QString, QObject *> m_controls;
    QHash<QString, QString> m_twins; // control -> twin name
    struct Caption {
        QString control; // empty for the window's title
        QString section;
        QStringList keys;     // their texts, one after another
        bool columns = false; // the keys are a list view's column headings
        QString prefix;
        QString suffix;
    };
    QList<Caption> m_captions;
    bool m_unloading = false;
    QPointer<QWidget> m_cancel; // pressed by Escape
    QObject *m_cancelKey = nullptr;
    QPointer<QWidget> m_default; // pressed by Enter
    QPointer<QWidget> m_focus;   // has the keyboard when shown
    enum class Place { Free, Screen, ScreenOnShow, Owner, Beside };
    Place m_placeKind = Place::Free;
    bool m_replacesMain = false;
    bool m_hasPlace = false;
    QPoint m_place; // where the window was when it was last hidden
    struct Drag {
        QPointer<QWidget> handle;
        DragSettle settle;
        bool moveCursor = false;
        bool active = false;
        QPoint from;   // pointer at the press, on the screen
        QPoint origin; // window's place at the press
    } m_drag;
};

/// One instance per window class, created and loaded on first use.
/// `class MiniRix : public SkinForm, public FormInstance<MiniRix>`.
/// A window whose load step its caller runs (the start-up window) passes
/// LoadOnFirstUse = false: instance() then only builds it from its design.
template <class W, bool LoadOnFirstUse = true> class FormInstance
{
public:
    /// The window, building it when there is none, and loading it (captions, load step).
    static W *instance()
    {
        if (!slot() || slot()->isUnloading()) {
            W *w = new W;
            slot() = w;
            SkinForm *form = w;
            form->applyCaptions();
            form->placeOnLoad();
            if (LoadOnFirstUse)
                form->Form_Load();
        }
        return slot();
    }
    /// The loaded window, or null; never loads one.
    static W *existing() { return slot() && !slot()->isUnloading() ? slot().data() : nullptr; }
    /// Unloads the window if it is loaded.
    static void unload()
    {
        if (W *w = existing())
            w->unloadForm();
    }
    /// The window built from its design only, not loaded and not the instance:
    /// a design that lacks a control the class asks for stops here.
    static std::unique_ptr<SkinForm> buildOnly() { return std::unique_ptr<SkinForm>(new W); }

private:
    static QPointer<W> &slot()
    {
        static QPointer<W> s;
        return s;
    }
};
