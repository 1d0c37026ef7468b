/*
 * Looks up a bank's part by trying the candidate names of a zone in order, one query each, until
 * one returns a row.
 */
#include "bank_parts.h"

#include "zones.h"

bool isPartFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0)) &&
           name != u"." && name != u"..";
}

Result<std::optional<BankPart>> findBankPart(MainConnection &connection, const QString &uidBank,
                                             const QString &zoneName)
{
    for (const QString &candidate : partNameCandidates(zoneName)) {
        if (!isPartFileName(candidate))
            continue;
        const Result<ResultSet> part =
            connection.query(Statement::MediaPart,
                             {{QStringLiteral("uid_bank"), uidBank}, {QStringLiteral("mediafilename"), candidate}});
        // A failed read ends the search at once, so it is not mistaken for a missing part.
        if (!part)
            return part.failure();
        if (!part->isEmpty())
            return std::optional<BankPart>(BankPart{candidate, part->bytes(0, u"mediadata")});
    }
    // A successful result holding an empty optional: the bank was read and has no such part.
    return std::optional<BankPart>();
}
