#include "fetch_failure.h"

#include <QNetworkReply>

namespace {

QString serverOf(const QUrl &url)
{
    return url.port() < 0 ? url.host() : QStringLiteral("%1:%2").arg(url.host()).arg(url.port());
}

// What went wrong on the way to the server, or empty when it answered.
QString unreachableReason(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("refused");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("no-host");
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: // the transfer's time-out aborts it
        return QStringLiteral("timeout");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("closed");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return QStringLiteral("network");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError:
        return QStringLiteral("proxy");
    default:
        return {};
    }
}

} // namespace

bool isMissingOnServer(const QNetworkReply &reply)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status == 404 || status == 410;
}

Outcome fetchFailure(const QNetworkReply &reply, Fetched what)
{
    const QUrl url = reply.url();
    const QString detail = reply.errorString();
    if (reply.error() == QNetworkReply::SslHandshakeFailedError)
        return {OutcomeCode::UpdateSecureConnectionFailed, {serverOf(url), detail}};
    if (const QString why = unreachableReason(reply.error()); !why.isEmpty())
        return {OutcomeCode::UpdateServerUnreachable, {serverOf(url), why, detail}};
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString http = status > 0 ? QStringLiteral("HTTP %1 %2")
                                          .arg(status)
                                          .arg(reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                                          .trimmed()
                                    : detail;
    if (isMissingOnServer(reply))
        return {OutcomeCode::UpdateFileMissingOnServer, {url.toDisplayString(), http}};
    return {what == Fetched::Information ? OutcomeCode::UpdateInformationNotGiven
                                         : OutcomeCode::UpdateSignatureNotGiven,
            {url.toDisplayString(), http}};
}
