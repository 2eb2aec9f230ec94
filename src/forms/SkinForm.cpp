/*
 * Builds a frameless window from a named design. The constructor reads the design's window entry
 * and decodes the background picture on a worker thread while the controls are made. It also
 * records the captions and shadow twins that later calls use. FormInstance then runs
 * applyCaptions, placeOnLoad and the load step in that order. Keyboard handling (Escape, Enter,
 * tab order, starting focus) and placement come from the same design and are checked when the
 * window is built, so a design naming an absent control stops the program. A title-bar drag runs
 * through an event filter, and closing or unloading hides the window and defers its deletion.
 */
#include "forms/SkinForm.h"

#include "controls/KXLabel.h"
#include "controls/SkinColor.h"
#include "controls/WindowDesign.h"
#include "controls/lnkHyperlink.h"
#include "controls/skinButton.h"
#include "core/Lang.h"
#include "core/Program.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/ListView.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include <future>

SkinForm::SkinForm(const QString &designName, QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_designName(designName)
{
    setObjectName(designName);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // While loadUnseen builds the window, this flag keeps it off screen, so its load step may show
    // it without the window system ever displaying it.
    if (s_unseen)
        setAttribute(Qt::WA_DontShowOnScreen);
    // The design is kept as a member because design() and imageList read it after construction.
    m_design = WindowDesign::fromResource(designName);
    const WindowDesign &design = m_design;
    if (!design.isValid())
        qFatal("window %s: %s", qPrintable(designName), qPrintable(design.errorString()));
    const PropertyBag &window = design.window();
    // The skin decodes on a worker while the controls are made: on a large window
    // these are the two costliest steps of its start, and they share nothing.
    const QString background = window.read(QStringLiteral("background"), QString()).toString();
    std::future<QImage> skin;
    if (!background.isEmpty())
        skin = std::async(std::launch::async, [background] { return QImage(background); });
    m_controls = design.apply(this);
    // The size is fixed from the design, and the background picture is drawn unscaled at 0,0.
    setFixedSize(design.windowSize());
    setWindowTitle(window.read(QStringLiteral("caption"), QString()).toString());
    // get blocks until the worker is done. A picture that fails to load gives a null pixmap, which
    // paintEvent then skips.
    if (skin.valid())
        m_background = QPixmap::fromImage(skin.get());
    if (window.contains(QStringLiteral("backColor"))) {
        // The value is stored as 0x00BBGGRR, so 0x000000FF means red. It is converted before it
        // reaches QColor, which expects RGB order.
        const quint32 bgr = window.read(QStringLiteral("backColor"), qint64(0)).toLongLong();
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor::fromRgb(SkinColor::toRgb(bgr)));
        setPalette(pal);
        setAutoFillBackground(true);
    }
    const auto captionOf = [](const QString &control, const PropertyBag &lang) {
        // A "columns" entry wins over "key" and turns the caption into a list view's headings.
        const bool columns = lang.contains(QStringLiteral("columns"));
        const QVariant keys = lang.read(columns ? QStringLiteral("columns") : QStringLiteral("key"), QVariant());
        QStringList list;
        // "key" may be a single string or an array. A single string becomes a one-element list, so
        // applyCaptions joins one text or several the same way.
        if (keys.typeId() == QMetaType::QVariantList) {
            for (const QVariant &k : keys.toList())
                list << k.toString();
        } else {
            list << keys.toString();
        }
        return Caption{control,
                       lang.read(QStringLiteral("section"), QString()).toString(),
                       list,
                       columns,
                       lang.read(QStringLiteral("prefix"), QString()).toString(),
                       lang.read(QStringLiteral("suffix"), QString()).toString()};
    };
    // The window's own caption is added first with an empty control name, which applyCaptions
    // reads as the window title.
    if (window.contains(QStringLiteral("lang")))
        m_captions.append(captionOf(QString(), design.windowLang()));
    for (const WindowDesign::Control &c : design.controls()) {
        if (!c.twin.isEmpty())
            m_twins.insert(c.name, c.twin);
        // A control whose lang entry serialises to empty JSON gets no caption.
        if (!c.lang.toJson().isEmpty())
            m_captions.append(captionOf(c.name, c.lang));
    }
    setUpKeys(window);
}

