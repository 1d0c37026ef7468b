SELECT LTR.uid_stud, 0 AS id_stud, 0 AS id_iup, LTR.uid_res, LTR.id_disciplina, LTR.uid_dis,
  ifnull(TD.name_dis_ru, '') || CASE WHEN ifnull(TD.code_dis_ru, '') = '' THEN '' ELSE ' - ' || TD.code_dis_ru END AS alldis_ru,
  ifnull(TD.name_dis_kz, '') || CASE WHEN ifnull(TD.code_dis_kz, '') = '' THEN '' ELSE ' - ' || TD.code_dis_kz END AS alldis_kz,
  ifnull(TD.name_dis_eng, '') || CASE WHEN ifnull(TD.code_dis_eng, '') = '' THEN '' ELSE ' - ' || TD.code_dis_eng END AS alldis_eng,
  LTR.sb, LTR.nb, LTR.kv, LTR.kp, LTR.procentv, LTR.procentb, LTR.ocenkav, LTR.ocenkab, LTR.detailres,
  LTR.created_date, LTR.uid_lang, LTR.id_lang, TL.namelang_ru, TL.namelang_kz, TL.namelang_eng
FROM LocalTable_Res LTR
LEFT JOIN TableDis TD ON TD.uid_dis = LTR.uid_dis
LEFT JOIN TableLang TL ON TL.uid_lang = LTR.uid_lang
WHERE LTR.uid_stud = :uid_stud AND LTR.uid_semestr = :uid_semestr AND LTR.uid_tip_atest = :uid_tip_atest
  AND LTR.is_deleted = 0
