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
    const ResultSet selection = connection.query(Statement::SelectionTemplate, bank);
    if (!selection.isEmpty())
        state.discipline.nameviborka_ru = selection.text(0, u"nameviborka_ru");
    loadCandidates(state.candidates, connection.query(Statement::BankQuestions, bank));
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
    const ResultSet selection = connection.query(Statement::SelectionTemplate, bank);
    loadCandidates(state.candidates, connection.query(Statement::BankQuestions, bank));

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

void loadCandidates(CandidateTable &candidates, const ResultSet &q)
{
    candidates.open();
    candidates.clear();
    for (int i = 0; i < q.rowCount(); ++i) {
        CandidateRow &c = candidates.append();
        c.uid_vop = q.text(i, u"uid_vop");
        c.idvop = qint32(q.integer(i, u"idvop"));
        c.Tema = q.text(i, u"Tema");
        c.TypeVop = q.text(i, u"TypeVop");
        c.PravOtv = q.text(i, u"PravOtv");
        c.ZakOtk = q.text(i, u"ZakOtk");
        c.typeshab = qint32(q.integer(i, u"typeshab"));
        c.Ball = qint32(q.integer(i, u"Ball"));
        c.DeletedTema = false;
        c.SelectedVop = false;
        c.SizePDF = qint32(q.integer(i, u"SizePDF"));
        candidates.post();
    }
}
