// Speed where a student waits, each figure beside a reference measured in the same run;
// scripts/bench.sh prints the ratios. Names: <figure>/client and <figure>/reference.

#include "assembly/question_draw.h"
#include "assembly/test_start.h"
#include "data/statement_catalogue.h"
#include "demo_institution.h"
#include "demo_questions.h"
#include "results/result_saving.h"
#include "session/answer_marks.h"
#include "session/page_renderer.h"

#include <benchmark/benchmark.h>
#include <poppler-qt6.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Times what the client does against a plain reference for the same work, with state.range(0)
// choosing the side: 1 for the client and 0 for the reference, while Draw takes three kinds. The
// query benchmarks and Draw share one database that scaled() fills on first use, and they touch it
// before their timing loops so that the build is not measured. QuestionSwitch and Save keep
// databases of their own in the same temporary folder, and Startup times whole child processes.
// Setup stands ahead of each loop, or inside it with the timer paused.
QTemporaryDir &dir()
{
    // Made on first use, and finished before scaled() finishes its database, so at exit that
    // database is destroyed first and the folder is removed after it.
    static QTemporaryDir d;
    return d;
}

// The institution at scale, built once.
SqliteDatabase &scaled()
{
    static std::unique_ptr<SqliteDatabase> db = [] {
        auto made = std::make_unique<SqliteDatabase>(dir().filePath(QStringLiteral("scale.sqlite")), true);
        made->runScript(schemaText(Dialect::Sqlite));
        buildScaledInstitution(*made, 2000, 40, 80000, 10000);
        return made;
    }();
    return *db;
}

// The student the queries are run for, as the builder made it.
QString studentId()
{
    // The number here must stay equal to the IKS value in eligibilityParams, or the two parameters
    // would name different students.
    return scaled()
        .runText(QStringLiteral("SELECT uid_stud FROM TableStudent WHERE iks = '3000017'"))
        .text(0, u"uid_stud");
}

Params eligibilityParams()
{
    // The query has no order or filter, and the first row it returns is the one used.
    const ResultSet t = scaled().runText(QStringLiteral("SELECT uid_traj FROM LocalTable_Trajectory"));
    return {{QStringLiteral("IKS"), QStringLiteral("3000017")},
            {QStringLiteral("lcheck_control_date"), true},
            {QStringLiteral("num_kurs"), 2},
            {QStringLiteral("uid_traj"), t.text(0, u"uid_traj")},
            {QStringLiteral("uid_stud"), studentId()}};
}

// The same SQL through the sqlite3 library alone: open, prepare, bind by name, step, read.
void bareSqlite(const QString &path, const QString &sql, const Params &params, const std::vector<ParamDef> &defs)
{
    // A new connection for each call, so opening and closing count in every iteration of the
    // reference.
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray text = sql.toUtf8();
    const char *tail = text.constData();
    const char *end = tail + text.size();
    // All statements of the text share one transaction, and the rollback at the end undoes what
    // they wrote, so each iteration meets the same data.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    while (tail < end) {
        sqlite3_stmt *stmt = nullptr;
        // Compiles only the first statement left in the text and moves tail past it, so a text of
        // several statements runs one by one, in order.
        sqlite3_prepare_v2(db, tail, int(end - tail), &stmt, &tail);
        // Blank space or a comment after the last statement compiles to no statement; tail has
        // already moved on, so the loop can end.
        if (!stmt)
            continue;
        // SQLite numbers parameters from 1, not 0.
        for (int p = 1; p <= sqlite3_bind_parameter_count(stmt); ++p) {
            // The name comes with its prefix character, which + 1 skips, so :uid_bank is looked up
            // as uid_bank. A nameless ? would give a null pointer here, so the text must use named
            // parameters.
            const QString name = QString::fromUtf8(sqlite3_bind_parameter_name(stmt, p) + 1);
            const QVariant v = params.value(name);
            // A name found in no definition is bound as text.
            ParamType type = ParamType::Text;
            for (const auto &d : defs)
                if (name.compare(d.name, Qt::CaseInsensitive) == 0)
                    type = d.type;
            // The declared type decides the binding, not the variant's own: true goes in as the
            // integer 1, where its text form would be the word true.
            if (type == ParamType::Integer || type == ParamType::Boolean)
                sqlite3_bind_int64(stmt, p, v.toLongLong());
            else {
                const QByteArray utf8 = v.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite take its own copy, needed because utf8 is gone
                // before the statement is stepped.
                sqlite3_bind_text(stmt, p, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            }
        }
        // Every cell read in its own type, as a program that knows its columns would.
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER:
                    benchmark::DoNotOptimize(sqlite3_column_int64(stmt, c));
                    break;
                case SQLITE_FLOAT:
                    benchmark::DoNotOptimize(sqlite3_column_double(stmt, c));
                    break;
                case SQLITE_BLOB:
                    benchmark::DoNotOptimize(sqlite3_column_blob(stmt, c));
                    benchmark::DoNotOptimize(sqlite3_column_bytes(stmt, c));
                    break;
                case SQLITE_TEXT:
                    benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                    // The length is asked for after the text, since fetching the text may convert
                    // the value and change its size.
                    benchmark::DoNotOptimize(sqlite3_column_bytes(stmt, c));
                    break;
                // A NULL cell has nothing to read.
                default:
                    break;
                }
        sqlite3_finalize(stmt);
    }
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
}

