#include "test_start.h"

#include "question_draw.h"

#include <QHash>

#include <stdexcept>

namespace {

// Integer fields must be there: a missing one would end up in the saved result.
qint32 integer(const ResultSet &rows, int row, const char *field)
{
    const QVariant v = rows.value(row, QString::fromLatin1(field));
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (v.isNull() || !ok)
        throw std::runtime_error(
            QStringLiteral("У дисциплины не заполнено поле %1; тест не может быть запущен.").arg(QLatin1String(field)).toStdString());
    return qint32(n);
}

void fillDisciplineRecord(DisciplineRecord &d, const ResultSet &rows, int r)
{
    const auto text = [&](const char *field) { return rows.text(r, QString::fromLatin1(field)); };
    d.uid_bank = text("uid_bank");
    d.uid_viborka = text("uid_viborka");
    d.allvop = integer(rows, r, "allvop");
    d.id_disciplina = integer(rows, r, "id_disciplina");
    d.uid_dis = text("uid_dis");
    d.id_bank = integer(rows, r, "id_bank");
    d.fio_prepod = text("fio_prepod");
    d.codedis_ru = text("code_dis_ru");
    d.codedis_kz = text("code_dis_kz");
    d.codedis_eng = text("code_dis_eng");
    d.namedis_ru = text("name_dis_ru");
    d.namedis_kz = text("name_dis_kz");
    d.namedis_eng = text("name_dis_eng");
    d.uid_lang = text("uid_lang");
    d.id_lang = integer(rows, r, "id_lang");
    d.uid_kaf = text("uid_kaf");
    d.id_kaf = integer(rows, r, "id_kaf");
    d.namelang_ru = text("namelang_ru");
    d.namelang_kz = text("namelang_kz");
    d.namelang_eng = text("namelang_eng");
    d.uid_semestr = text("uid_semestr");
    d.id_semestrnumber = integer(rows, r, "id_semestrnumber");
    d.term = integer(rows, r, "term");
    d.uid_tip_atest = text("uid_tip_atest");
    d.id_tip_atest = integer(rows, r, "id_tip_atest");
    d.atest_ru = text("atest_ru");
    d.atest_kz = text("atest_kz");
    d.atest_eng = text("atest_eng");
    d.timer_vop = integer(rows, r, "timer_vop");
}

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

StartOutcome startTest(SessionState &state, MainConnection &connection, const ResultSet &rows, int row)
{
    QRandomGenerator random = drawGenerator();
    return startTest(state, connection, rows, row, random);
}

namespace {

bool startable(const ResultSet &rows, int row)
{
    return row >= 0 && row < rows.rowCount() && !rows.value(row, u"check_status").isNull()
           && rows.integer(row, u"check_status") == 0;
}

} // namespace

TestQuestionRow testRowOf(const CandidateRow &c, int rowid)
{
    TestQuestionRow row;
    row.rowid = rowid;
    row.uid_vop = c.uid_vop;
    row.idvop = c.idvop;
    row.Tema = c.Tema;
    row.TypeVop = c.TypeVop;
    row.Ball = c.Ball;
    row.PravOtv = c.PravOtv;
    row.ZakOtk = c.ZakOtk;
    row.typeshab = c.typeshab;
    row.SizePDF = c.SizePDF;
    return row;
}

bool restoreTest(SessionState &state, MainConnection &connection, const ResultSet &rows, int row,
                 const std::vector<TestQuestionRow> &journaled)
{
    TestTable &test = state.testQuestions;
    test.open();
    test.clear();
    if (!startable(rows, row))
        return false;
    fillDisciplineRecord(state.discipline, rows, row);
    const Params bank{{QStringLiteral("uid_bank"), state.discipline.uid_bank}};
    MainConnection::Scope scope(connection); // one login for the template and the candidates
    const ResultSet selection = connection.query(Statement::SelectionTemplate, bank);
    if (!selection.isEmpty())
        state.discipline.nameviborka_ru = selection.text(0, u"nameviborka_ru");
    loadCandidates(state.candidates, connection, state.discipline.uid_bank);
    QHash<QString, int> byUid;
    for (int i = 0; i < state.candidates.rowCount(); ++i)
        byUid.insert(state.candidates.at(i).uid_vop.toUpper(), i);
    for (const TestQuestionRow &j : journaled) {
        const auto found = byUid.constFind(j.uid_vop.toUpper());
        if (found == byUid.constEnd()) {
            test.clear();
            return false;
        }
        TestQuestionRow restored = testRowOf(state.candidates.at(*found), int(test.rowCount()) + 1);
        restored.VashOtv = j.VashOtv;
        test.appendRow(restored);
    }
    test.first();
    return !test.isEmpty();
}

StartOutcome startTest(SessionState &state, MainConnection &connection, const ResultSet &rows, int row,
                       QRandomGenerator &random)
{
    if (!startable(rows, row))
        return StartOutcome::NotStartable;
    fillDisciplineRecord(state.discipline, rows, row);
    return drawFromBank(state, connection, random);
}

StartOutcome drawFromBank(SessionState &state, MainConnection &connection, QRandomGenerator &random)
{
    TestTable &test = state.testQuestions;
    test.open();
    test.clear();
    const Params bank{{QStringLiteral("uid_bank"), state.discipline.uid_bank}};
    MainConnection::Scope scope(connection); // one login for the template and the candidates
    const ResultSet selection = connection.query(Statement::SelectionTemplate, bank);
    loadCandidates(state.candidates, connection, state.discipline.uid_bank);

    bool complete = true;
    if (!selection.isEmpty()) {
        const QVariant detail = selection.value(0, u"DetailViborka");
        state.discipline.nameviborka_ru = selection.text(0, u"nameviborka_ru");
        QuestionDraw draw(state, state.discipline.nameviborka_ru);
        draw.dropUnwantedTopics(detail);
        state.subjectCounters.open();
        state.subjectCounters.clear();
        state.topicCounters.open();
        state.topicCounters.clear();
        if (state.discipline.nameviborka_ru == kByTopics || state.discipline.nameviborka_ru == kBySubject) {
            draw.fillSubjectCounters(levels(selection, "B"), levels(selection, "CountB"));
            if (state.discipline.nameviborka_ru == kByTopics)
                draw.fillTopicCounters(detail);
            complete = draw.drawQuestions(random);
        }
    }
    if (!complete) {
        test.clear();
        return StartOutcome::Incomplete;
    }
    test.first();
    return test.isEmpty() ? StartOutcome::Empty : StartOutcome::Started;
}

namespace {

// Fills the candidate table from the bank's rows as they come: columns found once, no cell kept twice.
class CandidateReader : public RowReader
{
public:
    explicit CandidateReader(CandidateTable &candidates) : candidates_(candidates) {}

