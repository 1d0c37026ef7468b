#include "outcome_log.h"

#include <QMetaEnum>

QString logLine(const Outcome &o)
{
    // The driver's own code stands where its message would, as the driver's line reads.
    if (o.code == OutcomeCode::DriverReport)
        return o.args.value(0) + QStringLiteral(": ") + (o.causes.empty() ? QString() : logLine(o.causes.front()));
    QString line = o.code == OutcomeCode::Text
                       ? o.text
                       : QString::fromLatin1(QMetaEnum::fromType<OutcomeCode>().valueToKey(int(o.code)));
    if (!o.args.isEmpty())
        line += QStringLiteral(" [") + o.args.join(QStringLiteral(", ")) + u']';
    for (const Outcome &cause : o.causes)
        line += u'\n' + logLine(cause);
    if (!o.driverLine.isEmpty())
        line += u'\n' + o.driverLine;
    return line;
}
