-- The eligibility of every discipline of a trajectory today. The client runs this sequence in
-- one transaction; any failure rolls it back and reports nerror = 1 with no rows. The CHECK
-- constraints reject values longer than the columns of the server's temporary table.
CREATE TEMP TABLE Quorvanta_TempStudentDisTest (
  uid_dis TEXT COLLATE NOCASE, id_disciplina INTEGER, uid_bank TEXT COLLATE NOCASE, id_bank INTEGER,
  fio_prepod TEXT CHECK (length(fio_prepod) <= 100),
  code_dis_ru TEXT CHECK (length(code_dis_ru) <= 30), code_dis_kz TEXT CHECK (length(code_dis_kz) <= 30),
  code_dis_eng TEXT CHECK (length(code_dis_eng) <= 30),
  name_dis_ru TEXT CHECK (length(name_dis_ru) <= 255), name_dis_kz TEXT CHECK (length(name_dis_kz) <= 255),
  name_dis_eng TEXT CHECK (length(name_dis_eng) <= 255),
  uid_otdelenie TEXT COLLATE NOCASE, id_otdelenie INTEGER,
  nameotdelenie_ru TEXT CHECK (length(nameotdelenie_ru) <= 20),
  nameotdelenie_kz TEXT CHECK (length(nameotdelenie_kz) <= 20),
  nameotdelenie_eng TEXT CHECK (length(nameotdelenie_eng) <= 20),
  uid_tip_atest TEXT COLLATE NOCASE, id_tip_atest INTEGER,
  atest_ru TEXT CHECK (length(atest_ru) <= 30), atest_kz TEXT CHECK (length(atest_kz) <= 30),
  atest_eng TEXT CHECK (length(atest_eng) <= 30),
  uid_semestr TEXT COLLATE NOCASE, id_semestrnumber INTEGER, term INTEGER, vopcount INTEGER,
  discheck_ru TEXT CHECK (length(discheck_ru) <= 100), discheck_kz TEXT CHECK (length(discheck_kz) <= 100),
  discheck_eng TEXT CHECK (length(discheck_eng) <= 100),
  check_status INTEGER, uid_viborka TEXT COLLATE NOCASE, allvop INTEGER, control_date DATETIME, uid_trajdis TEXT COLLATE NOCASE,
  timer_vop INTEGER, uid_lang TEXT COLLATE NOCASE, id_lang INTEGER,
  namelang_ru TEXT CHECK (length(namelang_ru) <= 30), namelang_kz TEXT CHECK (length(namelang_kz) <= 30),
  namelang_eng TEXT CHECK (length(namelang_eng) <= 30),
  uid_kaf TEXT COLLATE NOCASE, id_kaf INTEGER);

INSERT INTO Quorvanta_TempStudentDisTest (uid_dis, id_disciplina, uid_bank, id_bank, fio_prepod,
  code_dis_ru, code_dis_kz, code_dis_eng, name_dis_ru, name_dis_kz, name_dis_eng, uid_otdelenie, id_otdelenie,
  nameotdelenie_ru, nameotdelenie_kz, nameotdelenie_eng, uid_tip_atest, id_tip_atest, atest_ru, atest_kz,
  atest_eng, uid_semestr, id_semestrnumber, term, vopcount, discheck_ru, discheck_kz, discheck_eng,
  check_status, uid_viborka, allvop, control_date, uid_trajdis, timer_vop, uid_lang, id_lang, namelang_ru,
  namelang_kz, namelang_eng, uid_kaf, id_kaf)
