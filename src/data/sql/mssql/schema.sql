-- Tables and columns the client reads or writes, in schema Quorvanta: what a test server needs
-- to host the client's data (SQL Server 2012 or later).
IF SCHEMA_ID(N'Quorvanta') IS NULL EXEC (N'CREATE SCHEMA Quorvanta');
GO
CREATE TABLE [Quorvanta].TableAtest (
  uid_tip_atest uniqueidentifier PRIMARY KEY, id_tip_atest int,
  atest_ru nvarchar(30), atest_kz nvarchar(30), atest_eng nvarchar(30), current_atest bit NOT NULL DEFAULT 0);
CREATE TABLE [Quorvanta].TableWorkProcent (
  title_ru nvarchar(255), title_kz nvarchar(255), title_eng nvarchar(255), count_on_ball bit NOT NULL DEFAULT 0,
  count_on_vop bit NOT NULL DEFAULT 0, timer_vop int NOT NULL DEFAULT 0,
  check_control_date bit NOT NULL DEFAULT 0);
CREATE TABLE [Quorvanta].TableStudent (
  uid_stud uniqueidentifier PRIMARY KEY, id_stud int, iks nvarchar(7), ikt nvarchar(255), uid_special uniqueidentifier, uid_otdelenie uniqueidentifier,
  uid_srok uniqueidentifier, uid_semestr uniqueidentifier, uid_form_obuch uniqueidentifier, fam_ru nvarchar(255), ima_ru nvarchar(255), otch_ru nvarchar(255),
  fam_kz nvarchar(255), ima_kz nvarchar(255), otch_kz nvarchar(255), fam_eng nvarchar(255), ima_eng nvarchar(255), otch_eng nvarchar(255));
CREATE INDEX TableStudent_iks ON [Quorvanta].TableStudent (iks, fam_ru);
CREATE TABLE [Quorvanta].LocalTable_Trajectory (
  uid_traj uniqueidentifier PRIMARY KEY, id_traj int, uid_special uniqueidentifier, id_special int, uid_otdelenie uniqueidentifier,
  id_otdelenie int, uid_otdel uniqueidentifier, id_otdel int, uid_srok uniqueidentifier, id_srok int,
  uid_form_obuch uniqueidentifier, id_form_obuch int);
CREATE INDEX LocalTable_Trajectory_match ON [Quorvanta].LocalTable_Trajectory (uid_special, uid_otdelenie, uid_form_obuch, uid_srok);
CREATE TABLE [Quorvanta].TableSpec (
  uid_special uniqueidentifier PRIMARY KEY, namespec_ru nvarchar(255), namespec_kz nvarchar(255), namespec_eng nvarchar(255), shifr_special nvarchar(255));
CREATE TABLE [Quorvanta].TableOtdelenie (
  uid_otdelenie uniqueidentifier PRIMARY KEY, nameotdelenie_ru nvarchar(20), nameotdelenie_kz nvarchar(20), nameotdelenie_eng nvarchar(20));
CREATE TABLE [Quorvanta].TableSrok (
  uid_srok uniqueidentifier PRIMARY KEY, namesrok_ru nvarchar(255), namesrok_kz nvarchar(255), namesrok_eng nvarchar(255));
CREATE TABLE [Quorvanta].TableFormObuch (
  uid_form_obuch uniqueidentifier PRIMARY KEY, nameformobuch_ru nvarchar(255), nameformobuch_kz nvarchar(255), nameformobuch_eng nvarchar(255));
CREATE TABLE [Quorvanta].LocalTable_TrajectoryDis (
  uid_trajdis uniqueidentifier PRIMARY KEY, uid_traj uniqueidentifier, uid_bank uniqueidentifier, current_trajdis bit NOT NULL DEFAULT 0,
  control_date datetime, timer_vop int);
CREATE INDEX LocalTable_TrajectoryDis_traj ON [Quorvanta].LocalTable_TrajectoryDis (uid_traj);
CREATE TABLE [Quorvanta].LocalTable_BankDis (
  uid_bank uniqueidentifier PRIMARY KEY, id_bank int, uid_dis uniqueidentifier, id_disciplina int, vopcount int,
  fio_prepod nvarchar(100), uid_otdelenie uniqueidentifier, id_otdelenie int, uid_semestr uniqueidentifier, id_semestrnumber int,
  uid_tip_atest uniqueidentifier, id_tip_atest int, uid_lang uniqueidentifier, id_lang int, uid_kaf uniqueidentifier, id_kaf int);
