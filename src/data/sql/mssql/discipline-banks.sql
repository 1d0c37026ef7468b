SELECT LT_BD.uid_dis, LT_BD.uid_bank, LT_BD.id_bank, LT_BD.id_semestrnumber, TD.code_dis_ru, TD.name_dis_ru, TL.namelang_ru
FROM [Quorvanta].LocalTable_BankDis LT_BD
LEFT JOIN [Quorvanta].TableDis TD ON TD.uid_dis = LT_BD.uid_dis
LEFT JOIN [Quorvanta].TableLang TL ON TL.uid_lang = LT_BD.uid_lang
WHERE LT_BD.uid_tip_atest IN (SELECT A.uid_tip_atest FROM [Quorvanta].TableAtest A WHERE A.current_atest = 1)
  AND LT_BD.uid_semestr IN (SELECT S.uid_semestr FROM [Quorvanta].TableSemestr S WHERE S.current_semestr = 1)
ORDER BY TD.code_dis_ru, LT_BD.id_bank
