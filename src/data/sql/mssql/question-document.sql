SELECT PDFStream FROM [Quorvanta].LocalTable_DocumentPart WHERE uid_bank = :uid_bank AND uid_vop = :uid_vop
