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

void data(Cases &c)
{
    const QString next = QStringLiteral("Повторите действие немного позже; если сервер так и не ответит, обратитесь к "
                                        "оператору.");
    const Outcome tryLater(OutcomeCode::TryLater);
    const Outcome at(OutcomeCode::ConnectionSettings,
                     {QStringLiteral("db.college"), QStringLiteral("1433"), QStringLiteral("Quorvanta")});
    const QString atWords = QStringLiteral("Сервер: db.college\nПорт: 1433\nБаза данных: Quorvanta");
    const QString line = QStringLiteral("-1: Timeout expired");
    c.push_back({"no answer", with(OutcomeCode::ServerNoAnswer, {QStringLiteral("20")}, line, {tryLater}),
                 QStringLiteral("Сервер базы данных не отвечает: ответа нет дольше 20 с.\n") + next + u'\n' + line});
    c.push_back({"no answer, deadline unknown",
                 with(OutcomeCode::ServerNoAnswer, {QStringLiteral("0")}, line, {tryLater}),
                 QStringLiteral("Сервер базы данных не отвечает.\n") + next + u'\n' + line});
    c.push_back(
        {"no connection, another next step, where it went",
         with(OutcomeCode::ServerUnreachable, {}, line, {Outcome(QStringLiteral("Результат сохранится позже.")), at}),
         QStringLiteral("Нет связи с сервером базы данных.\nРезультат сохранится позже.\n") + atWords + u'\n' + line});
    c.push_back({"try later", with(OutcomeCode::TryLater), next});
    c.push_back({"login refused", with(OutcomeCode::LoginRefused, {}, QStringLiteral("18456: Login failed")),
                 QStringLiteral("Сервер базы данных не принял имя входа или пароль из файла Student.cert. Обратитесь к "
                                "оператору.\n18456: Login failed")});
    c.push_back({"no such database", with(OutcomeCode::DatabaseMissing, {QStringLiteral("Quorvanta")}, line),
                 QStringLiteral("На сервере нет базы данных «Quorvanta», или имени входа из файла Student.cert она "
                                "закрыта. Обратитесь к оператору.\n") +
                     line});
    const Outcome cannotOpen(OutcomeCode::EngineCannotOpen, {QStringLiteral("/opt/q/demo.sqlite")});
    const Outcome report = with(OutcomeCode::DriverReport, {QStringLiteral("14")}, {}, {cannotOpen});
    c.push_back({"embedded file missing", with(OutcomeCode::DatabaseFileMissing, {}, {}, {report}),
                 QStringLiteral("Файл базы данных не найден. Обратитесь к оператору.\n14: Не удалось открыть файл базы "
                                "данных /opt/q/demo.sqlite")});
    c.push_back({"embedded file closed", with(OutcomeCode::DatabaseFileClosed, {}, QStringLiteral("8: readonly")),
                 QStringLiteral("Нет доступа к файлу базы данных: этой учётной записи закрыто его чтение или запись. "
                                "Обратитесь к оператору.\n8: readonly")});
    c.push_back({"a failure with where it went",
                 with(OutcomeCode::DatabaseFailed, {}, QStringLiteral("547: conflict"), {at}),
                 atWords + QStringLiteral("\n547: conflict")});
    c.push_back(
        {"a failure with nothing to go on", with(OutcomeCode::DatabaseFailed), QStringLiteral("Ошибка базы данных.")});
    c.push_back({"settings", at, atWords});
    c.push_back({"embedded settings", with(OutcomeCode::EmbeddedDatabaseAt, {QStringLiteral("demo.sqlite")}),
                 QStringLiteral("Встроенная база данных: demo.sqlite")});
    c.push_back(
        {"driver report", report, QStringLiteral("14: Не удалось открыть файл базы данных /opt/q/demo.sqlite")});
    c.push_back({"job failed", with(OutcomeCode::JobFailed, {QStringLiteral("bad_alloc")}),
                 QStringLiteral("Внутренняя ошибка программы при работе с базой данных: bad_alloc")});
    const QString file = QStringLiteral("/opt/q/Student.cert");
    c.push_back({"credentials missing", with(OutcomeCode::CredentialsFileMissing, {file}),
                 QStringLiteral("Отсутсвует файл \n/opt/q/Student.cert")});
    c.push_back({"credentials damaged", with(OutcomeCode::CredentialsFileDamaged, {file}),
                 QStringLiteral("Файл /opt/q/Student.cert поврежден.")});
    c.push_back({"credentials closed",
                 with(OutcomeCode::CredentialsFileClosed, {file, QStringLiteral("quizorium")},
                      QStringLiteral("13: Permission denied")),
                 QStringLiteral("Нет доступа к файлу /opt/q/Student.cert: его читают только учётные записи группы "
                                "quizorium. Обратитесь к оператору.\n13: Permission denied")});
    c.push_back({"credential empty", with(OutcomeCode::CredentialValueEmpty, {QStringLiteral("P")}),
                 QStringLiteral("Значение P не может быть пустым.")});
    c.push_back({"credential control", with(OutcomeCode::CredentialValueControl, {QStringLiteral("S")}),
                 QStringLiteral("Значение S содержит управляющие символы (перевод строки, табуляцию).")});
    c.push_back({"credential code page", with(OutcomeCode::CredentialValueOutsideCodePage, {QStringLiteral("P")}),
                 QStringLiteral("Значение P содержит символы вне кодовой страницы Windows-1251.")});
    c.push_back({"credentials not created",
                 with(OutcomeCode::CredentialsFileNotCreated, {file, QStringLiteral("Permission denied")}),
                 QStringLiteral("Не удалось создать файл /opt/q/Student.cert: Permission denied")});
    c.push_back(
        {"credentials not given",
         with(OutcomeCode::CredentialsFileNotGiven,
              {file, QStringLiteral("quizorium"), QStringLiteral("Operation not permitted")}),
         QStringLiteral("Не удалось отдать файл /opt/q/Student.cert группе quizorium: Operation not permitted")});
    c.push_back({"credentials not written",
                 with(OutcomeCode::CredentialsFileNotWritten, {file, QStringLiteral("No space")}),
                 QStringLiteral("Не удалось записать файл /opt/q/Student.cert: No space")});
    c.push_back(
        {"credentials exposed",
         with(OutcomeCode::CredentialsFileExposed,
              {file, QStringLiteral("quizorium"), QStringLiteral("'/opt/q/Student.cert'")}),
         QStringLiteral("Файл /opt/q/Student.cert может прочитать любая учётная запись этого компьютера, а в нём "
                        "пароль подключения к базе данных. Оставьте его группе quizorium: chgrp quizorium "
                        "'/opt/q/Student.cert' && chmod 0640 '/opt/q/Student.cert'")});
    c.push_back(
        {"connection value unsafe", with(OutcomeCode::ConnectionValueUnsafe),
         QStringLiteral("Значение параметров подключения содержит одновременно «}» и «;» (или «{» в начале, или "
                        "пробелы по краям): драйвер FreeTDS не может передать его без искажения. Измените пароль "
                        "или имя.")});
    c.push_back(
        {"ODBC not started", with(OutcomeCode::OdbcNotStarted), QStringLiteral("Не удалось инициализировать ODBC")});
    c.push_back({"ODBC driver silent", with(OutcomeCode::OdbcDriverSilent), QStringLiteral("Ошибка драйвера ODBC")});
    c.push_back({"value not a GUID", with(OutcomeCode::ValueNotGuid, {QStringLiteral("uid_stud"), QStringLiteral("x")}),
                 QStringLiteral("Значение uid_stud \"x\" не является идентификатором (GUID).")});
    const QStringList db{QStringLiteral("/opt/q/demo.sqlite")};
    c.push_back({"engine cannot open", with(OutcomeCode::EngineCannotOpen, db),
                 QStringLiteral("Не удалось открыть файл базы данных /opt/q/demo.sqlite")});
    c.push_back({"engine not a database", with(OutcomeCode::EngineNotDatabase, db),
                 QStringLiteral("Файл /opt/q/demo.sqlite не является базой данных")});
    c.push_back({"engine busy", with(OutcomeCode::EngineBusy, db),
                 QStringLiteral("База данных /opt/q/demo.sqlite занята другой программой. Повторите действие позже.")});
    c.push_back(
        {"engine read-only", with(OutcomeCode::EngineReadOnly, db),
         QStringLiteral("База данных /opt/q/demo.sqlite открыта только для чтения: файл или его папка закрыты для "
                        "записи")});
    c.push_back({"engine corrupt", with(OutcomeCode::EngineCorrupt, db),
                 QStringLiteral("Файл базы данных /opt/q/demo.sqlite повреждён")});
}

