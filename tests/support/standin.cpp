#include "standin.h"

#include "data/connection_string.h"
#include "data/odbc_database.h"

#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

StandIn::StandIn(const QJsonObject &script)
{
    QFile file(dir_.filePath(QStringLiteral("script.json")));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QJsonDocument(script).toJson());
    file.close();
    writeControl();
    process_.start(QStringLiteral(QUIZ_PYTHON),
                   {QStringLiteral(QUIZ_TDS_STANDIN), QStringLiteral("--script"), file.fileName(),
                    QStringLiteral("--log"), logPath(), QStringLiteral("--control"),
                    dir_.filePath(QStringLiteral("control.json"))});
    // Waits at most ten seconds for the first output. On a timeout, or when the line is not a
    // number, the port stays 0.
    if (process_.waitForReadyRead(10000))
        port_ = quint16(process_.readLine().trimmed().toUInt());
}

StandIn::~StandIn()
{
    // The wait ends the process before the members go, and with them the folder its files are in.
    process_.kill();
    process_.waitForFinished();
}

QString StandIn::logPath() const
{
    return dir_.filePath(QStringLiteral("log.jsonl"));
}

QList<QJsonObject> StandIn::log(const QString &kind) const
{
    QList<QJsonObject> out;
    QFile file(logPath());
    if (!file.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // The empty piece after the last newline, or a line only half written, does not parse,
        // gives an empty object and is skipped.
        const QJsonObject entry = QJsonDocument::fromJson(line).object();
        if (!entry.isEmpty() && (kind.isEmpty() || entry.value(QStringLiteral("kind")).toString() == kind))
            out << entry;
    }
    return out;
}

QJsonObject StandIn::lastCall() const
{
    QJsonObject last;
    for (const QJsonObject &entry : log({})) {
        const QString kind = entry.value(QStringLiteral("kind")).toString();
        if (kind == u"rpc" || kind == u"batch")
            last = entry;
    }
    return last;
}

void StandIn::setDelay(int ms)
{
    control_.insert(QStringLiteral("delay_ms"), ms);
    writeControl();
}

void StandIn::hold(bool held)
{
    control_.insert(QStringLiteral("hold"), held);
    writeControl();
}

void StandIn::setGone(bool gone)
{
    control_.insert(QStringLiteral("gone"), gone);
    writeControl();
}

void StandIn::cutReplyTo(const QString &text)
{
    control_.insert(QStringLiteral("cut"), text);
    // The number grows with each call, so asking for the same text twice still changes the file.
    control_.insert(QStringLiteral("cut_id"), ++cuts_);
    writeControl();
}

void StandIn::writeControl()
{
    // Replaced whole, so that the stand-in never reads half of it.
    QSaveFile file(dir_.filePath(QStringLiteral("control.json")));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(control_).toJson(QJsonDocument::Compact));
        file.commit();
    }
}

Credentials standInCredentials(quint16 port)
{
    return {QStringLiteral("127.0.0.1"), port, QStringLiteral("quizlogin"), QStringLiteral("secret"),
            QStringLiteral("Quorvanta")};
}

DatabaseFactory freeTdsFactory(ServerDeadlines deadlines)
{
    return [deadlines](const Credentials &cert) -> std::unique_ptr<Database> {
        return std::make_unique<OdbcDatabase>(sqlServerConnectionString(cert, QStringLiteral("FreeTDS")),
                                              Dialect::MsSql, deadlines);
    };
}
