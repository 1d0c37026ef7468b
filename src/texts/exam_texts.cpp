#include "outcome_text.h"

QString texts::exam(const Outcome &o)
{
    switch (o.code) {
    case OutcomeCode::ExamFinishEarly: {
        const QString question = QUIZ_TEXT("exam", "Завершить тест досрочно.");
        if (arg(o, 0).toInt() <= 0)
            return question;
        return question + QUIZ_TEXT("exam", "\nБез ответа осталось вопросов: %1.").arg(arg(o, 0));
    }
    case OutcomeCode::ExamNoAttestation:
        return QUIZ_TEXT("exam", "Не указана текущая аттестация в модуле \"Администратор Квизориум\".");
    case OutcomeCode::ExamResumeListUnread:
        return QUIZ_TEXT("exam", "На этом компьютере есть незавершённый тест, но список дисциплин не удалось получить: "
                                 "%1 Тест продолжится, когда вы выберете его дисциплину.")
            .arg(o.causes.empty() ? QString() : texts::described(o.causes.front()));
    case OutcomeCode::ExamResumeNotToday:
        return QUIZ_TEXT("exam", "На этом компьютере есть незавершённый тест по дисциплине «%1», но сегодня эту "
                                 "дисциплину сдавать нельзя. Обратитесь к оператору.")
            .arg(arg(o, 0));
    case OutcomeCode::ExamResumed:
        return QUIZ_TEXT("exam", "Найден незавершённый тест по дисциплине «%1». Тест продолжается с теми же вопросами "
                                 "и вашими ответами; прошло %2 с. Время, пока программа была закрыта, не учитывается.")
            .arg(arg(o, 0), arg(o, 1));
    case OutcomeCode::ExamResumedTimeUp:
        return QUIZ_TEXT("exam", "Найден незавершённый тест по дисциплине «%1». Время теста истекло: ответы, данные до "
                                 "сбоя, будут сохранены.")
            .arg(arg(o, 0));
    case OutcomeCode::ExamResultWaits:
        return QUIZ_TEXT("exam", "Результат теста по этой дисциплине ещё не записан в базу данных: он будет записан, "
                                 "как только сервер ответит. Новый тест не начинается.");
    case OutcomeCode::ExamNotSaved:
        return QUIZ_TEXT("exam", "Результат теста не сохранён: внутренняя ошибка программы. Ответы остались в "
                                 "программе; нажмите «Завершить тест», чтобы сохранить его ещё раз.");
    case OutcomeCode::ExamResultNowhere:
        return QUIZ_TEXT("exam", "Результат теста не удаётся сохранить и на этом компьютере. Не закрывайте программу "
                                 "и сообщите оператору.");
    case OutcomeCode::ExamJournalFailing:
        return QUIZ_TEXT("exam", "Ход теста не удаётся сохранять на этом компьютере. Тест продолжается, но при сбое "
                                 "программы ответы могут быть потеряны. Сообщите оператору.");
    case OutcomeCode::ExamPendingUnreadable:
        return QUIZ_TEXT("exam", "Результаты тестов, ожидающие сохранения на этом компьютере, не удаётся прочитать. "
                                 "Сообщите оператору.");
    case OutcomeCode::ExamPendingNotDropped:
        return QUIZ_TEXT("exam", "Сохранённый результат теста не удаётся убрать из ожидающих сохранения на этом "
                                 "компьютере. Сообщите оператору.");
    case OutcomeCode::ExamPendingNotMarked:
        return QUIZ_TEXT("exam", "Отложенный для оператора результат теста не удаётся отметить на этом компьютере. "
                                 "Сообщите оператору.");
    case OutcomeCode::ExamKeptResultRefused:
        return withCauses(QUIZ_TEXT("exam", "Результат теста по дисциплине «%1» (%2) не удаётся записать в базу "
                                            "данных; он хранится на этом компьютере. Обратитесь к оператору.")
                              .arg(arg(o, 0), arg(o, 1)),
                          o);
    case OutcomeCode::ExamKeptResultOfOther:
        return withCauses(QUIZ_TEXT("exam", "Студент: %1 (ИКС %2)").arg(arg(o, 0), arg(o, 1)), o);
    case OutcomeCode::ExamHistoryNotRefreshed:
        return withCauses(
            arg(o, 0) == u"stored"
                ? QUIZ_TEXT("exam", "Результат теста сохранён, но список результатов не удалось обновить.")
                : QUIZ_TEXT("exam", "Список результатов не удалось обновить."),
            o);
    case OutcomeCode::ExamPartsFolderUnusable:
        return QUIZ_TEXT("exam", "Папка для файлов вопросов отсутствует или недоступна для записи:\n%1\n"
                                 "Обратитесь к оператору.")
            .arg(arg(o, 0));
    default:
        return {};
    }
}
