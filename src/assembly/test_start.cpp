#include "test_start.h"

#include "question_draw.h"
#include "resume_check.h"

#include <QHash>

#include <algorithm>

namespace {

// Integer fields must be there: a missing one would end up in the saved result. The first
// missing one is named in missing.
qint32 integer(const ResultSet &rows, int row, const QString &field, QString &missing)
{
    const QVariant v = rows.value(row, field);
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if ((v.isNull() || !ok) && missing.isEmpty())
        missing = field;
    return qint32(n);
}

Result<DisciplineRecord> disciplineRecord(const ResultSet &rows, int r)
{
    DisciplineRecord d;
    QString missing;
    for (const auto &field : DisciplineRecord::fields()) {
        if (field.column.isEmpty())
            continue;
        if (field.type == QMetaType::fromType<qint32>())
            field.set(d, integer(rows, r, field.column, missing));
        else
            field.set(d, rows.text(r, field.column));
    }
    if (!missing.isEmpty())
        return Failure(OutcomeCode::DisciplineFieldMissing, {missing});
    // A limit that overflows or is negative would start the clock at a time no test can have.
    if (!timeLimitSound(d))
        return Failure(OutcomeCode::TimeLimitWrong, {QString::number(d.timer_vop), QString::number(d.allvop)});
    return d;
}

// Reads prefix plus 1 to 4 from row 0, so "CountB" gives CountB1 to CountB4 at indexes 0 to 3. The
// caller must make sure the template has a row.
std::array<int, 4> levels(const ResultSet &selection, const char *prefix)
{
    std::array<int, 4> out{};
    for (int k = 0; k < 4; ++k)
        out[std::size_t(k)] = int(selection.integer(0, QString(QLatin1String(prefix) + QString::number(k + 1))));
    return out;
}

} // namespace

QRandomGenerator drawGenerator()
{
    // Seeded from the operating system: students of one room starting together must not share
    // a seed, as they would with a clock.
    return QRandomGenerator::securelySeeded();
}

Result<StartResult> startTest(MainConnection &connection, const ResultSet &rows, int row)
{
    QRandomGenerator random = drawGenerator();
    return startTest(connection, rows, row, random);
}

namespace {

bool startable(const ResultSet &rows, int row)
{
    // The bounds are tested before any cell is read, which also covers -1 for no row. A null
    // status is tested apart, so it cannot pass for 0.
    return row >= 0 && row < rows.rowCount() && !rows.value(row, u"check_status").isNull() &&
           rows.integer(row, u"check_status") == 0;
}

// The draw as the bank's current template sets it up over the bank's candidates: topics pruned,
// targets set, the selection kind put into d. None without a template row; one without targets
// in another kind. Fails, for the operator to mend, when the topic list is one no draw can use.
Result<std::optional<QuestionDraw>> templateDraw(MainConnection &connection, DisciplineRecord &d)
{
    MainConnection::Scope scope(connection); // one login for the template and the candidates
    const Result<ResultSet> read =
        connection.query(Statement::SelectionTemplate, {{QStringLiteral("uid_bank"), d.uid_bank}});
    if (!read)
        return read.failure();
    const ResultSet &selection = *read;
    Result<std::vector<Candidate>> candidates = loadCandidates(connection, d.uid_bank);
    if (!candidates)
        return candidates.failure();
    if (selection.isEmpty())
        return std::optional<QuestionDraw>();
    const QVariant detail = selection.value(0, u"DetailViborka");
    d.nameviborka_ru = selection.text(0, u"nameviborka_ru");
    std::optional<QuestionDraw> draw(std::in_place, d.nameviborka_ru, std::move(*candidates));
    if (d.nameviborka_ru == kByTopics || d.nameviborka_ru == kBySubject)
        draw->setSubjectTargets(levels(selection, "B"), levels(selection, "CountB"));
    if (const Status dropped = draw->dropUnwantedTopics(detail); !dropped)
        return dropped.failure();
    if (d.nameviborka_ru == kByTopics) {
        if (const Status set = draw->setTopicTargets(detail); !set)
            return set.failure();
        if (const Status reachable = draw->requireReachableTargets(detail); !reachable)
            return reachable.failure();
    }
    return draw;
}

} // namespace

