#include "result_saving.h"

#include "grading_scale.h"
#include "scoring.h"

namespace {

const QString kNotSaved = QStringLiteral("Результат теста не сохранён: %1 Ответы остались в программе; "
                                         "нажмите «Завершить тест», чтобы сохранить его ещё раз.");

Params insertParams(const SessionState &state, const Score &score, const Grades &grades, double kgpaV, double kgpaB,
                    const QByteArray &detail)
{
    const TStudentData &s = state.oStudentData;
    const TTrajData &t = state.oTrajData;
    const TDisData &d = state.oDisData;
    return {{QStringLiteral("uid_stud"), s.uid_stud},
            {QStringLiteral("id_special"), t.id_special},
            {QStringLiteral("uid_special"), t.uid_special},
            {QStringLiteral("uid_srok"), t.uid_srok},
            {QStringLiteral("id_srok"), t.id_srok},
            {QStringLiteral("uid_form_obuch"), t.uid_form_obuch},
            {QStringLiteral("id_form_obuch"), t.id_form_obuch},
            {QStringLiteral("uid_otdel"), t.uid_otdel},
            {QStringLiteral("id_otdel"), t.id_otdel},
            {QStringLiteral("uid_kaf"), d.uid_kaf},
            {QStringLiteral("id_kaf"), d.id_kaf},
            {QStringLiteral("id_semestrnumber"), d.id_semestrnumber},
            {QStringLiteral("uid_semestr"), d.uid_semestr},
            {QStringLiteral("id_otdelenie"), t.id_otdelenie},
            {QStringLiteral("uid_otdelenie"), t.uid_otdelenie},
            {QStringLiteral("uid_bank"), d.uid_bank},
            {QStringLiteral("id_bank"), d.id_bank},
            {QStringLiteral("uid_traj"), t.uid_traj},
            {QStringLiteral("id_traj"), t.id_traj},
            {QStringLiteral("uid_dis"), d.uid_dis},
            {QStringLiteral("id_disciplina"), d.id_disciplina},
            {QStringLiteral("uid_tip_atest"), d.uid_tip_atest},
            {QStringLiteral("id_tip_atest"), d.id_tip_atest},
            {QStringLiteral("kv"), score.kv},
            {QStringLiteral("kp"), double(score.kpHundredths) / 100},
            {QStringLiteral("sb"), qint64(score.sb)},
            {QStringLiteral("nb"), double(score.nbHundredths) / 100},
            {QStringLiteral("procentvop"), score.procentVop},
            {QStringLiteral("procentball"), score.procentBall},
            {QStringLiteral("ocenkav"), grades.cOcenkaV},
            {QStringLiteral("ocenkab"), grades.cOcenkaB},
            {QStringLiteral("oDetailres"), detail},
            {QStringLiteral("is_deleted"), false},
            {QStringLiteral("KGPAB"), kgpaB},
            {QStringLiteral("kGPAV"), kgpaV},
            {QStringLiteral("uid_lang"), d.uid_lang},
            {QStringLiteral("id_lang"), d.id_lang}};
}

} // namespace

SaveResult Local_SaveResultat(SessionState &state, MainConnection &connection, const QLocale &locale)
{
    const Score score = scoreTest(state.oVT_TempTest);
    const QByteArray detail = detailDocument(state.oVT_TempTest);
    Grades grades;
    try {
        const ResultSet scale = connection.query(Statement::oQueryGet_TableRazBall);
        if (!scale.isEmpty())
            GetOcenka(score.procentVop, score.procentBall, grades, parseScale(scale.value(0, u"razdetail"), locale));
    } catch (const ScaleError &e) {
        return {0, kNotSaved.arg(QString::fromStdString(e.what()))};
    } catch (const ActionAbandoned &) {
        return {0, kNotSaved.arg(QStringLiteral("нет связи с базой данных."))};
    }
    if (grades.cOcenkaV.isEmpty() || grades.cOcenkaB.isEmpty())
        return {-1, kScaleWrongMessage};

    bool okV = false, okB = false;
    const double kgpaV = locale.toDouble(grades.ckGPAV, &okV);
    const double kgpaB = locale.toDouble(grades.ckGPAB, &okB);
    if (!okV || !okB)
        return {0, kNotSaved.arg(QStringLiteral("в разбалловке балл GPA \"%1\" не является числом.")
                                     .arg(okV ? grades.ckGPAB : grades.ckGPAV))};
    try {
        // Never repeated by itself: a row that reached the database before the connection broke
        // must not be written twice.
        connection.command(Statement::oSQLLocal_InsertTableRes, insertParams(state, score, grades, kgpaV, kgpaB, detail));
    } catch (const ActionAbandoned &) {
        return {0, kNotSaved.arg(QStringLiteral("база данных не приняла запись."))};
    }
    return {1, {}};
}
