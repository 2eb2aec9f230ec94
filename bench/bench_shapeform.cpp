// Time to cut the intro picture's shape (460 x 265, a round shape on a clear field).
#include "forms/WindowShape.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main()
{
    QImage picture(460, 265, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 255));
    {
        QPainter p(&picture);
        // Antialiasing blends pixels along both ellipse edges, so the outline holds colours other
        // than the two fills.
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(40, 90, 200));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRect(10, 10, 440, 245));
        // Painting the field colour again cuts a hole, giving the shape an inner edge as well as
        // an outer one.
        p.setBrush(QColor(255, 0, 255));
        p.drawEllipse(QRect(150, 80, 160, 100));
    }
    const int rounds = 50;
    QElapsedTimer timer;
    timer.start();
    // Summed over every round and divided back by rounds when printed, like the time.
    qsizetype rects = 0;
    for (int i = 0; i < rounds; ++i)
        rects += WindowShape::shapeRegion(picture, qRgb(0, 0, 0)).rectCount();
    const double ms = timer.nsecsElapsed() / 1e6 / rounds;
    std::printf("shapeRegion 460x265: %.2f ms per picture, %lld rectangles\n", ms, (long long)(rects / rounds));
    return 0;
}
