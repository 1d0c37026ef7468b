SELECT LTTD.*, TS.num_kurs
FROM [Quorvanta].LocalTable_TrajectoryDis LTTD
LEFT JOIN [Quorvanta].LocalTable_BankDis LTBD ON LTBD.uid_bank = LTTD.uid_bank
LEFT JOIN [Quorvanta].TableSemestr TS ON TS.uid_semestr = LTBD.uid_semestr
WHERE LTTD.uid_traj = :uid_traj
  AND LTTD.uid_bank IN (
    SELECT B.uid_bank FROM [Quorvanta].LocalTable_BankDis B
    WHERE B.uid_semestr IN (
      SELECT S.uid_semestr FROM [Quorvanta].TableSemestr S
      WHERE S.num_kurs = (SELECT K.num_kurs FROM [Quorvanta].TableSemestr K WHERE K.uid_semestr = :uid_semestr_kurs)))
