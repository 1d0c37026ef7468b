#include "outcome_text.h"

#include "records/number_text.h"

namespace {

using texts::arg;

QString notSaved(const QString &why)
{
    return QUIZ_TEXT("results", "Результат теста не сохранён: %1 Ответы остались в программе; нажмите «Завершить "
                                "тест», чтобы сохранить его ещё раз.")
        .arg(why);
}

// args: the scale's attribute and its text.
QString scaleValueNotNumber(const Outcome &o)
{
    return QUIZ_TEXT("results", "В разбалловке значение %1 \"%2\" не является числом.").arg(arg(o, 0), arg(o, 1));
}

QString alreadyStored()
{
    return QUIZ_TEXT("results", "Результат по этой дисциплине уже сохранён. Повторный результат не записан.");
}

QString keptNext()
{
    return QUIZ_TEXT("results", "Ваши ответы приняты и больше не изменятся: результат сохранён на этом компьютере и "
                                "будет записан в базу данных автоматически, как только сервер ответит. Можно закрыть "
                                "программу: при следующем запуске результат будет записан.");
}

// The server's failure with what becomes of the kept result as its next step.
QString kept(const Outcome &o)
{
    if (o.causes.empty())
        return keptNext();
    Outcome server = o.causes.front();
    if (server.serverUnavailable && !server.causes.empty())
        server.causes.front() = Outcome(OutcomeCode::ResultKeptNext);
    return texts::described(server);
}

QString summary(const Outcome &o)
{
    // Written as the results list writes the same numbers.
    const auto number = [&](int i) { return decimalText(arg(o, i).toDouble() / 100); };
    const auto flag = [&](int i) { return arg(o, i) == u"1"; };
    QStringList lines;
    if (flag(9))
        lines << QUIZ_TEXT("results", "Время теста истекло.");
    lines << QUIZ_TEXT("results", "Результат сохранён.");
    if (flag(10))
        lines << QUIZ_TEXT(
            "results", "Запись результата дошла до базы данных при прошлой попытке, хотя сервер не успел ответить.");
    lines << QUIZ_TEXT("results", "Дисциплина: %1").arg(arg(o, 0));
    if (flag(11))
        lines << QUIZ_TEXT("results", "Правильных ответов: %1 из %2 (%3 %), оценка: %4")
                     .arg(number(1), arg(o, 2))
                     .arg(arg(o, 3).toDouble())
                     .arg(arg(o, 4));
    if (flag(12))
        lines << QUIZ_TEXT("results", "Баллов: %1 из %2 (%3 %), оценка: %4")
                     .arg(number(5), arg(o, 6))
                     .arg(arg(o, 7).toDouble())
                     .arg(arg(o, 8));
    return lines.join(u'\n');
}

QString words(const Outcome &o)
{
    switch (o.code) {
    case OutcomeCode::ScaleValueNotNumber:
        return scaleValueNotNumber(o);
    case OutcomeCode::NotSavedScaleUnread:
        return notSaved(QUIZ_TEXT("results", "разбалловку не удалось прочитать из базы данных."));
    case OutcomeCode::NotSavedScaleValue:
        return notSaved(scaleValueNotNumber(o));
    case OutcomeCode::NotSavedGradePoint:
        return notSaved(QUIZ_TEXT("results", "в разбалловке балл GPA \"%1\" не является числом.").arg(arg(o, 0)));
    case OutcomeCode::NotSavedInsertRefused:
        return notSaved(QUIZ_TEXT("results", "база данных не приняла запись."));
    case OutcomeCode::NotSavedStoredUnread:
        return notSaved(QUIZ_TEXT("results", "сохранённые результаты не удалось прочитать из базы данных."));
    case OutcomeCode::ScaleGradesNothing:
        return QUIZ_TEXT("results", "Разбалловка задана неверно. Обратитесь к оператору.");
    case OutcomeCode::ResultAlreadyStored:
        return alreadyStored();
    case OutcomeCode::ResultSummary:
        return summary(o);
    case OutcomeCode::ResultSetAside:
        return alreadyStored() +
               QUIZ_TEXT("results", "\nДисциплина: %1\nОтветы этого теста сохранены на этом компьютере для оператора.")
                   .arg(arg(o, 0));
    case OutcomeCode::SecondResult:
        return QUIZ_TEXT("results", "в базе данных уже есть другой результат студента по этой дисциплине");
    case OutcomeCode::ResultKeptNext:
        return keptNext();
    default:
        return {};
    }
}

} // namespace

QString texts::results(const Outcome &o)
{
    // A kept result's words hold the server's failure inside them.
    if (o.code == OutcomeCode::ResultKept)
        return kept(o);
    const QString said = words(o);
    return said.isEmpty() ? said : withCauses(said, o);
}
