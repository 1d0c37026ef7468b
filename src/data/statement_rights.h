#pragma once
// What the client's statements need of the database, table by table: the columns they read and
// the tables they insert into, found by the SQLite engine as it compiles each statement against
// the schema, so that nothing is listed by hand. The workstation's SQL Server login gets exactly
// these rights.

#include "statement_catalogue.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>

struct TableRights
{
    QStringList readColumns; // in the schema's order
    bool insert = false;
};

// Table name → its rights, for the client's statements (not the operator's tool's).
using DatabaseRights = std::map<QString, TableRights>;

// The rights of one statement.
DatabaseRights statementRights(Statement statement);
// The union over every statement of the client.
DatabaseRights clientRights();
// T-SQL that makes a database user for login and grants it rights, nothing else. None when the
// login cannot be a SQL Server name (empty, longer than 128 characters, or with control characters).
std::optional<QString> grantsScript(const QString &login, const DatabaseRights &rights);
