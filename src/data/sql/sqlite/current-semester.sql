SELECT uid_semestr, id_semestrnumber, term, num_kurs FROM TableSemestr
WHERE num_kurs = :num_kurs AND current_semestr = 1
