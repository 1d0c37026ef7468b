/*
 * Prints as tab-separated text the tests a journal folder holds as unfinished, then the finished
 * results still waiting to be stored. The arguments are settled first, then one call of
 * AnswerJournal::readAll gives both lists, and its error text is checked before a table line is
 * printed. The exit status tells whether the journal could be read, not whether it held anything.
 */
#include "journal_command.h"

#include "command_line.h"
#include "journal/answer_journal.h"

#include <QDir>

namespace {

const char kUsage[] = R"(usage: quizorium-tool journal show [--data-folder DIR]
Prints the unfinished tests that the student client journaled on this workstation account, one
tab-separated line each after a header: student (uid_stud, IKS), discipline, started (UTC),
elapsed and limit in seconds, answered and all questions. A test is listed until its result is
stored. Results of tests finished while the database could not be reached follow under a header
of their own, when there are any: student (uid_stud, IKS, name), discipline, finished (local
time), "ожидает сохранения"; each is listed until the client stores it. DIR: the client's data
folder (default: the current user's). Nothing is changed.)";

int usageError(const QString &message)
{
    return usageErrorOf("journal", message);
}

} // namespace

int runJournalCommand(const QStringList &args)
{
    ParsedArgs parsed;
    if (const auto error = parseArgs(args, {QStringLiteral("data-folder")}, parsed))
        return usageError(*error);
    if (parsed.help) {
        printOut(QString::fromLatin1(kUsage));
        return 0;
    }
    // The whole list is compared, so a missing word, another word or an extra one after show all
    // end here.
    if (parsed.positional != QStringList{QStringLiteral("show")})
        return usageError(QStringLiteral("expected: show"));
    const QString folder = parsed.option(QStringLiteral("data-folder")).value_or(AnswerJournal::defaultFolder());
    QString error;
    const JournalContents journal = AnswerJournal::readAll(folder, error);
    const std::vector<JournaledTest> &tests = journal.unfinished;
    // Tested before the header goes out, so a script reading the output never takes a failed read
    // for an empty journal.
    if (!error.isEmpty()) {
        printErr(QStringLiteral("quizorium-tool journal: %1").arg(error));
        return kExitFailed;
    }
    // Eight column names against nine place markers below: %3 and %4, the code and the name of the
    // discipline, share one column with a space between them. The first arg call fills %1 to %5,
    // and each later one takes the lowest marker left, so the order of the calls is the order of
    // the columns.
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
    // The second table has other columns, so it comes with an empty line and a header of its own,
    // and is left out entirely when nothing waits.
    if (journal.pending.empty())
        return 0;
    printOut({});
    printOut(QStringLiteral("uid_stud\tIKS\tstudent\tdiscipline\tfinished\tstate"));
    for (const PendingResult &r : journal.pending)
        printOut(QStringLiteral("%1\t%2\t%3\t%4\t%5\tожидает сохранения")
                     .arg(r.uidStud, r.iks, escapedField(r.studentName), escapedField(r.discipline),
                          r.finished.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    return 0;
}
