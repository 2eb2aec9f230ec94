/*
 * Performs blocking HTTP GETs. Each call builds its own QNetworkAccessManager, starts the request
 * without following redirects, and waits in a BlockingWait until the reply finishes. A single-shot
 * timer and a download-size check abort the reply early and set flags that decide the failure
 * text. g_running counts calls in progress for busy(), and g_replies lists the live replies so
 * cancel() can mark and abort them.
 */
#include "platform/net/InetTransfer.h"

#include "core/BlockingWait.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace InetTransfer
{

namespace
{

int g_running = 0;
QList<QPointer<QNetworkReply>> g_replies; // the transfers cancel() ends

// Counts the transfers under way, also when one ends by an early return.
struct Running {
    Running() { ++g_running; }
    ~Running() { --g_running; }
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;
};

InetResult failure(const QString &error, int status = 0, const QByteArray &body = {})
{
    InetResult r;
    r.status = status;
    r.body = body;
    r.error = error;
    return r;
}

// Why an answer that came is not a success.
QString statusError(int status, const QString &address)
{
    if (status >= 300 && status < 400)
        return QStringLiteral("HTTP %1 (redirect not followed): %2").arg(status).arg(address);
    return QStringLiteral("HTTP %1: %2").arg(status).arg(address);
}

} // namespace

InetResult get(const QString &server, const QString &path, int timeoutMs)
{
    QString address = server;
    while (address.endsWith(u'/'))
        address.chop(1);
    address += path.startsWith(u'/') ? path : u'/' + path;
    return getUrl(QUrl(address), timeoutMs);
}

InetResult getUrl(const QUrl &url, int timeoutMs)
{
    const QString address = url.toDisplayString();
    const QString scheme = url.scheme().toLower();
    // Rejected before Running is created, so such a failure never makes busy() true.
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return failure(QStringLiteral("not an http address: %1").arg(address));

    Running running;
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = network.get(request);

    bool timedOut = false;
    bool tooLarge = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, [&timedOut, reply] {
        timedOut = true;
        reply->abort();
    });
    // Stop at once, whether the size is announced or just grows past the cap.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&tooLarge, reply](qint64 got, qint64 total) {
        // total is -1 when the size is unknown, so only got trips the cap then; the flag keeps
        // abort from being called twice.
        if (!tooLarge && (got > MaxBytes || total > MaxBytes)) {
            tooLarge = true;
            reply->abort();
        }
    });
    deadline.start(timeoutMs);

    g_replies.append(reply);
    BlockingWait wait([reply] { return reply->isFinished(); });
    wait.watch(reply, &QNetworkReply::finished);
    wait.exec();
    deadline.stop();
    g_replies.removeAll(reply);
    // Read before the reply is deleted; cancel() sets this property only on replies still running.
    const bool cancelled = reply->property("kestrixCancelled").toBool();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Partial bytes of an aborted reply are dropped.
    const QByteArray body = tooLarge || timedOut || cancelled ? QByteArray() : reply->readAll();
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    delete reply;

    // Order matters: an abort by cancel, the deadline or the size cap also leaves a network error,
    // so these are tested before the generic error branch.
    if (cancelled) {
        InetResult r = failure(QStringLiteral("cancelled: %1").arg(address));
        r.cancelled = true;
        return r;
    }
    if (timedOut)
        return failure(QStringLiteral("no answer within %1 ms: %2").arg(timeoutMs).arg(address));
    if (tooLarge)
        return failure(QStringLiteral("answer larger than %1 bytes: %2").arg(MaxBytes).arg(address), status);
    // A 404, say, fails with its body kept; status 0 means no HTTP answer came and falls to the
    // next test.
    if (status != 0 && (status < 200 || status > 299))
        return failure(statusError(status, address), status, body);
    if (error != QNetworkReply::NoError || status == 0)
        return failure(QStringLiteral("%1: %2").arg(errorText, address), status);
    InetResult ok;
    ok.ok = true;
    ok.status = status;
    ok.body = body;
    return ok;
}

bool busy()
{
    return g_running > 0;
}

void cancel()
{
    // Works on a copy so the list may change while replies are aborted; QPointer is null for
    // replies already deleted.
    const auto replies = g_replies;
    for (const QPointer<QNetworkReply> &reply : replies)
        if (reply && !reply->isFinished()) {
            reply->setProperty("kestrixCancelled", true);
            reply->abort();
        }
}

} // namespace InetTransfer
