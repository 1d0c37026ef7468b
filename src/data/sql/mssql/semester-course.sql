SELECT uid_semestr, num_kurs FROM [Quorvanta].TableSemestr WHERE uid_semestr = :uid_semestr_kurs