void SkinForm::setUpKeys(const PropertyBag &window)
{
    const auto named = [this, &window](const char *key) -> QWidget * {
        const QString name = window.read(QLatin1String(key), QString()).toString();
        if (name.isEmpty())
            return nullptr;
        // A name that is absent from m_controls or is not a widget is fatal, just like a missing
        // control in require.
        auto *w = qobject_cast<QWidget *>(m_controls.value(name));
        if (!w)
            qFatal("window %s: its \"%s\" names no control %s", qPrintable(m_designName), key, qPrintable(name));
        return w;
    };
    m_cancel = named("cancel");
    m_default = named("default");
    m_focus = named("focus");
    applyTabOrder(window.read(QStringLiteral("tabOrder"), QStringList()).toStringList());
    const QString place = window.read(QStringLiteral("place"), QString()).toString();
    // kind + 1 relies on placements() listing the places in the enum's order after Free. An empty
    // place gives -1, which becomes Free, and index 0 becomes Screen.
    const qsizetype kind = WindowDesign::placements().indexOf(place);
    if (!place.isEmpty() && kind < 0)
        qFatal("window %s: no place %s", qPrintable(m_designName), qPrintable(place));
    m_placeKind = Place(kind + 1);
    m_replacesMain = window.read(QStringLiteral("kind"), QString()).toString() == u"replacing";
    if (m_cancel) {
        // A shortcut, so Escape works whichever control has the keyboard.
        auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        escape->setContext(Qt::WindowShortcut);
        // m_cancel is read when the shortcut fires, so a cancel button destroyed since then
        // arrives as null and press ignores it.
        connect(escape, &QShortcut::activated, this, [this] { press(m_cancel); });
        m_cancelKey = escape;
    }
}

void SkinForm::applyTabOrder(const QStringList &names)
{
    // A control made of several (a list with its views) takes the keyboard in
    // each of them that can: all go in its place, in their own order.
    QList<QWidget *> stops;
    for (const QString &name : names) {
        auto *w = qobject_cast<QWidget *>(m_controls.value(name));
        if (!w)
            qFatal("window %s: its \"tabOrder\" names no control %s", qPrintable(m_designName), qPrintable(name));
        // Both the control and each focusable descendant become stops, so one named control can
        // contribute several stops.
        if (w->focusPolicy() & Qt::TabFocus)
            stops << w;
        for (QWidget *inner : w->findChildren<QWidget *>())
            if (inner->focusPolicy() & Qt::TabFocus)
                stops << inner;
    }
    // Chaining neighbours pairwise fixes the whole sequence. With fewer than two stops nothing
    // changes.
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

void SkinForm::press(QWidget *button)
{
    // A hidden or disabled button ignores Escape and Enter, just as it would ignore a click.
    if (!button || !button->isVisible() || !button->isEnabled())
        return;
    // A skinButton is tried first and gets its Click signal raised. Any other button gets an
    // ordinary click.
    if (auto *b = qobject_cast<skinButton *>(button))
        emit b->Click();
    else if (auto *a = qobject_cast<QAbstractButton *>(button))
        a->click();
}

void SkinForm::keyPressEvent(QKeyEvent *event)
{
    // Text boxes and options pass Enter on; a button or a list that takes it keeps it.
    const int key = event->key();
    if (m_default && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        press(m_default);
        // Returning without calling the base keeps Enter from reaching the parent widget.
        return;
    }
    QWidget::keyPressEvent(event);
}

void SkinForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shows that come from the window system, and forms embedded in another widget, skip both
    // placement and focus.
    if (event->spontaneous() || !isWindow())
        return;
    // Owner placement takes precedence over a remembered place, so the window re-centres over its
    // owner on each show from hidden.
    if (m_placeKind == Place::Owner)
        centreOnOwner();
    else if (m_hasPlace && windowHandle())
        windowHandle()->setPosition(m_place);
    focusStart();
}

