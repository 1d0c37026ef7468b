#include "journal_command.h"

#include "command_line.h"
#include "journal/answer_journal.h"
#include "records/number_text.h"
#include "results/detail_document.h"

#include <QDir>
#include <QProcessEnvironment>

#include <pwd.h>
#include <unistd.h>

namespace {

const char kUsage[] = R"(Использование: quizorium-tool journal show [--user NAME | --data-folder DIR]
               quizorium-tool journal clear --student UID_STUD --bank UID_BANK [--result]
                                            [--user NAME | --data-folder DIR]
show выводит журнал клиента одной учётной записи этого компьютера: сначала строку «# журнал:»
с прочитанным файлом, затем незавершённые тесты, по строке через табуляцию после заголовка:
студент (uid_stud, IKS, ФИО), дисциплина, начат, прошло и отведено секунд, отвечено и всего
вопросов. Тест виден, пока его результат не сохранён. Затем, если есть, под своим заголовком —
результаты тестов, завершённых без связи с базой данных: студент (uid_stud, IKS, ФИО),
дисциплина, завершён, «ожидает сохранения»; каждый виден, пока клиент его не сохранит. Затем,
если есть, тесты, не прошедшие проверку при продолжении (их вопросы не могли быть выбраны
шаблоном дисциплины или прошедшее время отстало от часов): студент (uid_stud, IKS, ФИО), банк
(uid_bank), дисциплина, отложен, «не прошёл проверку», причина. Такой тест студент не может ни
продолжить, ни начать заново на этом компьютере, пока его не снимут. Затем, если есть,
результаты, которые база данных не приняла, потому что в ней уже есть другой результат студента
по этой дисциплине (например, с другого компьютера): студент (uid_stud, IKS, ФИО), банк
(uid_bank), дисциплина, завершён, отложен, «не записан», причина, счёт (правильных ответов и
баллов из скольких, с процентами) и ответы по номерам вопросов теста; их переносит оператор.
show ничего не меняет.
Время — местное, со смещением от UTC.
clear снимает один отложенный тест с его ответами; после этого студент может начать дисциплину
заново. clear --result вместо этого снимает результаты студента по банку, не принятые базой
данных (после того как оператор перенёс их или решил, что они не нужны), с их ответами; в базе
данных остаётся сохранённый ранее результат, и начать дисциплину заново студент не может.
Запускайте при закрытом клиенте, от имени пользователя рабочей станции или root.
  --user NAME       журнал учётной записи NAME (её домашняя папка — из базы пользователей);
                    журнал чужой учётной записи читает только root (sudo).
  --data-folder DIR папка данных клиента.
Без них — журнал учётной записи, от имени которой запущена программа; под sudo — учётной
записи, вызвавшей sudo (SUDO_USER), а не root.
Папка без журнала клиента (journal.sqlite) — ошибка: код завершения 1.)";

int usageError(const QString &message)
{
    return usageErrorOf("journal", message);
}

int failure(const QString &message)
{
    return failureOf("journal", message);
}

