#pragma once
// The rows of an executed statement, read whole from its ODBC statement handle.

#include "database.h"

#include <sql.h>

namespace odbc {

// Every row of the current result set of columnCount columns; text of guidColumns (and of
// uniqueidentifier columns) in the canonical GUID form. Throws DatabaseError.
ResultSet fetchAll(SQLHSTMT stmt, SQLSMALLINT columnCount, const QStringList &guidColumns);

} // namespace odbc
