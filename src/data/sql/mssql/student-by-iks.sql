SELECT TS.uid_stud, TS.id_stud, TS.iks, TS.ikt, TS.uid_special, TS.uid_otdelenie, TS.uid_srok, TS.uid_semestr,
  TS.uid_form_obuch,
  LTRIM(RTRIM(ISNULL(TS.fam_ru, '') + ' ' + ISNULL(TS.ima_ru, '') + ' ' + ISNULL(TS.otch_ru, ''))) AS FIO_ru,
  LTRIM(RTRIM(ISNULL(TS.fam_kz, '') + ' ' + ISNULL(TS.ima_kz, '') + ' ' + ISNULL(TS.otch_kz, ''))) AS FIO_kz,
  LTRIM(RTRIM(ISNULL(TS.fam_eng, '') + ' ' + ISNULL(TS.ima_eng, '') + ' ' + ISNULL(TS.otch_eng, ''))) AS FIO_eng,
  TS.fam_ru, TS.ima_ru, TS.otch_ru, TS.fam_kz, TS.ima_kz, TS.otch_kz, TS.fam_eng, TS.ima_eng, TS.otch_eng
FROM [Quorvanta].TableStudent TS
WHERE TS.iks = :iks AND TS.fam_ru = :fam_ru
