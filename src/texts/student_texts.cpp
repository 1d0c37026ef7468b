#include "outcome_text.h"

namespace {

QString words(const Outcome &o)
{
    switch (o.code) {
    case OutcomeCode::IksMissing:
        return QUIZ_TEXT("student", "Укажите ваш ИКС.");
    case OutcomeCode::StudentNotFound:
        return QUIZ_TEXT("student", "Неверные фамилия или ИКС.\nПроверьте правильность введенных данных.");
    case OutcomeCode::SpecialityPlanMissing:
        return QUIZ_TEXT("student", "Не найден план контроля учебных достижений для вашей специальности!");
    case OutcomeCode::CourseDisciplinesMissing:
        return QUIZ_TEXT("student", "Не найдены дисциплины для вашего курса!");
    case OutcomeCode::SignInNotConfirmed:
        return QUIZ_TEXT("student", "Данные студента не подтверждены. Проверьте ИКС и фамилию и нажмите «Войти».");
    default:
        return {};
    }
}

} // namespace

QString texts::student(const Outcome &o)
{
    const QString said = words(o);
    return said.isEmpty() ? said : withCauses(said, o);
}
