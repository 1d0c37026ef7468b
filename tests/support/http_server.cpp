#include "http_server.h"

#include <QTcpSocket>
#include <QUrl>

HttpServer::HttpServer()
{
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString HttpServer::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

void HttpServer::serve(const QString &path, const QByteArray &body, qint64 cutAfter)
{
    refused_.remove(path);
    files_.insert(path, {body, cutAfter});
}

void HttpServer::serveStalled(const QString &path, const QByteArray &body, qint64 after)
{
    files_.insert(path, {body, -1});
    stalled_.insert(path, after);
}

void HttpServer::refuse(const QString &path, int status, const QByteArray &reason)
{
    remove(path);
    refused_.insert(path, QByteArray::number(status) + ' ' + reason);
}

void HttpServer::remove(const QString &path)
{
    files_.remove(path);
    stalled_.remove(path);
    refused_.remove(path);
}

void HttpServer::answer(QTcpSocket *socket)
{
    if (!socket->canReadLine())
        return;
    const QList<QByteArray> request = socket->readLine().split(' ');
    while (socket->canReadLine() && socket->readLine() != "\r\n") {
    }
    ++requests_;
    const QString target = request.size() > 1 ? QUrl::fromPercentEncoding(request[1]) : QString();
    const auto it = files_.constFind(target);
    if (it == files_.constEnd()) {
        socket->write("HTTP/1.1 " + refused_.value(target, "404 Not Found") +
                      "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    const auto &[body, cutAfter] = *it;
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\n\r\n");
    if (stalled_.contains(target)) {
        socket->write(body.left(stalled_.value(target)));
        socket->flush();
        return;
    }
    socket->write(cutAfter >= 0 ? body.left(cutAfter) : body);
    socket->flush();
    if (cutAfter >= 0)
        socket->abort();
    else
        socket->disconnectFromHost();
}
