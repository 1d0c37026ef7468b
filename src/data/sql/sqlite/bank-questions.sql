SELECT uid_vop, idvop, Tema, TypeVop, PravOtv, ZakOtk, typeshab, Ball, 0 AS DeletedTema, 0 AS SelectedVop,
  ifnull(length(CAST(PDFStream AS BLOB)), 0) AS SizePDF
FROM LocalTable_DocumentPart
WHERE uid_bank = :uid_bank
ORDER BY idvop
