#pragma once

// A QLabel that plays an animated GIF with QMovie, read from a file or fetched over HTTP.

#include <QByteArray>
#include <QLabel>
#include <QPointer>

class QBuffer;
class QMovie;
class QNetworkAccessManager;
class QNetworkReply;

/// Plays a movie from a file or an http(s) address. A web movie is fetched in
/// the background; one that cannot be fetched or read leaves the area blank.
class FlashMovie : public QLabel
{
    Q_OBJECT

public:
    explicit FlashMovie(QWidget *parent = nullptr);
    ~FlashMovie() override;

    /// A file path or an http/https address.
    void setMovie(const QString &address);
    QString movieAddress() const { return m_address; }

    /// "True" keeps the movie looping; anything else plays it once.
    void setLoop(const QString &text);

    /// Starts playing; a web movie plays once it has arrived.
    void play();

    bool isPlaying() const;
    int frameCount() const;

    /// The largest movie accepted from the web.
    static constexpr qint64 MaxDownload = 4 * 1024 * 1024;
    /// The largest movie file read; a file is read whole before it plays.
    static constexpr qint64 MaxFile = 16 * 1024 * 1024;

signals:
    /// The movie was read (true) or could not be had (false).
    void loaded(bool ok);

private:
    void playBytes(QByteArray data);
    void startMovie(QMovie *movie);
    void fetch(const QUrl &url);
    void clearMovie();

    QString m_address;
    QString m_loadedAddress;
    bool m_loop = true;
    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_data;
    QBuffer *m_buffer = nullptr;
    QMovie *m_movie = nullptr;
};