void SkinForm::focusStart()
{
    if (!m_focus)
        return;
    m_focus->setFocus(Qt::OtherFocusReason);
    // A text kept from the last time is marked, so typing replaces it.
    if (auto *edit = qobject_cast<QLineEdit *>(m_focus.data()))
        edit->selectAll();
}

void SkinForm::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Unseen loads return early, so their off-screen position is never remembered as a place.
    if (event->spontaneous() || !isWindow() || testAttribute(Qt::WA_DontShowOnScreen))
        return;
    m_place = pos();
    m_hasPlace = true;
}

SkinForm::~SkinForm() = default;

std::unique_ptr<ImageList> SkinForm::imageList(const QString &name) const
{
    return m_design.imageList(name);
}

bool SkinForm::replacesMain() const
{
    return m_replacesMain;
}

QWidget *SkinForm::twinOf(const QString &name) const
{
    // An unknown name, or a control without a twin, yields an empty name whose lookup gives null.
    return qobject_cast<QWidget *>(m_controls.value(m_twins.value(name)));
}

void SkinForm::setBackground(const QPixmap &picture)
{
    m_background = picture;
    update();
}

void SkinForm::applyCaptions()
{
    for (const Caption &c : m_captions) {
        QStringList texts;
        for (const QString &key : c.keys)
            texts << LangText(c.section, key);
        if (c.columns) {
            // Column captions apply only to a ListView and are dropped on any other control.
            if (auto *list = qobject_cast<ListView *>(m_controls.value(c.control)))
                list->setColumnHeaders(texts);
            continue;
        }
        // For example, prefix "TitlePrefix" with key texts "Options" and " 2" and suffix "..."
        // gives Program::TitlePrefix + "Options 2...".
        const QString prefix = c.prefix == u"TitlePrefix" ? Program::TitlePrefix : c.prefix;
        const QString text = prefix + texts.join(QString()) + c.suffix;
        if (c.control.isEmpty())
            setWindowTitle(text);
        else
            setControlText(m_controls.value(c.control), text);
    }
}

void SkinForm::setControlText(QObject *control, const QString &text)
{
    // The skinned control kinds are tested before QLabel and QAbstractButton. A null or unknown
    // control is ignored.
    if (auto *b = qobject_cast<skinButton *>(control))
        b->setCaption(text);
    else if (auto *k = qobject_cast<KXLabel *>(control))
        k->setCaption(text);
    else if (auto *h = qobject_cast<lnkHyperlink *>(control))
        h->setCaption(text);
    else if (auto *l = qobject_cast<CaptionLabel *>(control))
        l->setCaption(text);
    else if (auto *q = qobject_cast<QLabel *>(control))
        q->setText(text);
    else if (auto *a = qobject_cast<QAbstractButton *>(control))
        a->setText(text);
    else if (auto *g = qobject_cast<QGroupBox *>(control))
        g->setTitle(text);
    else if (auto *e = qobject_cast<QLineEdit *>(control))
        e->setText(text);
}

void SkinForm::centreOnScreen(const QWidget *on)
{
    m_hasPlace = false; // a place chosen now replaces the one it was hidden at
    // The screen is taken from `on`, then from this window, then from the primary screen. With no
    // screen at all, the window stays where it is.
    QScreen *screen = on ? on->screen() : this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // The window's middle goes onto the available area's middle. For example, a 400×300 window on
    // a 1920×1040 area at 0,0 moves to 760,370.
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
}