// A time as the workstation's clock shows it, with the offset from UTC.
QString localTime(const QDateTime &time)
{
    if (!time.isValid())
        return {};
    const QDateTime local = time.toLocalTime();
    const int offset = local.offsetFromUtc();
    return local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + (offset < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2")
               .arg(std::abs(offset) / 3600, 2, 10, QLatin1Char('0'))
               .arg(std::abs(offset) % 3600 / 60, 2, 10, QLatin1Char('0'));
}

QString discipline(const JournaledTest &t)
{
    return escapedField(t.discipline.codedis_ru + u' ' + t.discipline.namedis_ru);
}

// A kept result's score as its row holds it: right answers and points of how many, with the percentages.
QString keptScore(const Params &insert)
{
    const auto number = [&](const char16_t *name) { return decimalText(insert.value(name).toDouble()); };
    return QStringLiteral("правильных %1 из %2 (%3 %), баллов %4 из %5 (%6 %)")
        .arg(number(u"kp"), number(u"kv"), number(u"procentvop"), number(u"nb"), number(u"sb"), number(u"procentball"));
}

// The answers of its detail document, by the questions' numbers in the test.
QString keptAnswers(const Params &insert)
{
    const ResultSet rows = detailRows(insert.value(u"oDetailres"));
    QStringList answers;
    for (int row = 0; row < rows.rowCount(); ++row)
        answers << QStringLiteral("%1: %2").arg(rows.text(row, u"rowid"), rows.text(row, u"VashOtv"));
    return answers.join(QStringLiteral("; "));
}

int show(const QString &folder, const QString &whose)
{
    const Result<JournalContents> read = AnswerJournal::readAll(folder);
    const QString path = QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("journal.sqlite")));
    if (!read)
        return failure(describe(read.failure()));
    const JournalContents &journal = *read;
    if (!journal.found)
        return failure(QStringLiteral("%1: журнала клиента нет (клиент под этой учётной записью не запускался, или "
                                      "это не папка данных клиента)")
                           .arg(path));
    printOut(QStringLiteral("# журнал: %1%2").arg(path, whose));
    printOut(QStringLiteral("uid_stud\tIKS\tstudent\tdiscipline\tstarted\telapsed\tlimit\tanswered\tquestions"));
    for (const JournaledTest &t : journal.unfinished)
        printOut(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\t%9")
                     .arg(t.uid_stud, t.iks, escapedField(t.studentName), discipline(t), localTime(t.started))
                     .arg(t.elapsedSeconds())
                     .arg(t.limitSeconds)
                     .arg(t.answeredCount())
                     .arg(t.questions.size()));
    if (journal.unfinished.empty())
        printOut(QStringLiteral("(незавершённых тестов нет)"));
    if (!journal.pending.empty()) {
        printOut({});
        printOut(QStringLiteral("uid_stud\tIKS\tstudent\tdiscipline\tfinished\tstate"));
        for (const PendingResult &r : journal.pending)
            printOut(QStringLiteral("%1\t%2\t%3\t%4\t%5\tожидает сохранения")
                         .arg(r.uidStud, r.iks, escapedField(r.studentName), escapedField(r.discipline),
                              localTime(r.finished)));
    }
    if (!journal.setAside.empty()) {
        printOut({});
        printOut(QStringLiteral("uid_stud\tIKS\tstudent\tuid_bank\tdiscipline\tset_aside\tstate\treason"));
        for (const JournaledTest &t : journal.setAside)
            printOut(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\tне прошёл проверку\t%7")
                         .arg(t.uid_stud, t.iks, escapedField(t.studentName), t.discipline.uid_bank, discipline(t),
                              localTime(t.rejectedAt), escapedField(t.rejection)));
    }
    if (!journal.setAsideResults.empty()) {
        printOut({});
        printOut(QStringLiteral(
            "uid_stud\tIKS\tstudent\tuid_bank\tdiscipline\tfinished\tset_aside\tstate\treason\tscore\tanswers"));
        for (const PendingResult &r : journal.setAsideResults)
            printOut(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\tне записан\t%8\t%9")
                         .arg(r.uidStud, r.iks, escapedField(r.studentName), r.uidBank, escapedField(r.discipline),
                              localTime(r.finished), localTime(r.rejectedAt), escapedField(r.rejection),
                              keptScore(r.insert)) +
                     u'\t' + escapedField(keptAnswers(r.insert)));
    }
    return 0;
}

QString accountName(uid_t uid)
{
    const passwd *entry = ::getpwuid(uid);
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(uid);
}

// The folder to read, and whose it is for the first line; a failure's text when there is none.
struct Source
{
    QString folder, whose, error;
};