void statementPair(benchmark::State &state, Statement statement, const Params &params, bool client)
{
    // Fetched ahead of the loop, so that a first call that builds the institution is not timed.
    SqliteDatabase &db = scaled();
    const QString sql = statementText(statement, Dialect::Sqlite);
    for (auto _ : state) {
        if (client)
            benchmark::DoNotOptimize(db.run(statement, params));
        else
            bareSqlite(db.path(), sql, params, statementInfo(statement).params);
    }
}

void Eligibility(benchmark::State &state)
{
    statementPair(state, Statement::DisciplinesToday, eligibilityParams(), state.range(0));
}
// The client's whole road: the bank's rows read into the candidate table the draw works on.
void Candidates(benchmark::State &state)
{
    const QString bank = scaled()
                             .runText(QStringLiteral("SELECT uid_bank FROM LocalTable_BankDis WHERE id_bank = 1"))
                             .text(0, u"uid_bank");
    // The reference stops at stepping through the bank's rows; the client's side also turns them
    // into candidates.
    if (!state.range(0)) {
        statementPair(state, Statement::BankQuestions, {{QStringLiteral("uid_bank"), bank}}, false);
        return;
    }
    // The factory ignores the credentials and opens the same scaled file.
    MainConnection connection([](const Credentials &) { return std::make_unique<SqliteDatabase>(scaled().path()); });
    for (auto _ : state)
        benchmark::DoNotOptimize(loadCandidates(connection, bank)->size());
}
void History(benchmark::State &state)
{
    // Both ids come from one stored row, so they are known to occur together; the row is not
    // chosen by student.
    const ResultSet any =
        scaled().runText(QStringLiteral("SELECT uid_semestr, uid_tip_atest FROM LocalTable_Res LIMIT 1"));
    statementPair(state, Statement::ResultsHistory,
                  {{QStringLiteral("uid_stud"), studentId()},
                   {QStringLiteral("uid_semestr"), any.text(0, u"uid_semestr")},
                   {QStringLiteral("uid_tip_atest"), any.text(0, u"uid_tip_atest")}},
                  state.range(0));
}

