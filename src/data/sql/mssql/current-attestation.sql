SELECT uid_tip_atest, id_tip_atest, atest_ru, atest_kz, atest_eng FROM [Quorvanta].TableAtest WHERE current_atest = 1
