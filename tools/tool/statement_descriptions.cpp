#include "statement_descriptions.h"

namespace {

// By the statement's name, as the catalogue gives it.
const struct
{
    const char *name;
    const char *description;
} kDescriptions[] = {
    {"current-attestation", "текущий вид аттестации"},
    {"work-process", "настройки подсчёта: по баллам, по вопросам, секунды на вопрос, даты контроля"},
    {"student-by-iks", "студент с этим ИКС и русской фамилией, с полными именами"},
    {"student-trajectory", "траектория специальности, отделения, формы и срока обучения"},
    {"course-disciplines", "есть ли у траектории дисциплины в этом семестре и курсе"},
    {"semester-course", "номер курса строки «семестр и курс»"},
    {"results-history", "сохранённые результаты студента в текущем семестре и аттестации"},
    {"current-semester", "текущий семестр курса"},
    {"disciplines-today", "дисциплины траектории и можно ли сдавать каждую сегодня"},
    {"selection-template", "текущий шаблон выборки банка: вид, число вопросов, квоты"},
    {"bank-questions", "вопросы банка, из которых делается выборка, без их документов"},
    {"question-document", "документ PDF одного вопроса"},
    {"media-part", "один медиафайл или документ банка по имени файла"},
    {"grading-scale", "документ разбалловки по умолчанию"},
    {"insert-result", "сохраняет завершённый тест (этой программой не выполняется)"},
    {"student-surname", "фамилия студента по личному номеру (для draw)"},
    {"discipline-banks", "каждый банк текущей аттестации и семестров, с его дисциплиной"},
};

} // namespace

QString statementDescription(QStringView name)
{
    for (const auto &entry : kDescriptions)
        if (name == QLatin1String(entry.name))
            return QString::fromUtf8(entry.description);
    return {};
}
