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
void student(Cases &) {}
void assembly(Cases &) {}
void results(Cases &) {}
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
