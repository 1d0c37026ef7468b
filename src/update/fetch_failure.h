#pragma once
// Why the update information did not come, told apart: the server unreachable, the file
// missing or refused, the secure connection failing. None of them means "no updates".

#include <QString>

class QNetworkReply;

// The Russian sentence the About window shows for a reply that ended in an error. what: what
// was asked for, as in "Сервер обновлений не отдал <what>".
QString fetchFailure(const QNetworkReply &reply, const QString &what);
// Whether the server answered that the file is not there (HTTP 404 or 410).
bool isMissingOnServer(const QNetworkReply &reply);
