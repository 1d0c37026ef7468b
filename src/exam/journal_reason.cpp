#include "journal_reason.h"

QString journalReason(const Outcome &why)
{
    return describeInRussian(why);
}
