#pragma once
// The chooser's status of a discipline as the student reads it.

#include <QDate>
#include <QString>

namespace texts {

// The eligibility batch's check_status 0 to 4 in the current language (4 with its control date);
// batchText, what the batch wrote, for a status this client does not know.
QString disciplineStatus(qint64 status, const QDate &controlDate, const QString &batchText);

} // namespace texts
