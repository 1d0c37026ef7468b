SELECT mediadata FROM [Quorvanta].LocalTable_MediaPart WHERE uid_bank = :uid_bank AND mediafilename = :mediafilename