    void start(const QStringList &columns) override
    {
        const auto at = [&](QStringView name) { return columnIndexOf(columns, name); };
        uid_vop_ = at(u"uid_vop");
        idvop_ = at(u"idvop");
        Tema_ = at(u"Tema");
        TypeVop_ = at(u"TypeVop");
        PravOtv_ = at(u"PravOtv");
        ZakOtk_ = at(u"ZakOtk");
        typeshab_ = at(u"typeshab");
        Ball_ = at(u"Ball");
        SizePDF_ = at(u"SizePDF");
        candidates_.open();
        candidates_.clear();
    }

    void row(const RowCursor &cells) override
    {
        const auto text = [&](int column) { return column < 0 ? QString() : cells.text(column); };
        const auto integer = [&](int column) { return column < 0 ? 0 : qint32(cells.integer(column)); };
        CandidateRow &c = candidates_.append();
        c.uid_vop = text(uid_vop_);
        c.idvop = integer(idvop_);
        c.Tema = text(Tema_);
        c.TypeVop = text(TypeVop_);
        c.PravOtv = text(PravOtv_);
        c.ZakOtk = text(ZakOtk_);
        c.typeshab = integer(typeshab_);
        c.Ball = integer(Ball_);
        c.DeletedTema = false;
        c.SelectedVop = false;
        c.SizePDF = integer(SizePDF_);
        candidates_.post();
    }

private:
    CandidateTable &candidates_;
    int uid_vop_ = -1, idvop_ = -1, Tema_ = -1, TypeVop_ = -1, PravOtv_ = -1, ZakOtk_ = -1, typeshab_ = -1,
        Ball_ = -1, SizePDF_ = -1;
};

} // namespace

void loadCandidates(CandidateTable &candidates, const ResultSet &q)
{
    CandidateReader reader(candidates);
    readRows(q, reader);
}

void loadCandidates(CandidateTable &candidates, MainConnection &connection, const QString &uidBank)
{
    CandidateReader reader(candidates);
    connection.read(Statement::BankQuestions, {{QStringLiteral("uid_bank"), uidBank}}, reader);
}
