#pragma once
// The TDS stand-in of tests/support/tds_standin.py, started with a script and stopped when this
// goes; its log read back, and the server made slow, hung or gone, or a reply cut, while it runs.

#include "data/connection.h"

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class StandIn
{
public:
    explicit StandIn(const QJsonObject &script);
    ~StandIn();
    StandIn(const StandIn &) = delete;
    StandIn &operator=(const StandIn &) = delete;

    // 0 when it did not start.
    quint16 port() const { return port_; }
    QString logPath() const;
    // Entries of one kind ("login", "rpc", "batch", "stored", "traffic", "standin-error"); every
    // entry for an empty kind.
    QList<QJsonObject> log(const QString &kind) const;
    // The last statement the server received, as an RPC or a batch.
    QJsonObject lastCall() const;

    // Every reply, the login's too, comes ms later; a cancel meanwhile is acknowledged at once.
    void setDelay(int ms);
    // While held, requests are received and logged and nothing is answered, cancels neither.
    void hold(bool held);
    // While gone, open connections are closed, and new ones as soon as they are accepted.
    void setGone(bool gone);
    // The next request whose statement contains text is logged, then its connection is closed
    // without a reply. Once.
    void cutReplyTo(const QString &text);

private:
    void writeControl();

    QTemporaryDir dir_;
    QProcess process_;
    quint16 port_ = 0;
    QJsonObject control_;
    int cuts_ = 0;
};

// Credentials naming the stand-in listening on port.
Credentials standInCredentials(quint16 port);
// Connections through unixODBC and FreeTDS to the server the credentials name, whatever the
// build's driver, waiting for it no longer than deadlines.
DatabaseFactory freeTdsFactory(ServerDeadlines deadlines);
