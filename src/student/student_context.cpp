#include "student_context.h"

void GetCurrentAtest(SessionState &state, MainConnection &connection)
{
    state.oCurrentTypeAtest.id_tip_atest = 0;
    state.oCurrentTypeAtest.uid_tip_atest.clear();
    const ResultSet r = connection.query(Statement::oQueryGetCurrentAtest);
    if (r.isEmpty())
        return;
    auto &a = state.oCurrentTypeAtest;
    a.id_tip_atest = qint32(r.integer(0, u"id_tip_atest"));
    a.uid_tip_atest = r.text(0, u"uid_tip_atest");
    a.atest_ru = r.text(0, u"atest_ru");
    a.atest_kz = r.text(0, u"atest_kz");
    a.atest_eng = r.text(0, u"atest_eng");
}

void GetWorkProcess(SessionState &state, MainConnection &connection)
{
    state.clearWorkProcessSettings();
    const ResultSet r = connection.query(Statement::oQueryGetWorkProcess);
    if (r.isEmpty())
        return;
    state.lCountOnBall = r.boolean(0, u"count_on_ball");
    state.lCountOnVop = r.boolean(0, u"count_on_vop");
    state.lCheckControlDate = r.boolean(0, u"check_control_date");
    state.nTimerVop = qint32(r.integer(0, u"timer_vop"));
}

void GetCurrentSemestr(SessionState &state, MainConnection &connection, int nNum_kurs)
{
    state.oCurrentSemestr.id_semestrnumber = 0;
    state.oCurrentSemestr.uid_semestr.clear();
    const ResultSet r = connection.query(Statement::oQueryGetCurrentSemestr, {{QStringLiteral("num_kurs"), nNum_kurs}});
    if (r.isEmpty())
        return;
    state.oCurrentSemestr.id_semestrnumber = qint32(r.integer(0, u"id_semestrnumber"));
    state.oCurrentSemestr.uid_semestr = r.text(0, u"uid_semestr");
    state.oCurrentSemestr.term = qint32(r.integer(0, u"term"));
}

DisplayLanguage languageLetter(const QString &nameotdelenie_ru)
{
    if (nameotdelenie_ru.isEmpty())
        return DisplayLanguage::None;
    switch (nameotdelenie_ru.at(0).toLower().unicode()) {
    case u'р': return DisplayLanguage::Ru;
    case u'к': return DisplayLanguage::Kz;
    case u'а': return DisplayLanguage::Eng;
    default: return DisplayLanguage::None;
    }
}

QString languageSuffix(DisplayLanguage language)
{
    switch (language) {
    case DisplayLanguage::Ru: return QStringLiteral("_ru");
    case DisplayLanguage::Kz: return QStringLiteral("_kz");
    case DisplayLanguage::Eng: return QStringLiteral("_eng");
    case DisplayLanguage::None: break;
    }
    return {};
}

const QStringList &languageSuffixes()
{
    static const QStringList suffixes{QStringLiteral("_ru"), QStringLiteral("_kz"), QStringLiteral("_eng")};
    return suffixes;
}

Measures measuresFor(bool countOnBall, bool countOnVop)
{
    if (countOnVop)
        return Measures::ByVop;
    return countOnBall ? Measures::ByBall : Measures::Keep;
}

const std::vector<CardRow> &kartRows()
{
    static const std::vector<CardRow> rows{
        {QStringLiteral("oVG_Kart_ICS"), QStringLiteral("ИКC")},
        {QStringLiteral("oVG_Kart_FIO_ru"), QStringLiteral("ФИО")},
        {QStringLiteral("oVG_Kart_namespec_ru"), QStringLiteral("Специальность")},
        {QStringLiteral("oVG_Kart_otdelenie_ru"), QStringLiteral("Отделение")},
        {QStringLiteral("oVG_Kart_namesrok_ru"), QStringLiteral("Срок обучения")},
        {QStringLiteral("oVG_Kart_nameformobuch_ru"), QStringLiteral("Форма обучения")},
        {QStringLiteral("oVG_Kart_FIO_kz"), QStringLiteral("Аты жөні")},
        {QStringLiteral("oVG_Kart_namespec_kz"), QStringLiteral("Манмаңдығы")},
        {QStringLiteral("oVG_Kart_otdelenie_kz"), QStringLiteral("Бөлімі")},
        {QStringLiteral("oVG_Kart_namesrok_kz"), QStringLiteral("Оқу мерзімі")},
        {QStringLiteral("oVG_Kart_nameformobuch_kz"), QStringLiteral("Оқу түрі")},
        {QStringLiteral("oVG_Kart_FIO_eng"), QStringLiteral("Name")},
        {QStringLiteral("oVG_Kart_namespec_eng"), QStringLiteral("Special")},
        {QStringLiteral("oVG_Kart_otdelenie_eng"), QStringLiteral("Education language")},
        {QStringLiteral("oVG_Kart_namesrok_eng"), QStringLiteral("Education period")},
        {QStringLiteral("oVG_Kart_nameformobuch_eng"), QStringLiteral("Form of education")},
        {QStringLiteral("oVG_Kart_num_kurs"), QStringLiteral("Курс")},
        {QStringLiteral("oVG_Kart_term"), QStringLiteral("Семестр")},
    };
    return rows;
}

QString specialityLabel(const TTrajData &traj, DisplayLanguage language)
{
    const QString name = language == DisplayLanguage::Kz    ? traj.namespec_kz
                         : language == DisplayLanguage::Eng ? traj.namespec_eng
                                                            : traj.namespec_ru;
    return traj.shifr_special + QStringLiteral(" - ") + name;
}

std::vector<std::pair<QString, QString>> kartValues(const SessionState &state)
{
    const TStudentData &s = state.oStudentData;
    const TTrajData &t = state.oTrajData;
    return {
        {QStringLiteral("oVG_Kart_ICS"), s.iks},
        {QStringLiteral("oVG_Kart_FIO_ru"), s.fio_ru},
        {QStringLiteral("oVG_Kart_namespec_ru"), specialityLabel(t, DisplayLanguage::Ru)},
        {QStringLiteral("oVG_Kart_otdelenie_ru"), s.nameotdelenie_ru},
        {QStringLiteral("oVG_Kart_namesrok_ru"), t.namesrok_ru},
        {QStringLiteral("oVG_Kart_nameformobuch_ru"), t.nameformobuch_ru},
        {QStringLiteral("oVG_Kart_FIO_kz"), s.fio_kz},
        {QStringLiteral("oVG_Kart_namespec_kz"), specialityLabel(t, DisplayLanguage::Kz)},
        {QStringLiteral("oVG_Kart_otdelenie_kz"), s.nameotdelenie_kz},
        {QStringLiteral("oVG_Kart_namesrok_kz"), t.namesrok_kz},
        {QStringLiteral("oVG_Kart_nameformobuch_kz"), t.nameformobuch_kz},
        {QStringLiteral("oVG_Kart_FIO_eng"), s.fio_eng},
        {QStringLiteral("oVG_Kart_namespec_eng"), specialityLabel(t, DisplayLanguage::Eng)},
        {QStringLiteral("oVG_Kart_otdelenie_eng"), s.nameotdelenie_eng},
        {QStringLiteral("oVG_Kart_namesrok_eng"), t.namesrok_eng},
        {QStringLiteral("oVG_Kart_nameformobuch_eng"), t.nameformobuch_eng},
        {QStringLiteral("oVG_Kart_num_kurs"), QString::number(s.num_kurs)},
        {QStringLiteral("oVG_Kart_term"), QString::number(state.oCurrentSemestr.term)},
    };
}
