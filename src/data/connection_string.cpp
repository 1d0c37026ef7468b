#include "connection_string.h"

#include "database.h"

#include <QSysInfo>

QString odbcBraced(const QString &value)
{
    return u'{' + QString(value).replace(u'}', QStringLiteral("}}")) + u'}';
}

QString freeTdsValue(const QString &value)
{
    // FreeTDS ends a braced value at the first "}" and does not undo "}}": a value with "}"
    // goes unbraced, which is safe only while it holds no ";" to end it early.
    if (!value.contains(u'}'))
        return u'{' + value + u'}';
    if (value.contains(u';') || value.startsWith(u'{') || value != value.trimmed())
        throw DatabaseError(-1, Outcome(OutcomeCode::ConnectionValueUnsafe));
    return value;
}

bool isMicrosoftDriver(const QString &driver)
{
    return driver.contains(QLatin1String("Microsoft"), Qt::CaseInsensitive) ||
           driver.contains(QLatin1String("msodbcsql"), Qt::CaseInsensitive);
}

QString workstationName()
{
    return QSysInfo::machineHostName();
}

QString sqlServerConnectionString(const Credentials &cert, const QString &driver, bool trustServerCertificate)
{
    // The server's administrator sees who connects (sys.dm_exec_sessions: program_name, host_name).
    const QString app = QString::fromLatin1(kApplicationName), host = workstationName();
    // Microsoft's driver takes the port after the host, encrypts, and undoes "}}" in braces.
    if (isMicrosoftDriver(driver))
        return QStringLiteral("DRIVER=%1;Server=%2;Database=%3;UID=%4;PWD=%5;APP=%6;WSID=%7;Encrypt=yes;"
                              "TrustServerCertificate=%8")
            .arg(odbcBraced(driver), odbcBraced(cert.S + u',' + QString::number(cert.PP)), odbcBraced(cert.D),
                 odbcBraced(cert.L), odbcBraced(cert.P), odbcBraced(app), odbcBraced(host),
                 trustServerCertificate ? QStringLiteral("yes") : QStringLiteral("no"));
    return QStringLiteral("DRIVER=%1;SERVER=%2;PORT=%3;DATABASE=%4;UID=%5;PWD=%6;APP=%7;WSID=%8;TDS_Version=7.4;"
                          "ClientCharset=UTF-8")
        .arg(odbcBraced(driver), freeTdsValue(cert.S), QString::number(cert.PP), freeTdsValue(cert.D),
             freeTdsValue(cert.L), freeTdsValue(cert.P), freeTdsValue(app), freeTdsValue(host));
}
