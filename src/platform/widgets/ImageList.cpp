/*
 * Keeps pictures in the order added, named from 1; 0 answers "none" everywhere, so picture and key
 * give empty values for it.
 */
#include "platform/widgets/ImageList.h"

int ImageList::add(const QPixmap &picture, const QString &key)
{
    // A key already there, compared without case, refuses the add: "Open" blocks "OPEN".
    if (!key.isEmpty() && indexOf(ImageRef(key)) != 0)
        return 0;
    QPixmap scaled = picture;
    // A null picture is kept as it is, unscaled.
    if (!picture.isNull() && picture.size() != m_size)
        scaled = picture.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_images.append({scaled, key});
    return count();
}

int ImageList::indexOf(const ImageRef &ref) const
{
    if (!ref.key.isEmpty()) {
        for (int i = 0; i < m_images.size(); ++i) {
            if (m_images.at(i).key.compare(ref.key, Qt::CaseInsensitive) == 0)
                return i + 1;
        }
        return 0;
    }
    return ref.position >= 1 && ref.position <= count() ? ref.position : 0;
}

QPixmap ImageList::picture(int position) const
{
    return position >= 1 && position <= count() ? m_images.at(position - 1).picture : QPixmap();
}

QString ImageList::key(int position) const
{
    return position >= 1 && position <= count() ? m_images.at(position - 1).key : QString();
}
