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

void data(Cases &) {}
void config(Cases &) {}
void student(Cases &) {}
void assembly(Cases &) {}
void results(Cases &) {}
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
}
void exam(Cases &) {}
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
