#pragma once
// What each statement of the client's catalogue reads or writes, as query --list tells the operator.

#include <QString>
#include <QStringView>

// One line for the statement of that name; empty for a name the table does not know.
QString statementDescription(QStringView name);
