SELECT TS.fam_ru FROM [Quorvanta].TableStudent TS WHERE TS.iks = :iks
