SELECT * FROM [Quorvanta].TableRazBall WHERE defaultraz = 1