void config(Cases &c)
{
    const Outcome notHttps(OutcomeCode::UpdateUrlNotHttps, {QStringLiteral("http://u.kz/u.inf")});
    const QString notHttpsWords =
        QStringLiteral("адрес обновления «http://u.kz/u.inf» должен начинаться с https:// (http:// — только к этому "
                       "компьютеру)");
    const Outcome badDriver(OutcomeCode::DriverNameBad);
    const Outcome maybe(OutcomeCode::TrustNotYesNo, {QStringLiteral("maybe")});
    const QString maybeWords = QStringLiteral("trust_server_certificate принимает yes или no, а не «maybe»");
    const QString path = QStringLiteral("/etc/quizorium-student/client.conf");
    const Outcome link(OutcomeCode::SettingsFileIsLink);
    c.push_back({"not an address", with(OutcomeCode::UpdateUrlNotAddress, {QStringLiteral("ftp")}),
                 QStringLiteral("адрес обновления «ftp» не является адресом")});
    c.push_back({"address with a login", with(OutcomeCode::UpdateUrlWithLogin),
                 QStringLiteral("адрес обновления не должен содержать имя входа и пароль: этот файл читают все учётные "
                                "записи")});
    c.push_back({"not https", notHttps, notHttpsWords});
    c.push_back({"driver name", badDriver, QStringLiteral("имя драйвера ODBC пусто или содержит управляющие символы")});
    c.push_back({"company name", with(OutcomeCode::CompanyNameBad),
                 QStringLiteral("название компании пусто или содержит управляющие символы")});
    c.push_back({"trust", maybe, maybeWords});
    c.push_back({"public key", with(OutcomeCode::PublicKeyBad),
                 QStringLiteral("открытый ключ обновлений должен состоять из 64 шестнадцатеричных цифр")});
    c.push_back({"update line", with(OutcomeCode::LineProblem, {QStringLiteral("2")}, {}, {notHttps}),
                 QStringLiteral("строка 2: ") + notHttpsWords});
    c.push_back(
        {"line, build value", with(OutcomeCode::LineProblemBuildValue, {QStringLiteral("3")}, {}, {badDriver}),
         QStringLiteral("строка 3: имя драйвера ODBC пусто или содержит управляющие символы; действует значение "
                        "сборки")});
    c.push_back({"line, certificate checked",
                 with(OutcomeCode::LineProblemCertChecked, {QStringLiteral("2")}, {}, {maybe}),
                 QStringLiteral("строка 2: ") + maybeWords + QStringLiteral("; сертификат сервера проверяется")});
    c.push_back(
        {"unknown key",
         with(OutcomeCode::UnknownKey, {QStringLiteral("2"), QStringLiteral("publickey"), QStringLiteral("update")}),
         QStringLiteral("строка 2: неизвестный ключ publickey в разделе [update]")});
    c.push_back(
        {"key twice",
         with(OutcomeCode::KeyRepeated, {QStringLiteral("3"), QStringLiteral("public_key"), QStringLiteral("2")}),
         QStringLiteral("строка 3: ключ public_key уже задан в строке 2")});
    c.push_back({"file not used", with(OutcomeCode::SettingsFileNotUsed, {path}, {}, {link}),
                 QStringLiteral("файл настройки /etc/quizorium-student/client.conf не используется: это символическая "
                                "ссылка; действуют значения сборки")});
    c.push_back({"updates off: file not used", with(OutcomeCode::SettingsFileUnused, {path}),
                 QStringLiteral("файл настройки /etc/quizorium-student/client.conf не используется")});
    c.push_back({"file hidden", with(OutcomeCode::SettingsFileHidden, {path, QStringLiteral("0600")}),
                 QStringLiteral("файл настройки /etc/quizorium-student/client.conf не могут прочитать учётные записи "
                                "студентов (права 0600): клиент под ними возьмёт значения сборки; нужны права 0644")});
    c.push_back({"updates off: errors", with(OutcomeCode::SettingsFileHasErrors, {path}),
                 QStringLiteral("в файле настройки /etc/quizorium-student/client.conf есть ошибки")});
    c.push_back({"folder unchecked",
                 with(OutcomeCode::FolderUnchecked, {QStringLiteral("/etc/q"), QStringLiteral("No access")}),
                 QStringLiteral("папку /etc/q не удалось проверить: No access")});
    c.push_back(
        {"folder writable",
         with(OutcomeCode::FolderWritable, {QStringLiteral("/etc/q"), QStringLiteral("1000"), QStringLiteral("0777")}),
         QStringLiteral("папку /etc/q могут изменять другие учётные записи (владелец 1000, права 0777)")});
    c.push_back({"link", link, QStringLiteral("это символическая ссылка")});
    c.push_back({"system reason", with(OutcomeCode::SystemReason, {QStringLiteral("Permission denied")}),
                 QStringLiteral("Permission denied")});
    c.push_back(
        {"not a regular file", with(OutcomeCode::SettingsFileNotRegular), QStringLiteral("это не обычный файл")});
    c.push_back({"file writable",
                 with(OutcomeCode::SettingsFileWritable, {QStringLiteral("1000"), QStringLiteral("0666")}),
                 QStringLiteral("файл могут изменять другие учётные записи (владелец 1000, права 0666); нужен владелец "
                                "root и права 0644")});
    c.push_back({"too large", with(OutcomeCode::SettingsFileTooLarge, {QStringLiteral("64")}),
                 QStringLiteral("файл больше 64 КиБ")});
    c.push_back({"changed", with(OutcomeCode::SettingsFileChanged), QStringLiteral("файл изменился во время чтения")});
    c.push_back(
        {"not UTF-8", with(OutcomeCode::SettingsFileNotUtf8), QStringLiteral("текст файла не в кодировке UTF-8")});
    c.push_back({"section header", with(OutcomeCode::BadSectionHeader, {QStringLiteral("4")}),
                 QStringLiteral("строка 4: заголовок раздела должен быть вида [имя]")});
    c.push_back({"not key = value", with(OutcomeCode::NotKeyValue, {QStringLiteral("2")}),
                 QStringLiteral("строка 2: ожидается «ключ = значение»")});
    c.push_back({"key outside a section", with(OutcomeCode::KeyOutsideSection, {QStringLiteral("1")}),
                 QStringLiteral("строка 1: ключ вне раздела")});
}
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
    Outcome o = with(OutcomeCode::ServerUnreachable, {}, QStringLiteral("20002: gone"), {with(OutcomeCode::TryLater)});
    o.serverUnavailable = true;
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
    add("kept result's next step", with(C::ResultKeptNext), keptNext);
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
void journal(Cases &c)
{
    using C = OutcomeCode;
    const auto s = [](const char *text) { return QString::fromUtf8(text); };
    c.push_back({"student busy", with(C::JournalStudentBusy),
                 s("Этот студент уже вошёл в программу в другом окне на этом компьютере. Продолжайте работу в том окне "
                   "или закройте его и войдите снова.")});
    c.push_back({"journal set aside", with(C::JournalUnreadableSetAside),
                 s("Сохранённый ход теста на этом компьютере не удалось прочитать. Файл отложен для оператора, тест "
                   "начнётся заново.")});
    c.push_back({"journal folder unwritable", with(C::JournalFolderUnwritable, {s("/home/s/.q")}),
                 s("Ход теста на этом компьютере не удаётся сохранять: папка /home/s/.q недоступна для записи. Тест "
                   "можно пройти, но при сбое программы ответы будут потеряны. Сообщите оператору.")});
    c.push_back({"journal folder unreadable", with(C::JournalFolderUnreadable, {s("/home/s/.q")}),
                 s("папку /home/s/.q эта учётная запись прочитать не может (запустите от имени пользователя рабочей "
                   "станции или root)")});
    c.push_back({"journal file unreadable", with(C::JournalFileUnreadable, {s("/j.sqlite")}),
                 s("файл /j.sqlite эта учётная запись прочитать не может")});
    c.push_back({"journal file damaged", with(C::JournalFileDamaged, {s("/j.sqlite")}),
                 s("файл /j.sqlite не читается (повреждён, не журнал или другой версии)")});
    c.push_back({"journal read broke", with(C::JournalReadBroke, {s("/j.sqlite"), s("disk I/O error")}),
                 s("/j.sqlite: disk I/O error")});
    c.push_back({"journal not writable", with(C::JournalNotWritable, {s("/j.sqlite")}),
                 s("файл /j.sqlite не открывается для записи (его нет, он повреждён или принадлежит другой учётной "
                   "записи)")});
    c.push_back({"no set-aside test", with(C::JournalNoSetAsideTest, {s("S1"), s("B1")}),
                 s("отложенного теста студента S1 по банку B1 нет")});
    c.push_back({"no set-aside result", with(C::JournalNoSetAsideResult, {s("S1"), s("B1")}),
                 s("результата студента S1 по банку B1, не принятого сервером, нет")});
    c.push_back({"journal change broke", with(C::JournalChangeBroke, {s("/j.sqlite"), s("database or disk is full")}),
                 s("/j.sqlite: database or disk is full")});
    c.push_back({"superseded while waiting", with(C::JournalSuperseded),
                 s("ждал сервера, когда тот же студент сдал дисциплину снова")});
}
void exam(Cases &c)
{
    const Outcome driver(QStringLiteral("Сервер не отвечает."));
    c.push_back({"finish early, all answered", with(OutcomeCode::ExamFinishEarly, {QStringLiteral("0")}),
                 QStringLiteral("Завершить тест досрочно.")});
    c.push_back({"finish early, some unanswered", with(OutcomeCode::ExamFinishEarly, {QStringLiteral("3")}),
                 QStringLiteral("Завершить тест досрочно.\nБез ответа осталось вопросов: 3.")});
    c.push_back({"no attestation", with(OutcomeCode::ExamNoAttestation),
                 QStringLiteral("Не указана текущая аттестация в модуле \"Администратор Квизориум\".")});
    c.push_back({"resume list unread", with(OutcomeCode::ExamResumeListUnread, {}, {}, {driver}),
                 QStringLiteral("На этом компьютере есть незавершённый тест, но список дисциплин не удалось получить: "
                                "Сервер не отвечает. Тест продолжится, когда вы выберете его дисциплину.")});
    c.push_back({"resume not today", with(OutcomeCode::ExamResumeNotToday, {QStringLiteral("Физика")}),
                 QStringLiteral("На этом компьютере есть незавершённый тест по дисциплине «Физика», но сегодня эту "
                                "дисциплину сдавать нельзя. Обратитесь к оператору.")});
    c.push_back({"resumed", with(OutcomeCode::ExamResumed, {QStringLiteral("Физика"), QStringLiteral("75")}),
                 QStringLiteral("Найден незавершённый тест по дисциплине «Физика». Тест продолжается с теми же "
                                "вопросами и вашими ответами; прошло 75 с. Время, пока программа была закрыта, не "
                                "учитывается.")});
    c.push_back({"resumed, time up", with(OutcomeCode::ExamResumedTimeUp, {QStringLiteral("Физика")}),
                 QStringLiteral("Найден незавершённый тест по дисциплине «Физика». Время теста истекло: ответы, данные "
                                "до сбоя, будут сохранены.")});
    c.push_back({"result waits", with(OutcomeCode::ExamResultWaits),
                 QStringLiteral("Результат теста по этой дисциплине ещё не записан в базу данных: он будет записан, "
                                "как только сервер ответит. Новый тест не начинается.")});
    c.push_back({"not saved", with(OutcomeCode::ExamNotSaved),
                 QStringLiteral("Результат теста не сохранён: внутренняя ошибка программы. Ответы остались в "
                                "программе; нажмите «Завершить тест», чтобы сохранить его ещё раз.")});
    c.push_back({"result nowhere", with(OutcomeCode::ExamResultNowhere),
                 QStringLiteral("Результат теста не удаётся сохранить и на этом компьютере. Не закрывайте программу "
                                "и сообщите оператору.")});
    c.push_back({"journal failing", with(OutcomeCode::ExamJournalFailing),
                 QStringLiteral("Ход теста не удаётся сохранять на этом компьютере. Тест продолжается, но при сбое "
                                "программы ответы могут быть потеряны. Сообщите оператору.")});
    c.push_back({"pending unreadable", with(OutcomeCode::ExamPendingUnreadable),
                 QStringLiteral("Результаты тестов, ожидающие сохранения на этом компьютере, не удаётся прочитать. "
                                "Сообщите оператору.")});
    c.push_back({"pending not dropped", with(OutcomeCode::ExamPendingNotDropped),
                 QStringLiteral("Сохранённый результат теста не удаётся убрать из ожидающих сохранения на этом "
                                "компьютере. Сообщите оператору.")});
    c.push_back({"pending not marked", with(OutcomeCode::ExamPendingNotMarked),
                 QStringLiteral("Отложенный для оператора результат теста не удаётся отметить на этом компьютере. "
                                "Сообщите оператору.")});
    c.push_back(
        {"kept result refused",
         with(OutcomeCode::ExamKeptResultRefused, {QStringLiteral("Физика"), QStringLiteral("Иванов П. С.")}, {},
              {driver}),
         QStringLiteral("Результат теста по дисциплине «Физика» (Иванов П. С.) не удаётся записать в базу "
                        "данных; он хранится на этом компьютере. Обратитесь к оператору.\nСервер не отвечает.")});
    c.push_back({"kept result of another student",
                 with(OutcomeCode::ExamKeptResultOfOther, {QStringLiteral("Иванов П. С."), QStringLiteral("1234567")},
                      {}, {Outcome(QStringLiteral("Результат сохранён."))}),
                 QStringLiteral("Студент: Иванов П. С. (ИКС 1234567)\nРезультат сохранён.")});
    c.push_back({"history after a stored result",
                 with(OutcomeCode::ExamHistoryNotRefreshed, {QStringLiteral("stored")}, {}, {driver}),
                 QStringLiteral("Результат теста сохранён, но список результатов не удалось обновить.\nСервер не "
                                "отвечает.")});
    c.push_back({"history", with(OutcomeCode::ExamHistoryNotRefreshed, {}, {}, {driver}),
                 QStringLiteral("Список результатов не удалось обновить.\nСервер не отвечает.")});
    c.push_back({"parts folder unusable", with(OutcomeCode::ExamPartsFolderUnusable, {QStringLiteral("/tmp/x")}),
                 QStringLiteral("Папка для файлов вопросов отсутствует или недоступна для записи:\n/tmp/x\n"
                                "Обратитесь к оператору.")});
}
void update(Cases &c)
{
    using C = OutcomeCode;
    const auto s = [](const char *text) { return QString::fromUtf8(text); };
    const auto in = [](OutcomeCode code, Outcome cause) { return with(code, {}, {}, {std::move(cause)}); };
    c.push_back(
        {"file incomplete", with(C::UpdateInfoFileIncomplete, {s("Runer")}), s("описание файла \"Runer\" неполно")});
    c.push_back({"file outside the folder", with(C::UpdateInfoFileOutsideFolder, {s("../x")}),
                 s("файл обновления \"../x\" оказался бы вне папки программы")});
    c.push_back({"information empty", with(C::UpdateInfoEmpty),
                 s("файл сведений об обновлении не содержит версии или файлов")});
    c.push_back({"installing elsewhere", with(C::UpdateInstallRunsElsewhere),
                 s("обновление уже устанавливается другой копией программы")});
    c.push_back({"not a file in the way", with(C::UpdateNotAFileInTheWay, {s("Runer")}),
                 s("на месте файла \"Runer\" находится не файл")});
    c.push_back({"folder unwritable", with(C::UpdateFolderUnwritable), s("в папку программы нельзя записать")});
    c.push_back({"file not replaced", with(C::UpdateFileNotReplaced, {s("Runer"), s("Is a directory")}),
                 s("файл \"Runer\" не удалось заменить: Is a directory")});
    c.push_back({"secure connection", with(C::UpdateSecureConnectionFailed, {s("u.example:443"), s("bad cert")}),
                 s("Защищённое соединение с сервером обновлений u.example:443 не установлено: bad cert. Проверьте дату "
                   "и время компьютера и сертификат сервера; обновление не установлено.")});
    const char *unreachable[][2] = {{"refused", "сервер отклонил соединение"},
                                    {"no-host", "имя сервера не найдено"},
                                    {"timeout", "сервер не ответил вовремя"},
                                    {"closed", "сервер закрыл соединение"},
                                    {"network", "сеть недоступна"},
                                    {"proxy", "прокси-сервер не пропустил запрос"}};
    for (const auto &[why, words] : unreachable)
        c.push_back({why, with(C::UpdateServerUnreachable, {s("u.example"), s(why), s("detail")}),
                     s("Сервер обновлений недоступен: u.example (%1, detail). Проверьте подключение к сети и адрес "
                       "обновления; обновление не установлено.")
                         .arg(s(words))});
    c.push_back({"missing on the server",
                 with(C::UpdateFileMissingOnServer, {s("https://u/a"), s("HTTP 404 Not Found")}),
                 s("На сервере обновлений нет файла по адресу https://u/a (HTTP 404 Not Found). Проверьте адрес "
                   "обновления и опубликованный выпуск; обновление не установлено.")});
    c.push_back({"information not given",
                 with(C::UpdateInformationNotGiven, {s("https://u/a"), s("HTTP 403 Forbidden")}),
                 s("Сервер обновлений не отдал сведения об обновлении: https://u/a (HTTP 403 Forbidden); обновление "
                   "не установлено.")});
    c.push_back({"signature not given", with(C::UpdateSignatureNotGiven, {s("https://u/a.sig"), s("HTTP 500")}),
                 s("Сервер обновлений не отдал подпись сведений об обновлении: https://u/a.sig (HTTP 500); обновление "
                   "не установлено.")});
    c.push_back(
        {"address not https", with(C::UpdateAddressNotHttps), s("адрес обновления должен начинаться с https://")});
    c.push_back({"signature missing", with(C::UpdateSignatureMissing, {s("https://u/a.sig")}),
                 s("на сервере обновлений нет подписи сведений об обновлении (https://u/a.sig): опубликуйте файл .sig "
                   "рядом со сведениями")});
    c.push_back({"not signed by the college", with(C::UpdateNotSignedByCollege),
                 s("сведения об обновлении не подписаны ключом колледжа")});
    c.push_back(
        {"file not https", with(C::UpdateFileNotHttps, {s("Runer")}), s("файл \"Runer\" предлагается не по https")});
    c.push_back(
        {"download broke", with(C::UpdateDownloadBroke, {s("Runer")}), s("загрузка файла \"Runer\" прервалась")});
    c.push_back({"file mismatch", with(C::UpdateFileMismatch, {s("Runer")}),
                 s("файл \"Runer\" не совпадает с подписанным описанием")});
    c.push_back({"program unchanged", in(C::UpdateProgramUnchanged, with(C::UpdateDownloadBroke, {s("Runer")})),
                 s("загрузка файла \"Runer\" прервалась; установленная программа не изменена")});
    c.push_back({"left to the package manager", with(C::UpdateLeftToPackageManager, {s("quizorium-student")}),
                 s("эту установку сделал пакет quizorium-student, и обновляет её менеджер пакетов (apt): новую версию "
                   "ставит администратор, как описано в README, раздел «Rolling out»")});
    c.push_back({"folder not writable", with(C::UpdateFolderNotWritable, {s("/opt/q")}),
                 s("папка программы /opt/q недоступна для записи. Обновление должен установить администратор (или "
                   "менеджер пакетов)")});
    c.push_back({"student signed in", with(C::UpdateStudentSignedIn),
                 s("в программу вошёл студент; обновление устанавливается, когда никто не вошёл и тест не идёт")});
    c.push_back({"not configured", with(C::UpdateNotConfigured), s("Обновления для этой установки не настроены.")});
    c.push_back({"nothing new", with(C::UpdateNothingNew), s("Новых обновлений не найдено.")});
    c.push_back({"rejected", in(C::UpdateRejected, with(C::UpdateFileMismatch, {s("Runer")})),
                 s("Обновление отклонено и не установлено: файл \"Runer\" не совпадает с подписанным описанием.")});
    c.push_back({"not installed, unchanged",
                 in(C::UpdateNotInstalled, in(C::UpdateProgramUnchanged, with(C::UpdateFolderUnwritable))),
                 s("Обновление не установлено: в папку программы нельзя записать; установленная программа не "
                   "изменена.")});
    c.push_back({"installed", with(C::UpdateInstalledRestart),
                 s("Для завершения установки обновления программа будет перезапущена.")});
    c.push_back({"off by the settings", with(C::UpdateOffBySettings, {s("в файле настройки /etc/q.conf есть ошибки")}),
                 s("Обновление выключено: в файле настройки /etc/q.conf есть ошибки. Обратитесь к администратору "
                   "(quizorium-tool config show покажет ошибки).")});
    c.push_back({"release base not accepted", with(C::UpdateBaseNotAccepted, {s("http://u.example/rel")}),
                 s("адрес http://u.example/rel не подходит: рабочие станции загружают файлы выпуска только по https:// "
                   "с именем сервера и без имени входа и пароля (http:// — только к этому компьютеру)")});
    c.push_back({"release base with a query", with(C::UpdateBaseHasQuery, {s("https://u.example/x?y=")}),
                 s("адрес https://u.example/x?y= не подходит: адрес папки выпуска не может содержать «?» или «#»")});
    c.push_back({"release not flat", with(C::UpdateReleaseNotFlat, {s("/r/sub")}),
                 s("/r/sub нельзя публиковать: выпуск — одна папка с файлами программы, без вложенных папок и скрытых "
                   "файлов.")});
    c.push_back({"release credentials", with(C::UpdateReleaseCredentials),
                 s("это файл учётных данных: в нём пароль подключения к базе данных")});
    c.push_back({"release file refused",
                 with(C::UpdateReleaseFileRefused, {s("/r/a.key")}, {}, {with(C::UpdateReleaseSigningKey)}),
                 s("Файл /r/a.key нельзя публиковать: это ключ подписи обновлений.")});
    c.push_back({"release signing key", with(C::UpdateReleaseSigningKey), s("это ключ подписи обновлений")});
    c.push_back({"release tool", with(C::UpdateReleaseOperatorTool),
                 s("это инструмент оператора: рабочим станциям студентов он не нужен")});
    c.push_back({"release not made", with(C::UpdateReleaseNotMade),
                 s("Выпуск не создан: уберите эти файлы из папки выпуска. Её собирает cmake --install build --prefix "
                   "DIR --component student --strip (папка DIR/opt/quizorium-student).")});
    c.push_back({"release empty", with(C::UpdateReleaseEmpty), s("в папке выпуска нет файлов")});
}
void media(Cases &c)
{
    c.push_back({"player unavailable", with(OutcomeCode::MediaPlayerUnavailable),
                 QStringLiteral("Проигрыватель недоступен: библиотека libVLC или её модули не загружаются.")});
    c.push_back({"file not opened", with(OutcomeCode::MediaFileNotOpened, {QStringLiteral("/tmp/a.mp3")}),
                 QStringLiteral("Файл /tmp/a.mp3 не удалось открыть для воспроизведения.")});
}

