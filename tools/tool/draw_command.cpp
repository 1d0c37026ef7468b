#include "draw_command.h"

#include "command_line.h"
#include "tool_connection.h"

#include "assembly/student_start.h"

#include <algorithm>
#include <map>

namespace {

const char kUsage[] =
    R"(Использование: quizorium-tool draw --discipline UID_DIS [--student IKS] [--seed N] [--times N] [--program-folder DIR]
               quizorium-tool draw --all [--program-folder DIR]
Составляет тест дисциплины так же, как клиент при запуске теста студентом, через подключение
клиента (Student.cert папки программы; по умолчанию — папка самой программы). Ничего не
сохраняется. Выводит выбранные вопросы (rowid, idvop, Tema, Ball) или причину, по которой тест
не составить, и завершается с кодом 1.
  --student IKS  входит как студент и берёт дисциплину из его списка на сегодня, с её
                 состоянием; без него составляется тест по каждому банку дисциплины в текущей
                 аттестации, каждый под строкой «# название», когда банков несколько.
  --seed N       начальное значение генератора (по умолчанию новое, как у клиента).
  --times N      составляет N раз (начальные значения N, N+1, … после --seed) и выводит, как
                 часто выпадал каждый вопрос, по уровням баллов.
  --all          по строке на каждый банк текущей аттестации: составляется ли тест, или причина.)";

// Unlike the usage errors of cert and demo, this prints a pointer to --help instead of the whole
// text.
int usageError(const QString &message)
{
    return usageErrorOf("draw", message);
}

// Why a bank's draw made no test; empty when it did.
QString reasonOf(StartOutcome outcome)
{
    // There is no default label, so a compiler that checks enum switches can point out an outcome
    // added later. Until it is handled, such a value gets the general text at the end.
    switch (outcome) {
    case StartOutcome::Started:
        return {};
    case StartOutcome::Empty:
        return QStringLiteral("шаблон выборки не содержит вопросов");
    case StartOutcome::Incomplete:
        return QStringLiteral("в банке недостаточно вопросов для шаблона выборки");
    case StartOutcome::NotStartable:
        break;
    }
    return QStringLiteral("тест не может быть запущен");
}

constexpr char kNoSelection[] = "{00000000-0000-0000-0000-000000000000}";

// uidBank is what a draw needs; title is only for printing.
struct Bank
{
    QString uidBank, title;
};

class DrawRun
{
public:
    DrawRun(const QString &folder, const SqlServerDriver &driver) : tool_(folder, driver) {}

    bool connect()
    {
        if (!tool_.connect())
            return false;
        tool_.valueOf(student_.reloadContext());
        return true;
    }

    std::vector<Bank> banks(const QString &uidDis)
    {
        // The statement returns the banks of all disciplines, and the filter is applied here. An
        // empty uidDis keeps every row, which drawAll relies on; otherwise the comparison ignores
        // case, so the identifier may be typed either way.
        const ResultSet rows = tool_.rows(Statement::DisciplineBanks);
        std::vector<Bank> out;
        for (int r = 0; r < rows.rowCount(); ++r)
            if (uidDis.isEmpty() || rows.text(r, u"uid_dis").compare(uidDis, Qt::CaseInsensitive) == 0)
                out.push_back(
                    {rows.text(r, u"uid_bank"),
                     QStringLiteral("%1 %2, %3, семестр %4 (банк %5)")
                         .arg(rows.text(r, u"code_dis_ru"), rows.text(r, u"name_dis_ru"), rows.text(r, u"namelang_ru"),
                              rows.text(r, u"id_semestrnumber"), rows.text(r, u"id_bank"))});
        return out;
    }

    // The student's own start: signed in, the list for today, the discipline's row and its status.
    Status signIn(const QString &iks, const QString &uidDis) { return student_.find(iks, uidDis); }