Source sourceOf(const ParsedArgs &a)
{
    if (const auto folder = a.option(QStringLiteral("data-folder")))
        return {*folder, {}, {}};
    QString account = a.option(QStringLiteral("user")).value_or(QString());
    QString how;
    if (account.isEmpty()) {
        // Under sudo the operator means the account they called it from, not root's, where no
        // student ever takes a test; outside root, SUDO_USER is only a variable anybody may set.
        const QString sudoUser = QProcessEnvironment::systemEnvironment().value(QStringLiteral("SUDO_USER"));
        if (::getuid() == 0 && !sudoUser.isEmpty() && sudoUser != u"root") {
            account = sudoUser;
            how = QStringLiteral(", вызвавшей sudo");
        } else {
            account = accountName(::getuid());
        }
    }
    const std::optional<QString> folder = AnswerJournal::accountFolder(account);
    if (!folder)
        return {{}, {}, QStringLiteral("учётной записи %1 нет в базе пользователей").arg(account)};
    // Another account's private folder is closed to all but root: not "no journal" there.
    if (::geteuid() != 0 && account != accountName(::geteuid()))
        return {
            {},
            {},
            QStringLiteral("журнал учётной записи %1 читает только root: запустите команду через sudo").arg(account)};
    return {*folder, QStringLiteral(" (учётная запись %1%2)").arg(account, how), {}};
}

} // namespace

int runJournalCommand(const QStringList &args)
{
    ParsedArgs parsed;
    if (const auto error = parseArgs(
            args,
            {QStringLiteral("data-folder"), QStringLiteral("user"), QStringLiteral("student"), QStringLiteral("bank")},
            parsed, {QStringLiteral("result")}))
        return usageError(*error);
    if (parsed.help) {
        printOut(QString::fromUtf8(kUsage));
        return 0;
    }
    if (parsed.option(QStringLiteral("data-folder")) && parsed.option(QStringLiteral("user")))
        return usageError(QStringLiteral("укажите либо --user, либо --data-folder"));
    const std::optional<QString> student = parsed.option(QStringLiteral("student")),
                                 bank = parsed.option(QStringLiteral("bank"));
    const bool showing = parsed.positional == QStringList{QStringLiteral("show")};
    if (!showing && parsed.positional != QStringList{QStringLiteral("clear")})
        return usageError(QStringLiteral("ожидается show или clear"));
    const bool result = parsed.flag(QStringLiteral("result"));
    if (showing && (student || bank || result))
        return usageError(QStringLiteral("show не принимает --student, --bank и --result"));
    if (!showing) {
        if (!student || !bank)
            return usageError(QStringLiteral("clear: нужны --student UID_STUD и --bank UID_BANK"));
        for (const auto &[name, value] : {std::pair{"student", *student}, std::pair{"bank", *bank}})
            if (const QString problem = identifierProblem(name, value); !problem.isEmpty())
                return usageError(problem);
    }
    const Source source = sourceOf(parsed);
    if (!source.error.isEmpty())
        return failure(source.error);
    if (showing)
        return show(source.folder, source.whose);
    if (result) {
        const Result<int> cleared = AnswerJournal::clearSetAsideResults(source.folder, *student, *bank);
        if (!cleared)
            return failure(describe(cleared.failure()));
        printOut((*cleared == 1
                      ? QStringLiteral("Результат, не принятый базой данных, снят: его ответы")
                      : QStringLiteral("Результаты, не принятые базой данных, сняты (%1): их ответы").arg(*cleared)) +
                 QStringLiteral(" больше не хранятся на этом компьютере. В базе данных остаётся результат студента "
                                "по этой дисциплине, сохранённый ранее."));
        return 0;
    }
    if (const Status cleared = AnswerJournal::clearSetAside(source.folder, *student, *bank); !cleared)
        return failure(describe(cleared.failure()));
    printOut(QStringLiteral("Тест снят: студент может начать дисциплину заново."));
    return 0;
}
