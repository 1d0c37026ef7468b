/*
 * Collects the sizes of one icon found in the resources, such as :/icons/connect-24.png for
 * "connect" at 24.
 */
#include "client_icon.h"

#include <QFile>

QIcon clientIcon(const char *name)
{
    QIcon icon;
    for (int size : {16, 24, 32}) {
        const QString file = QStringLiteral(":/icons/%1-%2.png").arg(QLatin1StringView(name)).arg(size);
        // A missing size is skipped; when none exists the icon stays null.
        if (QFile::exists(file))
            icon.addFile(file, QSize(size, size));
    }
    return icon;
}
