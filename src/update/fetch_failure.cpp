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
        return QStringLiteral("сервер отклонил соединение");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("имя сервера не найдено");
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: // the transfer's time-out aborts it
        return QStringLiteral("сервер не ответил вовремя");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("сервер закрыл соединение");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return QStringLiteral("сеть недоступна");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError:
        return QStringLiteral("прокси-сервер не пропустил запрос");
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

QString fetchFailure(const QNetworkReply &reply, const QString &what)
{
    const QUrl url = reply.url();
    const QString detail = reply.errorString();
    if (reply.error() == QNetworkReply::SslHandshakeFailedError)
        return QStringLiteral("Защищённое соединение с сервером обновлений %1 не установлено: %2. Проверьте дату и "
                              "время компьютера и сертификат сервера; обновление не установлено.")
            .arg(serverOf(url), detail);
    if (const QString why = unreachableReason(reply.error()); !why.isEmpty())
        return QStringLiteral("Сервер обновлений недоступен: %1 (%2, %3). Проверьте подключение к сети и адрес "
                              "обновления; обновление не установлено.")
            .arg(serverOf(url), why, detail);
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString http = status > 0 ? QStringLiteral("HTTP %1 %2")
                                          .arg(status)
                                          .arg(reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                                          .trimmed()
                                    : detail;
    if (isMissingOnServer(reply))
        return QStringLiteral("На сервере обновлений нет файла по адресу %1 (%2). Проверьте адрес обновления и "
                              "опубликованный выпуск; обновление не установлено.")
            .arg(url.toDisplayString(), http);
    return QStringLiteral("Сервер обновлений не отдал %1: %2 (%3); обновление не установлено.")
        .arg(what, url.toDisplayString(), http);
}
