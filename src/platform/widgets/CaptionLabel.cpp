#include "platform/widgets/CaptionLabel.h"

#include <QMouseEvent>

CaptionLabel::CaptionLabel(QWidget *parent) : QLabel(parent)
{
    setForeColor(0);
}

void CaptionLabel::setCaption(const QString &caption)
{
    if (caption == text())
        return;
    setText(caption);
    emit Change();
}

void CaptionLabel::setForeColor(quint32 bgr)
{
    m_foreColor = bgr;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
    setPalette(p);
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
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit Click();
}
