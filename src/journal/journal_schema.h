#pragma once
// The journal's tables, each defined once: its columns in the order a new file has them, each
// with its declaration. Statements name every column they read or write, so that a file whose
// columns stand in another order, or one that lacks the later ones, is read for what it holds.
// The names are the file's own and must stay readable by every client that wrote one.

#include <QByteArray>
#include <QSet>

#include <sqlite3.h>

class SqliteConnection;

namespace journal_schema {

struct ColumnDef
{
    const char *name;
    const char *declaration;
};

// Table::Column numbers the table's columns as its `columns` list has them.
#define QUIZ_JOURNAL_COLUMN_ENUM(column, declaration) column,
#define QUIZ_JOURNAL_COLUMN_DEF(column, declaration) ColumnDef{#column, declaration},
#define QUIZ_JOURNAL_TABLE(Type, tableName, primaryKey, COLUMNS)                                                       \
    struct Type                                                                                                        \
    {                                                                                                                  \
        enum Column : int { COLUMNS(QUIZ_JOURNAL_COLUMN_ENUM) Count };                                                 \
        static constexpr const char *table = tableName;                                                                \
        static constexpr const char *key = primaryKey;                                                                 \
        static constexpr ColumnDef columns[] = {COLUMNS(QUIZ_JOURNAL_COLUMN_DEF)};                                     \
    };

// A test under way: who, which bank, its settings and clock. The wall clock of its writes and
// the student's name came later: an older file gains them at its first open for writing.
#define QUIZ_JOURNAL_TEST(C)                                                                                           \
    C(uid_stud, "TEXT NOT NULL")                                                                                       \
    C(uid_bank, "TEXT NOT NULL")                                                                                       \
    C(iks, "TEXT")                                                                                                     \
    C(discipline, "TEXT")                                                                                              \
    C(settings, "TEXT")                                                                                                \
    C(started, "TEXT")                                                                                                 \
    C(limit_seconds, "INTEGER")                                                                                        \
    C(elapsed_ms, "INTEGER")                                                                                           \
    C(current_row, "INTEGER")                                                                                          \
    C(run_started_ms, "INTEGER")                                                                                       \
    C(run_elapsed_ms, "INTEGER")                                                                                       \
    C(committed_ms, "INTEGER")                                                                                         \
    C(fio, "TEXT")
QUIZ_JOURNAL_TABLE(Test, "test", "uid_stud, uid_bank", QUIZ_JOURNAL_TEST)

// A test's drawn questions in order, each with the student's answer.
#define QUIZ_JOURNAL_QUESTION(C)                                                                                       \
    C(uid_stud, "TEXT NOT NULL")                                                                                       \
    C(uid_bank, "TEXT NOT NULL")                                                                                       \
    C(row, "INTEGER NOT NULL")                                                                                         \
    C(uid_vop, "TEXT")                                                                                                 \
    C(answer, "TEXT")
QUIZ_JOURNAL_TABLE(Question, "question", "uid_stud, uid_bank, row", QUIZ_JOURNAL_QUESTION)

// A result waiting for the database. Identifiers compare ignoring case, as the database's do.
#define QUIZ_JOURNAL_PENDING(C)                                                                                        \
    C(uid_stud, "TEXT NOT NULL COLLATE NOCASE")                                                                        \
    C(uid_bank, "TEXT NOT NULL COLLATE NOCASE")                                                                        \
    C(iks, "TEXT")                                                                                                     \
    C(fio, "TEXT")                                                                                                     \
    C(discipline, "TEXT")                                                                                              \
    C(finished, "TEXT NOT NULL")                                                                                       \
    C(summary, "TEXT")
QUIZ_JOURNAL_TABLE(Pending, "pending", "uid_stud, uid_bank", QUIZ_JOURNAL_PENDING)

// A parameter of the result row keeps its type by name and its value in the column's own kind,
// NULL when null.
#define QUIZ_JOURNAL_PENDING_PARAM(C)                                                                                  \
    C(uid_stud, "TEXT NOT NULL COLLATE NOCASE")                                                                        \
    C(uid_bank, "TEXT NOT NULL COLLATE NOCASE")                                                                        \
    C(position, "INTEGER NOT NULL")                                                                                    \
    C(name, "TEXT NOT NULL")                                                                                           \
    C(type, "TEXT NOT NULL")                                                                                           \
    C(value, "")
QUIZ_JOURNAL_TABLE(PendingParam, "pending_param", "uid_stud, uid_bank, position", QUIZ_JOURNAL_PENDING_PARAM)

// A test that failed the check at its resume, with why and when; its entry and answers stay.
#define QUIZ_JOURNAL_REJECTED(C)                                                                                       \
    C(uid_stud, "TEXT NOT NULL COLLATE NOCASE")                                                                        \
    C(uid_bank, "TEXT NOT NULL COLLATE NOCASE")                                                                        \
    C(reason, "TEXT NOT NULL")                                                                                         \
    C(rejected_at, "TEXT NOT NULL")
QUIZ_JOURNAL_TABLE(Rejected, "rejected", "uid_stud, uid_bank", QUIZ_JOURNAL_REJECTED)

// A waiting result that the database refused as a second one of its discipline, with why and
// when, kept for the operator. A student may come to one twice, each its own.
#define QUIZ_JOURNAL_REFUSED(C)                                                                                        \
    QUIZ_JOURNAL_PENDING(C)                                                                                            \
    C(reason, "TEXT NOT NULL")                                                                                         \
    C(refused_at, "TEXT NOT NULL")
QUIZ_JOURNAL_TABLE(Refused, "refused", "uid_stud, uid_bank, finished", QUIZ_JOURNAL_REFUSED)

#define QUIZ_JOURNAL_REFUSED_PARAM(C)                                                                                  \
    C(uid_stud, "TEXT NOT NULL COLLATE NOCASE")                                                                        \
    C(uid_bank, "TEXT NOT NULL COLLATE NOCASE")                                                                        \
    C(finished, "TEXT NOT NULL")                                                                                       \
    C(position, "INTEGER NOT NULL")                                                                                    \
    C(name, "TEXT NOT NULL")                                                                                           \
    C(type, "TEXT NOT NULL")                                                                                           \
    C(value, "")
QUIZ_JOURNAL_TABLE(RefusedParam, "refused_param", "uid_stud, uid_bank, finished, position", QUIZ_JOURNAL_REFUSED_PARAM)

// What a journal file holds of the tables above: tables and their columns by name.
class Layout
{
public:
    // Read from the file as it stands.
    void read(sqlite3 *db);
    bool lacksAny() const;
    // Creates what the file lacks: tables whole, columns added at their table's end.
    void addMissing(const SqliteConnection &db);

    template <class Table> bool has() const { return present_.contains(Table::table); }
    template <class Table> bool has(typename Table::Column column) const
    {
        return present_.contains(qualified(Table::table, Table::columns[column].name));
    }
    // Table's columns in its order, as alias.column, NULL for a column the file lacks: a row
    // read so is numbered by Table::Column, from wherever the list stands in the statement.
    template <class Table> QByteArray select(const char *alias = nullptr) const
    {
        QByteArray out;
        for (const ColumnDef &column : Table::columns) {
            if (!out.isEmpty())
                out += ", ";
            if (!present_.contains(qualified(Table::table, column.name)))
                out += "NULL";
            else if (alias)
                out += QByteArray(alias) + '.' + column.name;
            else
                out += column.name;
        }
        return out;
    }

private:
    static QByteArray qualified(const char *table, const char *column) { return QByteArray(table) + '.' + column; }
    QSet<QByteArray> present_;
};

// Table's column names in its order, comma-separated.
template <class Table> QByteArray columnList()
{
    QByteArray out;
    for (const ColumnDef &column : Table::columns)
        out += (out.isEmpty() ? "" : ", ") + QByteArray(column.name);
    return out;
}

} // namespace journal_schema