SELECT LT_BD.uid_dis, LT_BD.id_disciplina, LT_BD.uid_bank, LT_BD.id_bank, LT_BD.fio_prepod,
  TD.code_dis_ru, TD.code_dis_kz, TD.code_dis_eng, TD.name_dis_ru, TD.name_dis_kz, TD.name_dis_eng,
  LT_BD.uid_otdelenie, LT_BD.id_otdelenie, TOT.nameotdelenie_ru, TOT.nameotdelenie_kz, TOT.nameotdelenie_eng,
  LT_BD.uid_tip_atest, LT_BD.id_tip_atest, TA.atest_ru, TA.atest_kz, TA.atest_eng,
  LT_BD.uid_semestr, LT_BD.id_semestrnumber, TS.term, LT_BD.vopcount,
  'можно сдать сегодня', 'можно сдать сегодня', 'можно сдать сегодня', 0,
  '{00000000-0000-0000-0000-000000000000}', 0, LTTD.control_date, LTTD.uid_trajdis, LTTD.timer_vop,
  LT_BD.uid_lang, LT_BD.id_lang, TL.namelang_ru, TL.namelang_kz, TL.namelang_eng, LT_BD.uid_kaf, LT_BD.id_kaf
FROM LocalTable_TrajectoryDis LTTD
INNER JOIN LocalTable_BankDis LT_BD ON LT_BD.uid_bank = LTTD.uid_bank
  AND LT_BD.uid_tip_atest IN (SELECT A.uid_tip_atest FROM TableAtest A WHERE A.current_atest = 1)
  AND LT_BD.uid_semestr IN (SELECT S.uid_semestr FROM TableSemestr S
                            WHERE S.current_semestr = 1 AND S.num_kurs = :num_kurs)
LEFT JOIN TableDis TD ON TD.uid_dis = LT_BD.uid_dis
LEFT JOIN TableAtest TA ON TA.uid_tip_atest = LT_BD.uid_tip_atest
LEFT JOIN TableSemestr TS ON TS.uid_semestr = LT_BD.uid_semestr
LEFT JOIN TableOtdelenie TOT ON TOT.uid_otdelenie = LT_BD.uid_otdelenie
LEFT JOIN TableLang TL ON TL.uid_lang = LT_BD.uid_lang
WHERE LTTD.uid_traj = :uid_traj AND LTTD.current_trajdis = 1;

UPDATE Quorvanta_TempStudentDisTest
SET (uid_viborka, allvop) = (SELECT LTV.uid_viborka, LTV.allvop FROM LocalTable_Vib LTV
                             WHERE LTV.uid_bank = Quorvanta_TempStudentDisTest.uid_bank AND LTV.current_vib = 1)
WHERE EXISTS (SELECT 1 FROM LocalTable_Vib LTV
              WHERE LTV.uid_bank = Quorvanta_TempStudentDisTest.uid_bank AND LTV.current_vib = 1);

UPDATE Quorvanta_TempStudentDisTest
SET check_status = 1, discheck_ru = 'не создана выборка', discheck_kz = 'не создана выборка',
  discheck_eng = 'не создана выборка'
WHERE uid_viborka = '{00000000-0000-0000-0000-000000000000}';

UPDATE Quorvanta_TempStudentDisTest
SET check_status = 2, discheck_ru = 'оценка выставлена отделом контроля и оценки',
  discheck_kz = 'оценка выставлена отделом контроля и оценки',
  discheck_eng = 'оценка выставлена отделом контроля и оценки'
WHERE check_status = 0
  AND EXISTS (SELECT 1 FROM LocalTable_Res R
              WHERE R.uid_bank = Quorvanta_TempStudentDisTest.uid_bank AND R.uid_stud = :uid_stud
                AND R.is_deleted = 0);

UPDATE Quorvanta_TempStudentDisTest
SET check_status = 3, discheck_ru = 'не указана дата проведения контроля',
  discheck_kz = 'не указана дата проведения контроля', discheck_eng = 'не указана дата проведения контроля'
WHERE :lcheck_control_date = 1 AND check_status = 0 AND control_date IS NULL;

UPDATE Quorvanta_TempStudentDisTest
SET check_status = 4, discheck_ru = 'сдаётся ' || strftime('%d.%m.%Y', control_date),
  discheck_kz = 'сдаётся ' || strftime('%d.%m.%Y', control_date),
  discheck_eng = 'сдаётся ' || strftime('%d.%m.%Y', control_date)
WHERE :lcheck_control_date = 1 AND check_status = 0
  AND julianday(control_date) IS NOT julianday(date('now', 'localtime'));

SELECT * FROM Quorvanta_TempStudentDisTest ORDER BY check_status, id_bank;