    // One draw: of the signed-in student's row, else of the bank. Returns the reason when no
    // test came of it.
    QString draw(const QString &uidBank, QRandomGenerator &random)
    {
        // Once a student is found, uidBank is ignored and the student's own row decides, which is
        // why runDrawCommand passes an empty one in that case.
        if (student_.found())
            return keep(student_.start(random));
        // The student's list says this of a bank without a current template; so does the tool.
        const ResultSet selection = tool_.rows(Statement::SelectionTemplate, {{QStringLiteral("uid_bank"), uidBank}});
        // No row at all and a row whose uid_viborka equals kNoSelection both mean that the bank
        // has no template, so no draw is tried.
        if (selection.isEmpty() || selection.text(0, u"uid_viborka") == QLatin1String(kNoSelection))
            return QStringLiteral("не создана выборка");
        // Only the bank is filled in; the other fields keep their defaults, as there is no
        // student's row to take them from.
        DisciplineRecord discipline;
        discipline.uid_bank = uidBank;
        return keep(drawFromBank(tool_.connection, discipline, random));
    }

    // The reference shows the latest draw only: the next one replaces the contents, so read or
    // copy the questions first.
    const std::vector<TestQuestion> &test() const { return drawn_; }

private:
    QString keep(Result<StartResult> result)
    {
        drawn_.clear();
        if (!result)
            return describe(result.failure());
        drawn_ = std::move(result->test.questions);
        return reasonOf(result->outcome);
    }

    std::vector<TestQuestion> drawn_;
    // Has to stay declared before student_, which is initialised from tool_.connection; members
    // are built in the order of their declaration.
    ToolConnection tool_;
    StudentStart student_{tool_.connection};
};

void printTest(const std::vector<TestQuestion> &test)
{
    printOut(QStringLiteral("rowid\tidvop\tTema\tBall"));
    for (const TestQuestion &q : test)
        printOut(QStringLiteral("%1\t%2\t%3\t%4").arg(q.position).arg(q.number).arg(q.topic).arg(q.points));
}

// How often each question came in `times` draws, per level.
int printFrequencies(DrawRun &run, const QString &uidBank, quint32 seed, int times)
{
    // Ordered maps give the listing its order: by points, then by question number. A question that
    // was never drawn has no entry and so no line.
    std::map<int, std::map<int, int>> byLevel; // Ball -> idvop -> draws
    std::map<int, QString> topics;
    for (int n = 0; n < times; ++n) {
        // Each draw gets its own generator: seed 7 with 3 draws uses 7, 8 and 9, so any one of
        // them can be started again with --seed. The sum is unsigned and wraps to 0 past
        // 4294967295.
        QRandomGenerator random(seed + quint32(n));
        if (const QString reason = run.draw(uidBank, random); !reason.isEmpty()) {
            // One failed draw ends the run before the table is printed, so the counts shown are
            // always out of the full number of draws.
            printErr(reason);
            return kExitFailed;
        }
        for (const TestQuestion &q : run.test()) {
            ++byLevel[q.points][q.number];
            topics[q.number] = q.topic;
        }
    }
    printOut(QStringLiteral("Ball\tidvop\tTema\tdrawn"));
    for (const auto &[ball, questions] : byLevel)
        for (const auto &[idvop, count] : questions)
            printOut(QStringLiteral("%1\t%2\t%3\t%4/%5").arg(ball).arg(idvop).arg(topics[idvop]).arg(count).arg(times));
    return 0;
}

// Three outcomes: the fallback when the option is absent, the number when it parses, and nullopt
// when it does not, as for "abc" or "-1".
std::optional<quint32> number(const std::optional<QString> &text, quint32 fallback)
{
    if (!text)
        return fallback;
    bool ok = false;
    const uint n = text->toUInt(&ok);
    return ok ? std::optional<quint32>(n) : std::nullopt;
}

