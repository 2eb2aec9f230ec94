// The two backgrounds of the first-run language window: the question on a
// night-blue card, the thanks on a green one. White text must read well on both.

#include "AssetGen.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace
{

constexpr int kWidth = 420;
constexpr int kHeight = 280;

// A small handheld console drawn in outline, the program's emblem.
void drawHandheld(QPainter &p, const QRectF &r, const QColor &line)
{
    p.save();
    p.setPen(QPen(line, 3));
    p.setBrush(Qt::NoBrush);
    QPainterPath body;
    body.addRoundedRect(r, 10, 10);
    p.drawPath(body);
    const QRectF screen(r.left() + r.width() * 0.14, r.top() + r.height() * 0.1, r.width() * 0.72, r.height() * 0.38);
    p.drawRoundedRect(screen, 4, 4);
    // Cross pad and two buttons.
    const QPointF pad(r.left() + r.width() * 0.3, r.top() + r.height() * 0.68);
    const qreal arm = r.width() * 0.1;
    p.drawLine(pad - QPointF(arm, 0), pad + QPointF(arm, 0));
    p.drawLine(pad - QPointF(0, arm), pad + QPointF(0, arm));
    const qreal b = r.width() * 0.07;
    p.drawEllipse(QPointF(r.left() + r.width() * 0.66, r.top() + r.height() * 0.7), b, b);
    p.drawEllipse(QPointF(r.left() + r.width() * 0.8, r.top() + r.height() * 0.63), b, b);
    p.restore();
}

QImage background(const QColor &top, const QColor &bottom, const QColor &glow, const QColor &line)
{
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, kHeight);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(img.rect(), g);

    QRadialGradient halo(QPointF(kWidth - 80, 90), 150);
    halo.setColorAt(0, glow);
    halo.setColorAt(1, Qt::transparent);
    p.fillRect(img.rect(), halo);

    // Thin rules under the title and above the choices.
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.drawLine(20, 50, kWidth - 20, 50);
    p.drawLine(20, 180, kWidth - 20, 180);

    drawHandheld(p, QRectF(kWidth - 120, 22, 86, 130), line);
    p.setPen(QPen(QColor(255, 255, 255, 140), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(img.rect().adjusted(1, 1, -2, -2));
    p.end();
    return img;
}

void generate(const QString &root)
{
    AssetGen::save(background(QColor(0x1b, 0x23, 0x4a), QColor(0x06, 0x0a, 0x1c), QColor(0x5a, 0x4d, 0xc8, 120),
                              QColor(255, 255, 255, 70)),
                   root, QStringLiteral("res/startup/choose.png"));
    AssetGen::save(background(QColor(0x12, 0x4a, 0x3a), QColor(0x04, 0x18, 0x12), QColor(0x3f, 0xc8, 0x7a, 120),
                              QColor(255, 255, 255, 70)),
                   root, QStringLiteral("res/startup/thanks.png"));
}

static AssetGen::Register reg("startup", &generate);

} // namespace
