#include "outcome_text.h"

namespace {

// The outcome a wrapping text says inside itself.
QString inner(const Outcome &o)
{
    return o.causes.empty() ? QString() : texts::described(o.causes.front());
}

QString unreachableReason(const QString &why)
{
    if (why == u"refused")
        return QUIZ_TEXT("update", "сервер отклонил соединение");
    if (why == u"no-host")
        return QUIZ_TEXT("update", "имя сервера не найдено");
    if (why == u"timeout")
        return QUIZ_TEXT("update", "сервер не ответил вовремя");
    if (why == u"closed")
        return QUIZ_TEXT("update", "сервер закрыл соединение");
    if (why == u"proxy")
        return QUIZ_TEXT("update", "прокси-сервер не пропустил запрос");
    return QUIZ_TEXT("update", "сеть недоступна");
}

} // namespace

QString texts::update(const Outcome &o)
{
    switch (o.code) {
    case OutcomeCode::UpdateInfoFileIncomplete:
        return QUIZ_TEXT("update", "описание файла \"%1\" неполно").arg(arg(o, 0));
    case OutcomeCode::UpdateInfoFileOutsideFolder:
        return QUIZ_TEXT("update", "файл обновления \"%1\" оказался бы вне папки программы").arg(arg(o, 0));
    case OutcomeCode::UpdateInfoEmpty:
        return QUIZ_TEXT("update", "файл сведений об обновлении не содержит версии или файлов");
    case OutcomeCode::UpdateInstallRunsElsewhere:
        return QUIZ_TEXT("update", "обновление уже устанавливается другой копией программы");
    case OutcomeCode::UpdateNotAFileInTheWay:
        return QUIZ_TEXT("update", "на месте файла \"%1\" находится не файл").arg(arg(o, 0));
    case OutcomeCode::UpdateFolderUnwritable:
        return QUIZ_TEXT("update", "в папку программы нельзя записать");
    case OutcomeCode::UpdateFileNotReplaced:
        return QUIZ_TEXT("update", "файл \"%1\" не удалось заменить: %2").arg(arg(o, 0), arg(o, 1));
    case OutcomeCode::UpdateSecureConnectionFailed:
        return QUIZ_TEXT("update",
                         "Защищённое соединение с сервером обновлений %1 не установлено: %2. Проверьте дату и "
                         "время компьютера и сертификат сервера; обновление не установлено.")
            .arg(arg(o, 0), arg(o, 1));
    case OutcomeCode::UpdateServerUnreachable:
        return QUIZ_TEXT("update", "Сервер обновлений недоступен: %1 (%2, %3). Проверьте подключение к сети и адрес "
                                   "обновления; обновление не установлено.")
            .arg(arg(o, 0), unreachableReason(arg(o, 1)), arg(o, 2));
    case OutcomeCode::UpdateFileMissingOnServer:
        return QUIZ_TEXT("update", "На сервере обновлений нет файла по адресу %1 (%2). Проверьте адрес обновления и "
                                   "опубликованный выпуск; обновление не установлено.")
            .arg(arg(o, 0), arg(o, 1));
    case OutcomeCode::UpdateInformationNotGiven:
        return QUIZ_TEXT("update", "Сервер обновлений не отдал сведения об обновлении: %1 (%2); обновление не "
                                   "установлено.")
            .arg(arg(o, 0), arg(o, 1));
    case OutcomeCode::UpdateSignatureNotGiven:
        return QUIZ_TEXT("update", "Сервер обновлений не отдал подпись сведений об обновлении: %1 (%2); обновление не "
                                   "установлено.")
            .arg(arg(o, 0), arg(o, 1));
    case OutcomeCode::UpdateAddressNotHttps:
        return QUIZ_TEXT("update", "адрес обновления должен начинаться с https://");
    case OutcomeCode::UpdateSignatureMissing:
        return QUIZ_TEXT("update", "на сервере обновлений нет подписи сведений об обновлении (%1): опубликуйте файл "
                                   ".sig рядом со сведениями")
            .arg(arg(o, 0));
    case OutcomeCode::UpdateNotSignedByCollege:
        return QUIZ_TEXT("update", "сведения об обновлении не подписаны ключом колледжа");
    case OutcomeCode::UpdateFileNotHttps:
        return QUIZ_TEXT("update", "файл \"%1\" предлагается не по https").arg(arg(o, 0));
    case OutcomeCode::UpdateDownloadBroke:
        return QUIZ_TEXT("update", "загрузка файла \"%1\" прервалась").arg(arg(o, 0));
    case OutcomeCode::UpdateFileMismatch:
        return QUIZ_TEXT("update", "файл \"%1\" не совпадает с подписанным описанием").arg(arg(o, 0));
    case OutcomeCode::UpdateProgramUnchanged:
        return QUIZ_TEXT("update", "%1; установленная программа не изменена").arg(inner(o));
    case OutcomeCode::UpdateLeftToPackageManager:
        return QUIZ_TEXT("update", "эту установку сделал пакет %1, и обновляет её менеджер пакетов (apt): новую "
                                   "версию ставит администратор, как описано в README, раздел «Rolling out»")
            .arg(arg(o, 0));
    case OutcomeCode::UpdateFolderNotWritable:
        return QUIZ_TEXT("update", "папка программы %1 недоступна для записи. Обновление должен установить "
                                   "администратор (или менеджер пакетов)")
            .arg(arg(o, 0));
    case OutcomeCode::UpdateStudentSignedIn:
        return QUIZ_TEXT("update", "в программу вошёл студент; обновление устанавливается, когда никто не вошёл и "
                                   "тест не идёт");
    case OutcomeCode::UpdateNotConfigured:
        return QUIZ_TEXT("update", "Обновления для этой установки не настроены.");
    case OutcomeCode::UpdateNothingNew:
        return QUIZ_TEXT("update", "Новых обновлений не найдено.");
    case OutcomeCode::UpdateRejected:
        return QUIZ_TEXT("update", "Обновление отклонено и не установлено: %1.").arg(inner(o));
    case OutcomeCode::UpdateNotInstalled:
        return QUIZ_TEXT("update", "Обновление не установлено: %1.").arg(inner(o));
    case OutcomeCode::UpdateInstalledRestart:
        return QUIZ_TEXT("update", "Для завершения установки обновления программа будет перезапущена.");
    case OutcomeCode::UpdateOffBySettings:
        return QUIZ_TEXT("update", "Обновление выключено: %1. Обратитесь к администратору (quizorium-tool config show "
                                   "покажет ошибки).")
            .arg(arg(o, 0));
    case OutcomeCode::UpdateBaseNotAccepted:
        return QUIZ_TEXT("update", "адрес %1 не подходит: рабочие станции загружают файлы выпуска только по https:// с "
                                   "именем сервера и без имени входа и пароля (http:// — только к этому компьютеру)")
            .arg(arg(o, 0));
    case OutcomeCode::UpdateBaseHasQuery:
        return QUIZ_TEXT("update", "адрес %1 не подходит: адрес папки выпуска не может содержать «?» или «#»")
            .arg(arg(o, 0));
    case OutcomeCode::UpdateReleaseNotFlat:
        return QUIZ_TEXT("update",
                         "%1 нельзя публиковать: выпуск — одна папка с файлами программы, без вложенных папок "
                         "и скрытых файлов.")
            .arg(arg(o, 0));
    case OutcomeCode::UpdateReleaseFileRefused:
        return QUIZ_TEXT("update", "Файл %1 нельзя публиковать: %2.").arg(arg(o, 0), inner(o));
    case OutcomeCode::UpdateReleaseCredentials:
        return QUIZ_TEXT("update", "это файл учётных данных: в нём пароль подключения к базе данных");
    case OutcomeCode::UpdateReleaseSigningKey:
        return QUIZ_TEXT("update", "это ключ подписи обновлений");
    case OutcomeCode::UpdateReleaseOperatorTool:
        return QUIZ_TEXT("update", "это инструмент оператора: рабочим станциям студентов он не нужен");
    case OutcomeCode::UpdateReleaseNotMade:
        return QUIZ_TEXT("update", "Выпуск не создан: уберите эти файлы из папки выпуска. Её собирает cmake --install "
                                   "build --prefix DIR --component student --strip (папка DIR/opt/quizorium-student).");
    case OutcomeCode::UpdateReleaseEmpty:
        return QUIZ_TEXT("update", "в папке выпуска нет файлов");
    default:
        return {};
    }
}
