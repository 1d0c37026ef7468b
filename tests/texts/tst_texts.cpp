// Every outcome's words: each code in the table with the exact text a person reads.
#include "texts/outcome_text.h"

#include <QMetaEnum>
#include <QSet>
#include <QTest>

namespace {

struct Case
{
    const char *name;
    Outcome outcome;
    QString words;
};
using Cases = std::vector<Case>;

Outcome with(OutcomeCode code, QStringList args = {}, QString driverLine = {}, std::vector<Outcome> causes = {})
{
    Outcome o(code, std::move(args), std::move(driverLine));
    o.causes = std::move(causes);
    return o;
}

// One function a block, so that each library's codes are listed beside each other.
void general(Cases &c)
{
    c.push_back({"program error", with(OutcomeCode::UnexpectedFailure, {QStringLiteral("bad_alloc")}),
                 QStringLiteral("bad_alloc")});
    c.push_back(
        {"program error without words", with(OutcomeCode::UnexpectedFailure), QStringLiteral("Неизвестная ошибка.")});
    c.push_back({"composed text with its cause",
                 [] {
                     Outcome o(QStringLiteral("Не удалось."));
                     o.causes.push_back(Outcome(QStringLiteral("Причина.")));
                     return o;
                 }(),
                 QStringLiteral("Не удалось.\nПричина.")});
}

void data(Cases &) {}
void config(Cases &) {}
void student(Cases &c)
{
    c.push_back({"IKS missing", with(OutcomeCode::IksMissing), QStringLiteral("Укажите ваш ИКС.")});
    c.push_back({"student not found", with(OutcomeCode::StudentNotFound),
                 QStringLiteral("Неверные фамилия или ИКС.\nПроверьте правильность введенных данных.")});
    c.push_back({"speciality plan missing", with(OutcomeCode::SpecialityPlanMissing),
                 QStringLiteral("Не найден план контроля учебных достижений для вашей специальности!")});
    c.push_back({"course disciplines missing", with(OutcomeCode::CourseDisciplinesMissing),
                 QStringLiteral("Не найдены дисциплины для вашего курса!")});
    c.push_back({"sign-in not confirmed", with(OutcomeCode::SignInNotConfirmed),
                 QStringLiteral("Данные студента не подтверждены. Проверьте ИКС и фамилию и нажмите «Войти».")});
    c.push_back({"student words with a cause",
                 with(OutcomeCode::StudentNotFound, {}, {}, {Outcome(QStringLiteral("14: нет связи"))}),
                 QStringLiteral("Неверные фамилия или ИКС.\nПроверьте правильность введенных данных.\n14: нет связи")});
}
QString damaged(const QString &why)
{
    return QStringLiteral("Шаблон выборки этой дисциплины повреждён: %1. Тест не сформирован; обратитесь к "
                          "администратору.")
        .arg(why);
}

void assembly(Cases &c)
{
    using C = OutcomeCode;
    const auto add = [&](const char *name, Outcome o, QString words) {
        c.push_back({name, std::move(o), std::move(words)});
    };
    add("field missing", with(C::DisciplineFieldMissing, {QStringLiteral("id_kaf")}),
        QStringLiteral("У дисциплины не заполнено поле id_kaf; тест не может быть запущен."));
    add("time limit wrong", with(C::TimeLimitWrong, {QStringLiteral("-60"), QStringLiteral("10")}),
        QStringLiteral("Время теста этой дисциплины задано неверно: время на вопрос (timer_vop) — -60 с, число "
                       "вопросов шаблона выборки (allvop) — 10; из них не получается допустимое ограничение времени. "
                       "Тест не может быть запущен; обратитесь к администратору."));
    add("topic list unreadable", with(C::TopicListUnreadable),
        damaged(QStringLiteral("его список тем (DetailViborka) не читается")));
    add("topic list empty", with(C::TopicListEmpty),
        damaged(QStringLiteral("его список тем (DetailViborka) не содержит ни одной темы")));
    add("topic value missing", with(C::TopicValueMissing, {QStringLiteral("Алгебра"), QStringLiteral("countb2")}),
        damaged(QStringLiteral("в его списке тем (DetailViborka) у темы «Алгебра» нет значения countb2")));
    add("topic value not an integer",
        with(C::TopicValueNotInteger, {QStringLiteral("Алгебра"), QStringLiteral("b1"), QStringLiteral("x")}),
        damaged(QStringLiteral("в его списке тем (DetailViborka) у темы «Алгебра» значение b1 («x») не является "
                               "целым числом")));
    add("topic value negative",
        with(C::TopicValueNegative, {QStringLiteral("Алгебра"), QStringLiteral("b3"), QStringLiteral("-1")}),
        damaged(QStringLiteral("в его списке тем (DetailViborka) у темы «Алгебра» значение b3 отрицательно (-1)")));
    add("topic quotas short of one point",
        with(C::TopicQuotasShort, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5")}),
        damaged(QStringLiteral("в его списке тем (DetailViborka) вопросов по 1 баллу меньше, чем шаблон берёт в тест "
                               "(2 из 5)")));
    add("topic quotas short of three points",
        with(C::TopicQuotasShort, {QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("1")}),
        damaged(QStringLiteral("в его списке тем (DetailViborka) вопросов по 3 балла меньше, чем шаблон берёт в тест "
                               "(0 из 1)")));
    add("bank too small", with(C::BankTooSmall),
        QStringLiteral("В банке вопросов этой дисциплины недостаточно вопросов для её шаблона выборки. Тест не "
                       "сформирован; обратитесь к администратору."));
    add("template without questions", with(C::TemplateWithoutQuestions),
        QStringLiteral("Шаблон выборки этой дисциплины не содержит вопросов. Тест не сформирован; обратитесь к "
                       "администратору."));
    add("eligibility failed", with(C::EligibilityFailed),
        QStringLiteral("Произошла ошибка во время выполнения транзакции."));
    add("student unknown", with(C::StudentUnknown, {QStringLiteral("1234567")}),
        QStringLiteral("студента с ИКС 1234567 нет в базе данных"));
    add("student cannot sign in", with(C::StudentCannotSignIn), QStringLiteral("студент не может войти"));
    add("discipline not listed", with(C::DisciplineNotListed),
        QStringLiteral("дисциплины нет среди дисциплин студента в текущей аттестации"));
    add("discipline refused by the list", with(C::DisciplineRefused, {QStringLiteral("Сдано")}),
        QStringLiteral("Сдано"));
    add("discipline refused without the list's words", with(C::DisciplineRefused, {QString()}),
        QStringLiteral("тест по этой дисциплине сейчас не начать"));
    add("resume set aside", with(C::ResumeSetAside, {QStringLiteral("Физика")}),
        QStringLiteral("Сохранённый ход теста по дисциплине «Физика» не прошёл проверку и не может быть продолжен. "
                       "Обратитесь к оператору."));
    add("journal without questions", with(C::JournalWithoutQuestions), QStringLiteral("в журнале нет вопросов теста"));
    add("no current template", with(C::NoCurrentTemplate),
        QStringLiteral("у банка дисциплины нет текущего шаблона выборки"));
    add("template makes no test", with(C::TemplateMakesNoTest),
        QStringLiteral("шаблон выборки дисциплины не составляет теста"));
    add("question beyond the test", with(C::QuestionBeyondTest, {QStringLiteral("11")}),
        QStringLiteral("вопрос 11 сверх шаблона выборки: тест был уже составлен"));
    add("question not in the bank", with(C::QuestionNotInBank, {QStringLiteral("2")}),
        QStringLiteral("вопроса 2 нет среди вопросов банка дисциплины, из которых шаблон выборки составляет тест"));
    add("question repeated", with(C::QuestionRepeated, {QStringLiteral("3")}), QStringLiteral("вопрос 3 повторяется"));
    add("question beyond its quota", with(C::QuestionBeyondQuota, {QStringLiteral("4")}),
        QStringLiteral("вопрос 4 сверх того, что шаблон выборки берёт вопросов его баллов и темы"));
    add("too few questions", with(C::TooFewQuestions, {QStringLiteral("3"), QStringLiteral("4")}),
        QStringLiteral("вопросов 3, а шаблон выборки составляет тест не меньше чем из 4"));
    add("clock time missing", with(C::ClockTimeMissing),
        QStringLiteral("в журнале нет времени начала работы с тестом или его последней записи"));
    add("clock out of order", with(C::ClockOutOfOrder),
        QStringLiteral("время в журнале не сходится: последняя запись раньше начала работы с тестом"));
    add("clock behind", with(C::ClockBehind, {QStringLiteral("60"), QStringLiteral("600")}),
        QStringLiteral("по журналу прошло 60 с, а по часам компьютера за время работы программы с тестом — 600 с"));
}
QString notSaved(const QString &why)
{
    return QStringLiteral("Результат теста не сохранён: %1 Ответы остались в программе; нажмите «Завершить тест», "
                          "чтобы сохранить его ещё раз.")
        .arg(why);
}

Outcome serverGone()
{
    Outcome o(QStringLiteral("Нет связи с сервером базы данных.\nПовторите действие немного позже.\n20002: gone"),
              true);
    return o;
}

// discipline, right answers (hundredths), questions, percent, grade, points (hundredths), all points, percent,
// grade, time up, stored before, the questions' measure, the points' measure.
Outcome summary(bool timeUp, bool storedBefore, bool byQuestions, bool byPoints)
{
    QStringList flags;
    for (bool on : {timeUp, storedBefore, byQuestions, byPoints})
        flags << (on ? QStringLiteral("1") : QStringLiteral("0"));
    return with(OutcomeCode::ResultSummary,
                QStringList{QStringLiteral("Физика"), QStringLiteral("750"), QStringLiteral("10"), QStringLiteral("75"),
                            QStringLiteral("хорошо"), QStringLiteral("1850"), QStringLiteral("25"),
                            QStringLiteral("74"), QStringLiteral("хорошо")} +
                    flags);
}

void results(Cases &c)
{
    using C = OutcomeCode;
    const auto add = [&](const char *name, Outcome o, QString words) {
        c.push_back({name, std::move(o), std::move(words)});
    };
    const Outcome driver(QStringLiteral("14: no such table"));
    add("scale value not a number", with(C::ScaleValueNotNumber, {QStringLiteral("end"), QStringLiteral("50,5")}),
        QStringLiteral("В разбалловке значение end \"50,5\" не является числом."));
    add("not saved: scale unread", with(C::NotSavedScaleUnread, {}, {}, {driver}),
        notSaved(QStringLiteral("разбалловку не удалось прочитать из базы данных.")) +
            QStringLiteral("\n14: no such table"));
    add("not saved: scale value", with(C::NotSavedScaleValue, {QStringLiteral("start"), QStringLiteral("x")}),
        notSaved(QStringLiteral("В разбалловке значение start \"x\" не является числом.")));
    add("not saved: grade point", with(C::NotSavedGradePoint, {QStringLiteral("3,5")}),
        notSaved(QStringLiteral("в разбалловке балл GPA \"3,5\" не является числом.")));
    add("not saved: insert refused", with(C::NotSavedInsertRefused, {}, {}, {driver}),
        notSaved(QStringLiteral("база данных не приняла запись.")) + QStringLiteral("\n14: no such table"));
    add("not saved: stored results unread", with(C::NotSavedStoredUnread, {}, {}, {driver}),
        notSaved(QStringLiteral("сохранённые результаты не удалось прочитать из базы данных.")) +
            QStringLiteral("\n14: no such table"));
    add("scale grades nothing", with(C::ScaleGradesNothing),
        QStringLiteral("Разбалловка задана неверно. Обратитесь к оператору."));
    const QString alreadyStored =
        QStringLiteral("Результат по этой дисциплине уже сохранён. Повторный результат не записан.");
    add("already stored", with(C::ResultAlreadyStored), alreadyStored);
    const QString keptNext =
        QStringLiteral("Ваши ответы приняты и больше не изменятся: результат сохранён на этом компьютере и будет "
                       "записан в базу данных автоматически, как только сервер ответит. Можно закрыть программу: при "
                       "следующем запуске результат будет записан.");
    add("kept, the server gone", with(C::ResultKept, {}, {}, {serverGone()}),
        QStringLiteral("Нет связи с сервером базы данных.\n") + keptNext + QStringLiteral("\n20002: gone"));
    add("kept, nothing to say of the server", with(C::ResultKept), keptNext);
    add("summary by both measures", summary(false, false, true, true),
        QStringLiteral("Результат сохранён.\nДисциплина: Физика\nПравильных ответов: %1 из 10 (75 %), оценка: "
                       "хорошо\nБаллов: %2 из 25 (74 %), оценка: хорошо")
            .arg(QLocale().toString(7.5), QLocale().toString(18.5)));
    add("summary by points, time up, stored before", summary(true, true, false, true),
        QStringLiteral("Время теста истекло.\nРезультат сохранён.\nЗапись результата дошла до базы данных при прошлой "
                       "попытке, хотя сервер не успел ответить.\nДисциплина: Физика\nБаллов: %1 из 25 (74 %), "
                       "оценка: хорошо")
            .arg(QLocale().toString(18.5)));
    add("summary by questions", summary(false, false, true, false),
        QStringLiteral("Результат сохранён.\nДисциплина: Физика\nПравильных ответов: %1 из 10 (75 %), оценка: хорошо")
            .arg(QLocale().toString(7.5)));
    add("set aside", with(C::ResultSetAside, {QStringLiteral("Физика")}),
        alreadyStored +
            QStringLiteral("\nДисциплина: Физика\nОтветы этого теста сохранены на этом компьютере для оператора."));
    add("second result", with(C::SecondResult),
        QStringLiteral("в базе данных уже есть другой результат студента по этой дисциплине"));
}
void journal(Cases &) {}
void exam(Cases &) {}
void update(Cases &) {}
void media(Cases &) {}

Cases allCases()
{
    Cases c;
    for (auto block : {general, data, config, student, assembly, results, journal, exam, update, media})
        block(c);
    return c;
}

} // namespace

class TestTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void words_data()
    {
        QTest::addColumn<int>("index");
        const Cases cases = allCases();
        for (int i = 0; i < int(cases.size()); ++i)
            QTest::newRow(cases[i].name) << i;
    }
    void words()
    {
        QFETCH(int, index);
        const Case c = allCases().at(index);
        QCOMPARE(describe(c.outcome), c.words);
    }

    // A code added without its words in the table fails here.
    void everyCodeHasWordsInTheTable()
    {
        QSet<int> listed;
        for (const Case &c : allCases())
            listed.insert(int(c.outcome.code));
        const QMetaEnum codes = QMetaEnum::fromType<OutcomeCode>();
        for (int i = 0; i < codes.keyCount(); ++i) {
            const QByteArray key = codes.key(i);
            if (key == "Text" || key.endsWith("First"))
                continue;
            QVERIFY2(listed.contains(codes.value(i)), key.constData());
            QVERIFY2(!describe(Outcome(OutcomeCode(codes.value(i)))).isEmpty(), key.constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestTexts)
#include "tst_texts.moc"
