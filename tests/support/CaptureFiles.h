#pragma once

// Picture files and PDF readers for the gallery's tests.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

namespace CaptureFiles
{

/// A picture of that size with a colour band, so scaled copies still differ.
inline QImage picture(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(QColor(40, 120, 200));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 4; ++x)
            img.setPixelColor(x, y, QColor(230, 60, 40));
    return img;
}

inline QByteArray encoded(const QImage &img, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    return bytes;
}

/// Trailing bytes after a picture's end are ignored by its readers.
inline QByteArray padded(QByteArray bytes, int size)
{
    if (bytes.size() < size)
        bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

/// A GIF of one colour (Qt reads GIF but does not write it): every pixel is
/// a literal 9-bit LZW code, which holds for pictures of up to 250 pixels.
inline QByteArray gif(int w, int h)
{
    auto le16 = [](int v) { return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF); };
    QByteArray out = "GIF89a" + le16(w) + le16(h) + char(0x80) + char(0) + char(0);
    out += QByteArray("\x20\xA0\x40\xFF\xFF\xFF", 6); // two colours
    out += char(0x2C) + le16(0) + le16(0) + le16(w) + le16(h) + char(0);
    out += char(8);
    QByteArray codes;
    quint32 acc = 0;
    int bits = 0;
    auto put = [&](int code) {
        acc |= quint32(code) << bits;
        bits += 9;
        while (bits >= 8) {
            codes.append(char(acc & 0xFF));
            acc >>= 8;
            bits -= 8;
        }
    };
    put(256);
    for (int i = 0; i < w * h; ++i)
        put(0);
    put(257);
    if (bits > 0)
        codes.append(char(acc & 0xFF));
    for (int at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        out += char(block.size()) + block;
    }
    out += char(0);
    out += char(0x3B);
    return out;
}

/// The output of a poppler tool; fails the test when the tool is missing.
inline QString poppler(const QString &tool, const QStringList &arguments)
{
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForStarted(10000)) {
        qWarning("%s is missing: scripts/setup.sh installs poppler-utils", qPrintable(tool));
        return QStringLiteral("<no %1>").arg(tool);
    }
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

/// Pages of a PDF file.
inline int pdfPages(const QString &pdf)
{
    for (const QString &line : poppler(QStringLiteral("pdfinfo"), {pdf}).split(u'\n')) {
        if (line.startsWith(u"Pages:"))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

/// The text of a PDF file, trimmed.
inline QString pdfText(const QString &pdf)
{
    return poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).trimmed();
}

struct PdfImage {
    int width = 0;
    int height = 0;
    int xPpi = 0;
    int yPpi = 0;
};

/// The pictures of a PDF file, from pdfimages' list.
inline QList<PdfImage> pdfImages(const QString &pdf)
{
    QList<PdfImage> images;
    const QStringList lines = poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n');
    // Two heading lines, then: page num type width height color comp bpc enc interp object ID x-ppi y-ppi ...
    for (const QString &line : lines.mid(2)) {
        const QStringList f = line.simplified().split(u' ');
        if (f.size() < 14 || f.at(2) == u"smask")
            continue;
        images.append({f.at(3).toInt(), f.at(4).toInt(), f.at(12).toInt(), f.at(13).toInt()});
    }
    return images;
}

/// Checks that a PDF file holds one picture, `width` x `height` pixels printed at
/// the screen's 96 pixels an inch.
inline void checkOnePicture(const QString &pdf, int width, int height)
{
    const QList<PdfImage> images = pdfImages(pdf);
    QCOMPARE(images.size(), 1);
    QCOMPARE(images.at(0).width, width);
    QCOMPARE(images.at(0).height, height);
    QVERIFY2(qAbs(images.at(0).xPpi - 96) <= 1 && qAbs(images.at(0).yPpi - 96) <= 1,
             qPrintable(QStringLiteral("%1 x %2 ppi").arg(images.at(0).xPpi).arg(images.at(0).yPpi)));
}

} // namespace CaptureFiles
