#include "library/MainLayout.h"

#include "controls/PropertyBag.h"
#include "controls/lnkHyperlink.h"
#include "controls/skinButton.h"
#include "library/MainFrm.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/FlashMovie.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/TrayIcon.h"

#include <QAbstractScrollArea>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace
{

QColor fromBgr(quint32 bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

Qt::Alignment alignment(const QString &name)
{
    if (name == u"right")
        return Qt::AlignRight | Qt::AlignVCenter;
    if (name == u"center")
        return Qt::AlignCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

void styleLabel(CaptionLabel *label, const PropertyBag &bag, bool shadow)
{
    label->setFont(bag.readFont(QStringLiteral("font"), label->font()));
    label->setForeColor(shadow ? 0 : bag.read(QStringLiteral("fore"), 0xFFFFFF).toUInt());
    const bool wrap = bag.read(QStringLiteral("wrap"), false).toBool();
    label->setWordWrap(wrap);
    label->setAlignment(wrap ? (Qt::AlignLeft | Qt::AlignTop)
                             : alignment(bag.read(QStringLiteral("align"), "left").toString()));
    label->setText(bag.read(QStringLiteral("caption"), QString()).toString());
    label->setAttribute(Qt::WA_TranslucentBackground);
}

} // namespace

void MainLayout::build(MainFrm *frm, const QString &designPath)
{
    QFile file(designPath);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("main window design missing: %s", qPrintable(designPath));
        return;
    }
    const QJsonObject doc = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonObject window = doc.value(u"window").toObject();
    frm->setFixedSize(window.value(u"w").toInt(478), window.value(u"h").toInt(504));
    frm->setWindowTitle(window.value(u"caption").toString());
    frm->m_skin = QPixmap(window.value(u"skin").toString());

    QHash<QString, QWidget *> widgets;
    auto parentOf = [&](const QJsonObject &c) -> QWidget * {
        return widgets.value(c.value(u"parent").toString(), frm);
    };
    for (const QJsonValue &v : doc.value(u"controls").toArray()) {
        const QJsonObject c = v.toObject();
        const QString name = c.value(u"name").toString();
        const QString cls = c.value(u"class").toString();
        const PropertyBag bag(c.value(u"props").toObject());
        const QRect geometry(c.value(u"x").toInt(), c.value(u"y").toInt(), c.value(u"w").toInt(),
                             c.value(u"h").toInt());
        QWidget *w = nullptr;

        if (cls == u"skinButton") {
            auto *b = new skinButton(parentOf(c));
            b->setUserMode(true);
            b->ReadProperties(bag);
            frm->m_buttons.insert(name, b);
            w = b;
        } else if (cls == u"Label") {
            QWidget *parent = parentOf(c);
            const QString twin = c.value(u"twin").toString();
            if (!twin.isEmpty()) {
                // The twin is made first so that it lies under its label.
                auto *shadow = new CaptionLabel(parent);
                shadow->setObjectName(twin);
                styleLabel(shadow, bag, true);
                shadow->setGeometry(geometry.translated(2, 2));
                frm->m_labels.insert(twin, shadow);
                frm->m_shadows.insert(name, shadow);
            }
            auto *label = new CaptionLabel(parent);
            styleLabel(label, bag, false);
            if (CaptionLabel *shadow = frm->m_shadows.value(name))
                QObject::connect(label, &CaptionLabel::Change, shadow,
                                 [label, shadow] { shadow->setCaption(label->Caption()); });
            frm->m_labels.insert(name, label);
            w = label;
        } else if (cls == u"FileListBox") {
            auto *box = new FileListBox(parentOf(c));
            box->setPattern(bag.read(QStringLiteral("pattern"), QStringLiteral("*.*")).toString());
            (name == u"Games" ? frm->m_games : frm->m_file1) = box;
            // Out of sight and out of the focus chain: a focused list would select its first entry.
            box->hide();
            w = box;
        } else if (cls == u"PictureBox") {
            w = new QWidget(parentOf(c));
            if (name == u"Picture2")
                frm->m_picture2 = w;
            else
                frm->m_picture1.append(w);
            w->setVisible(bag.read(QStringLiteral("visible"), true).toBool());
        } else if (cls == u"ListView") {
            auto *list = new ListView(parentOf(c));
            list->setView(ListView::View::SmallIcon);
            list->setRowHeight(bag.read(QStringLiteral("rowHeight"), 33).toInt());
            // The list is as tall as its rows and pages inside its clip box: never scrolls itself.
            for (auto *area : list->findChildren<QAbstractScrollArea *>()) {
                area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                area->setFrameShape(QFrame::NoFrame);
            }
            list->setStyleSheet(QStringLiteral("QAbstractItemView { background: transparent; color: white; "
                                               "selection-background-color: #3a6ea5; }"));
            frm->m_listView1 = list;
            w = list;
        } else if (cls == u"ImageList") {
            frm->m_imageList1 = new ImageList(QSize(32, 32));
            for (const QJsonValue &img : c.value(u"props").toObject().value(u"images").toArray()) {
                const QJsonObject o = img.toObject();
                frm->m_imageList1->add(QPixmap(o.value(u"file").toString()), o.value(u"key").toString());
            }
            continue;
        } else if (cls == u"TextBox") {
            if (bag.read(QStringLiteral("multiline"), false).toBool()) {
                frm->m_editInfo = new QPlainTextEdit(parentOf(c));
                w = frm->m_editInfo;
            } else {
                auto *line = new QLineEdit(parentOf(c));
                (name == u"EditID3Title" ? frm->m_editTitle : frm->m_editCompany) = line;
                w = line;
            }
        } else if (cls == u"MoviePlayer") {
            frm->m_shockwaveFlash1 = new FlashMovie(parentOf(c));
            w = frm->m_shockwaveFlash1;
        } else if (cls == u"Timer") {
            frm->m_displayer = new QTimer(frm);
            frm->m_displayer->setObjectName(name);
            frm->m_displayer->setInterval(bag.read(QStringLiteral("interval"), 1000).toInt());
            continue;
        } else if (cls == u"TrayIcon") {
            frm->m_trayIcon1 = new TrayIcon(frm);
            frm->m_trayIcon1->setObjectName(name);
            continue;
        } else if (cls == u"lnkHyperlink") {
            frm->m_urlLinker = lnkHyperlink::create(parentOf(c), bag);
            w = frm->m_urlLinker;
        } else {
            continue; // components without a widget of their own (the common dialog)
        }
        w->setObjectName(name);
        w->setGeometry(geometry);
        widgets.insert(name, w);
        if (c.contains(u"tooltip"))
            w->setToolTip(c.value(u"tooltip").toString());
    }
    if (frm->m_listView1 && frm->m_imageList1)
        frm->m_listView1->setImageList(frm->m_imageList1);
    // The ZIP panel covers the other two when shown.
    if (frm->m_picture1.size() > 2)
        frm->m_picture1.at(2)->raise();
}
