#pragma once
// The words a person reads of a database failure, as the tests expect them, written out.

#include "data/database.h"

#include <QString>

inline const QString kNoConnectionReason = QStringLiteral("Нет связи с сервером базы данных.");
inline const QString kTryLaterNext =
    QStringLiteral("Повторите действие немного позже; если сервер так и не ответит, обратитесь к оператору.");

inline QString noAnswerReason(int seconds)
{
    if (seconds <= 0)
        return QStringLiteral("Сервер базы данных не отвечает.");
    return QStringLiteral("Сервер базы данных не отвечает: ответа нет дольше %1 с.").arg(seconds);
}

// The line that names a fault, above the driver's; database: the credentials' name of it.
inline QString faultReason(DatabaseFault fault, const QString &database)
{
    switch (fault) {
    case DatabaseFault::LoginRefused:
        return QStringLiteral("Сервер базы данных не принял имя входа или пароль из файла Student.cert. "
                              "Обратитесь к оператору.");
    case DatabaseFault::DatabaseMissing:
        return QStringLiteral("На сервере нет базы данных «%1», или имени входа из файла Student.cert она закрыта. "
                              "Обратитесь к оператору.")
            .arg(database);
    case DatabaseFault::FileMissing:
        return QStringLiteral("Файл базы данных не найден. Обратитесь к оператору.");
    case DatabaseFault::FileUnreadable:
        return QStringLiteral("Нет доступа к файлу базы данных: этой учётной записи закрыто его чтение или запись. "
                              "Обратитесь к оператору.");
    case DatabaseFault::Other:
        break;
    }
    return {};
}
