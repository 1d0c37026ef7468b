#include "chooser_text.h"
#include "outcome_text.h"

namespace {

using texts::arg;

QString damaged(const QString &why)
{
    return QUIZ_TEXT("assembly",
                     "Шаблон выборки этой дисциплины повреждён: %1. Тест не сформирован; обратитесь к администратору.")
        .arg(why);
}

QString damagedTopic(const Outcome &o, const QString &why)
{
    return damaged(QUIZ_TEXT("assembly", "в его списке тем (DetailViborka) у темы «%1» %2").arg(arg(o, 0), why));
}

QString words(const Outcome &o)
{
    switch (o.code) {
    case OutcomeCode::DisciplineFieldMissing:
        return QUIZ_TEXT("assembly", "У дисциплины не заполнено поле %1; тест не может быть запущен.").arg(arg(o, 0));
    case OutcomeCode::TimeLimitWrong:
        return QUIZ_TEXT("assembly", "Время теста этой дисциплины задано неверно: время на вопрос (timer_vop) — %1 с, "
                                     "число вопросов шаблона выборки (allvop) — %2; из них не получается допустимое "
                                     "ограничение времени. Тест не может быть запущен; обратитесь к администратору.")
            .arg(arg(o, 0), arg(o, 1));
    case OutcomeCode::TopicListUnreadable:
        return damaged(QUIZ_TEXT("assembly", "его список тем (DetailViborka) не читается"));
    case OutcomeCode::TopicListEmpty:
        return damaged(QUIZ_TEXT("assembly", "его список тем (DetailViborka) не содержит ни одной темы"));
    case OutcomeCode::TopicValueMissing:
        return damagedTopic(o, QUIZ_TEXT("assembly", "нет значения %1").arg(arg(o, 1)));
    case OutcomeCode::TopicValueNotInteger:
        return damagedTopic(
            o, QUIZ_TEXT("assembly", "значение %1 («%2») не является целым числом").arg(arg(o, 1), arg(o, 2)));
    case OutcomeCode::TopicValueNegative:
        return damagedTopic(o, QUIZ_TEXT("assembly", "значение %1 отрицательно (%2)").arg(arg(o, 1), arg(o, 2)));
    case OutcomeCode::TopicQuotasShort:
        return damaged(QUIZ_TEXT("assembly", "в его списке тем (DetailViborka) вопросов по %1 %2 меньше, чем шаблон "
                                             "берёт в тест (%3 из %4)")
                           .arg(arg(o, 0),
                                arg(o, 0) == u"1" ? QUIZ_TEXT("assembly", "баллу") : QUIZ_TEXT("assembly", "балла"),
                                arg(o, 1), arg(o, 2)));
    case OutcomeCode::BankTooSmall:
        return QUIZ_TEXT("assembly", "В банке вопросов этой дисциплины недостаточно вопросов для её шаблона выборки. "
                                     "Тест не сформирован; обратитесь к администратору.");
    case OutcomeCode::TemplateWithoutQuestions:
        return QUIZ_TEXT("assembly", "Шаблон выборки этой дисциплины не содержит вопросов. Тест не сформирован; "
                                     "обратитесь к администратору.");
    case OutcomeCode::EligibilityFailed:
        return QUIZ_TEXT("assembly", "Произошла ошибка во время выполнения транзакции.");
    case OutcomeCode::StudentUnknown:
        return QUIZ_TEXT("assembly", "студента с ИКС %1 нет в базе данных").arg(arg(o, 0));
    case OutcomeCode::StudentCannotSignIn:
        return QUIZ_TEXT("assembly", "студент не может войти");
    case OutcomeCode::DisciplineNotListed:
        return QUIZ_TEXT("assembly", "дисциплины нет среди дисциплин студента в текущей аттестации");
    case OutcomeCode::DisciplineRefused:
        // The list's own words, as the database gave them.
        return !arg(o, 0).isEmpty() ? arg(o, 0) : QUIZ_TEXT("assembly", "тест по этой дисциплине сейчас не начать");
    case OutcomeCode::ResumeSetAside:
        return QUIZ_TEXT("assembly", "Сохранённый ход теста по дисциплине «%1» не прошёл проверку и не может быть "
                                     "продолжен. Обратитесь к оператору.")
            .arg(arg(o, 0));
    case OutcomeCode::JournalWithoutQuestions:
        return QUIZ_TEXT("assembly", "в журнале нет вопросов теста");
    case OutcomeCode::NoCurrentTemplate:
        return QUIZ_TEXT("assembly", "у банка дисциплины нет текущего шаблона выборки");
    case OutcomeCode::TemplateMakesNoTest:
        return QUIZ_TEXT("assembly", "шаблон выборки дисциплины не составляет теста");
    case OutcomeCode::QuestionBeyondTest:
        return QUIZ_TEXT("assembly", "вопрос %1 сверх шаблона выборки: тест был уже составлен").arg(arg(o, 0));
    case OutcomeCode::QuestionNotInBank:
        return QUIZ_TEXT("assembly",
                         "вопроса %1 нет среди вопросов банка дисциплины, из которых шаблон выборки составляет тест")
            .arg(arg(o, 0));
    case OutcomeCode::QuestionRepeated:
        return QUIZ_TEXT("assembly", "вопрос %1 повторяется").arg(arg(o, 0));
    case OutcomeCode::QuestionBeyondQuota:
        return QUIZ_TEXT("assembly", "вопрос %1 сверх того, что шаблон выборки берёт вопросов его баллов и темы")
            .arg(arg(o, 0));
    case OutcomeCode::TooFewQuestions:
        return QUIZ_TEXT("assembly", "вопросов %1, а шаблон выборки составляет тест не меньше чем из %2")
            .arg(arg(o, 0), arg(o, 1));
    case OutcomeCode::ClockTimeMissing:
        return QUIZ_TEXT("assembly", "в журнале нет времени начала работы с тестом или его последней записи");
    case OutcomeCode::ClockOutOfOrder:
        return QUIZ_TEXT("assembly", "время в журнале не сходится: последняя запись раньше начала работы с тестом");
    case OutcomeCode::ClockBehind:
        return QUIZ_TEXT("assembly", "по журналу прошло %1 с, а по часам компьютера за время работы программы с "
                                     "тестом — %2 с")
            .arg(arg(o, 0), arg(o, 1));
    default:
        return {};
    }
}

} // namespace

QString texts::assembly(const Outcome &o)
{
    const QString said = words(o);
    return said.isEmpty() ? said : withCauses(said, o);
}

QString texts::disciplineStatus(qint64 status, const QDate &controlDate, const QString &batchText)
{
    // The batch's own Russian words, status by status.
    switch (status) {
    case 0:
        return QUIZ_TEXT("assembly", "можно сдать сегодня");
    case 1:
        return QUIZ_TEXT("assembly", "не создана выборка");
    case 2:
        return QUIZ_TEXT("assembly", "оценка выставлена отделом контроля и оценки");
    case 3:
        return QUIZ_TEXT("assembly", "не указана дата проведения контроля");
    case 4:
        return QUIZ_TEXT("assembly", "сдаётся %1").arg(controlDate.toString(QStringLiteral("dd.MM.yyyy")));
    default:
        return batchText;
    }
}
