#include "outcome_text.h"

QString texts::room(const Outcome &o)
{
    switch (o.code) {
    case OutcomeCode::RoomSettingMissing:
        return QUIZ_TEXT("room",
                         "В разделе [room] файла %1 нет параметра %2: состояние места в аудиторию не передаётся.")
            .arg(arg(o, 0), arg(o, 1));
    case OutcomeCode::RoomSettingBad:
        return QUIZ_TEXT("room", "В разделе [room] файла %1 неверное значение параметра %2: «%3». Состояние места в "
                                 "аудиторию не передаётся.")
            .arg(arg(o, 0), arg(o, 1), arg(o, 2));
    case OutcomeCode::RoomPasswordFileUnreadable:
        return QUIZ_TEXT("room", "Файл пароля брокера %1 не прочитан: %2").arg(arg(o, 0), arg(o, 1));
    case OutcomeCode::RoomPasswordFileExposed:
        return QUIZ_TEXT("room", "Файл пароля брокера %1 могут читать другие (права %2): пароль не используется. "
                                 "Выполните chmod 600 %1.")
            .arg(arg(o, 0), arg(o, 1));
    case OutcomeCode::RoomPasswordFileNotOwned:
        return QUIZ_TEXT("room", "Файл пароля брокера %1 принадлежит другой учётной записи (uid %2, а не %3): пароль "
                                 "не используется.")
            .arg(arg(o, 0), arg(o, 1), arg(o, 2));
    case OutcomeCode::RoomPasswordFileNotRegular:
        return QUIZ_TEXT("room", "Файл пароля брокера %1 — не обычный файл (ссылка или папка): пароль не используется.")
            .arg(arg(o, 0));
    case OutcomeCode::RoomPasswordFileEmpty:
        return QUIZ_TEXT("room", "Файл пароля брокера %1 пуст.").arg(arg(o, 0));
    case OutcomeCode::RoomBrokerRefused:
        return QUIZ_TEXT("room", "Брокер %1 не принял вход: %2").arg(arg(o, 0), arg(o, 1));
    case OutcomeCode::RoomCommandNotUnderstood:
        return QUIZ_TEXT("room", "Команда не разобрана: %1").arg(arg(o, 0));
    case OutcomeCode::RoomCommandUnknown:
        return QUIZ_TEXT("room", "Неизвестная команда «%1».").arg(arg(o, 0));
    case OutcomeCode::RoomExtraTimeMinutes:
        return QUIZ_TEXT("room", "Дополнительное время — от 1 до 180 минут, а не %1.").arg(arg(o, 0));
    case OutcomeCode::RoomExtraTimeCause:
        return QUIZ_TEXT("room", "Причина дополнительного времени — «планово» или «сбой», а не «%1».").arg(arg(o, 0));
    case OutcomeCode::RoomTestUnknown:
        return QUIZ_TEXT("room", "На этом месте нет теста %1 студента с ИКС %2.").arg(arg(o, 0), arg(o, 1));
    case OutcomeCode::RoomMessageTooLong:
        return QUIZ_TEXT("room", "Сообщение длиной %1 знаков длиннее %2.").arg(arg(o, 0), arg(o, 1));
    case OutcomeCode::RoomResumeNotWaiting:
        return QUIZ_TEXT("room", "Студент с ИКС %1 не ждёт разрешения продолжить тест.").arg(arg(o, 0));
    case OutcomeCode::RoomExtraTimeGiven:
        return QUIZ_TEXT("room", "Добавлено %1 мин (%2).").arg(arg(o, 0), arg(o, 1));
    case OutcomeCode::RoomResumeApproved:
        return QUIZ_TEXT("room", "Студенту с ИКС %1 разрешено продолжить тест.").arg(arg(o, 0));
    case OutcomeCode::RoomMessageShown:
        return QUIZ_TEXT("room", "Сообщение показано.");
    case OutcomeCode::RoomCommandRepeated:
        return withCauses(QUIZ_TEXT("room", "Команда уже выполнялась; повторно не выполнена."), o);
    case OutcomeCode::RoomCaFileUnreadable:
        return QUIZ_TEXT("room", "Файл сертификата центра %1 не прочитан.").arg(arg(o, 0));
    case OutcomeCode::RoomBrokerUnreachable:
        return QUIZ_TEXT("room", "Брокер %1 недоступен: %2").arg(arg(o, 0), arg(o, 1));
    default:
        return {};
    }
}