void SkinForm::centreOnOwner()
{
    m_hasPlace = false;
    if (const QWidget *owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    else
        centreOnScreen();
}

void SkinForm::placeBeside(const QWidget *owner)
{
    m_hasPlace = false;
    QScreen *screen = owner ? owner->screen() : nullptr;
    if (!owner || !owner->isVisible() || !screen) {
        centreOnScreen();
        return;
    }
    const QRect area = screen->availableGeometry();
    const QRect o = owner->frameGeometry();
    // The window sits 8 pixels right of the owner. If that overflows, it goes 8 pixels left of the
    // owner, clamped to the area's left edge. For example, with an owner spanning 600 to 1500, a
    // 500-wide window and an area ending at 1919, x becomes 92.
    int x = o.right() + 8;
    if (x + width() > area.right())
        x = qMax(area.left(), o.left() - 8 - width());
    // The top lines up with the owner's top, clamped so the bottom stays in the area. qMax keeps
    // the upper bound no lower than area.top() even when the window is taller than the area.
    const int y = qBound(area.top(), o.top(), qMax(area.top(), area.bottom() - height()));
    move(x, y);
}

void SkinForm::placeOnLoad()
{
    // Only Screen is handled at load. ScreenOnShow and Beside wait for placeForOwner, and Owner
    // waits for showEvent.
    if (m_placeKind == Place::Screen)
        centreOnScreen();
}

void SkinForm::placeForOwner(const QWidget *owner)
{
    // ScreenOnShow centres only while hidden, so a window that is already visible keeps its place.
    if (m_placeKind == Place::Beside)
        placeBeside(owner);
    else if (m_placeKind == Place::ScreenOnShow && !isVisible())
        centreOnScreen();
}

void SkinForm::dragBy(QWidget *handle, DragSettle settle, bool moveCursor)
{
    // Setting a new handle removes the old filter, so only one handle drags at a time. A null
    // handle turns dragging off.
    if (m_drag.handle)
        m_drag.handle->removeEventFilter(this);
    m_drag = Drag{handle, std::move(settle), moveCursor, false, {}, {}};
    // The drag reads the pointer's screen position, which a label's own signals do not carry.
    if (handle)
        handle->installEventFilter(this);
}

bool SkinForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_drag.handle || !m_drag.handle)
        return QWidget::eventFilter(watched, event);
    // Only the mouse events are mouse events: the handle also gets paints, polishes, ...
    const auto screenPosition = [event] { return static_cast<QMouseEvent *>(event)->globalPosition().toPoint(); };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_drag.active = true;
        m_drag.from = screenPosition();
        // The press position and window origin are stored together. For example, a press at
        // 100,100 with the window at 50,50, followed by the pointer moving to 130,110, puts the
        // window at 80,60.
        m_drag.origin = pos();
        if (m_drag.moveCursor)
            setCursor(Qt::SizeAllCursor);
        break;
    case QEvent::MouseMove:
        // From the press, not from the last place, which the window system may not have confirmed yet.
        if (m_drag.active)
            move(m_drag.origin + (screenPosition() - m_drag.from));
        break;
    case QEvent::MouseButtonRelease:
        m_drag.active = false;
        if (m_drag.moveCursor)
            unsetCursor();
        // settle receives the frame and the whole screen geometry, not the available area, and the
        // window moves to the point it returns.
        if (QScreen *s = screen(); s && m_drag.settle)
            move(m_drag.settle(frameGeometry(), s->geometry()));
        break;
    default:
        break;
    }
    // Events are never consumed, so the handle still receives its own clicks.
    return QWidget::eventFilter(watched, event);
}

void SkinForm::unloadForm()
{
    // The flag makes a second unload do nothing, and it makes FormInstance build a fresh window on
    // the next use.
    if (m_unloading)
        return;
    m_unloading = true;
    // unloaded is emitted while the window is still visible. deleteLater waits for the event loop,
    // so handlers still on the stack keep a valid object.
    emit unloaded();
    hide();
    deleteLater();
}

void SkinForm::closeEvent(QCloseEvent *event)
{
    // Only hidden, a replacing window would leave the main window hidden too.
    event->ignore();
    unloadForm();
}

void SkinForm::paintEvent(QPaintEvent *)
{
    // With no picture nothing is painted, which leaves the backColor palette fill visible when the
    // design set one.
    if (m_background.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, m_background);
}

void SkinForm::missingControl(const char *name, const char *className) const
{
    // qFatal ends the program, which matches the [[noreturn]] declaration, so require never hands
    // back a null control.
    qFatal("window %s: its design has no %s named %s", qPrintable(m_designName), className, name);
}