// Question switch: the document, kept in memory with the test since it came after the draw (a
// switch reads nothing from the database), loaded, rendered, linked and marked, against Poppler
// loading and rendering the same bytes.
void QuestionSwitch(benchmark::State &state)
{
    static const QByteArray pdf = demoQuestions(DemoLanguage::Ru, QStringLiteral("Математика"), 3).front().pdf;
    // Both sides in the steady state of a running client: Poppler's global state already set up,
    // and the client's one renderer, which lives as long as the program.
    static const auto warm = Poppler::Document::loadFromData(pdf);
    static PageRenderer renderer;
    const bool client = state.range(0);
    for (auto _ : state) {
        if (client) {
            renderer.load(pdf);
            RenderedPage page = renderer.renderWithLinks(1);
            redrawAnswer(page.image, page.links, QuestionKind::MultipleChoice, QStringLiteral("AC"));
            benchmark::DoNotOptimize(page);
        } else {
            auto doc = Poppler::Document::loadFromData(pdf);
            doc->setRenderHint(Poppler::Document::Antialiasing);
            doc->setRenderHint(Poppler::Document::TextAntialiasing);
            std::unique_ptr<Poppler::Page> page(doc->page(0));
            benchmark::DoNotOptimize(page->renderToImage(144, 144));
        }
    }
}

// Candidates of a 10,000-question bank.
ResultSet candidateRows()
{
    // The query runs once, and every kind of draw starts from the same rows.
    static const ResultSet rows = [] {
        const QString bank = scaled()
                                 .runText(QStringLiteral("SELECT uid_bank FROM LocalTable_BankDis WHERE id_bank = 1"))
                                 .text(0, u"uid_bank");
        return scaled().run(Statement::BankQuestions, {{QStringLiteral("uid_bank"), bank}});
    }();
    return rows;
}

// The draw of 50 from 10,000 (after the candidates are loaded), against loading them.
void Draw(benchmark::State &state)
{
    const ResultSet rows = candidateRows();
    const int kind = int(state.range(0)); // 0 reference, 1 by subject, 2 by topics
    QByteArray topics = "<V>";
    for (int t = 0; t < 10; ++t)
        topics += "<T tema=\"Тема " + QByteArray::number(t) +
                  "\" b1=\"2\" b2=\"2\" b3=\"1\" b4=\"0\" countb1=\"9\" countb2=\"9\" countb3=\"9\" countb4=\"9\"/>";
    topics += "</V>";
    for (auto _ : state) {
        // Only the load or the draw is timed: making and freeing the candidates is neither.
        state.PauseTiming();
        auto draw = std::make_unique<QuestionDraw>(kind == 1 ? kBySubject : kByTopics,
                                                   kind != 0 ? loadCandidates(rows) : std::vector<Candidate>());
        state.ResumeTiming();
        if (kind == 0) {
            benchmark::DoNotOptimize(loadCandidates(rows).size());
        } else {
            QRandomGenerator random(42);
            const bool dropped = draw->dropUnwantedTopics(topics).ok();
            draw->setSubjectTargets({20, 20, 10, 0}, {9, 9, 9, 9});
            const bool targets = kind != 2 || draw->setTopicTargets(topics).ok();
            if (!dropped || !targets)
                state.SkipWithError("the topic list could not be read");
            else if (!draw->drawQuestions(random))
                state.SkipWithError("the draw could not be completed");
        }
        state.PauseTiming();
        draw.reset();
        state.ResumeTiming();
    }
}

