// The results kept while the database cannot be reached, and those it refused, kept for the operator.
#include "answer_journal.h"
#include "journal_rows.h"

#include <QMetaType>

#include <algorithm>
#include <iterator>
#include <stdexcept>

using journal_schema::Cells;
using journal_schema::columnList;
using journal_schema::Layout;
using journal_schema::Pending;
using journal_schema::PendingParam;
using journal_schema::Refused;
using journal_schema::RefusedParam;
using journal_schema::RowInsert;

namespace {

// The types a result's parameters come in, by the names the journal keeps them under.
const std::pair<const char *, QMetaType> kParamTypes[] = {
    {"text", QMetaType::fromType<QString>()},
    {"int", QMetaType::fromType<int>()},
    {"int64", QMetaType::fromType<qint64>()},
    {"double", QMetaType::fromType<double>()},
    {"bool", QMetaType::fromType<bool>()},
    {"bytes", QMetaType::fromType<QByteArray>()},
    {"null", QMetaType()},
};

void setTyped(RowInsert<PendingParam> &insert, const QString &name, const QVariant &value)
{
    const auto known = std::find_if(std::begin(kParamTypes), std::end(kParamTypes),
                                    [&](const auto &type) { return type.second == value.metaType(); });
    if (known == std::end(kParamTypes))
        throw std::runtime_error(QStringLiteral("the result's parameter %1 is of a type the journal does not keep (%2)")
                                     .arg(name, QString::fromLatin1(value.typeName()))
                                     .toStdString());
    insert.set(PendingParam::type, QByteArray(known->first));
    insert.with(PendingParam::value, [value](SqliteStatement &s) {
        // A typed null binds as NULL, as the database would take it.
        if (value.isNull())
            s.bindNull();
        else if (value.typeId() == QMetaType::QString)
            s.bind(value.toString());
        else if (value.typeId() == QMetaType::Double)
            s.bind(value.toDouble());
        else if (value.typeId() == QMetaType::QByteArray)
            s.bindBlob(value.toByteArray());
        else
            s.bind(value.toLongLong());
    });
}

// Param: PendingParam or RefusedParam, whose name, type and value columns are alike.
template <class Param> QVariant typedValue(const Cells<Param> &param)
{
    const QByteArray type = param.utf8(Param::type);
    const auto known = std::find_if(std::begin(kParamTypes), std::end(kParamTypes),
                                    [&](const auto &t) { return type == QByteArrayView(t.first); });
    if (known == std::end(kParamTypes))
        throw std::runtime_error("a kept result's parameter is of an unknown type: " + type.toStdString());
    const QMetaType metaType = known->second;
    if (param.isNull(Param::value) || !metaType.isValid())
        return QVariant(metaType);
    switch (metaType.id()) {
    case QMetaType::QString:
        return param.text(Param::value);
    case QMetaType::Int:
        return int(param.integer(Param::value));
    case QMetaType::Double:
        return param.real(Param::value);
    case QMetaType::Bool:
        return param.integer(Param::value) != 0;
    case QMetaType::QByteArray:
        return param.bytes(Param::value);
    default:
        return param.integer(Param::value);
    }
}

// The rows of Param of one result, selected by its key, each in its place in the result row.
template <class Param>
void readParams(sqlite3 *db, const Layout &layout, const QByteArray &where, const std::vector<QByteArray> &key,
                PendingResult &r)
{
    const QByteArray sql =
        "SELECT " + layout.select<Param>() + " FROM " + Param::table + " WHERE " + where + " ORDER BY position";
    SqliteStatement params(db, sql.constData());
    for (const QByteArray &part : key)
        params.bind(part);
    const Cells<Param> param(params);
    while (params.step())
        r.insert.set(param.text(Param::name), typedValue(param));
}

// Table: Pending or Refused, whose first columns are alike.
template <class Table> PendingResult resultFrom(const Cells<Table> &row)
{
    PendingResult r;
    r.uidStud = row.text(Table::uid_stud);
    r.uidBank = row.text(Table::uid_bank);
    r.iks = row.text(Table::iks);
    r.studentName = row.text(Table::fio);
    r.discipline = row.text(Table::discipline);
    r.finished = row.isoTime(Table::finished, Qt::ISODateWithMs);
    r.summary = row.text(Table::summary);
    return r;
}

bool keepsPending(const Layout &layout)
{
    return layout.has<Pending>() && layout.has<PendingParam>();
}

bool keepsRefused(const Layout &layout)
{
    return layout.has<Refused>() && layout.has<RefusedParam>();
}

} // namespace

