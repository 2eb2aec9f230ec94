#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

/// A 127.0.0.1 HTTP/1.1 server whose answers the test sets. Every answer closes
/// its connection; only GET is served (anything else gets 405).
class TestHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Answer {
        int status = 200;
        QByteArray body;
        int delayMs = 0;       ///< the answer waits this long after the request
        bool noAnswer = false; ///< the request is read and never answered
    };

    /// Listens on 127.0.0.1, on a free port.
    explicit TestHttpServer(QObject *parent = nullptr);
    /// "http://127.0.0.1:<port>"
    QString baseUrl() const;
    /// `path` as a request names it ("/online_db.txt", with its query if any); unknown paths get 404.
    void setAnswer(const QString &path, const Answer &answer);
    /// Request paths (with query) in order of arrival.
    QStringList requests() const { return m_requests; }
    /// Closes the server: later requests get "connection refused".
    void stop();

signals:
    /// The client closed the connection of a request before it was answered.
    void droppedUnanswered(const QString &path);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    static void reply(QTcpSocket *socket, int status, const QByteArray &body);

    QTcpServer m_server;
    quint16 m_port = 0;
    QHash<QString, Answer> m_answers;
    QStringList m_requests;
};
