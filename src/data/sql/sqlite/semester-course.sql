SELECT uid_semestr, num_kurs FROM TableSemestr WHERE uid_semestr = :uid_semestr_kurs
