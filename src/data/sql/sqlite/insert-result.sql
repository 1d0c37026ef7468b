INSERT INTO LocalTable_Res (uid_stud, id_special, uid_special, uid_srok, id_srok, uid_form_obuch, id_form_obuch,
  uid_otdel, id_otdel, uid_kaf, id_kaf, id_semestrnumber, uid_semestr, id_otdelenie, uid_otdelenie, uid_bank,
  id_bank, uid_traj, id_traj, uid_dis, id_disciplina, uid_tip_atest, id_tip_atest, kv, kp, sb, nb, procentv,
  procentb, ocenkav, ocenkab, detailres, is_deleted, kGPAb, kGPAv, uid_lang, id_lang)
VALUES (:uid_stud, :id_special, :uid_special, :uid_srok, :id_srok, :uid_form_obuch, :id_form_obuch,
  :uid_otdel, :id_otdel, :uid_kaf, :id_kaf, :id_semestrnumber, :uid_semestr, :id_otdelenie, :uid_otdelenie,
  :uid_bank, :id_bank, :uid_traj, :id_traj, :uid_dis, :id_disciplina, :uid_tip_atest, :id_tip_atest, :kv, :kp,
  :sb, :nb, :procentvop, :procentball, :ocenkav, :ocenkab, :oDetailres, :is_deleted, :KGPAB, :kGPAV,
  :uid_lang, :id_lang)
