#include "platform/widgets/PictureLoader.h"

#include "core/Captures.h"

#include <QFile>
#include <QImageReader>

namespace PictureLoader
{

QImage load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    const QByteArray name = Captures::readerName(Captures::formatOf(file.peek(Captures::HeadSize)));
    if (name.isEmpty())
        return QImage();
    QImageReader reader(&file, name);
    // The content was checked: no other reader may take the file over.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace PictureLoader
