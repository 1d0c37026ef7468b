// The signed self-update against a real HTTP server on 127.0.0.1.

#include "http_server.h"
#include "recording_messenger.h"

#include "update/about_window.h"
#include "update/updater.h"
#include "ui/vertical_grid.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

const Version kInstalled{1, 0, 0, 0};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestUpdater : public QObject
{
    Q_OBJECT

    QTemporaryDir folder; // the program folder
    std::unique_ptr<HttpServer> server;
    QByteArray privateKey = QByteArray::fromHex("4ccd089b28ff96da9db6c346ec114e0f5b8a319f35aba624da8cf6ed4fb8a6fb");
    QByteArray client = QByteArray("old client ") + QByteArray(5000, 'o');
    QByteArray newClient = QByteArray("new client ") + QByteArray(70000, 'n');
    QByteArray newViewer = QByteArray("new viewer");

    // Publishes a release; edit may change the information text before it is signed.
    void publish(const QString &version, const std::function<void(UpdateInfo &)> &edit = {},
                 const QByteArray &signingKey = {})
    {
        UpdateInfo info;
        info.version = *parseVersion(version);
        for (const auto &[name, bytes] : {std::pair{QStringLiteral("quizorium-student"), newClient},
                                          std::pair{QStringLiteral("Runer"), newViewer}}) {
            info.files.append({name, info.version, bytes.size(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256),
                               QUrl(server->base() + QStringLiteral("/files/") + name + QStringLiteral("?dl=1"))});
            server->serve(QStringLiteral("/files/") + name + QStringLiteral("?dl=1"), bytes);
        }
        if (edit)
            edit(info);
        const QByteArray text = writeUpdateInfo(info);
        server->serve(QStringLiteral("/StudentSetup.inf?dl=1"), text);
        server->serve(QStringLiteral("/StudentSetup.inf.sig?dl=1"), signMessage(signingKey.isEmpty() ? privateKey : signingKey, text));
    }

    QString infoUrl() const { return server->base() + QStringLiteral("/StudentSetup.inf?dl=1"); }

    Updater::Outcome update()
    {
        Updater updater(QUrl(infoUrl()), publicKeyOf(privateKey), folder.path(), kInstalled);
        return updater.run();
    }

    void verifyUntouched()
    {
        QCOMPARE(readAll(folder.filePath(QStringLiteral("quizorium-student"))), client);
        const QStringList left = QDir(folder.path()).entryList(QDir::Files);
        QCOMPARE(left, QStringList{QStringLiteral("quizorium-student")}); // no temporary files stay
    }

private Q_SLOTS:
    void init()
    {
        server = std::make_unique<HttpServer>();
        QFile f(folder.filePath(QStringLiteral("quizorium-student")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(client);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::remove(folder.filePath(QStringLiteral("Runer")));
    }

    void kilobyteFormat_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << QStringLiteral("ru_RU") << QStringLiteral("0");
        QTest::newRow("1536 comma") << qint64(1536) << QStringLiteral("ru_RU") << QStringLiteral("1,5");
        QTest::newRow("1536 point") << qint64(1536) << QStringLiteral("en_US") << QStringLiteral("1.5");
        QTest::newRow("10240") << qint64(10240) << QStringLiteral("ru_RU") << QStringLiteral("10");
        QTest::newRow("rounded") << qint64(1029) << QStringLiteral("en_US") << QStringLiteral("1");   // 1.0049
        QTest::newRow("two decimals") << qint64(1034) << QStringLiteral("en_US") << QStringLiteral("1.01");
        QTest::newRow("no grouping") << qint64(2048000) << QStringLiteral("en_US") << QStringLiteral("2000");
    }

    void kilobyteFormat()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, locale);
        QTEST(kilobytes(bytes, QLocale(locale)), "text");
    }

    void addresses()
    {
        QCOMPARE(fileNameFromUrl(QStringLiteral("https://x.org/s/abc/StudentSetup.inf?dl=1"), QStringLiteral("p")),
                 QStringLiteral("StudentSetup.inf"));
        QCOMPARE(fileNameFromUrl(QStringLiteral("https://x.org/a.inf"), QStringLiteral("proposed")), QStringLiteral("proposed"));
        QCOMPARE(signatureUrl(QUrl(QStringLiteral("https://x.org/a.inf?dl=1"))).toString(), QStringLiteral("https://x.org/a.inf.sig?dl=1"));
        QVERIFY(isAcceptedUpdateUrl(QUrl(QStringLiteral("https://updates.college.kz/a.inf"))));
        QVERIFY(isAcceptedUpdateUrl(QUrl(QStringLiteral("http://127.0.0.1:8080/a.inf"))));
        QVERIFY(!isAcceptedUpdateUrl(QUrl(QStringLiteral("http://updates.college.kz/a.inf"))));
        QVERIFY(!isAcceptedUpdateUrl(QUrl(QStringLiteral("ftp://127.0.0.1/a.inf"))));
    }

    void nothingToUpdate()
    {
        QCOMPARE(update().result, Updater::Result::NothingNew); // no information file
        publish(QStringLiteral("1.0.0.0"));
        QCOMPARE(update().result, Updater::Result::NothingNew); // no newer version
        verifyUntouched();
    }

    void newerReleaseIsInstalled()
    {
        publish(QStringLiteral("1.0.0.1"));
        Updater updater(QUrl(infoUrl()), publicKeyOf(privateKey), folder.path(), kInstalled);
        qint64 last = -1, total = -1;
        connect(&updater, &Updater::fileProgress, this, [&](const QString &name, qint64 received, qint64 size) {
            if (name == u"quizorium-student") {
                QVERIFY(received >= last);
                last = received;
                total = size;
            }
        });
        QCOMPARE(updater.run().result, Updater::Result::Installed);
        QCOMPARE(last, newClient.size());
        QCOMPARE(total, newClient.size());
        QCOMPARE(readAll(folder.filePath(QStringLiteral("quizorium-student"))), newClient);
        QCOMPARE(readAll(folder.filePath(QStringLiteral("Runer"))), newViewer);
        QVERIFY(QFile::permissions(folder.filePath(QStringLiteral("quizorium-student"))) & QFile::ExeOwner);
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("quizorium-student.download"))));
    }

    void badReleasesInstallNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("result");
        const int rejected = int(Updater::Result::Rejected), failed = int(Updater::Result::Failed);
        QTest::newRow("a changed file") << QStringLiteral("file") << rejected;
        QTest::newRow("a changed information file") << QStringLiteral("info") << rejected;
        QTest::newRow("signed with another key") << QStringLiteral("key") << rejected;
        QTest::newRow("no signature") << QStringLiteral("nosig") << rejected;
        QTest::newRow("a path out of the folder") << QStringLiteral("path") << rejected;
        QTest::newRow("a file over plain HTTP elsewhere") << QStringLiteral("http") << rejected;
        QTest::newRow("the connection closes mid-file") << QStringLiteral("cut") << failed;
    }

    void badReleasesInstallNothing()
    {
        QFETCH(QString, fault);
        QFETCH(int, result);
        QByteArray otherKey = privateKey;
        otherKey[0] = char(otherKey[0] ^ 1);
        publish(QStringLiteral("1.0.0.1"),
                [&](UpdateInfo &info) {
                    if (fault == u"path")
                        info.files[1].name = QStringLiteral("../escape");
                    if (fault == u"http")
                        info.files[1].url = QUrl(QStringLiteral("http://updates.example/Runer"));
                },
                fault == u"key" ? otherKey : QByteArray());
        const QString clientPath = QStringLiteral("/files/quizorium-student?dl=1");
        if (fault == u"file") {
            QByteArray changed = newClient;
            changed[100] = 'X';
            server->serve(clientPath, changed);
        } else if (fault == u"info") {
            server->serve(QStringLiteral("/StudentSetup.inf?dl=1"),
                          writeUpdateInfo({*parseVersion(QStringLiteral("1.0.0.2")), {}}));
        } else if (fault == u"nosig") {
            server->remove(QStringLiteral("/StudentSetup.inf.sig?dl=1"));
        } else if (fault == u"cut") {
            server->serve(clientPath, newClient, 20000);
        }
        const Updater::Outcome outcome = update();
        QCOMPARE(int(outcome.result), result);
        QVERIFY(!outcome.message.isEmpty());
        verifyUntouched();
        QVERIFY(!QFile::exists(QDir(folder.path()).absoluteFilePath(QStringLiteral("../escape"))));
    }

    void releaseMadeWithTheTool()
    {
        QTemporaryDir work;
        const QString tool = QStringLiteral(QUIZ_TOOL_PATH);
        const QString key = work.filePath(QStringLiteral("college.key"));
        QProcess keygen;
        keygen.start(tool, {QStringLiteral("update"), QStringLiteral("keygen"), key});
        QVERIFY(keygen.waitForFinished());
        QCOMPARE(keygen.exitCode(), 0);
        const QByteArray publicKey = QByteArray::fromHex(keygen.readAllStandardOutput().trimmed());
        QCOMPARE(publicKey.size(), 32);
        QVERIFY(!(QFile::permissions(key) & (QFile::ReadGroup | QFile::ReadOther)));

        QDir(work.path()).mkdir(QStringLiteral("release"));
        QFile release(work.filePath(QStringLiteral("release/quizorium-student")));
        QVERIFY(release.open(QIODevice::WriteOnly));
        release.write(newClient);
        release.close();
        const QString info = work.filePath(QStringLiteral("update.inf"));
        QProcess make;
        make.start(tool, {QStringLiteral("update"), QStringLiteral("make-info"), QStringLiteral("--version"), QStringLiteral("1.0.0.1"),
                          QStringLiteral("--base-url"), server->base() + QStringLiteral("/rel"), QStringLiteral("--key"), key,
                          work.filePath(QStringLiteral("release")), info});
        QVERIFY(make.waitForFinished());
        QCOMPARE(make.exitCode(), 0);
        server->serve(QStringLiteral("/update.inf"), readAll(info));
        server->serve(QStringLiteral("/update.inf.sig"), readAll(info + QStringLiteral(".sig")));
        server->serve(QStringLiteral("/rel/quizorium-student"), newClient);
        Updater updater(QUrl(server->base() + QStringLiteral("/update.inf")), publicKey, folder.path(), kInstalled);
        QCOMPARE(updater.run().result, Updater::Result::Installed);
        QCOMPARE(readAll(folder.filePath(QStringLiteral("quizorium-student"))), newClient);
    }

    void aboutWindow()
    {
        RecordingMessenger messenger;
        int restarts = 0;
        UpdateSettings settings{QStringLiteral("Колледж"), infoUrl(), publicKeyOf(privateKey), folder.path(),
                                [&] { ++restarts; }};
        AboutWindow about({(6 << 16) | 4, (1 << 16) | 1}, messenger, settings);
        QCOMPARE(about.windowTitle(), QStringLiteral("О программе"));
        about.show();
        QCOMPARE(about.infoGrid->value(QStringLiteral("version")), QStringLiteral("Версия: 6.4.1.1"));
        QCOMPARE(about.infoGrid->value(QStringLiteral("updateAddress")), infoUrl());
        QCOMPARE(about.infoGrid->value(QStringLiteral("company")), QStringLiteral("Колледж"));
        QCOMPARE(about.progress(), QStringLiteral("0 из 0"));

        // Version 6.4.1.1 is newer than any release here: nothing to install.
        publish(QStringLiteral("1.0.0.1"));
        QTest::mouseClick(about.updateButton, Qt::LeftButton);
        QCOMPARE(messenger.shown, QStringList{QStringLiteral("i:Новых обновлений не найдено.")});

        AboutWindow older({1 << 16, 0}, messenger, settings);
        older.show();
        messenger.shown.clear();
        QTest::mouseClick(older.updateButton, Qt::LeftButton);
        QCOMPARE(messenger.shown, QStringList{QStringLiteral("i:Для завершения установки обновления программа будет перезапущена.")});
        QCOMPARE(restarts, 1);
        QVERIFY(older.progress().endsWith(QStringLiteral(" из ") + kilobytes(newViewer.size())));
        older.hide();
        older.show();
        QCOMPARE(older.progress(), QStringLiteral("0 из 0")); // reset at every showing
        QTest::mouseClick(older.closeButton, Qt::LeftButton);
        QVERIFY(!older.isVisible());
    }
};

QTEST_MAIN(TestUpdater)
#include "tst_updater.moc"
