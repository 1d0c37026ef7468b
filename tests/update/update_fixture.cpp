#include "update_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

Updater::Ending runToEnd(Updater &updater)
{
    QSignalSpy ended(&updater, &Updater::finished);
    updater.start();
    if (!ended.wait(60000) || ended.count() != 1)
        return {Updater::Result::Cancelled, Outcome(QStringLiteral("no end"))};
    return ended.first().first().value<Updater::Ending>();
}

void UpdateFixture::start()
{
    server = std::make_unique<HttpServer>();
    QDir(folder.path()).removeRecursively();
    QVERIFY(QDir().mkpath(folder.path()));
    QFile f(folder.filePath(QStringLiteral("quizorium-student")));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(client);
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void UpdateFixture::publish(const QString &version, const std::function<void(UpdateInfo &)> &edit,
                            const QByteArray &signingKey)
{
    UpdateInfo info;
    info.version = *parseVersion(version);
    for (const auto &[name, bytes] :
         {std::pair{QStringLiteral("quizorium-student"), newClient}, std::pair{QStringLiteral("Runer"), newViewer}}) {
        info.files.append(
            {name, info.version, bytes.size(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256),
             QUrl(server->base() + QStringLiteral("/files/") + name + QStringLiteral("?dl=1")), std::nullopt});
        server->serve(QStringLiteral("/files/") + name + QStringLiteral("?dl=1"), bytes);
    }
    if (edit)
        edit(info);
    const QByteArray text = writeUpdateInfo(info);
    server->serve(QStringLiteral("/StudentSetup.inf?dl=1"), text);
    server->serve(QStringLiteral("/StudentSetup.inf.sig?dl=1"),
                  signMessage(signingKey.isEmpty() ? privateKey : signingKey, text));
}

QString UpdateFixture::infoUrl() const
{
    return server->base() + QStringLiteral("/StudentSetup.inf?dl=1");
}

Updater::Ending UpdateFixture::update()
{
    Updater updater(QUrl(infoUrl()), publicKeyOf(privateKey), folder.path(), kInstalled);
    return runToEnd(updater);
}

void UpdateFixture::verifyUntouched()
{
    QCOMPARE(readAll(folder.filePath(QStringLiteral("quizorium-student"))), client);
    const QStringList left = QDir(folder.path()).entryList(QDir::Files);
    QCOMPARE(left, QStringList{QStringLiteral("quizorium-student")}); // no temporary files stay
}

void UpdateFixture::addFetchFaults()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("said"); // how the message begins
    const QString unreadable = QStringLiteral("Сервер обновлений не отдал ");
    QTest::newRow("server unreachable") << QStringLiteral("closed")
                                        << QStringLiteral("Сервер обновлений недоступен: 127.0.0.1:");
    QTest::newRow("information missing") << QStringLiteral("missing")
                                         << QStringLiteral("На сервере обновлений нет файла по адресу http://");
    QTest::newRow("information refused") << QStringLiteral("refused")
                                         << unreadable + QStringLiteral("сведения об обновлении: ");
    QTest::newRow("signature refused") << QStringLiteral("signature")
                                       << unreadable + QStringLiteral("подпись сведений об обновлении: ");
    QTest::newRow("TLS failure") << QStringLiteral("tls")
                                 << QStringLiteral("Защищённое соединение с сервером обновлений 127.0.0.1:");
}

QString UpdateFixture::faultyInfoUrl(const QString &fault)
{
    QString url = infoUrl();
    if (fault != u"missing")
        publish(QStringLiteral("1.0.0.1"));
    if (fault == u"closed") {
        QTcpServer closed; // a port nobody listens on once it closes
        if (closed.listen(QHostAddress::LocalHost))
            url.replace(server->base(), QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort()));
    } else if (fault == u"refused") {
        server->refuse(QStringLiteral("/StudentSetup.inf?dl=1"), 403, "Forbidden");
    } else if (fault == u"signature") {
        server->refuse(QStringLiteral("/StudentSetup.inf.sig?dl=1"), 500, "Internal Server Error");
    } else if (fault == u"tls") {
        url.replace(QStringLiteral("http://"), QStringLiteral("https://")); // the server speaks plain HTTP
    }
    return url;
}

void UpdateFixture::addPackageLists(bool unowned)
{
    QTest::addColumn<QString>("list"); // dpkg's list of the package's files
    QTest::addColumn<bool>("throughLink");
    QTest::addColumn<QString>("owner"); // empty: the update installs
    QTest::newRow("the student package") << QStringLiteral("quizorium-student.list") << false
                                         << QStringLiteral("quizorium-student");
    QTest::newRow("the operator package, with its architecture")
        << QStringLiteral("quizorium-operator:amd64.list") << false << QStringLiteral("quizorium-operator");
    QTest::newRow("reached through a link")
        << QStringLiteral("quizorium-student.list") << true << QStringLiteral("quizorium-student");
    if (unowned)
        QTest::newRow("another package's list") << QStringLiteral("vlc.list") << false << QString();
}

QString UpdateFixture::listedFolder(const QString &list, bool throughLink, const QTemporaryDir &dpkg,
                                    const QTemporaryDir &links)
{
    if (!QDir().mkpath(dpkg.filePath(QStringLiteral("info"))))
        return {};
    const QByteArray canonical = QFile::encodeName(QFileInfo(folder.path()).canonicalFilePath());
    writeFile(dpkg.filePath(QStringLiteral("info/") + list),
              "/.\n/opt\n" + canonical + "\n" + canonical + "/quizorium-student\n");
    if (!throughLink)
        return folder.path();
    const QString given = links.filePath(QStringLiteral("program"));
    return QFile::link(folder.path(), given) ? given : QString();
}