// One draw printed, or with times > 0 the frequencies of that many.
int drawOne(DrawRun &run, const QString &uidBank, quint32 seed, int times)
{
    // 0 stands for --times not given, since runDrawCommand refuses an explicit 0.
    if (times > 0)
        return printFrequencies(run, uidBank, seed, times);
    QRandomGenerator random(seed);
    if (const QString reason = run.draw(uidBank, random); !reason.isEmpty()) {
        printErr(reason);
        return kExitFailed;
    }
    printTest(run.test());
    return 0;
}

int drawAll(DrawRun &run)
{
    const std::vector<Bank> banks = run.banks({});
    if (banks.empty()) {
        printErr(QStringLiteral("в текущей аттестации нет банков вопросов"));
        return kExitFailed;
    }
    bool allDrawable = true;
    for (const Bank &bank : banks) {
        // Every bank gets a fresh generator, and a bank that fails does not stop the loop. Its
        // reason goes to standard output as that bank's line, and the exit status is 1 if at least
        // one failed.
        QRandomGenerator random = drawGenerator();
        const QString reason = run.draw(bank.uidBank, random);
        allDrawable = allDrawable && reason.isEmpty();
        printOut(
            bank.title + QStringLiteral(": ") +
            (reason.isEmpty() ? QStringLiteral("тест составляется, вопросов: %1").arg(run.test().size()) : reason));
    }
    return allDrawable ? 0 : kExitFailed;
}

} // namespace

int runDrawCommand(const QStringList &args, const ToolEnvironment &environment)
{
    ParsedArgs a;
    if (const auto error = parseArgs(args,
                                     {QStringLiteral("discipline"), QStringLiteral("student"), QStringLiteral("seed"),
                                      QStringLiteral("times"), QStringLiteral("program-folder")},
                                     a, {QStringLiteral("all")}))
        return usageError(*error);
    if (a.help) {
        printOut(QString::fromUtf8(kUsage));
        return 0;
    }
    const bool all = a.flag(QStringLiteral("all"));
    const QString uidDis = a.option(QStringLiteral("discipline")).value_or(QString());
    if (all == !uidDis.isEmpty() || !a.positional.isEmpty())
        return usageError(QStringLiteral("укажите либо --discipline UID_DIS, либо --all"));
    if (const QString problem = all ? QString() : identifierProblem("discipline", uidDis); !problem.isEmpty())
        return usageError(problem);
    const auto seed = number(a.option(QStringLiteral("seed")), QRandomGenerator::system()->generate());
    const auto times = number(a.option(QStringLiteral("times")), 0);
    if (!seed || !times || (a.option(QStringLiteral("times")) && (*times < 1 || *times > 100000)))
        return usageError(QStringLiteral("--seed: ожидается число; --times: число от 1 до 100000"));

    DrawRun run(programFolderOf(a, environment), sqlServerDriverOf(environment.config));
    try {
        if (!run.connect())
            return kExitFailed;
        if (all)
            return drawAll(run);
        if (const auto iks = a.option(QStringLiteral("student"))) {
            if (const Status signedIn = run.signIn(*iks, uidDis); !signedIn) {
                printErr(describe(signedIn.failure()));
                return kExitFailed;
            }
            return drawOne(run, {}, *seed, int(*times));
        }
        const std::vector<Bank> banks = run.banks(uidDis);
        if (banks.empty()) {
            printErr(QStringLiteral("у дисциплины %1 нет банка вопросов в текущей аттестации").arg(uidDis));
            return kExitFailed;
        }
        // Each bank of the discipline (one a language of teaching), under its own title line.
        int status = 0;
        for (const Bank &bank : banks) {
            if (banks.size() > 1)
                printOut(QStringLiteral("# ") + bank.title);
            status = std::max(status, drawOne(run, bank.uidBank, *seed, int(*times)));
        }
        return status;
    } catch (const ToolConnection::Reported &) {
        return kExitFailed; // the reason is printed
    } catch (const std::exception &e) {
        printErr(QString::fromStdString(e.what()));
        return kExitFailed;
    }
}
