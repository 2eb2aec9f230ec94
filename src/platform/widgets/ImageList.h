#pragma once

// An ordered list of same-size QPixmaps, named by position or key, that feeds
// the icons of a ListView.

#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

/// Names a picture of an image list by its position (from 1) or by its key;
/// a default one names none.
struct ImageRef {
    ImageRef() = default;
    ImageRef(int position) : position(position) {}
    ImageRef(const QString &key) : key(key) {}
    ImageRef(const char *key) : key(QString::fromUtf8(key)) {}
    bool isNone() const { return position == 0 && key.isEmpty(); }

    int position = 0;
    QString key;
};

/// An ordered set of pictures of one size, each with an optional key that
/// matches without regard to case.
class ImageList
{
public:
    explicit ImageList(QSize size = QSize(32, 32)) : m_size(size) {}

    QSize imageSize() const { return m_size; }
    int count() const { return int(m_images.size()); }
    void clear() { m_images.clear(); }

    /// Adds a picture, scaled to the list's size. Returns its position (from
    /// 1), or 0 when the key is already taken.
    int add(const QPixmap &picture, const QString &key = QString());

    /// The position (from 1) a reference names, or 0 when it names none.
    int indexOf(const ImageRef &ref) const;

    /// The picture at a position (from 1); null outside the list.
    QPixmap picture(int position) const;
    QString key(int position) const;

private:
    struct Entry {
        QPixmap picture;
        QString key;
    };
    QSize m_size;
    QList<Entry> m_images;
};
