#pragma once
// The media and document parts of a bank, found by the names their zones give.

#include "data/connection.h"

#include <QByteArray>
#include <QString>

#include <optional>

struct BankPart
{
    QString name; // the name the bank holds it under
    QByteArray data;
};

// A name that stays a file name inside a folder: no separator, no NUL, not "." or "..".
bool isPartFileName(const QString &name);

// The part a media or document zone names, looked for under each of the zone's candidate names
// that is a plain file name; nothing when the bank holds none of them, the driver's line when
// it cannot be read.
Result<std::optional<BankPart>> findBankPart(MainConnection &connection, const QString &uidBank,
                                             const QString &zoneName);