CREATE TABLE [Quorvanta].TableSemestr (
  uid_semestr uniqueidentifier PRIMARY KEY, id_semestrnumber int, term int, num_kurs int,
  current_semestr bit NOT NULL DEFAULT 0);
CREATE INDEX TableSemestr_kurs ON [Quorvanta].TableSemestr (num_kurs, current_semestr);
CREATE TABLE [Quorvanta].TableDis (
  uid_dis uniqueidentifier PRIMARY KEY, name_dis_ru nvarchar(255), name_dis_kz nvarchar(255), name_dis_eng nvarchar(255),
  code_dis_ru nvarchar(30), code_dis_kz nvarchar(30), code_dis_eng nvarchar(30));
CREATE TABLE [Quorvanta].TableLang (
  uid_lang uniqueidentifier PRIMARY KEY, namelang_ru nvarchar(30), namelang_kz nvarchar(30), namelang_eng nvarchar(30));
CREATE TABLE [Quorvanta].LocalTable_Vib (
  uid_viborka uniqueidentifier PRIMARY KEY, uid_bank uniqueidentifier, uid_vib uniqueidentifier, current_vib bit NOT NULL DEFAULT 0,
  allvop int, B1 int, B2 int, B3 int, B4 int,
  CountB1 int, CountB2 int, CountB3 int, CountB4 int, DetailViborka nvarchar(max));
CREATE INDEX LocalTable_Vib_bank ON [Quorvanta].LocalTable_Vib (uid_bank, current_vib);
CREATE TABLE [Quorvanta].TableViborka (
  uid_vib uniqueidentifier PRIMARY KEY, nameviborka_ru nvarchar(255), nameviborka_kz nvarchar(255), nameviborka_eng nvarchar(255));
CREATE TABLE [Quorvanta].LocalTable_DocumentPart (
  uid_bank uniqueidentifier NOT NULL, uid_vop uniqueidentifier NOT NULL, idvop int, Tema nvarchar(500), TypeVop nvarchar(50), PravOtv nvarchar(50),
  ZakOtk nvarchar(50), typeshab int, Ball int, PDFStream varbinary(max), PRIMARY KEY (uid_bank, uid_vop));
CREATE INDEX LocalTable_DocumentPart_order ON [Quorvanta].LocalTable_DocumentPart (uid_bank, idvop);
CREATE TABLE [Quorvanta].LocalTable_MediaPart (
  uid_bank uniqueidentifier NOT NULL, mediafilename nvarchar(260) NOT NULL, mediadata varbinary(max), PRIMARY KEY (uid_bank, mediafilename));
CREATE TABLE [Quorvanta].TableRazBall (
  uid_razball uniqueidentifier PRIMARY KEY, nameraz nvarchar(255), defaultraz bit NOT NULL DEFAULT 0, razdetail nvarchar(max));
CREATE TABLE [Quorvanta].LocalTable_Res (
  uid_res uniqueidentifier NOT NULL PRIMARY KEY DEFAULT NEWID(),
  created_date datetime NOT NULL DEFAULT GETDATE(),
  uid_stud uniqueidentifier, id_special int, uid_special uniqueidentifier, uid_srok uniqueidentifier, id_srok int, uid_form_obuch uniqueidentifier,
  id_form_obuch int, uid_otdel uniqueidentifier, id_otdel int, uid_kaf uniqueidentifier, id_kaf int,
  id_semestrnumber int, uid_semestr uniqueidentifier, id_otdelenie int, uid_otdelenie uniqueidentifier, uid_bank uniqueidentifier,
  id_bank int, uid_traj uniqueidentifier, id_traj int, uid_dis uniqueidentifier, id_disciplina int, uid_tip_atest uniqueidentifier,
  id_tip_atest int, kv int, kp float, sb int, nb float, procentv float, procentb float,
  ocenkav nvarchar(50), ocenkab nvarchar(50), detailres varbinary(max), is_deleted bit NOT NULL DEFAULT 0, kGPAb float,
  kGPAv float, uid_lang uniqueidentifier, id_lang int);
CREATE INDEX LocalTable_Res_history ON [Quorvanta].LocalTable_Res (uid_stud, uid_semestr, uid_tip_atest);
CREATE INDEX LocalTable_Res_bank ON [Quorvanta].LocalTable_Res (uid_bank, uid_stud);
