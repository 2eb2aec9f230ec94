/*
 * Holds the mini-mode rules as plain functions. scrollText builds a title once, rotate moves it
 * one character per tick, and visiblePart cuts out what shows. The other functions format a file's
 * data and place or snap the window from rectangles alone.
 */
#include "core/MiniMode.h"

#include "core/Paths.h"
#include "core/Twips.h"

#include <cmath>

namespace MiniMode
{

QString separator()
{
    return QString::fromUtf8(" \xC2\xB7\xC2\xB7\xC2\xB7 ");
}

QString scrollText(const QString &title)
{
    if (title.isEmpty())
        return QString();
    return title.toUpper() + separator();
}

QString rotate(const QString &text)
{
    if (text.size() <= VisibleChars)
        return text;
    // A 22-character text loses its first character to its end; applying this text.size() times
    // gives back the original text.
    return text.mid(1) + text.at(0);
}

QString visiblePart(const QString &text)
{
    return text.left(VisibleChars);
}

QString formatName(const QString &fileName)
{
    const QString type = Paths::typeWord(fileName).toLower();
    if (type == u"gb")
        return QStringLiteral("GB Classic");
    if (type == u"gba" || type == u"agb" || type == u"bin")
        return QStringLiteral("GB Advance");
    if (type == u"gbc" || type == u"cgb")
        return QStringLiteral("GB Color");
    if (type == u"zip")
        return QStringLiteral("ZIP File");
    return QString();
}

bool isArchive(const QString &fileName)
{
    return Paths::typeWord(fileName).compare(u"zip", Qt::CaseInsensitive) == 0;
}

QString sizeText(qint64 bytes)
{
    // Whole division: 1500 bytes gives "1 KB", 1023 gives "0 KB", and a negative size shows as "0
    // KB".
    return QString::number(qMax<qint64>(bytes, 0) / 1024) + QStringLiteral(" KB");
}

QString numberText(int number)
{
    if (number < 1)
        return QString();
    if (number > 9999)
        return QString::number(number);
    // 7 gives "#0007"; 123 gives "#0123".
    return u'#' + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
}

QPoint snapped(const QRect &window, const QRect &screen)
{
    // Measured from the screen's own corner, compared in twips.
    int left = window.left() - screen.left();
    int top = window.top() - screen.top();
    const int maxLeft = screen.width() - window.width();
    const int maxTop = screen.height() - window.height();
    using Twips::PerPixel;
    // Multiplying by PerPixel compares pixels with the twips thresholds without rounding.
    if (left * PerPixel < SnapTwips)
        left = 0;
    // Snapping right moves the left edge to maxLeft, so the window's right side touches the
    // screen's.
    if (left * PerPixel > maxLeft * PerPixel - SnapTwips)
        left = maxLeft;
    if (top * PerPixel < SnapTwips)
        top = 0;
    const int height = screen.height() * PerPixel;
    if (top * PerPixel > height - BottomSnapTwips)
        top = int(std::nearbyint((height - BottomSnapTo) / double(PerPixel)));
    // That rule ignores the window's height: the expanded window would hang off the screen.
    if (top > maxTop)
        top = maxTop;
    return screen.topLeft() + QPoint(left, top);
}

std::optional<QPoint> placement(int mini, const QSize &size, const QRect &screen)
{
    if (mini == 0)
        return screen.topLeft();
    if (mini == 1)
        return QPoint(screen.left() + screen.width() - size.width(), screen.top());
    return std::nullopt;
}

} // namespace MiniMode
