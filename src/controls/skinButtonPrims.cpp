/*
 * Provides the skinButton's drawing primitives, which write into m_Surface, plus its shape region,
 * access key, hover test and background capture. PutPixel clips each pixel to the surface, and the
 * line, frame and dot primitives build on it. DrawFrame draws through setPenPos and lineToPen,
 * which share m_PenPos, so each segment starts where the previous one ended. SetAccessKeys
 * releases the previously grabbed shortcut before grabbing a new one. CaptureBackground raises
 * m_IsCapturing only for the time the container is rendered.
 */
#include "controls/skinButton.h"
#include "controls/skinButtonText.h"

#include <QApplication>
#include <QCursor>
#include <QKeySequence>
#include <QPainter>
#include <cstdlib>

// Pixels are written straight into the surface image so every look comes out the
// same on every platform, without antialiasing or pen geometry of a paint engine.

void skinButton::PutPixel(int X, int Y, quint32 Color)
{
    // Pixels off the surface are dropped, so callers may draw shapes that reach past the edges.
    if (X < 0 || Y < 0 || X >= m_Surface.width() || Y >= m_Surface.height())
        return;
    m_Surface.setPixel(X, Y, SkinColor::toRgb(Color));
}

void skinButton::DrawRect(int X, int Y, int Width, int Height, quint32 Color, bool FrameOnly)
{
    const int right = X + Width;
    const int bottom = Y + Height;
    // A non-positive width or height draws nothing.
    if (right <= X || bottom <= Y)
        return;
    if (!FrameOnly) {
        // The fill clips once and writes whole scanlines as QRgb, which needs a 32-bit surface
        // format.
        const QRect r = QRect(X, Y, Width, Height).intersected(m_Surface.rect());
        if (r.isEmpty())
            return;
        const QRgb rgb = SkinColor::toRgb(Color);
        for (int y = r.top(); y <= r.bottom(); ++y) {
            QRgb *line = reinterpret_cast<QRgb *>(m_Surface.scanLine(y));
            for (int x = r.left(); x <= r.right(); ++x)
                line[x] = rgb;
        }
        return;
    }
    // A 1-pixel outline whose far edges are right-1 and bottom-1; corner pixels are written twice,
    // to the same colour.
    for (int x = X; x < right; ++x) {
        PutPixel(x, Y, Color);
        PutPixel(x, bottom - 1, Color);
    }
    for (int y = Y; y < bottom; ++y) {
        PutPixel(X, y, Color);
        PutPixel(right - 1, y, Color);
    }
}