void AnswerJournal::keepPending(const PendingResult &result, const QString &supersededReason)
{
    if (!db_)
        throw std::runtime_error("the answer journal is not open");
    // One transaction: a crash leaves either the test with its answers or its result, never
    // neither, never both.
    inTransaction([&] {
        // A result of the discipline still waiting is the student's answers too: the operator's now.
        movePendingAside(result.uidStud, result.uidBank, supersededReason);
        RowInsert<Pending>(db_->get())
            .set(Pending::uid_stud, result.uidStud)
            .set(Pending::uid_bank, result.uidBank)
            .set(Pending::iks, result.iks)
            .set(Pending::fio, result.studentName)
            .set(Pending::discipline, result.discipline)
            .set(Pending::finished, result.finished.toUTC().toString(Qt::ISODateWithMs))
            .set(Pending::summary, result.summary)
            .step();
        qint64 position = 0;
        for (const auto &[name, value] : result.insert) {
            RowInsert<PendingParam> insert(db_->get());
            insert.set(PendingParam::uid_stud, result.uidStud)
                .set(PendingParam::uid_bank, result.uidBank)
                .set(PendingParam::position, position++)
                .set(PendingParam::name, name);
            setTyped(insert, name, value);
            insert.step();
        }
        if (!result.rejection.isEmpty())
            movePendingAside(result.uidStud, result.uidBank, result.rejection);
        removeEntry(result.uidStud, result.uidBank);
    });
    forgetDeleted();
}

std::vector<PendingResult> AnswerJournal::pending() const
{
    return results(false);
}

std::vector<PendingResult> AnswerJournal::setAsideResults() const
{
    return results(true);
}

std::vector<PendingResult> AnswerJournal::results(bool setAside) const
{
    std::vector<PendingResult> out;
    if (!db_ || !(setAside ? keepsRefused(layout()) : keepsPending(layout())))
        return out;
    const QByteArray sql = setAside ? "SELECT " + layout().select<Refused>() + " FROM refused ORDER BY finished, rowid"
                                    : "SELECT " + layout().select<Pending>() + " FROM pending ORDER BY finished, rowid";
    SqliteStatement rows(db_->get(), sql.constData());
    while (rows.step()) {
        if (setAside) {
            const Cells<Refused> row(rows);
            PendingResult r = resultFrom(row);
            r.rejection = row.text(Refused::reason);
            r.rejectedAt = row.isoTime(Refused::refused_at);
            readParams<RefusedParam>(
                db_->get(), layout(), "uid_stud = ? AND uid_bank = ? AND finished = ?",
                {row.utf8(Refused::uid_stud), row.utf8(Refused::uid_bank), row.utf8(Refused::finished)}, r);
            out.push_back(std::move(r));
        } else {
            const Cells<Pending> row(rows);
            PendingResult r = resultFrom(row);
            readParams<PendingParam>(db_->get(), layout(), "uid_stud = ? AND uid_bank = ?",
                                     {row.utf8(Pending::uid_stud), row.utf8(Pending::uid_bank)}, r);
            out.push_back(std::move(r));
        }
    }
    return out;
}

bool AnswerJournal::hasPending(const QString &uid_stud, const QString &uid_bank) const
{
    if (!db_ || !keepsPending(layout()))
        return false;
    SqliteStatement found(db_->get(), "SELECT 1 FROM pending WHERE uid_stud = ? AND uid_bank = ?");
    found.bind(uid_stud).bind(uid_bank);
    return found.step();
}

void AnswerJournal::dropPending(const QString &uid_stud, const QString &uid_bank)
{
    if (!db_ || !keepsPending(layout()))
        return;
    inTransaction([&] { removePending(uid_stud, uid_bank); });
    forgetDeleted();
}

void AnswerJournal::setAsidePending(const QString &uid_stud, const QString &uid_bank, const QString &reason)
{
    if (!db_ || !keepsPending(layout()))
        return;
    // Moved whole in one transaction: the result is always in one of the two places.
    inTransaction([&] { movePendingAside(uid_stud, uid_bank, reason); });
    forgetDeleted();
}

void AnswerJournal::removePending(const QString &uid_stud, const QString &uid_bank)
{
    for (const char *sql : {"DELETE FROM pending_param WHERE uid_stud = ? AND uid_bank = ?",
                            "DELETE FROM pending WHERE uid_stud = ? AND uid_bank = ?"})
        SqliteStatement(db_->get(), sql).bind(uid_stud).bind(uid_bank).step();
}

void AnswerJournal::movePendingAside(const QString &uid_stud, const QString &uid_bank, const QString &reason)
{
    const QByteArray pending = columnList<Pending>();
    const QByteArray result = "INSERT OR REPLACE INTO refused (" + pending + ", reason, refused_at) SELECT " + pending +
                              ", ?, ? FROM pending WHERE uid_stud = ? AND uid_bank = ?";
    SqliteStatement(db_->get(), result.constData())
        .bind(reason)
        .bind(QDateTime::currentDateTimeUtc().toString(Qt::ISODate))
        .bind(uid_stud)
        .bind(uid_bank)
        .step();
    // The same parameters, each under its result's finishing time.
    QByteArray from;
    for (const auto &column : RefusedParam::columns)
        from += (from.isEmpty() ? "" : ", ") + QByteArray(qstrcmp(column.name, "finished") ? "p." : "k.") + column.name;
    const QByteArray params = "INSERT OR REPLACE INTO refused_param (" + columnList<RefusedParam>() + ") SELECT " +
                              from +
                              " FROM pending_param p JOIN pending k ON k.uid_stud = p.uid_stud AND k.uid_bank ="
                              " p.uid_bank WHERE p.uid_stud = ? AND p.uid_bank = ?";
    SqliteStatement(db_->get(), params.constData()).bind(uid_stud).bind(uid_bank).step();
    removePending(uid_stud, uid_bank);
}
