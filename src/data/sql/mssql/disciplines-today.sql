-- The eligibility of every discipline of a trajectory today. Any error inside the protected
-- block rolls the transaction back. The last result set is always one row with nerror (0 done,
-- 1 failed): a result set reaches the client through every driver, an output parameter does not.
SET NOCOUNT ON;
DECLARE @TranName nvarchar(40) = LEFT(N'INSERTTEMP_' + ISNULL(:IKS, N''), 40);
DECLARE @nerror int = 0;
DECLARE @CheckControlDate bit = :lcheck_control_date;
DECLARE @Now datetime = GETDATE();
DECLARE @Today datetime = DATETIMEFROMPARTS(YEAR(@Now), MONTH(@Now), DAY(@Now), 0, 0, 0, 0);
DECLARE @NullGuid uniqueidentifier = '00000000-0000-0000-0000-000000000000';

-- A login shared by the statements of one action may have run this batch before.
IF OBJECT_ID(N'tempdb..#Quorvanta_TempStudentDisTest') IS NOT NULL DROP TABLE #Quorvanta_TempStudentDisTest;

BEGIN TRANSACTION @TranName;
BEGIN TRY
  CREATE TABLE #Quorvanta_TempStudentDisTest (
    uid_dis uniqueidentifier, id_disciplina int, uid_bank uniqueidentifier, id_bank int,
    fio_prepod nvarchar(100), code_dis_ru nvarchar(30), code_dis_kz nvarchar(30), code_dis_eng nvarchar(30),
    name_dis_ru nvarchar(255), name_dis_kz nvarchar(255), name_dis_eng nvarchar(255),
    uid_otdelenie uniqueidentifier, id_otdelenie int,
    nameotdelenie_ru nvarchar(20), nameotdelenie_kz nvarchar(20), nameotdelenie_eng nvarchar(20),
    uid_tip_atest uniqueidentifier, id_tip_atest int,
    atest_ru nvarchar(30), atest_kz nvarchar(30), atest_eng nvarchar(30),
    uid_semestr uniqueidentifier, id_semestrnumber int, term int, vopcount int,
    discheck_ru nvarchar(100), discheck_kz nvarchar(100), discheck_eng nvarchar(100),
    check_status int, uid_viborka uniqueidentifier, allvop int, control_date datetime,
    uid_trajdis uniqueidentifier, timer_vop int, uid_lang uniqueidentifier, id_lang int,
    namelang_ru nvarchar(30), namelang_kz nvarchar(30), namelang_eng nvarchar(30),
    uid_kaf uniqueidentifier, id_kaf int);

  INSERT INTO #Quorvanta_TempStudentDisTest (uid_dis, id_disciplina, uid_bank, id_bank, fio_prepod,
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
    N'можно сдать сегодня', N'можно сдать сегодня', N'можно сдать сегодня', 0,
    @NullGuid, 0, LTTD.control_date, LTTD.uid_trajdis, LTTD.timer_vop,
    LT_BD.uid_lang, LT_BD.id_lang, TL.namelang_ru, TL.namelang_kz, TL.namelang_eng, LT_BD.uid_kaf, LT_BD.id_kaf
  FROM [Quorvanta].LocalTable_TrajectoryDis LTTD
  INNER JOIN [Quorvanta].LocalTable_BankDis LT_BD ON LT_BD.uid_bank = LTTD.uid_bank
    AND LT_BD.uid_tip_atest IN (SELECT A.uid_tip_atest FROM [Quorvanta].TableAtest A WHERE A.current_atest = 1)
    AND LT_BD.uid_semestr IN (SELECT S.uid_semestr FROM [Quorvanta].TableSemestr S
                              WHERE S.current_semestr = 1 AND S.num_kurs = :num_kurs)
  LEFT JOIN [Quorvanta].TableDis TD ON TD.uid_dis = LT_BD.uid_dis
  LEFT JOIN [Quorvanta].TableAtest TA ON TA.uid_tip_atest = LT_BD.uid_tip_atest
  LEFT JOIN [Quorvanta].TableSemestr TS ON TS.uid_semestr = LT_BD.uid_semestr
  LEFT JOIN [Quorvanta].TableOtdelenie TOT ON TOT.uid_otdelenie = LT_BD.uid_otdelenie
  LEFT JOIN [Quorvanta].TableLang TL ON TL.uid_lang = LT_BD.uid_lang
  WHERE LTTD.uid_traj = :uid_traj AND LTTD.current_trajdis = 1;

  UPDATE T SET T.uid_viborka = LTV.uid_viborka, T.allvop = LTV.allvop
  FROM #Quorvanta_TempStudentDisTest T
  INNER JOIN [Quorvanta].LocalTable_Vib LTV ON LTV.uid_bank = T.uid_bank AND LTV.current_vib = 1;

  UPDATE #Quorvanta_TempStudentDisTest
  SET check_status = 1, discheck_ru = N'не создана выборка', discheck_kz = N'не создана выборка',
    discheck_eng = N'не создана выборка'
  WHERE uid_viborka = @NullGuid;

  UPDATE T
  SET T.check_status = 2, T.discheck_ru = N'оценка выставлена отделом контроля и оценки',
    T.discheck_kz = N'оценка выставлена отделом контроля и оценки',
    T.discheck_eng = N'оценка выставлена отделом контроля и оценки'
  FROM #Quorvanta_TempStudentDisTest T
  WHERE T.check_status = 0
    AND EXISTS (SELECT 1 FROM [Quorvanta].LocalTable_Res R
                WHERE R.uid_bank = T.uid_bank AND R.uid_stud = :uid_stud AND R.is_deleted = 0);

  IF @CheckControlDate = 1
  BEGIN
    UPDATE #Quorvanta_TempStudentDisTest
    SET check_status = 3, discheck_ru = N'не указана дата проведения контроля',
      discheck_kz = N'не указана дата проведения контроля', discheck_eng = N'не указана дата проведения контроля'
    WHERE check_status = 0 AND control_date IS NULL;

    UPDATE #Quorvanta_TempStudentDisTest
    SET check_status = 4, discheck_ru = N'сдаётся ' + CONVERT(nvarchar(10), control_date, 104),
      discheck_kz = N'сдаётся ' + CONVERT(nvarchar(10), control_date, 104),
      discheck_eng = N'сдаётся ' + CONVERT(nvarchar(10), control_date, 104)
    WHERE check_status = 0 AND control_date <> @Today;
  END

  SELECT * FROM #Quorvanta_TempStudentDisTest ORDER BY check_status, id_bank;

  COMMIT TRANSACTION @TranName;
END TRY
BEGIN CATCH
  IF @@TRANCOUNT > 0
    ROLLBACK TRANSACTION @TranName;
  SET @nerror = 1;
END CATCH

SELECT @nerror AS nerror;
