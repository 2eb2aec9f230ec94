/*
 * Serves set HTTP answers on loopback for network tests. Each accepted socket belongs to the
 * server and keeps its state in dynamic properties: the head read so far, whether a request line
 * was parsed, the path, and whether a reply went out. onReadyRead gathers the head up to the blank
 * line and records the path, then replies at once, after a delay, or never. reply writes the
 * response and disconnects. A socket that disconnects after its request was parsed but before any
 * reply raises droppedUnanswered.
 */
#include "TestHttpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace
{

QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

TestHttpServer::TestHttpServer(QObject *parent) : QObject(parent)
{
    // No port is given, so the system picks a free one; if listening fails, the whole test program
    // aborts.
    if (!m_server.listen(QHostAddress::LocalHost))
        qFatal("TestHttpServer: cannot listen on 127.0.0.1: %s", qPrintable(m_server.errorString()));
    m_port = m_server.serverPort();
    connect(&m_server, &QTcpServer::newConnection, this, &TestHttpServer::onNewConnection);
}

QString TestHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void TestHttpServer::setAnswer(const QString &path, const Answer &answer)
{
    m_answers.insert(path, answer);
}

void TestHttpServer::stop()
{
    m_server.close();
}

void TestHttpServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // Parented to the server, so the socket is deleted with it even if it never disconnects.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            if (socket->property("answered").toBool() && !socket->property("replied").toBool())
                emit droppedUnanswered(socket->property("path").toString());
            // deleteLater rather than delete, because this runs inside the socket's own signal.
            socket->deleteLater();
        });
    }
}

void TestHttpServer::onReadyRead(QTcpSocket *socket)
{
    // The whole head first; the requests we serve carry no body.
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    // After the first request, later bytes are still read by readAll above and then dropped, so
    // they do not pile up.
    if (socket->property("answered").toBool())
        return;
    if (!head.contains("\r\n\r\n")) {
        socket->setProperty("head", head);
        return;
    }
    socket->setProperty("answered", true);
    // For example, "GET /a?b HTTP/1.1" gives method GET and path "/a?b"; a missing field becomes
    // empty through value().
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QByteArray method = requestLine.value(0);
    const QString path = QString::fromLatin1(requestLine.value(1));
    m_requests.append(path);
    socket->setProperty("path", path);
    if (method != "GET") {
        reply(socket, 405, {});
        return;
    }
    const auto found = m_answers.constFind(path);
    if (found == m_answers.constEnd()) {
        reply(socket, 404, {});
        return;
    }
    const Answer answer = *found;
    // The socket stays open, with answered set and replied unset, so a client that gives up
    // triggers droppedUnanswered.
    if (answer.noAnswer)
        return;
    if (answer.delayMs <= 0) {
        reply(socket, answer.status, answer.body);
        return;
    }
    // QPointer becomes null if the socket is deleted before the timer fires, and the state check
    // skips a client that has already gone.
    QPointer<QTcpSocket> later(socket);
    QTimer::singleShot(answer.delayMs, this, [later, answer] {
        if (later && later->state() == QAbstractSocket::ConnectedState)
            reply(later, answer.status, answer.body);
    });
}

void TestHttpServer::reply(QTcpSocket *socket, int status, const QByteArray &body)
{
    socket->setProperty("replied", true);
    // Content-Length and Connection: close tell the client where the body ends.
    socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) +
                  "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + QByteArray::number(body.size()) +
                  "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}
