// The tests under way: begun, answered, their clock, read back to go on, and gone.
#include "answer_journal.h"
#include "journal_rows.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

using journal_schema::Cells;
using journal_schema::Question;
using journal_schema::Rejected;
using journal_schema::RowInsert;
using journal_schema::Test;

namespace {

template <class Row> QJsonObject toJson(const Row &row)
{
    QJsonObject o;
    for (const auto &field : Row::fields())
        o.insert(field.name, QJsonValue::fromVariant(field.get(row)));
    return o;
}

template <class Row> Row fromJson(const QJsonObject &o)
{
    Row row;
    for (const auto &field : Row::fields())
        if (o.contains(field.name))
            field.set(row, o.value(field.name).toVariant());
    return row;
}

QByteArray compact(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QJsonObject objectOf(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

QJsonObject settingsJson(const JournaledSettings &s)
{
    return {{QStringLiteral("secondsPerQuestion"), s.secondsPerQuestion},
            {QStringLiteral("countByPoints"), s.countByPoints},
            {QStringLiteral("countByQuestions"), s.countByQuestions},
            {QStringLiteral("checkControlDate"), s.checkControlDate},
            {QStringLiteral("uid_traj"), s.uid_traj}};
}

JournaledSettings settingsFrom(const QJsonObject &o)
{
    JournaledSettings s;
    s.secondsPerQuestion = o.value(QStringLiteral("secondsPerQuestion")).toInt();
    s.countByPoints = o.value(QStringLiteral("countByPoints")).toBool();
    s.countByQuestions = o.value(QStringLiteral("countByQuestions")).toBool();
    s.checkControlDate = o.value(QStringLiteral("checkControlDate")).toBool();
    s.uid_traj = o.value(QStringLiteral("uid_traj")).toString();
    return s;
}

} // namespace

int JournaledTest::answeredCount() const
{
    return int(
        std::count_if(questions.begin(), questions.end(), [](const TestQuestion &q) { return !q.answer.isEmpty(); }));
}

void AnswerJournal::begin(const JournaledTest &test)
{
    if (!db_)
        return;
    const QString &bank = test.discipline.uid_bank;
    const QDateTime started = test.runStarted.isValid() ? test.runStarted : QDateTime::currentDateTimeUtc();
    inTransaction([&] {
        SqliteStatement(db_->get(), "DELETE FROM question WHERE uid_stud = ? AND uid_bank = ?")
            .bind(test.uid_stud)
            .bind(bank)
            .step();
        RowInsert<Test>(db_->get(), "INSERT OR REPLACE")
            .set(Test::uid_stud, test.uid_stud)
            .set(Test::uid_bank, bank)
            .set(Test::iks, test.iks)
            .set(Test::fio, test.studentName)
            .set(Test::discipline, compact(toJson(test.discipline)))
            .set(Test::settings, compact(settingsJson(test.settings)))
            .set(Test::started, started.toString(Qt::ISODate))
            .set(Test::limit_seconds, qint64(test.limitSeconds))
            .set(Test::elapsed_ms, test.elapsedMs)
            .set(Test::current_row, qint64(test.currentRow))
            .set(Test::run_started_ms, started.toMSecsSinceEpoch())
            .set(Test::run_elapsed_ms, test.elapsedMs)
            .set(Test::committed_ms, started.toMSecsSinceEpoch())
            .step();
        // Which questions, never what is right: keys and points stay in the bank.
        for (std::size_t i = 0; i < test.questions.size(); ++i)
            RowInsert<Question>(db_->get())
                .set(Question::uid_stud, test.uid_stud)
                .set(Question::uid_bank, bank)
                .set(Question::row, qint64(i))
                .set(Question::uid_vop, test.questions[i].id)
                .set(Question::answer, test.questions[i].answer)
                .step();
    });
}

void AnswerJournal::recordAnswer(const QString &uid_stud, const QString &uid_bank, int row, const QString &answer,
                                 qint64 elapsedMs, const QDateTime &at)
{
    if (!db_)
        return;
    inTransaction([&] {
        SqliteStatement(db_->get(), "UPDATE question SET answer = ? WHERE uid_stud = ? AND uid_bank = ? AND row = ?")
            .bind(answer)
            .bind(uid_stud)
            .bind(uid_bank)
            .bind(qint64(row))
            .step();
        SqliteStatement(db_->get(),
                        "UPDATE test SET elapsed_ms = ?, committed_ms = ? WHERE uid_stud = ? AND uid_bank = ?")
            .bind(elapsedMs)
            .bind(at.toMSecsSinceEpoch())
            .bind(uid_stud)
            .bind(uid_bank)
            .step();
    });
}

void AnswerJournal::recordProgress(const QString &uid_stud, const QString &uid_bank, qint64 elapsedMs, int currentRow,
                                   bool durable, const QDateTime &at)
{
    if (!db_)
        return;
    // In WAL mode a commit without a sync is still in the system's cache when the process is
    // killed; the next synchronised commit carries it to the disk.
    exec(durable ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
    SqliteStatement(db_->get(), "UPDATE test SET elapsed_ms = ?, current_row = ?, committed_ms = ?"
                                " WHERE uid_stud = ? AND uid_bank = ?")
        .bind(elapsedMs)
        .bind(qint64(currentRow))
        .bind(at.toMSecsSinceEpoch())
        .bind(uid_stud)
        .bind(uid_bank)
        .step();
}

void AnswerJournal::recordResume(const QString &uid_stud, const QString &uid_bank, qint64 elapsedMs,
                                 const QDateTime &at)
{
    if (!db_)
        return;
    // The time the client was down is not counted: the wall clock is compared from here on.
    inTransaction([&] {
        SqliteStatement(db_->get(), "UPDATE test SET run_started_ms = ?, run_elapsed_ms = ?, committed_ms = ?"
                                    " WHERE uid_stud = ? AND uid_bank = ?")
            .bind(at.toMSecsSinceEpoch())
            .bind(elapsedMs)
            .bind(at.toMSecsSinceEpoch())
            .bind(uid_stud)
            .bind(uid_bank)
            .step();
    });
}

std::vector<JournaledTest> AnswerJournal::unfinished(const QString &uid_stud) const
{
    return tests(uid_stud, false);
}

std::vector<JournaledTest> AnswerJournal::tests(const QString &uid_stud, bool setAside) const
{
    std::vector<JournaledTest> out;
    if (!db_ || (setAside && !layout().has<Rejected>()))
        return out;
    // What an older journal lacks reads as NULL.
    QByteArray sql = "SELECT " + layout().select<Test>("t") + ", " + layout().select<Rejected>("r") + " FROM test t";
    if (layout().has<Rejected>())
        sql += " LEFT JOIN rejected r ON r.uid_stud = t.uid_stud AND r.uid_bank = t.uid_bank";
    sql += " WHERE (? = '' OR t.uid_stud = ?) ORDER BY t.started";
    SqliteStatement rows(db_->get(), sql.constData());
    rows.bind(uid_stud).bind(uid_stud);
    const Cells<Test> test(rows);
    const Cells<Rejected> rejected(rows, Test::Count);
    const QByteArray questionsSql =
        "SELECT " + layout().select<Question>() + " FROM question WHERE uid_stud = ? AND uid_bank = ? ORDER BY row";
    while (rows.step()) {
        if (rejected.isNull(Rejected::reason) == setAside)
            continue;
        JournaledTest t;
        t.uid_stud = test.text(Test::uid_stud);
        t.iks = test.text(Test::iks);
        t.discipline = fromJson<DisciplineRecord>(objectOf(test.utf8(Test::discipline)));
        t.settings = settingsFrom(objectOf(test.utf8(Test::settings)));
        t.started = test.isoTime(Test::started);
        t.limitSeconds = int(test.integer(Test::limit_seconds));
        t.elapsedMs = test.integer(Test::elapsed_ms);
        t.currentRow = int(test.integer(Test::current_row));
        t.runStarted = test.wallClock(Test::run_started_ms);
        t.runStartElapsedMs = test.integer(Test::run_elapsed_ms);
        t.committed = test.wallClock(Test::committed_ms);
        t.studentName = test.text(Test::fio);
        t.rejection = rejected.text(Rejected::reason);
        t.rejectedAt = rejected.isoTime(Rejected::rejected_at);
        SqliteStatement questions(db_->get(), questionsSql.constData());
        questions.bind(test.utf8(Test::uid_stud)).bind(test.utf8(Test::uid_bank));
        const Cells<Question> question(questions);
        while (questions.step()) {
            TestQuestion q;
            q.position = qint32(t.questions.size()) + 1;
            q.id = question.text(Question::uid_vop);
            q.answer = question.text(Question::answer);
            t.questions.push_back(std::move(q));
        }
        out.push_back(std::move(t));
    }
    return out;
}

void AnswerJournal::remove(const QString &uid_stud, const QString &uid_bank)
{
    if (!db_)
        return;
    inTransaction([&] { removeEntry(uid_stud, uid_bank); });
    forgetDeleted();
}

void AnswerJournal::removeEntry(const QString &uid_stud, const QString &uid_bank)
{
    for (const char *sql : {"DELETE FROM question WHERE uid_stud = ? AND uid_bank = ?",
                            "DELETE FROM test WHERE uid_stud = ? AND uid_bank = ?",
                            "DELETE FROM rejected WHERE uid_stud = ? AND uid_bank = ?"})
        SqliteStatement(db_->get(), sql).bind(uid_stud).bind(uid_bank).step();
}
