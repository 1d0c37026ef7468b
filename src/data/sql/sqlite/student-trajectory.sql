SELECT LT_T.uid_traj, LT_T.id_traj, LT_T.uid_special, LT_T.id_special, LT_T.uid_otdelenie, LT_T.id_otdelenie,
  LT_T.uid_otdel, LT_T.uid_srok, LT_T.uid_form_obuch, LT_T.id_otdel, LT_T.id_srok, LT_T.id_form_obuch,
  TSP.namespec_ru, TSP.namespec_kz, TSP.namespec_eng, TSP.shifr_special,
  TOT.nameotdelenie_ru, TOT.nameotdelenie_kz, TOT.nameotdelenie_eng,
  TSR.namesrok_ru, TSR.namesrok_kz, TSR.namesrok_eng,
  TFO.nameformobuch_ru, TFO.nameformobuch_kz, TFO.nameformobuch_eng
FROM LocalTable_Trajectory LT_T
LEFT JOIN TableSpec TSP ON TSP.uid_special = LT_T.uid_special
LEFT JOIN TableOtdelenie TOT ON TOT.uid_otdelenie = LT_T.uid_otdelenie
LEFT JOIN TableSrok TSR ON TSR.uid_srok = LT_T.uid_srok
LEFT JOIN TableFormObuch TFO ON TFO.uid_form_obuch = LT_T.uid_form_obuch
WHERE LT_T.uid_special = :uid_special AND LT_T.uid_otdelenie = :uid_otdelenie
  AND LT_T.uid_form_obuch = :uid_form_obuch AND LT_T.uid_srok = :uid_srok