// Saving a 100-question result (scoring, detail document, scale, insert) against the insert alone.
void Save(benchmark::State &state)
{
    static SqliteDatabase *db = [] {
        auto *made = new SqliteDatabase(dir().filePath(QStringLiteral("save.sqlite")), true);
        made->runScript(schemaText(Dialect::Sqlite));
        made->runText(QStringLiteral("INSERT INTO TableRazBall (uid_razball, defaultraz, razdetail) VALUES ('{R}', 1, "
                                     "'<S><B start=\"0\" end=\"100\" ocenka=\"хорошо\" kGPA=\"3\"/></S>')"));
        return made;
    }();
    DrawnTest drawn;
    for (int i = 1; i <= 100; ++i) {
        TestQuestion &r = drawn.questions.emplace_back();
        r.position = i;
        r.id = QStringLiteral("{00000000-0000-0000-0000-%1}").arg(i, 12, 10, QChar(u'0'));
        r.topic = QStringLiteral("Тема %1").arg(i % 7);
        r.kind = i % 3 == 0 ? QuestionKind::MultipleChoice : QuestionKind::SingleChoice;
        r.key = i % 3 == 0 ? QStringLiteral("AC") : QStringLiteral("B");
        r.answer = i % 2 ? r.key : QStringLiteral("A");
        r.points = i % 4 + 1;
    }
    const TestRun test(std::move(drawn));
    MainConnection connection([](const Credentials &) { return std::make_unique<SqliteDatabase>(db->path()); });
    const bool client = state.range(0);
    Params bare;
    for (const ParamDef &d : statementInfo(Statement::InsertResult).params)
        bare.set(d.name, d.type == ParamType::Blob ? QVariant(QByteArray(8000, 'x')) : QVariant(1));
    for (auto _ : state) {
        // One result a student and bank: without the row gone, every save after the first would
        // time a refusal.
        state.PauseTiming();
        db->runText(QStringLiteral("DELETE FROM LocalTable_Res"));
        state.ResumeTiming();
        if (client) {
            if (saveResult(test, connection, QLocale::c()).status != SaveStatus::Stored) {
                state.SkipWithError("the client did not store the result");
                break;
            }
        } else if (db->run(Statement::InsertResult, bare).integer(0, u"stored") != 1) {
            state.SkipWithError("the bare insert failed");
            break;
        }
    }
}

// Start-up to the first painted main window, each program its own process, timed from the
// start of the process to the line it writes then.
void Startup(benchmark::State &state)
{
    const QString program = QStringLiteral(QUIZ_BENCH_DIR) + (state.range(0) ? QStringLiteral("/bench-startup-client")
                                                                             : QStringLiteral("/bench-startup-bare"));
    for (auto _ : state) {
        QProcess probe;
        QElapsedTimer clock;
        // Started before the process, so that its creation and loading are counted.
        clock.start();
        probe.start(program, {});
        // Data may arrive without a whole line, hence the repeated check. A wait that fails,
        // because the probe ended or was silent for 60 seconds, ends the loop, and the check below
        // reports it.
        while (!probe.canReadLine() && probe.waitForReadyRead(60000)) {
        }
        // Read before waiting for the exit, so that closing down is not counted.
        const qint64 ns = clock.nsecsElapsed();
        if (!probe.readLine().startsWith("shown") || !probe.waitForFinished(60000) || probe.exitCode() != 0) {
            state.SkipWithError("the start-up probe did not show its window");
            break;
        }
        // The library expects seconds: 250,000,000 ns is passed as 0.25.
        state.SetIterationTime(double(ns) / 1e9);
    }
}

} // namespace

// Manual time makes the library report what SetIterationTime was given instead of its own clock,
// which would include the probe's exit.
BENCHMARK(Startup)->Arg(1)->Arg(0)->ArgName("client")->UseManualTime()->Unit(benchmark::kMillisecond);
// ArgName labels the argument in the report, as in QuestionSwitch/client:1 and
// QuestionSwitch/client:0.
BENCHMARK(QuestionSwitch)->Arg(1)->Arg(0)->ArgName("client")->Unit(benchmark::kMillisecond);
BENCHMARK(Eligibility)->Arg(1)->Arg(0)->ArgName("client")->Unit(benchmark::kMillisecond);
BENCHMARK(Candidates)->Arg(1)->Arg(0)->ArgName("client")->Unit(benchmark::kMillisecond);
BENCHMARK(History)->Arg(1)->Arg(0)->ArgName("client")->Unit(benchmark::kMillisecond);
// A fixed count: each draw needs a freshly loaded table, made untimed, which would otherwise take minutes.
BENCHMARK(Draw)->Arg(0)->Arg(1)->Arg(2)->ArgName("kind")->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(Save)->Arg(1)->Arg(0)->ArgName("client")->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Takes the benchmark flags it knows out of argc and argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
