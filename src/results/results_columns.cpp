#include "results_columns.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

GridColumn column(const char *field, const char *caption, int width, bool visible, bool centred = false,
                  CellStyle style = CellStyle::TreeBack, const char *prefix = "history_")
{
    return {QString::fromLatin1(prefix) + QString::fromLatin1(field),
            QString::fromLatin1(field),
            QString::fromUtf8(caption),
            width,
            visible,
            centred,
            style,
            "ResultColumns"};
}

// Takes no prefix, so it can only make columns named for the results list.
GridColumn measure(const char *field, const char *caption, int width, bool visible)
{
    return column(field, caption, width, visible, true, CellStyle::RowID);
}

} // namespace

std::vector<GridColumn> historyColumns()
{
    return {column("id_iup", QT_TRANSLATE_NOOP("ResultColumns", "# ИУП"), 60, false, true, CellStyle::RowID),
            column("uid_dis", "", 60, false),
            column("id_disciplina", "", 60, false),
            column("alldis_ru", QT_TRANSLATE_NOOP("ResultColumns", "Дисциплина"), 260, true),
            column("alldis_kz", QT_TRANSLATE_NOOP("ResultColumns", "Дисциплина"), 260, true),
            column("alldis_eng", QT_TRANSLATE_NOOP("ResultColumns", "Дисциплина"), 260, true),
            column("uid_lang", "", 60, false),
            column("id_lang", "", 60, false),
            column("namelang_ru", QT_TRANSLATE_NOOP("ResultColumns", "Язык преподавания"), 90, true),
            column("namelang_kz", QT_TRANSLATE_NOOP("ResultColumns", "Язык преподавания"), 90, true),
            column("namelang_eng", QT_TRANSLATE_NOOP("ResultColumns", "Язык преподавания"), 90, true),
            measure("sb", QT_TRANSLATE_NOOP("ResultColumns", "СБ"), 50, false),
            measure("nb", QT_TRANSLATE_NOOP("ResultColumns", "НБ"), 50, false),
            measure("kv", QT_TRANSLATE_NOOP("ResultColumns", "КВ"), 50, false),
            measure("kp", QT_TRANSLATE_NOOP("ResultColumns", "КП"), 50, false),
            measure("procentv", QT_TRANSLATE_NOOP("ResultColumns", "% по вопросам"), 60, true),
            measure("procentb", QT_TRANSLATE_NOOP("ResultColumns", "%  по  баллам"), 60, true),
            measure("ocenkav", QT_TRANSLATE_NOOP("ResultColumns", "Оц. по вопросам"), 70, true),
            measure("ocenkab", QT_TRANSLATE_NOOP("ResultColumns", "Оц. по баллам"), 70, true),
            column("detailres", "", 60, false),
            column("created_date", QT_TRANSLATE_NOOP("ResultColumns", "Дата"), 110, true),
            column("uid_res", "", 60, false),
            column("id_stud", "", 60, false),
            column("uid_stud", "", 60, false)};
}

std::vector<GridColumn> detailColumns()
{
    const char *prefix = "detail_";
    return {column("uid_vop", "", 60, false, false, CellStyle::TreeBack, prefix),
            column("rowid", "#", 50, true, true, CellStyle::RowID, prefix),
            column("idvop", "#", 50, false, false, CellStyle::TreeBack, prefix),
            column("Tema", QT_TRANSLATE_NOOP("ResultColumns", "Тема"), 320, true, false, CellStyle::TreeBack, prefix),
            column("VashOtv", QT_TRANSLATE_NOOP("ResultColumns", "Ваш ответ"), 60, true, false, CellStyle::TreeBack,
                   prefix),
            column("PravOtv", QT_TRANSLATE_NOOP("ResultColumns", "Прав. ответ"), 60, true, false, CellStyle::TreeBack,
                   prefix),
            column("Ball", QT_TRANSLATE_NOOP("ResultColumns", "Балл"), 60, true, false, CellStyle::TreeBack, prefix),
            column("typeshab", "", 60, false, false, CellStyle::TreeBack, prefix),
            column("zakotk", "", 60, false, false, CellStyle::TreeBack, prefix)};
}

const QStringList &pointColumns()
{
    // Built once, on the first call; the reference returned stays valid until the program ends.
    static const QStringList names{QStringLiteral("history_sb"), QStringLiteral("history_nb"),
                                   QStringLiteral("history_procentb"), QStringLiteral("history_ocenkab")};
    return names;
}

const QStringList &questionColumns()
{
    static const QStringList names{QStringLiteral("history_kv"), QStringLiteral("history_kp"),
                                   QStringLiteral("history_procentv"), QStringLiteral("history_ocenkav")};
    return names;
}
