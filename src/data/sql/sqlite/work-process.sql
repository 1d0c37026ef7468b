SELECT title_ru, title_kz, title_eng, count_on_ball, count_on_vop, timer_vop, check_control_date
FROM TableWorkProcent
