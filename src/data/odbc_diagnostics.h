#pragma once
// What an ODBC driver reports when a call fails, thrown as a DatabaseError.

#include <sql.h>

namespace odbc {

// Throws DatabaseError with the driver's messages when rc is a failure. During the connect a
// lost connection is a failed login, not a break a read may be repeated after.
void check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, bool duringConnect = false);

} // namespace odbc