void skinButton::DrawLine(int X1, int Y1, int X2, int Y2, quint32 Color)
{
    // Bresenham from the start point; the end point itself is left out.
    int dx = std::abs(X2 - X1);
    // dy is kept negative for the error form. E.g. (0,0)→(3,1) plots (0,0), (1,0), (2,1) and stops
    // at (3,1); equal endpoints plot nothing.
    int dy = -std::abs(Y2 - Y1);
    const int sx = X1 < X2 ? 1 : -1;
    const int sy = Y1 < Y2 ? 1 : -1;
    int err = dx + dy;
    int x = X1;
    int y = Y1;
    while (x != X2 || y != Y2) {
        PutPixel(x, y, Color);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void skinButton::setPenPos(int X, int Y)
{
    m_PenPos = QPoint(X, Y);
}

void skinButton::lineToPen(int X, int Y, quint32 Color)
{
    DrawLine(m_PenPos.x(), m_PenPos.y(), X, Y, Color);
    // Because DrawLine leaves the end point out, the next segment from here plots this corner.
    m_PenPos = QPoint(X, Y);
}

void skinButton::DrawFrame(quint32 OuterTopLeft, quint32 OuterBottomRight, quint32 InnerTopLeft,
                           quint32 InnerBottomRight, int FrameOffset, bool SingleRing)
{
    // E.g. offset 0 with a 10x5 client: (0,4)→(0,0)→(9,0)→(9,4)→(-1,4). The last segment runs to
    // a-1 so its excluded end still leaves column a drawn; offset -1 insets the ring by one pixel.
    const int a = std::abs(FrameOffset);
    const int R = m_ClientWidth - 1 + FrameOffset;
    const int B = m_ClientHeight - 1 + FrameOffset;
    setPenPos(a, B);
    lineToPen(a, a, OuterTopLeft);
    lineToPen(R, a, OuterTopLeft);
    lineToPen(R, B, OuterBottomRight);
    lineToPen(a - 1, B, OuterBottomRight);
    // The pen is moved even for a single ring, which ends the call with m_PenPos at the inner
    // start.
    setPenPos(a + 1, B - 1);
    if (SingleRing)
        return;
    lineToPen(a + 1, a + 1, InnerTopLeft);
    lineToPen(R - 1, a + 1, InnerTopLeft);
    lineToPen(R - 1, B - 1, InnerBottomRight);
    lineToPen(a, B - 1, InnerBottomRight);
}

void skinButton::DrawEllipse(int X, int Y, int Width, int Height, quint32 BorderColor, quint32 FillColor)
{
    if (Width <= 0 || Height <= 0)
        return;
    QPainter p(&m_Surface);
    // Antialiasing is off so the ellipse has hard edges like the per-pixel primitives.
    p.setRenderHint(QPainter::Antialiasing, false);
    // A 2-pixel outline kept inside the box, as the box's edges are outside it.
    p.setPen(QPen(QColor(SkinColor::toRgb(BorderColor)), 2));
    p.setBrush(QColor(SkinColor::toRgb(FillColor)));
    p.drawEllipse(QRectF(X + 1, Y + 1, Width - 2, Height - 2));
}

void skinButton::DrawFocus()
{
    if (!m_ShowFocusRect || !m_HasFocus)
        return;
    DrawDots(m_FocusRect);
}

void skinButton::DrawDots(const SkinRect &r)
{
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    // Every other pixel inverted, so drawing it twice takes it away again.
    auto invert = [this](int x, int y) {
        if (x < 0 || y < 0 || x >= m_Surface.width() || y >= m_Surface.height())
            return;
        // Only pixels with even x+y are inverted, a checkerboard.
        if ((x + y) % 2 != 0)
            return;
        m_Surface.setPixel(x, y, m_Surface.pixel(x, y) ^ 0x00FFFFFF);
    };
    for (int x = r.left; x < r.right; ++x) {
        invert(x, r.top);
        // A one-row rectangle would otherwise invert the same row twice and cancel itself out; the
        // column check below does the same for one column.
        if (r.bottom - 1 != r.top)
            invert(x, r.bottom - 1);
    }
    // The sides skip the top and bottom rows, which are already inverted.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        invert(r.left, y);
        if (r.right - 1 != r.left)
            invert(r.right - 1, y);
    }
}

void skinButton::DrawText(const SkinRect &Rect, const QString &Text, quint32 Color)
{
    skinButtonText::drawText(m_Surface, font(), Text, Rect.toQRect(), Color);
}

void skinButton::ClearSurface()
{
    m_Surface.fill(SkinColor::toRgb(m_Palette.FaceColor));
    update();
}

QRegion skinButton::MakeRegion() const
{
    const int W = m_ClientWidth;
    const int H = m_ClientHeight;
    // Oval uses an elliptic region, and no corners are cut.
    if (m_ButtonType == Oval)
        return QRegion(0, 0, W, H, QRegion::Ellipse);
    QRegion region(0, 0, W, H);
    auto cut = [&region](int x, int y) { region -= QRegion(x, y, 1, 1); };
    switch (m_ButtonType) {
    case BoxedBevel:
    case GradientPanel:
        cut(0, 0);
        cut(W - 1, 0);
        cut(0, H - 1);
        cut(W - 1, H - 1);
        break;
    case CutCorner:
        cut(W - 1, 0);
        cut(0, H - 1);
        break;
    case GlossyRounded:
    case RoundedPlate:
        // Three pixels per corner give the rounded outline.
        cut(0, 0), cut(1, 0), cut(0, 1);
        cut(W - 1, 0), cut(W - 2, 0), cut(W - 1, 1);
        cut(0, H - 1), cut(1, H - 1), cut(0, H - 2);
        cut(W - 1, H - 1), cut(W - 2, H - 1), cut(W - 1, H - 2);
        break;
    default:
        break;
    }
    return region;
}

void skinButton::SetAccessKeys()
{
    m_AccessKey = QChar();
    // The old shortcut is released first, so at most one is held.
    if (m_ShortcutId != 0) {
        releaseShortcut(m_ShortcutId);
        m_ShortcutId = 0;
    }
    const QString &c = m_Caption;
    if (c.size() < 2)
        return;
    const qsizetype i = c.indexOf(QLatin1Char('&'));
    // A trailing "&" marks no key.
    if (i < 0 || i == c.size() - 1)
        return;
    if (c.at(i + 1) != QLatin1Char('&')) {
        // E.g. "Sa&ve" gives 'v', and "A&&B &Cut" skips the pair and gives 'c'.
        m_AccessKey = c.at(i + 1).toLower();
    } else {
        // "&&" shows one ampersand; only the next "&" after it may still mark a key.
        const qsizetype j = c.indexOf(QLatin1Char('&'), i + 2);
        // Only the first "&" after the pair is examined: if it is last, or doubled, there is no
        // key.
        if (j < 0 || j == c.size() - 1 || c.at(j + 1) == QLatin1Char('&'))
            return;
        m_AccessKey = c.at(j + 1).toLower();
    }
    // Alt plus the key, active while the button's window is active.
    const QKeySequence seq(QKeyCombination(Qt::AltModifier, Qt::Key(QKeySequence(QString(m_AccessKey))[0].key())));
    m_ShortcutId = grabShortcut(seq, Qt::WindowShortcut);
}

bool skinButton::IsMouseOver() const
{
    // True only when the topmost widget under the cursor is this button itself, so a child widget
    // over it gives false.
    return QApplication::widgetAt(QCursor::pos()) == this;
}

void skinButton::CaptureBackground()
{
    m_IsCapturing = true;
    // The control paints nothing while capturing, so rendering the container
    // over our place gives what lies beneath, without hiding or resizing us.
    QWidget *host = parentWidget();
    // Without a parent or with a null m_BackgroundDC the captured image is left as it was.
    if (host && !m_BackgroundDC.isNull()) {
        QPainter p(&m_BackgroundDC);
        // The region is the button's rectangle in the container's coordinates.
        host->render(&p, QPoint(0, 0), QRegion(QRect(pos(), QSize(m_ClientWidth, m_ClientHeight))),
                     QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    m_IsCapturing = false;
}
