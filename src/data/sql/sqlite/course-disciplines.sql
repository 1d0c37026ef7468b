SELECT LTTD.*, TS.num_kurs
FROM LocalTable_TrajectoryDis LTTD
LEFT JOIN LocalTable_BankDis LTBD ON LTBD.uid_bank = LTTD.uid_bank
LEFT JOIN TableSemestr TS ON TS.uid_semestr = LTBD.uid_semestr
WHERE LTTD.uid_traj = :uid_traj
  AND LTTD.uid_bank IN (
    SELECT B.uid_bank FROM LocalTable_BankDis B
    WHERE B.uid_semestr IN (
      SELECT S.uid_semestr FROM TableSemestr S
      WHERE S.num_kurs = (SELECT K.num_kurs FROM TableSemestr K WHERE K.uid_semestr = :uid_semestr_kurs)))