void room(Cases &c)
{
    using C = OutcomeCode;
    const auto q = [](const char *t) { return QString::fromUtf8(t); };
    const QStringList f{q("/etc/c.conf"), q("seat"), q("0/5")};
    c.push_back(
        {"room setting missing", with(C::RoomSettingMissing, {f[0], f[1]}),
         q("В разделе [room] файла /etc/c.conf нет параметра seat: состояние места в аудиторию не передаётся.")});
    c.push_back({"room setting bad", with(C::RoomSettingBad, f),
                 q("В разделе [room] файла /etc/c.conf неверное значение параметра seat: «0/5». Состояние места в "
                   "аудиторию не передаётся.")});
    c.push_back({"room password unreadable", with(C::RoomPasswordFileUnreadable, {q("/p"), q("No such file")}),
                 q("Файл пароля брокера /p не прочитан: No such file")});
    c.push_back({"room password exposed", with(C::RoomPasswordFileExposed, {q("/p"), q("0644")}),
                 q("Файл пароля брокера /p могут читать другие (права 0644): пароль не используется. Выполните chmod "
                   "600 /p.")});
    c.push_back(
        {"room password not owned", with(C::RoomPasswordFileNotOwned, {q("/p"), q("0"), q("998")}),
         q("Файл пароля брокера /p принадлежит другой учётной записи (uid 0, а не 998): пароль не используется.")});
    c.push_back({"room password not regular", with(C::RoomPasswordFileNotRegular, {q("/p")}),
                 q("Файл пароля брокера /p — не обычный файл (ссылка или папка): пароль не используется.")});
    c.push_back({"room password empty", with(C::RoomPasswordFileEmpty, {q("/p")}), q("Файл пароля брокера /p пуст.")});
    c.push_back({"room broker refused", with(C::RoomBrokerRefused, {q("b:8883"), q("not authorised")}),
                 q("Брокер b:8883 не принял вход: not authorised")});
    c.push_back({"room command not understood", with(C::RoomCommandNotUnderstood, {q("kind")}),
                 q("Команда не разобрана: kind")});
    c.push_back({"room command unknown", with(C::RoomCommandUnknown, {q("x")}), q("Неизвестная команда «x».")});
    c.push_back({"room minutes", with(C::RoomExtraTimeMinutes, {q("0")}),
                 q("Дополнительное время — от 1 до 180 минут, а не 0.")});
    c.push_back({"room cause", with(C::RoomExtraTimeCause, {q("x")}),
                 q("Причина дополнительного времени — «планово» или «сбой», а не «x».")});
    c.push_back({"room test unknown", with(C::RoomTestUnknown, {q("t"), q("1")}),
                 q("На этом месте нет теста t студента с ИКС 1.")});
    c.push_back({"room message long", with(C::RoomMessageTooLong, {q("501"), q("500")}),
                 q("Сообщение длиной 501 знаков длиннее 500.")});
    c.push_back({"room resume not waiting", with(C::RoomResumeNotWaiting, {q("1")}),
                 q("Студент с ИКС 1 не ждёт разрешения продолжить тест.")});
    c.push_back(
        {"room extra time given", with(C::RoomExtraTimeGiven, {q("5"), q("сбой")}), q("Добавлено 5 мин (сбой).")});
    c.push_back({"room resume approved", with(C::RoomResumeApproved, {q("1")}),
                 q("Студенту с ИКС 1 разрешено продолжить тест.")});
    c.push_back({"room message shown", with(C::RoomMessageShown), q("Сообщение показано.")});
    c.push_back({"room command repeated", with(C::RoomCommandRepeated, {}, {}, {with(C::RoomMessageShown)}),
                 q("Команда уже выполнялась; повторно не выполнена.\nСообщение показано.")});
    c.push_back({"room ca unreadable", with(C::RoomCaFileUnreadable, {q("/ca")}),
                 q("Файл сертификата центра /ca не прочитан.")});
    c.push_back({"room broker unreachable", with(C::RoomBrokerUnreachable, {q("b:8883"), q("refused")}),
                 q("Брокер b:8883 недоступен: refused")});
}

Cases allCases()
{
    Cases c;
    for (auto block : {general, data, config, student, assembly, results, journal, exam, update, media, room})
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
