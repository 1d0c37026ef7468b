SELECT TS.fam_ru FROM TableStudent TS WHERE TS.iks = :iks COLLATE QUIZ_TEXT
