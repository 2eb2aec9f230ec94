/*
 * Paints m_picture from its top-left corner or, with stretch on, smoothly scaled to the whole
 * widget; a new picture resizes the widget to itself only without stretch, and a null picture
 * draws nothing.
 */
#include "platform/widgets/ImageBox.h"

#include <QPainter>

ImageBox::ImageBox(QWidget *parent) : QWidget(parent)
{
    // Lies on a painted skin: only the picture is drawn.
    setAttribute(Qt::WA_TranslucentBackground);
}

void ImageBox::setPicture(const QImage &picture)
{
    m_picture = picture;
    if (!m_stretch && !picture.isNull())
        resize(picture.size());
    update();
}

void ImageBox::setStretch(bool stretch)
{
    m_stretch = stretch;
    update();
}

void ImageBox::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    if (m_stretch) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect(), m_picture);
    } else {
        p.drawImage(0, 0, m_picture);
    }
}
