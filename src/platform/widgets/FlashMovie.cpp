/*
 * Loads an animation into the label and plays it. play compares the wanted address with the movie
 * already loaded and any fetch under way, then restarts the movie, reads a local file whole, or
 * fetches an http(s) address through a network manager made on first use. Both roads end in
 * playBytes, which keeps the bytes in m_data behind a QBuffer, and startMovie, which checks the
 * content, pauses on the last frame when not looping and emits loaded. clearMovie takes the old
 * movie and buffer away before anything new is loaded.
 */
#include "platform/widgets/FlashMovie.h"

#include "core/Convert.h"
#include "core/RegularFile.h"

#include <QBuffer>
#include <QMovie>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

FlashMovie::FlashMovie(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

FlashMovie::~FlashMovie()
{
    // A fetch still running is stopped together with the label.
    if (m_reply)
        m_reply->abort();
}

void FlashMovie::setMovie(const QString &address)
{
    m_address = address;
}

void FlashMovie::setLoop(const QString &text)
{
    // Text that Convert::toBoolean cannot read counts as false, so such a movie plays once.
    m_loop = Convert::toBoolean(text).value_or(false);
}

bool FlashMovie::isPlaying() const
{
    return m_movie && m_movie->state() == QMovie::Running;
}

int FlashMovie::frameCount() const
{
    return m_movie ? m_movie->frameCount() : 0;
}

void FlashMovie::clearMovie()
{
    QLabel::setMovie(nullptr);
    delete m_movie;
    m_movie = nullptr;
    delete m_buffer;
    m_buffer = nullptr;
    clear();
}

void FlashMovie::play()
{
    // Playing again what is already there (the window's load step runs often).
    if (m_movie && m_loadedAddress == m_address) {
        if (m_movie->state() != QMovie::Running)
            m_movie->start();
        return;
    }
    // A fetch for this very address is already under way and its finished handler will play it, so
    // no second request is made.
    if (m_reply && m_reply->property("address").toString() == m_address)
        return;
    // A fetch for another address is stopped; its handler then sees an error and reports
    // loaded(false).
    if (m_reply)
        m_reply->abort();
    // The old movie and buffer go before playBytes replaces m_data, which the old buffer reads in
    // place.
    clearMovie();
    const QUrl url(m_address);
    // Only http and https go to the network; any other address, a plain path included, is read as
    // a file.
    const QString scheme = url.scheme().toLower();
    if (scheme == u"http" || scheme == u"https") {
        fetch(url);
        return;
    }
    // Recorded before the read; the restart branch above also needs m_movie, so a failed read is
    // tried again on the next play.
    m_loadedAddress = m_address;
    // Read whole, and only from a regular file: a pipe or a device in its place would hang the window.
    RegularFile::Read read = RegularFile::readAll(m_address, MaxFile);
    if (!read) {
        emit loaded(false);
        return;
    }
    playBytes(std::move(read.bytes));
}

void FlashMovie::playBytes(QByteArray data)
{
    // The QBuffer reads m_data in place, so the bytes stay here as long as the buffer and movie
    // use them.
    m_data = std::move(data);
    m_buffer = new QBuffer(&m_data, this);
    m_buffer->open(QIODevice::ReadOnly);
    startMovie(new QMovie(m_buffer, QByteArray(), this));
}

void FlashMovie::fetch(const QUrl &url)
{
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    // A transfer that stalls for 20 seconds ends with an error and so reports failure.
    request.setTransferTimeout(20000);
    m_reply = m_network->get(request);
    // The address travels with the reply, so the finished handler can tell a stale answer after
    // m_address has changed.
    m_reply->setProperty("address", m_address);
    // The lambdas capture this plain pointer because a later play may point m_reply at another
    // reply.
    QNetworkReply *reply = m_reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64) {
        // Stopped as soon as more than MaxDownload bytes have come, e.g. at 4 MiB plus one byte,
        // instead of after the whole download.
        if (received > MaxDownload)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        // Cleared only when no newer fetch has taken m_reply's place.
        if (m_reply == reply)
            m_reply = nullptr;
        const QString address = reply->property("address").toString();
        const bool ok = reply->error() == QNetworkReply::NoError;
        const QByteArray data = ok ? reply->readAll() : QByteArray();
        if (!ok || data.size() > MaxDownload || address != m_address) {
            emit loaded(false);
            return;
        }
        m_loadedAddress = address;
        playBytes(data);
    });
}

void FlashMovie::startMovie(QMovie *movie)
{
    // No format is given: it is told by the content, whatever the file is called.
    m_movie = movie;
    // Content QMovie cannot read leaves the area blank and reports failure.
    if (!m_movie->isValid()) {
        clearMovie();
        emit loaded(false);
        return;
    }
    connect(m_movie, &QMovie::frameChanged, this, [this](int frame) {
        // Without looping the movie pauses on its last frame so that frame stays shown; a frame
        // count of 0 never pauses it.
        if (!m_loop && m_movie->frameCount() > 0 && frame == m_movie->frameCount() - 1)
            m_movie->setPaused(true);
    });
    QLabel::setMovie(m_movie);
    m_movie->start();
    emit loaded(true);
}
