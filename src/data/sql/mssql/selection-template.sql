SELECT LTV.*, TV.nameviborka_ru, TV.nameviborka_kz, TV.nameviborka_eng
FROM [Quorvanta].LocalTable_Vib LTV
LEFT JOIN [Quorvanta].TableViborka TV ON TV.uid_vib = LTV.uid_vib
WHERE LTV.uid_bank = :uid_bank AND LTV.current_vib = 1
