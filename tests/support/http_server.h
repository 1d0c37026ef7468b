#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: paths map to bodies; a path may be cut off
// after some bytes, the connection closing half-way, or stall there, or be refused with a status;
// anything else is 404.

#include <QByteArray>
#include <QHash>
#include <QTcpServer>

class HttpServer : public QObject
{
    Q_OBJECT
public:
    HttpServer();
    QString base() const; // "http://127.0.0.1:<port>"
    void serve(const QString &path, const QByteArray &body, qint64 cutAfter = -1);
    // Sends the first bytes and then nothing more, the connection held open.
    void serveStalled(const QString &path, const QByteArray &body, qint64 after);
    // Answers with that status and reason and no body, e.g. 403 "Forbidden".
    void refuse(const QString &path, int status, const QByteArray &reason);
    void remove(const QString &path);
    int requests() const { return requests_; }

private:
    void answer(QTcpSocket *socket);

    QTcpServer server_;
    QHash<QString, std::pair<QByteArray, qint64>> files_;
    QHash<QString, qint64> stalled_;
    QHash<QString, QByteArray> refused_; // path: "<status> <reason>"
    int requests_ = 0;
};
