#pragma once

// Blocking HTTP GET through QNetworkAccessManager: waits for the QNetworkReply
// in a local event loop and returns the whole answer.

#include <QByteArray>
#include <QString>
#include <QUrl>

/// What a download brought: `ok` only for a 2xx answer that arrived whole.
struct InetResult {
    bool ok = false;
    int status = 0;         ///< the HTTP status, 0 when no answer came
    QByteArray body;        ///< the raw bytes of the answer (also of a non-2xx one)
    QString error;          ///< empty when ok; else what went wrong, with the address
    bool cancelled = false; ///< ended by cancel(): nothing of it is to be used
};

/// Blocking downloads for the windows that fetch from the product and maker servers.
namespace InetTransfer
{

/// Answers larger than this are failures; the transfer stops as soon as it is exceeded.
constexpr qint64 MaxBytes = 16 * 1024 * 1024;

/// GET of `path` on a server address such as Program::productServer(); waits in a
/// local event loop that keeps painting and timers alive and drops user input
/// (see BlockingWait); cancel() ends it early.
/// Any network error, timeout or non-2xx status (redirects are not followed) is a failure.
InetResult get(const QString &server, const QString &path, int timeoutMs = 10000);

/// The same for a whole http or https address.
InetResult getUrl(const QUrl &url, int timeoutMs = 10000);

/// True while a transfer runs.
bool busy();

/// Ends every running transfer at once; each returns a failure marked cancelled.
void cancel();

} // namespace InetTransfer
