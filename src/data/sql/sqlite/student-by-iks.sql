SELECT TS.uid_stud, TS.id_stud, TS.iks, TS.ikt, TS.uid_special, TS.uid_otdelenie, TS.uid_srok, TS.uid_semestr,
  TS.uid_form_obuch,
  trim(ifnull(TS.fam_ru, '') || ' ' || ifnull(TS.ima_ru, '') || ' ' || ifnull(TS.otch_ru, '')) AS FIO_ru,
  trim(ifnull(TS.fam_kz, '') || ' ' || ifnull(TS.ima_kz, '') || ' ' || ifnull(TS.otch_kz, '')) AS FIO_kz,
  trim(ifnull(TS.fam_eng, '') || ' ' || ifnull(TS.ima_eng, '') || ' ' || ifnull(TS.otch_eng, '')) AS FIO_eng,
  TS.fam_ru, TS.ima_ru, TS.otch_ru, TS.fam_kz, TS.ima_kz, TS.otch_kz, TS.fam_eng, TS.ima_eng, TS.otch_eng
FROM TableStudent TS
WHERE TS.iks = :iks COLLATE QUIZ_TEXT AND TS.fam_ru = :fam_ru COLLATE QUIZ_TEXT