Result<RestoredTest> restoreTest(MainConnection &connection, const ResultSet &rows, int row,
                                 const JournaledTest &journaled)
{
    if (!startable(rows, row))
        return RestoredTest{};
    Result<DisciplineRecord> discipline = disciplineRecord(rows, row);
    if (!discipline)
        return discipline.failure();
    RestoredTest result{RestoreOutcome::Refused, {std::move(*discipline), {}}, {}};
    DisciplineRecord &d = result.test.discipline;
    Result<std::optional<QuestionDraw>> draw = templateDraw(connection, d);
    if (!draw)
        return draw.failure();
    std::vector<QString> ids;
    for (const TestQuestion &q : journaled.questions)
        ids.push_back(q.id);
    if (ids.empty())
        result.refusal = Outcome(OutcomeCode::JournalWithoutQuestions);
    else if (!*draw)
        result.refusal = Outcome(OutcomeCode::NoCurrentTemplate);
    else if (result.refusal = (*draw)->replay(ids); !result.refusal)
        result.refusal = clockRefusal(journaled, timeLimitSeconds(d));
    if (result.refusal)
        return result;
    // Every question is one the replay took: keys, points and topics from the bank as it stands.
    QHash<QString, const Candidate *> byId;
    for (const Candidate &c : (*draw)->candidates())
        byId.insert(c.id.toUpper(), &c);
    for (const TestQuestion &j : journaled.questions) {
        TestQuestion restored = testQuestionOf(*byId.value(j.id.toUpper()), int(result.test.questions.size()) + 1);
        restored.answer = j.answer;
        result.test.questions.push_back(std::move(restored));
    }
    result.outcome = RestoreOutcome::Restored;
    return result;
}

Result<StartResult> startTest(MainConnection &connection, const ResultSet &rows, int row, QRandomGenerator &random)
{
    // Checked before the database is touched; the default result already says NotStartable.
    if (!startable(rows, row))
        return StartResult{};
    Result<DisciplineRecord> discipline = disciplineRecord(rows, row);
    if (!discipline)
        return discipline.failure();
    return drawFromBank(connection, std::move(*discipline), random);
}

Result<StartResult> drawFromBank(MainConnection &connection, DisciplineRecord discipline, QRandomGenerator &random)
{
    StartResult result{StartOutcome::Started, {std::move(discipline), {}}};
    DisciplineRecord &d = result.test.discipline;
    Result<std::optional<QuestionDraw>> draw = templateDraw(connection, d);
    if (!draw)
        return draw.failure();
    if (*draw) {
        if (!(*draw)->drawQuestions(random)) {
            result.outcome = StartOutcome::Incomplete;
            return result;
        }
        result.test.questions = (*draw)->takeDrawn();
    }
    if (result.test.questions.empty())
        result.outcome = StartOutcome::Empty;
    return result;
}

namespace {

// Reads the bank's rows as they come: columns found once, no cell kept twice.
class CandidateReader : public RowReader
{
public:
    // Must run before the first row, as row() relies on the positions found here. Clearing the
    // list lets one reader serve a second result set.
    void start(const QStringList &columns) override
    {
        const auto at = [&](QStringView name) { return columnIndexOf(columns, name); };
        id_ = at(u"uid_vop");
        number_ = at(u"idvop");
        topic_ = at(u"Tema");
        typeName_ = at(u"TypeVop");
        key_ = at(u"PravOtv");
        form_ = at(u"ZakOtk");
        kind_ = at(u"typeshab");
        points_ = at(u"Ball");
        documentSize_ = at(u"SizePDF");
        candidates.clear();
    }

    void row(const RowCursor &cells) override
    {
        // A negative position stands for a column that is absent and gives empty text or 0.
        // Without the Ball column each question would have 0 points, which the draw refuses as
        // outside 1 to 4.
        const auto text = [&](int column) { return column < 0 ? QString() : cells.text(column); };
        const auto integer = [&](int column) { return column < 0 ? 0 : qint32(cells.integer(column)); };
        // The reference stays good for the rest of the call, since nothing more is appended until
        // the next row.
        Candidate &c = candidates.emplace_back();
        c.id = text(id_);
        c.number = integer(number_);
        c.topic = text(topic_);
        c.typeName = text(typeName_);
        c.key = text(key_);
        c.form = text(form_);
        c.kind = QuestionKind(integer(kind_));
        c.points = integer(points_);
        c.documentSize = integer(documentSize_);
    }

    std::vector<Candidate> candidates;

private:
    int id_ = -1, number_ = -1, topic_ = -1, typeName_ = -1, key_ = -1, form_ = -1, kind_ = -1, points_ = -1,
        documentSize_ = -1;
};

} // namespace

std::vector<Candidate> loadCandidates(const ResultSet &q)
{
    CandidateReader reader;
    readRows(q, reader);
    // The explicit move matters: a member of a local object is not moved by a plain return, so the
    // whole list would be copied.
    return std::move(reader.candidates);
}

Result<std::vector<Candidate>> loadCandidates(MainConnection &connection, const QString &uidBank)
{
    CandidateReader reader;
    // On a failed read the rows gathered so far are dropped with the reader, so callers do not get
    // part of a bank.
    if (const Status read = connection.read(Statement::BankQuestions, {{QStringLiteral("uid_bank"), uidBank}}, reader);
        !read)
        return read.failure();
    return std::move(reader.candidates);
}
