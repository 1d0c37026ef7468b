#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: paths map to bodies; a path may be cut off
// after some bytes, the connection closing half-way; anything else is 404.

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
    void remove(const QString &path);
    int requests() const { return requests_; }

private:
    void answer(QTcpSocket *socket);

    QTcpServer server_;
    QHash<QString, std::pair<QByteArray, qint64>> files_;
    int requests_ = 0;
};
