/*
 * Turns the current result set of an executed statement into a ResultSet held in memory. fetchAll
 * first asks the driver for the columns' names and types, then fetches row by row and has
 * readValue pick a C type for each cell by its SQL type. Values of open length, text and binary,
 * go through readChunks. An SQL NULL becomes an invalid QVariant, and a failed ODBC call leaves
 * through check as an exception, so no partial result is returned.
 */
#include "odbc_rows.h"

#include "odbc_diagnostics.h"

#include <QDateTime>

#include <sqlext.h>

using odbc::check;

namespace {

// Reads a long value in pieces; type SQL_C_WCHAR or SQL_C_BINARY.
QByteArray readChunks(SQLHSTMT stmt, SQLUSMALLINT column, SQLSMALLINT type, bool &isNull)
{
    QByteArray out;
    char buffer[8192];
    // The driver ends every piece of wide text with a two-byte zero, so a full buffer carries 8190
    // bytes of text but 8192 of binary.
    const qsizetype terminator = type == SQL_C_WCHAR ? 2 : 0;
    isNull = false;
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(stmt, column, type, buffer, sizeof buffer, &indicator);
        if (rc == SQL_NO_DATA)
            break;
        check(rc, SQL_HANDLE_STMT, stmt);
        if (indicator == SQL_NULL_DATA) {
            isNull = true;
            break;
        }
        // The indicator gives the length that was left before this call, not what fitted. A binary
        // value of 20000 bytes reports 20000, 11808 and 3616: two full buffers, then the rest. The
        // return code alone does not prove truncation, since a warning may come with a value that
        // fitted.
        const bool truncated = rc == SQL_SUCCESS_WITH_INFO &&
                               (indicator == SQL_NO_TOTAL || indicator > SQLLEN(sizeof buffer - terminator));
        if (truncated) {
            out.append(buffer, qsizetype(sizeof buffer) - terminator);
        } else {
            out.append(buffer, qsizetype(indicator));
            break;
        }
    }
    return out;
}

QVariant readValue(SQLHSTMT stmt, SQLUSMALLINT column, SQLSMALLINT sqlType, bool guid)
{
    SQLLEN indicator = 0;
    switch (sqlType) {
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_TINYINT:
    case SQL_BIGINT:
    case SQL_BIT: {
        SQLBIGINT v = 0;
        check(SQLGetData(stmt, column, SQL_C_SBIGINT, &v, 0, &indicator), SQL_HANDLE_STMT, stmt);
        // On NULL the driver leaves v alone, so without the indicator a NULL would read as 0.
        return indicator == SQL_NULL_DATA ? QVariant() : QVariant::fromValue<qint64>(v);
    }
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_DOUBLE:
    case SQL_NUMERIC:
    case SQL_DECIMAL: {
        double v = 0;
        check(SQLGetData(stmt, column, SQL_C_DOUBLE, &v, 0, &indicator), SQL_HANDLE_STMT, stmt);
        return indicator == SQL_NULL_DATA ? QVariant() : QVariant(v);
    }
    case SQL_TYPE_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TIMESTAMP:
    case SQL_DATE: {
        SQL_TIMESTAMP_STRUCT t{};
        check(SQLGetData(stmt, column, SQL_C_TYPE_TIMESTAMP, &t, sizeof t, &indicator), SQL_HANDLE_STMT, stmt);
        if (indicator == SQL_NULL_DATA)
            return {};
        // ODBC counts the fraction in nanoseconds, QTime in milliseconds: 123000000 becomes 123.
        return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second, int(t.fraction / 1000000)));
    }
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: {
        bool isNull = false;
        const QByteArray bytes = readChunks(stmt, column, SQL_C_BINARY, isNull);
        return isNull ? QVariant() : QVariant(bytes);
    }
    default:
        break;
    }
    // Types not handled above are asked for as UTF-16 text, and the driver converts them.
    bool isNull = false;
    const QByteArray raw = readChunks(stmt, column, SQL_C_WCHAR, isNull);
    if (isNull)
        return {};
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(raw.constData()), raw.size() / 2);
    if (sqlType == SQL_GUID || guid)
        return canonicalGuid(text);
    return text;
}

} // namespace

ResultSet odbc::fetchAll(SQLHSTMT stmt, SQLSMALLINT columnCount, const QStringList &guidColumns)
{
    QStringList columns;
    std::vector<SQLSMALLINT> types;
    std::vector<bool> guids;
    // ODBC numbers columns from 1, the vectors here from 0, hence the i - 1 below.
    for (SQLUSMALLINT i = 1; i <= SQLUSMALLINT(columnCount); ++i) {
        SQLWCHAR name[256] = {};
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        check(
            SQLDescribeColW(stmt, i, name, SQLSMALLINT(std::size(name)), &nameLength, &type, &size, &digits, &nullable),
            SQL_HANDLE_STMT, stmt);
        columns << QString::fromUtf16(reinterpret_cast<const char16_t *>(name));
        types.push_back(type);
        guids.push_back(columnIndexOf(guidColumns, columns.last()) >= 0);
    }
    std::vector<std::vector<QVariant>> rows;
    for (;;) {
        const SQLRETURN rc = SQLFetch(stmt);
        if (rc == SQL_NO_DATA)
            break;
        check(rc, SQL_HANDLE_STMT, stmt);
        std::vector<QVariant> row;
        row.reserve(types.size());
        // Left to right on purpose: many drivers let SQLGetData move only forward through a row.
        for (SQLUSMALLINT i = 1; i <= SQLUSMALLINT(columnCount); ++i)
            row.push_back(readValue(stmt, i, types[i - 1], guids[i - 1]));
        rows.push_back(std::move(row));
    }
    return ResultSet(columns, std::move(rows));
}
