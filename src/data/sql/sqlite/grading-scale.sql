SELECT * FROM TableRazBall WHERE defaultraz = 1
