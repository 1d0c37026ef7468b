#include "records.h"

const std::vector<TableField<DisciplineRecord>> &DisciplineRecord::fields()
{
    using R = DisciplineRecord;
    // In the order the server's rows are checked: the first number missing there is the one named.
    // The selection kind comes from the bank's template, not from these rows.
    static const std::vector<TableField<R>> list{
        tableField("uid_bank", "uid_bank", &R::uid_bank),
        tableField("uid_viborka", "uid_viborka", &R::uid_viborka),
        tableField("allvop", "allvop", &R::allvop),
        tableField("id_disciplina", "id_disciplina", &R::id_disciplina),
        tableField("uid_dis", "uid_dis", &R::uid_dis),
        tableField("id_bank", "id_bank", &R::id_bank),
        tableField("fio_prepod", "fio_prepod", &R::fio_prepod),
        tableField("codedis_ru", "code_dis_ru", &R::codedis_ru),
        tableField("codedis_kz", "code_dis_kz", &R::codedis_kz),
        tableField("codedis_eng", "code_dis_eng", &R::codedis_eng),
        tableField("namedis_ru", "name_dis_ru", &R::namedis_ru),
        tableField("namedis_kz", "name_dis_kz", &R::namedis_kz),
        tableField("namedis_eng", "name_dis_eng", &R::namedis_eng),
        tableField("uid_lang", "uid_lang", &R::uid_lang),
        tableField("id_lang", "id_lang", &R::id_lang),
        tableField("uid_kaf", "uid_kaf", &R::uid_kaf),
        tableField("id_kaf", "id_kaf", &R::id_kaf),
        tableField("namelang_ru", "namelang_ru", &R::namelang_ru),
        tableField("namelang_kz", "namelang_kz", &R::namelang_kz),
        tableField("namelang_eng", "namelang_eng", &R::namelang_eng),
        tableField("uid_semestr", "uid_semestr", &R::uid_semestr),
        tableField("id_semestrnumber", "id_semestrnumber", &R::id_semestrnumber),
        tableField("term", "term", &R::term),
        tableField("uid_tip_atest", "uid_tip_atest", &R::uid_tip_atest),
        tableField("id_tip_atest", "id_tip_atest", &R::id_tip_atest),
        tableField("atest_ru", "atest_ru", &R::atest_ru),
        tableField("atest_kz", "atest_kz", &R::atest_kz),
        tableField("atest_eng", "atest_eng", &R::atest_eng),
        tableField("timer_vop", "timer_vop", &R::timer_vop),
        tableField("nameviborka_ru", "", &R::nameviborka_ru)};
    return list;
}
