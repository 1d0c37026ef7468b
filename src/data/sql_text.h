#pragma once
// Reading statement text: named parameters and statement boundaries, outside string
// literals, quoted names and comments.

#include <QString>
#include <QStringList>

struct PositionalSql
{
    QString text;           // each :name replaced by '?'
    QStringList parameters; // the names, in order of appearance (a name may repeat)
};

PositionalSql toPositional(const QString &sql);
// Statements of a script split at top-level ';', empty ones dropped.
QStringList splitStatements(const QString &sql);
