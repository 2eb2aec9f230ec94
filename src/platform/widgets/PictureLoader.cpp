#include "platform/widgets/PictureLoader.h"

#include "core/Captures.h"
#include "core/RegularFile.h"

#include <QFile>
#include <QImageReader>

namespace PictureLoader
{

namespace
{

// The reader's limit is checked against the whole picture by the formats that
// scale only after decoding; it is raised to what this one needs, within reason.
constexpr qint64 MaxDecodeMegabytes = 1024;

} // namespace

QImage load(const QString &path, QSize *fullSize)
{
    if (fullSize)
        *fullSize = QSize();
    QFile file;
    // A pipe or a device named like a picture is never waited on.
    if (RegularFile::open(file, path) != RegularFile::Refusal::None)
        return QImage();
    const QByteArray name = Captures::readerName(Captures::formatOf(file.peek(Captures::HeadSize)));
    if (name.isEmpty())
        return QImage();
    QImageReader reader(&file, name);
    // The content was checked: no other reader may take the file over.
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (size.isValid()) {
        const qint64 limit = qint64(reader.allocationLimit()) * 1024 * 1024;
        const qint64 bytes = qint64(size.width()) * size.height() * 4;
        QSize target = size;
        if (size.width() > MaxSide || size.height() > MaxSide)
            target = size.scaled(MaxSide, MaxSide, Qt::KeepAspectRatio);
        // What is read must also stay well inside the reader's limit.
        while (limit > 0 && qint64(target.width()) * target.height() * 4 > limit / 2 && target.width() > 1 &&
               target.height() > 1)
            target /= 2;
        if (target != size) {
            reader.setScaledSize(target);
            const qint64 megabytes = bytes / (1024 * 1024) + 1;
            if (limit > 0 && bytes > limit && megabytes <= MaxDecodeMegabytes)
                reader.setAllocationLimit(int(megabytes));
        }
    }
    QImage picture = reader.read();
    if (fullSize && !picture.isNull())
        *fullSize = size.isValid() ? size : picture.size();
    return picture;
}

} // namespace PictureLoader
