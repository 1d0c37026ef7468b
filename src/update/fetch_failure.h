#pragma once
// Why the update information did not come, told apart: the server unreachable, the file
// missing or refused, the secure connection failing. None of them means "no updates".

#include "records/outcome.h"

class QNetworkReply;

// What was asked of the update server.
enum class Fetched { Information, Signature };

// The failure of a reply that ended in an error.
Outcome fetchFailure(const QNetworkReply &reply, Fetched what);
// Whether the server answered that the file is not there (HTTP 404 or 410).
bool isMissingOnServer(const QNetworkReply &reply);
