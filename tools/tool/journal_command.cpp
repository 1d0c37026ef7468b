#include "journal_command.h"

#include "command_line.h"
#include "journal/answer_journal.h"

#include <QDir>

namespace {

const char kUsage[] = R"(usage: quizorium-tool journal show [--data-folder DIR]
       quizorium-tool journal clear --student UID_STUD --bank UID_BANK [--data-folder DIR]
show prints the unfinished tests that the student client journaled on this workstation account,
one tab-separated line each after a header: student (uid_stud, IKS), discipline, started (UTC),
elapsed and limit in seconds, answered and all questions. A test is listed until its result is
stored. Results of tests finished while the database could not be reached follow under a header
of their own, when there are any: student (uid_stud, IKS, name), discipline, finished (local
time), "ожидает сохранения"; each is listed until the client stores it. Then, when there are
any, the tests that failed the check when they were to go on (their questions are not a draw the
discipline's template could make, or the elapsed time fell behind the wall clock): student
(uid_stud, IKS), bank (uid_bank), discipline, set aside (UTC), "не прошёл проверку", why. The
student can neither go on with such a test nor start its discipline anew on this workstation
until it is cleared. Nothing is changed by show.
clear removes one set-aside test with its answers; the student may then start the discipline
anew. Run it as the workstation user (or root), with the client closed.
DIR: the client's data folder (default: the current user's).)";

int usageError(const QString &message)
{
    return usageErrorOf("journal", message);
}

} // namespace

namespace {

int show(const QString &folder)
{
    QString error;
    const JournalContents journal = AnswerJournal::readAll(folder, error);
    const std::vector<JournaledTest> &tests = journal.unfinished;
    if (!error.isEmpty()) {
        printErr(QStringLiteral("quizorium-tool journal: %1").arg(error));
        return kExitFailed;
    }
    printOut(QStringLiteral("uid_stud\tIKS\tdiscipline\tstarted\telapsed\tlimit\tanswered\tquestions"));
    for (const JournaledTest &t : tests)
        printOut(QStringLiteral("%1\t%2\t%3 %4\t%5\t%6\t%7\t%8\t%9")
                     .arg(t.uid_stud, t.iks, t.discipline.codedis_ru, t.discipline.namedis_ru,
                          t.started.toString(Qt::ISODate))
                     .arg(t.elapsedSeconds())
                     .arg(t.limitSeconds)
                     .arg(t.answeredCount())
                     .arg(t.questions.size()));
    if (tests.empty())
        printOut(QStringLiteral("(no unfinished tests)"));
    if (!journal.pending.empty()) {
        printOut({});
        printOut(QStringLiteral("uid_stud\tIKS\tstudent\tdiscipline\tfinished\tstate"));
        for (const PendingResult &r : journal.pending)
            printOut(QStringLiteral("%1\t%2\t%3\t%4\t%5\tожидает сохранения")
                         .arg(r.uidStud, r.iks, escapedField(r.studentName), escapedField(r.discipline),
                              r.finished.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    }
    if (!journal.setAside.empty()) {
        printOut({});
        printOut(QStringLiteral("uid_stud\tIKS\tuid_bank\tdiscipline\tset aside\tstate\treason"));
        for (const JournaledTest &t : journal.setAside)
            printOut(QStringLiteral("%1\t%2\t%3\t%4\t%5\tне прошёл проверку\t%6")
                         .arg(t.uid_stud, t.iks, t.discipline.uid_bank,
                              escapedField(t.discipline.codedis_ru + u' ' + t.discipline.namedis_ru),
                              t.rejectedAt.toString(Qt::ISODate), escapedField(t.rejection)));
    }
    return 0;
}

} // namespace

int runJournalCommand(const QStringList &args)
{
    ParsedArgs parsed;
    if (const auto error =
            parseArgs(args, {QStringLiteral("data-folder"), QStringLiteral("student"), QStringLiteral("bank")}, parsed))
        return usageError(*error);
    if (parsed.help) {
        printOut(QString::fromUtf8(kUsage));
        return 0;
    }
    const QString folder = parsed.option(QStringLiteral("data-folder")).value_or(AnswerJournal::defaultFolder());
    const std::optional<QString> student = parsed.option(QStringLiteral("student")),
                                 bank = parsed.option(QStringLiteral("bank"));
    if (parsed.positional == QStringList{QStringLiteral("show")}) {
        if (student || bank)
            return usageError(QStringLiteral("show takes no --student or --bank"));
        return show(folder);
    }
    if (parsed.positional != QStringList{QStringLiteral("clear")})
        return usageError(QStringLiteral("expected: show or clear"));
    if (!student || !bank || student->isEmpty() || bank->isEmpty())
        return usageError(QStringLiteral("clear needs --student UID_STUD and --bank UID_BANK"));
    QString error;
    if (!AnswerJournal::clearSetAside(folder, *student, *bank, error)) {
        printErr(QStringLiteral("quizorium-tool journal: %1").arg(error));
        return kExitFailed;
    }
    printOut(QStringLiteral("cleared: the student may start the discipline anew"));
    return 0;
}
