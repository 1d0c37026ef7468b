#include "outcome_text.h"

namespace {

using texts::arg;

// A database failure: its own words, what it rests on (the next step, where it went), and the
// driver's line beneath them.
QString reported(const QString &words, const Outcome &o)
{
    QStringList lines;
    if (!words.isEmpty())
        lines << words;
    for (const Outcome &cause : o.causes)
        lines << texts::described(cause);
    if (!o.driverLine.isEmpty())
        lines << o.driverLine;
    return lines.join(u'\n');
}

QString noAnswer(const Outcome &o)
{
    const int seconds = arg(o, 0).toInt();
    if (seconds <= 0)
        return QUIZ_TEXT("data", "Сервер базы данных не отвечает.");
    return QUIZ_TEXT("data", "Сервер базы данных не отвечает: ответа нет дольше %1 с.").arg(seconds);
}

QString failure(const Outcome &o)
{
    switch (o.code) {
    case OutcomeCode::ServerNoAnswer:
        return reported(noAnswer(o), o);
    case OutcomeCode::ServerUnreachable:
        return reported(QUIZ_TEXT("data", "Нет связи с сервером базы данных."), o);
    case OutcomeCode::LoginRefused:
        return reported(QUIZ_TEXT("data", "Сервер базы данных не принял имя входа или пароль из файла Student.cert. "
                                          "Обратитесь к оператору."),
                        o);
    case OutcomeCode::DatabaseMissing:
        return reported(QUIZ_TEXT("data", "На сервере нет базы данных «%1», или имени входа из файла Student.cert "
                                          "она закрыта. Обратитесь к оператору.")
                            .arg(arg(o, 0)),
                        o);
    case OutcomeCode::DatabaseFileMissing:
        return reported(QUIZ_TEXT("data", "Файл базы данных не найден. Обратитесь к оператору."), o);
    case OutcomeCode::DatabaseFileClosed:
        return reported(QUIZ_TEXT("data", "Нет доступа к файлу базы данных: этой учётной записи закрыто его чтение "
                                          "или запись. Обратитесь к оператору."),
                        o);
    case OutcomeCode::DatabaseFailed:
        if (o.causes.empty() && o.driverLine.isEmpty())
            return QUIZ_TEXT("data", "Ошибка базы данных.");
        return reported({}, o);
    case OutcomeCode::DriverReport:
        return QStringLiteral("%1: %2").arg(arg(o, 0),
                                            o.causes.empty() ? QString() : texts::described(o.causes.front()));
    default:
        return {};
    }
}

QString credentials(const Outcome &o)
{
    switch (o.code) {
    case OutcomeCode::CredentialsFileMissing:
        // The line break stands where the workstation's message had a carriage return.
        return QUIZ_TEXT("data", "Отсутсвует файл \n%1").arg(arg(o, 0));
    case OutcomeCode::CredentialsFileDamaged:
        return QUIZ_TEXT("data", "Файл %1 поврежден.").arg(arg(o, 0));
    case OutcomeCode::CredentialsFileClosed:
        return QUIZ_TEXT("data", "Нет доступа к файлу %1: его читают только учётные записи группы %2. "
                                 "Обратитесь к оператору.\n%3")
            .arg(arg(o, 0), arg(o, 1), o.driverLine);
    case OutcomeCode::CredentialValueEmpty:
        return QUIZ_TEXT("data", "Значение %1 не может быть пустым.").arg(arg(o, 0));
    case OutcomeCode::CredentialValueControl:
        return QUIZ_TEXT("data", "Значение %1 содержит управляющие символы (перевод строки, табуляцию).")
            .arg(arg(o, 0));
    case OutcomeCode::CredentialValueOutsideCodePage:
        return QUIZ_TEXT("data", "Значение %1 содержит символы вне кодовой страницы Windows-1251.").arg(arg(o, 0));
    case OutcomeCode::CredentialsFileNotCreated:
        return QUIZ_TEXT("data", "Не удалось создать файл %1: %2").arg(arg(o, 0), arg(o, 1));
    case OutcomeCode::CredentialsFileNotGiven:
        return QUIZ_TEXT("data", "Не удалось отдать файл %1 группе %2: %3").arg(arg(o, 0), arg(o, 1), arg(o, 2));
    case OutcomeCode::CredentialsFileNotWritten:
        return QUIZ_TEXT("data", "Не удалось записать файл %1: %2").arg(arg(o, 0), arg(o, 1));
    case OutcomeCode::CredentialsFileExposed:
        return QUIZ_TEXT("data", "Файл %1 может прочитать любая учётная запись этого компьютера, а в нём пароль "
                                 "подключения к базе данных. Оставьте его группе %2: chgrp %2 %3 && chmod 0640 %3")
            .arg(arg(o, 0), arg(o, 1), arg(o, 2));
    default:
        return {};
    }
}

QString engine(const Outcome &o)
{
    switch (o.code) {
    case OutcomeCode::ConnectionValueUnsafe:
        return QUIZ_TEXT("data", "Значение параметров подключения содержит одновременно «}» и «;» (или «{» в начале, "
                                 "или пробелы по краям): драйвер FreeTDS не может передать его без искажения. "
                                 "Измените пароль или имя.");
    case OutcomeCode::OdbcNotStarted:
        return QUIZ_TEXT("data", "Не удалось инициализировать ODBC");
    case OutcomeCode::OdbcDriverSilent:
        return QUIZ_TEXT("data", "Ошибка драйвера ODBC");
    case OutcomeCode::ValueNotGuid:
        return QUIZ_TEXT("data", "Значение %1 \"%2\" не является идентификатором (GUID).").arg(arg(o, 0), arg(o, 1));
    case OutcomeCode::EngineCannotOpen:
        return QUIZ_TEXT("data", "Не удалось открыть файл базы данных %1").arg(arg(o, 0));
    case OutcomeCode::EngineNotDatabase:
        return QUIZ_TEXT("data", "Файл %1 не является базой данных").arg(arg(o, 0));
    case OutcomeCode::EngineBusy:
        return QUIZ_TEXT("data", "База данных %1 занята другой программой. Повторите действие позже.").arg(arg(o, 0));
    case OutcomeCode::EngineReadOnly:
        return QUIZ_TEXT("data", "База данных %1 открыта только для чтения: файл или его папка закрыты для записи")
            .arg(arg(o, 0));
    case OutcomeCode::EngineCorrupt:
        return QUIZ_TEXT("data", "Файл базы данных %1 повреждён").arg(arg(o, 0));
    default:
        return {};
    }
}

} // namespace

QString texts::data(const Outcome &o)
{
    switch (o.code) {
    case OutcomeCode::TryLater:
        return QUIZ_TEXT("data", "Повторите действие немного позже; если сервер так и не ответит, обратитесь к "
                                 "оператору.");
    case OutcomeCode::ConnectionSettings:
        return QUIZ_TEXT("data", "Сервер: %1\nПорт: %2\nБаза данных: %3").arg(arg(o, 0), arg(o, 1), arg(o, 2));
    case OutcomeCode::EmbeddedDatabaseAt:
        return QUIZ_TEXT("data", "Встроенная база данных: %1").arg(arg(o, 0));
    case OutcomeCode::JobFailed:
        return QUIZ_TEXT("data", "Внутренняя ошибка программы при работе с базой данных: ") + arg(o, 0);
    default:
        break;
    }
    for (const auto part : {failure, credentials, engine})
        if (QString words = part(o); !words.isEmpty())
            return words;
    return {};
}
