#pragma once
// The words a student reads of a save, as the tests expect them.

#include <QString>

inline const QString kAlreadySavedMessage =
    QStringLiteral("Результат по этой дисциплине уже сохранён. Повторный результат не записан.");
// A result's row came in by an earlier try whose reply was lost.
inline const QString kStoredBeforeLine =
    QStringLiteral("Запись результата дошла до базы данных при прошлой попытке, хотя сервер не успел ответить.");
// What happens to a result the server could not take.
inline const QString kResultKeptNext =
    QStringLiteral("Ваши ответы приняты и больше не изменятся: результат сохранён на этом компьютере и будет записан "
                   "в базу данных автоматически, как только сервер ответит. Можно закрыть программу: при следующем "
                   "запуске результат будет записан.");
