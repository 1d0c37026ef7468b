-- One result a student and discipline: the row is stored only while the student has no result
-- that the eligibility list counts as graded. stored: 1 written, 0 not, in one row either way as
-- SQL Server answers. The client runs every command under the write lock, so the check and the
-- insert see the same table.
INSERT INTO LocalTable_Res (uid_stud, id_special, uid_special, uid_srok, id_srok, uid_form_obuch, id_form_obuch,
  uid_otdel, id_otdel, uid_kaf, id_kaf, id_semestrnumber, uid_semestr, id_otdelenie, uid_otdelenie, uid_bank,
  id_bank, uid_traj, id_traj, uid_dis, id_disciplina, uid_tip_atest, id_tip_atest, kv, kp, sb, nb, procentv,
  procentb, ocenkav, ocenkab, detailres, is_deleted, kGPAb, kGPAv, uid_lang, id_lang)
SELECT :uid_stud, :id_special, :uid_special, :uid_srok, :id_srok, :uid_form_obuch, :id_form_obuch,
  :uid_otdel, :id_otdel, :uid_kaf, :id_kaf, :id_semestrnumber, :uid_semestr, :id_otdelenie, :uid_otdelenie,
  :uid_bank, :id_bank, :uid_traj, :id_traj, :uid_dis, :id_disciplina, :uid_tip_atest, :id_tip_atest, :kv, :kp,
  :sb, :nb, :procentvop, :procentball, :ocenkav, :ocenkab, :oDetailres, :is_deleted, :KGPAB, :kGPAV,
  :uid_lang, :id_lang
WHERE NOT EXISTS (SELECT 1 FROM LocalTable_Res R
                  WHERE R.uid_bank = :uid_bank AND R.uid_stud = :uid_stud AND R.is_deleted = 0);
SELECT changes() AS stored;
