SELECT LTR.uid_stud, 0 AS id_stud, 0 AS id_iup, LTR.uid_res, LTR.id_disciplina, LTR.uid_dis,
  ISNULL(TD.name_dis_ru, '') + CASE WHEN ISNULL(TD.code_dis_ru, '') = '' THEN '' ELSE ' - ' + TD.code_dis_ru END AS alldis_ru,
  ISNULL(TD.name_dis_kz, '') + CASE WHEN ISNULL(TD.code_dis_kz, '') = '' THEN '' ELSE ' - ' + TD.code_dis_kz END AS alldis_kz,
  ISNULL(TD.name_dis_eng, '') + CASE WHEN ISNULL(TD.code_dis_eng, '') = '' THEN '' ELSE ' - ' + TD.code_dis_eng END AS alldis_eng,
  LTR.sb, LTR.nb, LTR.kv, LTR.kp, LTR.procentv, LTR.procentb, LTR.ocenkav, LTR.ocenkab, LTR.detailres,
  LTR.created_date, LTR.uid_lang, LTR.id_lang, TL.namelang_ru, TL.namelang_kz, TL.namelang_eng
FROM [Quorvanta].LocalTable_Res LTR
LEFT JOIN [Quorvanta].TableDis TD ON TD.uid_dis = LTR.uid_dis
LEFT JOIN [Quorvanta].TableLang TL ON TL.uid_lang = LTR.uid_lang
WHERE LTR.uid_stud = :uid_stud AND LTR.uid_semestr = :uid_semestr AND LTR.uid_tip_atest = :uid_tip_atest
  AND LTR.is_deleted = 0
