/*
 * Works out the main window's game list rows, counters and paging offsets from file names and
 * sizes, with no widget involved. row() joins rowText and iconFor and asks the disk for a size
 * only for .bin files. The emulator path comes from the first line of emus.dat in the program
 * folder, decoded by Codec. Paging moves the list's top offset, in pixels, within its clip box.
 */
#include "core/GameList.h"

#include "core/Codec.h"
#include "core/Paths.h"
#include "core/RegularFile.h"
#include "core/TextFile.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace GameList
{

QString pattern()
{
    return QStringLiteral("*.gb;*.gba;*.gbc;*.cgb;*.agb;*.zip");
}

int iconFor(const QString &typeWord, qint64 size)
{
    const QString t = typeWord.toLower();
    if (t == u"gba" || t == u"agb")
        return IconGba;
    if (t == u"gb")
        return IconGb;
    if (t == u"gbc" || t == u"cgb")
        return IconGbc;
    if (t == u"zip")
        return IconZip;
    if (t == u"bin") {
        // Dumps named .bin are told apart by their size in thousands of bytes.
        const double k = double(size) / 1000.0;
        if (k == 1024.0)
            return IconGba;
        if (k > 1024.0 && k < 2048.0)
            return IconGb;
        if (k > 2048.0)
            return IconGbc;
    }
    return NoIcon;
}

QString iconKey(int icon)
{
    switch (icon) {
    case IconGba:
        return QStringLiteral("gba");
    case IconGb:
        return QStringLiteral("gb");
    case IconGbc:
        return QStringLiteral("gbc");
    case IconZip:
        return QStringLiteral("zip");
    default:
        return QString();
    }
}

Row row(const QString &fileName, const QString &folder)
{
    Row r;
    r.file = fileName;
    r.text = rowText(fileName);
    const QString word = Paths::typeWord(fileName);
    qint64 size = 0;
    if (word.compare(u"bin", Qt::CaseInsensitive) == 0)
        size = QFileInfo(folder + u'/' + fileName).size();
    r.icon = iconFor(word, size);
    return r;
}

QString rowText(const QString &fileName)
{
    return Paths::displayName(fileName).left(30);
}

QString countText(qsizetype count)
{
    if (countOverflows(count))
        return QStringLiteral("+9999");
    // Pads the count to four digits: 7 gives "0007".
    return QStringLiteral("%1").arg(count, 4, 10, QLatin1Char('0'));
}

bool countOverflows(qsizetype count)
{
    return count > 9999;
}

QString positionText(int index, qsizetype count)
{
    if (count <= 0)
        return QStringLiteral("#0/0");
    // `index` counts from 0, so index 2 of 120 reads "#3/120".
    return u'#' + QString::number(index + 1) + u'/' + QString::number(count);
}

QString zipSizeText(qint64 bytes, const QLocale &locale)
{
    const double mb = double(bytes) / 1024.0 / 1024.0;
    // Plain decimal notation, never an exponent, then the first four characters.
    QString s = QString::number(mb, 'f', 12);
    // Trailing zeros are dropped, and then a bare point: 3.290000000000 becomes "3.29" and
    // 10.000000000000 becomes "10".
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    s.replace(u'.', locale.decimalPoint());
    return s.left(4) + QStringLiteral("MB");
}

QString emulatorPathFromLine(const QString &firstLine)
{
    const QStringList fields = firstLine.split(u'#');
    if (fields.size() < 2)
        return firstLine;
    // The field is joined to "emuladores" with nothing between: "x#/gba/vba.exe" gives
    // emuladores/gba/vba.exe under the program folder.
    return Paths::inProgram(QStringLiteral("emuladores") + fields.at(1));
}

QString readEmulatorPath(const QString &previous)
{
    // Only the first line counts; don't read a stray big file whole.
    const RegularFile::Read head =
        RegularFile::readHead(Paths::inProgram(QStringLiteral("emuladores/emus.dat")), 64 * 1024);
    if (!head)
        return previous;
    const QList<QByteArray> lines = TextFile::splitLines(head.bytes);
    if (lines.isEmpty())
        return previous;
    return emulatorPathFromLine(Codec::decode(lines.first()));
}

int pageUp(int top, int clipHeight)
{
    // A top of -3 or more counts as the first page. Anything lower moves the list down one clip
    // height.
    return top < -3 ? top + clipHeight : top;
}

int pageDown(int top, int listHeight, int clipHeight)
{
    // Pages on while the list, less one row, still reaches the clip box's bottom. With clip 330,
    // list 660 and top 0, 330-660+33 = -297 ≤ 0 gives -330.
    return clipHeight - listHeight + RowHeight <= top ? top - clipHeight : top;
}

} // namespace GameList
