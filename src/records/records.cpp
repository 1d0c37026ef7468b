/*
 * Binds text names to the members of DisciplineRecord, so that a table of such rows can be read
 * and written by field name. Each entry pairs a name with a member pointer, from which
 * tableField() makes a getter and a setter. MemoryTable reaches the list through Row::fields(),
 * and fieldByName() searches it from the front.
 */
#include "records.h"

const std::vector<TableField<DisciplineRecord>> &DisciplineRecord::fields()
{
    using R = DisciplineRecord;
    // The name is a separate literal, so renaming a member leaves the lookup name as it was, and a
    // new member can be reached by name only after it is added here. Names must differ by more
    // than letter case, because the first match wins. For example, setValue("TERM", "3") finds
    // term, and value<qint32>() turns the text into 3.
    static const std::vector<TableField<R>> list{tableField("uid_bank", &R::uid_bank),
                                                 tableField("uid_viborka", &R::uid_viborka),
                                                 tableField("uid_dis", &R::uid_dis),
                                                 tableField("id_disciplina", &R::id_disciplina),
                                                 tableField("id_bank", &R::id_bank),
                                                 tableField("fio_prepod", &R::fio_prepod),
                                                 tableField("codedis_ru", &R::codedis_ru),
                                                 tableField("codedis_kz", &R::codedis_kz),
                                                 tableField("codedis_eng", &R::codedis_eng),
                                                 tableField("namedis_ru", &R::namedis_ru),
                                                 tableField("namedis_kz", &R::namedis_kz),
                                                 tableField("namedis_eng", &R::namedis_eng),
                                                 tableField("uid_semestr", &R::uid_semestr),
                                                 tableField("id_semestrnumber", &R::id_semestrnumber),
                                                 tableField("term", &R::term),
                                                 tableField("uid_tip_atest", &R::uid_tip_atest),
                                                 tableField("id_tip_atest", &R::id_tip_atest),
                                                 tableField("atest_ru", &R::atest_ru),
                                                 tableField("atest_kz", &R::atest_kz),
                                                 tableField("atest_eng", &R::atest_eng),
                                                 tableField("uid_kaf", &R::uid_kaf),
                                                 tableField("id_kaf", &R::id_kaf),
                                                 tableField("uid_lang", &R::uid_lang),
                                                 tableField("id_lang", &R::id_lang),
                                                 tableField("namelang_ru", &R::namelang_ru),
                                                 tableField("namelang_kz", &R::namelang_kz),
                                                 tableField("namelang_eng", &R::namelang_eng),
                                                 tableField("nameviborka_ru", &R::nameviborka_ru),
                                                 tableField("timer_vop", &R::timer_vop),
                                                 tableField("allvop", &R::allvop)};
    // Built on the first call and kept for the whole run, so the references fieldByName() returns
    // into it stay valid.
    return list;
}
