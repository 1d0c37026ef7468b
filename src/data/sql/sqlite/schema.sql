-- Tables and columns the client reads or writes, for the embedded engine. Identifiers are GUID
-- text in braces, compared ignoring case; flags are 0 or 1; dates are 'YYYY-MM-DD HH:MM:SS.SSS'.
CREATE TABLE IF NOT EXISTS TableAtest (
  uid_tip_atest TEXT COLLATE NOCASE PRIMARY KEY, id_tip_atest INTEGER,
  atest_ru TEXT, atest_kz TEXT, atest_eng TEXT, current_atest INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS TableWorkProcent (
  title_ru TEXT, title_kz TEXT, title_eng TEXT, count_on_ball INTEGER NOT NULL DEFAULT 0,
  count_on_vop INTEGER NOT NULL DEFAULT 0, timer_vop INTEGER NOT NULL DEFAULT 0,
  check_control_date INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS TableStudent (
  uid_stud TEXT COLLATE NOCASE PRIMARY KEY, id_stud INTEGER, iks TEXT, ikt TEXT, uid_special TEXT COLLATE NOCASE, uid_otdelenie TEXT COLLATE NOCASE,
  uid_srok TEXT COLLATE NOCASE, uid_semestr TEXT COLLATE NOCASE, uid_form_obuch TEXT COLLATE NOCASE, fam_ru TEXT, ima_ru TEXT, otch_ru TEXT,
  fam_kz TEXT, ima_kz TEXT, otch_kz TEXT, fam_eng TEXT, ima_eng TEXT, otch_eng TEXT);
CREATE INDEX IF NOT EXISTS TableStudent_iks ON TableStudent (iks, fam_ru);
CREATE TABLE IF NOT EXISTS LocalTable_Trajectory (
  uid_traj TEXT COLLATE NOCASE PRIMARY KEY, id_traj INTEGER, uid_special TEXT COLLATE NOCASE, id_special INTEGER, uid_otdelenie TEXT COLLATE NOCASE,
  id_otdelenie INTEGER, uid_otdel TEXT COLLATE NOCASE, id_otdel INTEGER, uid_srok TEXT COLLATE NOCASE, id_srok INTEGER,
  uid_form_obuch TEXT COLLATE NOCASE, id_form_obuch INTEGER);
CREATE INDEX IF NOT EXISTS LocalTable_Trajectory_match
  ON LocalTable_Trajectory (uid_special, uid_otdelenie, uid_form_obuch, uid_srok);
CREATE TABLE IF NOT EXISTS TableSpec (
  uid_special TEXT COLLATE NOCASE PRIMARY KEY, namespec_ru TEXT, namespec_kz TEXT, namespec_eng TEXT, shifr_special TEXT);
CREATE TABLE IF NOT EXISTS TableOtdelenie (
  uid_otdelenie TEXT COLLATE NOCASE PRIMARY KEY, nameotdelenie_ru TEXT, nameotdelenie_kz TEXT, nameotdelenie_eng TEXT);
CREATE TABLE IF NOT EXISTS TableSrok (
  uid_srok TEXT COLLATE NOCASE PRIMARY KEY, namesrok_ru TEXT, namesrok_kz TEXT, namesrok_eng TEXT);
CREATE TABLE IF NOT EXISTS TableFormObuch (
  uid_form_obuch TEXT COLLATE NOCASE PRIMARY KEY, nameformobuch_ru TEXT, nameformobuch_kz TEXT, nameformobuch_eng TEXT);
CREATE TABLE IF NOT EXISTS LocalTable_TrajectoryDis (
  uid_trajdis TEXT COLLATE NOCASE PRIMARY KEY, uid_traj TEXT COLLATE NOCASE, uid_bank TEXT COLLATE NOCASE, current_trajdis INTEGER NOT NULL DEFAULT 0,
  control_date DATETIME, timer_vop INTEGER);
CREATE INDEX IF NOT EXISTS LocalTable_TrajectoryDis_traj ON LocalTable_TrajectoryDis (uid_traj);
CREATE TABLE IF NOT EXISTS LocalTable_BankDis (
  uid_bank TEXT COLLATE NOCASE PRIMARY KEY, id_bank INTEGER, uid_dis TEXT COLLATE NOCASE, id_disciplina INTEGER, vopcount INTEGER,
  fio_prepod TEXT, uid_otdelenie TEXT COLLATE NOCASE, id_otdelenie INTEGER, uid_semestr TEXT COLLATE NOCASE, id_semestrnumber INTEGER,
  uid_tip_atest TEXT COLLATE NOCASE, id_tip_atest INTEGER, uid_lang TEXT COLLATE NOCASE, id_lang INTEGER, uid_kaf TEXT COLLATE NOCASE, id_kaf INTEGER);
CREATE TABLE IF NOT EXISTS TableSemestr (
  uid_semestr TEXT COLLATE NOCASE PRIMARY KEY, id_semestrnumber INTEGER, term INTEGER, num_kurs INTEGER,
  current_semestr INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS TableSemestr_kurs ON TableSemestr (num_kurs, current_semestr);
CREATE TABLE IF NOT EXISTS TableDis (
  uid_dis TEXT COLLATE NOCASE PRIMARY KEY, name_dis_ru TEXT, name_dis_kz TEXT, name_dis_eng TEXT,
  code_dis_ru TEXT, code_dis_kz TEXT, code_dis_eng TEXT);
CREATE TABLE IF NOT EXISTS TableLang (
  uid_lang TEXT COLLATE NOCASE PRIMARY KEY, namelang_ru TEXT, namelang_kz TEXT, namelang_eng TEXT);
CREATE TABLE IF NOT EXISTS LocalTable_Vib (
  uid_viborka TEXT COLLATE NOCASE PRIMARY KEY, uid_bank TEXT COLLATE NOCASE, uid_vib TEXT COLLATE NOCASE, current_vib INTEGER NOT NULL DEFAULT 0,
  allvop INTEGER, B1 INTEGER, B2 INTEGER, B3 INTEGER, B4 INTEGER,
  CountB1 INTEGER, CountB2 INTEGER, CountB3 INTEGER, CountB4 INTEGER, DetailViborka TEXT);
CREATE INDEX IF NOT EXISTS LocalTable_Vib_bank ON LocalTable_Vib (uid_bank, current_vib);
CREATE TABLE IF NOT EXISTS TableViborka (
  uid_vib TEXT COLLATE NOCASE PRIMARY KEY, nameviborka_ru TEXT, nameviborka_kz TEXT, nameviborka_eng TEXT);
CREATE TABLE IF NOT EXISTS LocalTable_DocumentPart (
  uid_bank TEXT COLLATE NOCASE NOT NULL, uid_vop TEXT COLLATE NOCASE NOT NULL, idvop INTEGER, Tema TEXT, TypeVop TEXT, PravOtv TEXT,
  ZakOtk TEXT, typeshab INTEGER, Ball INTEGER, PDFStream BLOB, PRIMARY KEY (uid_bank, uid_vop));
CREATE INDEX IF NOT EXISTS LocalTable_DocumentPart_order ON LocalTable_DocumentPart (uid_bank, idvop);
CREATE TABLE IF NOT EXISTS LocalTable_MediaPart (
  uid_bank TEXT COLLATE NOCASE NOT NULL, mediafilename TEXT NOT NULL, mediadata BLOB, PRIMARY KEY (uid_bank, mediafilename));
CREATE TABLE IF NOT EXISTS TableRazBall (
  uid_razball TEXT COLLATE NOCASE PRIMARY KEY, nameraz TEXT, defaultraz INTEGER NOT NULL DEFAULT 0, razdetail TEXT);
CREATE TABLE IF NOT EXISTS LocalTable_Res (
  uid_res TEXT COLLATE NOCASE PRIMARY KEY DEFAULT ('{' || upper(hex(randomblob(4))) || '-' || upper(hex(randomblob(2))) || '-'
    || upper(hex(randomblob(2))) || '-' || upper(hex(randomblob(2))) || '-' || upper(hex(randomblob(6))) || '}'),
  created_date DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')),
  uid_stud TEXT COLLATE NOCASE, id_special INTEGER, uid_special TEXT COLLATE NOCASE, uid_srok TEXT COLLATE NOCASE, id_srok INTEGER, uid_form_obuch TEXT COLLATE NOCASE,
  id_form_obuch INTEGER, uid_otdel TEXT COLLATE NOCASE, id_otdel INTEGER, uid_kaf TEXT COLLATE NOCASE, id_kaf INTEGER,
  id_semestrnumber INTEGER, uid_semestr TEXT COLLATE NOCASE, id_otdelenie INTEGER, uid_otdelenie TEXT COLLATE NOCASE, uid_bank TEXT COLLATE NOCASE,
  id_bank INTEGER, uid_traj TEXT COLLATE NOCASE, id_traj INTEGER, uid_dis TEXT COLLATE NOCASE, id_disciplina INTEGER, uid_tip_atest TEXT COLLATE NOCASE,
  id_tip_atest INTEGER, kv INTEGER, kp REAL, sb INTEGER, nb REAL, procentv REAL, procentb REAL,
  ocenkav TEXT, ocenkab TEXT, detailres BLOB, is_deleted INTEGER NOT NULL DEFAULT 0, kGPAb REAL,
  kGPAv REAL, uid_lang TEXT COLLATE NOCASE, id_lang INTEGER);
CREATE INDEX IF NOT EXISTS LocalTable_Res_history ON LocalTable_Res (uid_stud, uid_semestr, uid_tip_atest);
CREATE INDEX IF NOT EXISTS LocalTable_Res_bank ON LocalTable_Res (uid_bank, uid_stud);
