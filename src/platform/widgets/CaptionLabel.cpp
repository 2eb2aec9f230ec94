/*
 * Extends QLabel so that caption changes and mouse clicks become signals and colours are given as
 * 0x00BBGGRR values. An over-wide single-line caption is either elided or drawn in a shrunk font.
 * paintEvent tries elision first, fits only when nothing is elided, and otherwise uses the plain
 * QLabel paint; the tooltip handler reuses the elision test to show the full text.
 */
#include "platform/widgets/CaptionLabel.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

CaptionLabel::CaptionLabel(QWidget *parent) : QLabel(parent)
{
    // Sets the palette to black so it matches m_foreColor's initial 0.
    setForeColor(0);
}

void CaptionLabel::setCaption(const QString &caption)
{
    // Setting the same text raises no Change, so listeners see only real changes.
    if (caption == text())
        return;
    setText(caption);
    emit Change();
}

namespace
{
QColor fromBgr(quint32 bgr)
{
    // The low byte is red: 0x0000FF gives QColor(255, 0, 0).
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}
} // namespace

void CaptionLabel::setForeColor(quint32 bgr)
{
    m_foreColor = bgr;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, fromBgr(bgr));
    if (m_disabledFore)
        p.setColor(QPalette::Disabled, QPalette::WindowText, fromBgr(*m_disabledFore));
    setPalette(p);
}

void CaptionLabel::setDisabledForeColor(quint32 bgr)
{
    m_disabledFore = bgr;
    // Reapplies the palette so the new disabled colour takes effect at once.
    setForeColor(m_foreColor);
}

void CaptionLabel::setElided(bool on)
{
    m_elided = on;
    update();
}

void CaptionLabel::setFitted(bool on)
{
    m_fitted = on;
    update();
}

std::optional<QFont> CaptionLabel::narrowerFont() const
{
    const QString full = text();
    const int room = contentsRect().width();
    // Gives nothing when fitting is off, for wrapped or multi-line text, or when the text already
    // fits.
    if (!m_fitted || wordWrap() || full.contains(u'\n') || QFontMetricsF(font()).horizontalAdvance(full) <= room)
        return std::nullopt;
    QFont f = font();
    // Half a point at a time: glyph widths do not scale exactly with the size.
    while (f.pointSizeF() > 1 && QFontMetricsF(f).horizontalAdvance(full) > room)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    return f;
}

QString CaptionLabel::shortened() const
{
    const QString full = text();
    if (!m_elided || wordWrap() || full.contains(u'\n') || textFormat() == Qt::RichText ||
        (textFormat() == Qt::AutoText && Qt::mightBeRichText(full)))
        return QString();
    const QString shown = fontMetrics().elidedText(full, Qt::ElideRight, contentsRect().width());
    // Empty when elision changes nothing, which tells paintEvent and event to leave the text
    // alone.
    return shown == full ? QString() : shown;
}

bool CaptionLabel::event(QEvent *event)
{
    // Only when no tooltip was set explicitly.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const QString shown = shortened();
        if (!shown.isEmpty()) {
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
            return true;
        }
    }
    return QLabel::event(event);
}

void CaptionLabel::paintEvent(QPaintEvent *event)
{
    QString shown = shortened();
    const std::optional<QFont> narrower = shown.isEmpty() ? narrowerFont() : std::nullopt;
    if (shown.isEmpty() && !narrower) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    if (narrower) {
        p.setFont(*narrower);
        shown = text();
    }
    style()->drawItemText(&p, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shown, foregroundRole());
}

void CaptionLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    emit MouseDown(event->button(), event->position().toPoint());
}

void CaptionLabel::mouseMoveEvent(QMouseEvent *event)
{
    emit MouseMove(event->buttons(), event->position().toPoint());
}

void CaptionLabel::mouseReleaseEvent(QMouseEvent *event)
{
    emit MouseUp(event->button(), event->position().toPoint());
    // A click needs a left press and release inside the label; dragging out before releasing
    // cancels it.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit Click();
}
