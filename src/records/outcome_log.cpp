#include "outcome_log.h"

#include <QMetaEnum>

QString logLine(const Outcome &o)
{
    QStringList parts{QString::fromLatin1(QMetaEnum::fromType<OutcomeCode>().valueToKey(int(o.code)))};
    if (o.code == OutcomeCode::Text)
        parts << o.text;
    if (!o.args.isEmpty())
        parts << u'[' + o.args.join(QStringLiteral(", ")) + u']';
    for (const Outcome &cause : o.causes)
        parts << u'(' + logLine(cause) + u')';
    if (!o.driverLine.isEmpty())
        parts << o.driverLine;
    return parts.join(u' ');
}
