#pragma once
// The detail document of a saved result (detailres): one element a question with its number,
// topic, the student's answer and the key.

#include "data/database.h"

#include <QVariant>

// The rows of a detail document (text or bytes), columns named as the detail grid's fields:
// uid_vop, rowid, idvop, Tema, VashOtv, PravOtv, Ball, typeshab, zakotk. A document that is not
// XML gives no rows; the rows stop at a "rowid" or "idvop" that is not an integer.
ResultSet detailRows(const QVariant &detailres);
