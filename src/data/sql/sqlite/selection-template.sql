SELECT LTV.*, TV.nameviborka_ru, TV.nameviborka_kz, TV.nameviborka_eng
FROM LocalTable_Vib LTV
LEFT JOIN TableViborka TV ON TV.uid_vib = LTV.uid_vib
WHERE LTV.uid_bank = :uid_bank AND LTV.current_vib = 1
