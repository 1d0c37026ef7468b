#pragma once
// Running the named statements of the catalogue on a database, and what comes back.

#include "statement_catalogue.h"

#include "records/outcome.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

// Why a database could not be opened, when its driver says so in terms the client knows.
enum class DatabaseFault {
    Other,
    LoginRefused,    // the server turned the login or its password down
    DatabaseMissing, // the server has no such database, or the login may not open it
    FileMissing,     // the embedded engine's file is not there
    FileUnreadable,  // the embedded engine's file is there, but this account may not read or write it
};

// An error reported by the database or its driver.
struct DatabaseError : std::runtime_error
{
    DatabaseError(int code, const QString &message, bool connectionLost = false);
    // A failure the client puts in words of its own; message: the engine's, for the log, if any.
    DatabaseError(int code, Outcome own, const QString &message = {});
    int code;
    QString message;
    std::optional<Outcome> own; // said in place of message to a person
    bool connectionLost;        // the physical connection broke: a read may be repeated
    // The server did not answer in time, could not be reached, or the connection to it broke:
    // nothing says the statement is wrong, and a little later it may work.
    bool serverUnavailable = false;
    // Of those, the server let a deadline pass without an answer: deadlineSeconds long, when known.
    // Never repeated by itself: the statement may still be running there.
    bool timedOut = false;
    int deadlineSeconds = 0;
    DatabaseFault fault = DatabaseFault::Other;
};

// Parameter values by name; names match ignoring case. A missing value binds as NULL.
class Params
{
public:
    Params() = default;
    Params(std::initializer_list<std::pair<QString, QVariant>> values);
    Params &set(const QString &name, const QVariant &value);
    QVariant value(QStringView name) const;
    bool contains(QStringView name) const;
    // Name and value pairs in the order each name was first set.
    auto begin() const { return values_.cbegin(); }
    auto end() const { return values_.cend(); }
    std::size_t size() const { return values_.size(); }

private:
    std::vector<std::pair<QString, QVariant>> values_;
};

// All rows of a statement, fetched before the connection closed. Columns are found by name
// ignoring case; NULL is a null QVariant and reads as empty text, 0 or false. GUIDs are text
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case; dates are QDateTime.
// Text a backend keeps as UTF-8 in its result set's buffer, decoded when it is read: a large
// result costs one buffer, not a string per cell.
struct StoredText
{
    enum Kind : quint8 { Text, Guid, Date };
    quint32 offset = 0;
    quint32 size = 0;
    Kind kind = Text; // a GUID reads in the canonical form, a date as a QDateTime when it is one
};

class ResultSet
{
public:
    ResultSet() = default;
    ResultSet(QStringList columns, std::vector<std::vector<QVariant>> rows);
    // Values row after row, columns.size() to a row.
    ResultSet(QStringList columns, std::vector<QVariant> values);
    // With StoredText values pointing into texts.
    ResultSet(QStringList columns, std::vector<QVariant> values, QByteArray texts);

    const QStringList &columns() const { return columns_; }
    int rowCount() const { return columns_.isEmpty() ? 0 : int(values_.size() / std::size_t(columns_.size())); }
    bool isEmpty() const { return values_.empty(); }
    int columnIndex(QStringView name) const; // -1 when absent

    QVariant value(int row, QStringView column) const;
    QVariant value(int row, int column) const;
    QString text(int row, QStringView column) const;
    QString text(int row, int column) const;
    qint64 integer(int row, QStringView column) const;
    double real(int row, QStringView column) const;
    bool boolean(int row, QStringView column) const;
    QByteArray bytes(int row, QStringView column) const;

    // Output parameters by name (ignoring case).
    QVariant output(QStringView name) const;
    void setOutput(const QString &name, const QVariant &value);

    void trimTrailingSpaces();

private:
    QVariant decoded(const QVariant &stored) const;

    QStringList columns_;
    std::vector<QVariant> values_; // row after row: one allocation for the whole result
    QByteArray texts_;             // what StoredText values point into
    std::vector<std::pair<QString, QVariant>> outputs_;
};

// The row a statement has just given, read in place before the next one comes. Values read as
// from a ResultSet: NULL as empty text or 0, GUIDs canonical, text trimmed where the statement says.
class RowCursor
{
public:
    virtual ~RowCursor() = default;
    virtual QString text(int column) const = 0;
    virtual qint64 integer(int column) const = 0;
};

// Takes a query's rows one by one, straight into what keeps them, without a result set between.
class RowReader
{
public:
    virtual ~RowReader() = default;
    // Before the first row, and again should the query be repeated on a new connection.
    virtual void start(const QStringList &columns) = 0;
    virtual void row(const RowCursor &cells) = 0;
};

// One database, reached afresh for every operation: nothing stays open in between.
class Database
{
public:
    virtual ~Database() = default;
    virtual Dialect dialect() const = 0;
    // Runs a statement of the catalogue. Throws DatabaseError.
    virtual ResultSet run(Statement statement, const Params &params) = 0;
    // Runs a query of the catalogue, its rows handed to reader as they come. Throws DatabaseError.
    // By default through run(); an engine that can streams them.
    virtual void read(Statement statement, const Params &params, RowReader &reader);
    // Connects and disconnects. Throws DatabaseError.
    virtual void probe() = 0;
    // Runs a script of several statements without parameters (schemas, fixtures).
    virtual void runScript(const QString &sql) = 0;
    // While held, the operations of one action share an engine connection instead of each opening
    // its own; released, none stays open.
    virtual void holdOpen(bool /*hold*/) {}
};

// The index of a column by name, ignoring case; -1 when absent.
int columnIndexOf(const QStringList &columns, QStringView name);
// Hands every row of rows to reader.
void readRows(const ResultSet &rows, RowReader &reader);

// The type a value binds as when the catalogue does not say (tools and tests).
ParamType inferParamType(const QVariant &value);

// Text of GUID-like values in the one form the client uses; other text comes back unchanged.
QString canonicalGuid(const QString &text);
// A stored date ("yyyy-MM-dd HH:mm:ss.zzz", ISO and the like) as local time; the text itself
// when it is none.
QVariant dateOrText(const QString &text);
// UTF-8 text already in that form (which canonicalGuid returns as it is).
bool isCanonicalGuidUtf8(const char *text, qsizetype size);
// A GUID with or without braces, in any letter case.
bool isGuidText(const QString &text);
