// Asks the bus at the address given for the exam service's name and, once it has it, answers every
// method call that reaches /org/quizorium/Exam1 with the call's member name. Prints "owned" or
// "refused: ERROR" first.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>

#include <cstdio>

namespace {

class Answering : public QDBusVirtualObject
{
public:
    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        return connection.send(message.createReply(message.member()));
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::connectToBus(app.arguments().value(1), QStringLiteral("holder"));
    if (!bus.isConnected()) {
        std::printf("refused: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus.interface()->registerService(
        QStringLiteral("org.quizorium.Exam1"), QDBusConnectionInterface::DontQueueService);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        std::printf("refused: %s\n", qPrintable(reply.error().name()));
        return 1;
    }
    Answering answering;
    bus.registerVirtualObject(QStringLiteral("/org/quizorium/Exam1"), &answering);
    std::printf("owned\n");
    std::fflush(stdout);
    return app.exec();
}
