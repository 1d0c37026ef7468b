#pragma once
// How long the client waits for its database before it gives up and says so. The defaults are
// the build's (QUIZ_LOGIN_DEADLINE_SECONDS, QUIZ_STATEMENT_DEADLINE_SECONDS).

#include "build_config.h"

struct ServerDeadlines
{
    // The whole login: without it a server that accepts and never answers keeps it waiting for good.
    int loginSeconds = QUIZ_LOGIN_DEADLINE_SECONDS;
    // How long the server may stay silent over a statement; the embedded engine waits as long
    // for a lock another program holds.
    int statementSeconds = QUIZ_STATEMENT_DEADLINE_SECONDS;
};
