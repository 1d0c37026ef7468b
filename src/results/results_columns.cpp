/*
 * Builds the column descriptions of two grids, and the name lists that pick out the measure
 * columns of the first. Each entry goes through a helper that joins a prefix to a field name, so a
 * column carries both the joined name and the bare field. The name lists repeat the joined names
 * by hand, so a field or prefix renamed in the results list must be changed in both places.
 */
#include "results_columns.h"

#include <QStringList>

namespace {

// The values fill GridColumn by position, so their order must follow its declaration. The field sb
// with the default prefix gets the name history_sb and keeps sb as its field. Captions are decoded
// as UTF-8 because they hold Cyrillic; the prefixes and fields are plain ASCII.
GridColumn column(const char *field, const char *caption, int width, bool visible, bool centred = false,
                  CellStyle style = CellStyle::TreeBack, const char *prefix = "history_")
{
    return {QString::fromLatin1(prefix) + QString::fromLatin1(field),
            QString::fromLatin1(field),
            QString::fromUtf8(caption),
            width,
            visible,
            centred,
            style};
}

// Takes no prefix, so it can only make columns named for the results list.
GridColumn measure(const char *field, const char *caption, int width, bool visible)
{
    return column(field, caption, width, visible, true, CellStyle::RowID);
}

} // namespace

std::vector<GridColumn> historyColumns()
{
    return {column("id_iup", "# ИУП", 60, false, true, CellStyle::RowID),
            column("uid_dis", "", 60, false),
            column("id_disciplina", "", 60, false),
            column("alldis_ru", "Дисциплина", 260, true),
            column("alldis_kz", "Пән", 260, true),
            column("alldis_eng", "Дисциплина", 260, true),
            column("uid_lang", "", 60, false),
            column("id_lang", "", 60, false),
            column("namelang_ru", "Язык преподавания", 90, true),
            column("namelang_kz", "Язык преподавания", 90, true),
            column("namelang_eng", "Язык преподавания", 90, true),
            measure("sb", "СБ", 50, false),
            measure("nb", "НБ", 50, false),
            measure("kv", "КВ", 50, false),
            measure("kp", "КП", 50, false),
            measure("procentv", "% по вопросам", 60, true),
            measure("procentb", "%  по  баллам", 60, true),
            measure("ocenkav", "Оц. по вопросам", 70, true),
            measure("ocenkab", "Оц. по баллам", 70, true),
            column("detailres", "", 60, false),
            column("created_date", "Дата", 110, true),
            column("uid_res", "", 60, false),
            column("id_stud", "", 60, false),
            column("uid_stud", "", 60, false)};
}

std::vector<GridColumn> detailColumns()
{
    // The prefix is the last parameter, so centring and style have to be spelled out in each call
    // even where they equal the defaults.
    const char *prefix = "detail_";
    return {column("uid_vop", "", 60, false, false, CellStyle::TreeBack, prefix),
            column("rowid", "#", 50, true, true, CellStyle::RowID, prefix),
            column("idvop", "#", 50, false, false, CellStyle::TreeBack, prefix),
            column("Tema", "Тема", 320, true, false, CellStyle::TreeBack, prefix),
            column("VashOtv", "Ваш ответ", 60, true, false, CellStyle::TreeBack, prefix),
            column("PravOtv", "Прав. ответ", 60, true, false, CellStyle::TreeBack, prefix),
            column("Ball", "Балл", 60, true, false, CellStyle::TreeBack, prefix),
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
