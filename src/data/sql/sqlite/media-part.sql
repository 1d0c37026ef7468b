SELECT mediadata FROM LocalTable_MediaPart WHERE uid_bank = :uid_bank AND mediafilename = :mediafilename COLLATE QUIZ_TEXT
