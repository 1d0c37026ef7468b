// The signed self-update against a real HTTP server on 127.0.0.1.

#include "update_fixture.h"

#include "data/credentials_file.h"
#include "update/package_owner.h"
#include "update/update_install.h"
#include "update/updater.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Every entry of a folder, recursively: its kind, mode and bytes, for a byte-for-byte comparison.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    // Sorted by relative path, so two snapshots compare equal whatever order the directory
    // iterator walks in.
    QMap<QString, QByteArray> out;
    // Hidden and System are asked for so that a leftover dot-file or a dangling link would show up
    // as a difference too.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Zeroed first, so an entry that vanishes before lstat() reads as mode 0; lstat()
        // describes a link itself and not its target.
        struct stat st = {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        // The mode is written in octal with its type bits: a 0644 file becomes "100644:" plus its
        // bytes, a 0755 folder just "40755:". Whatever is not a regular file has nothing after the
        // colon.
        out.insert(QDir(folder).relativeFilePath(path),
                   QByteArray::number(st.st_mode, 8) + ':' + (S_ISREG(st.st_mode) ? readAll(path) : QByteArray()));
    }
    return out;
}

// Runs quizorium-tool to its end: its exit status, standard error in errors, standard output in output.
int runTool(const QStringList &args, QString *errors = nullptr, QString *output = nullptr)
{
    QProcess tool;
    tool.start(QStringLiteral(QUIZ_TOOL_PATH), args);
    if (!tool.waitForFinished(60000))
        return -1;
    if (errors)
        *errors = QString::fromUtf8(tool.readAllStandardError());
    if (output)
        *output = QString::fromUtf8(tool.readAllStandardOutput());
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

} // namespace

class TestUpdater : public UpdateFixture
{
    Q_OBJECT

    // A signing key, a release folder and where the information on it goes.
    struct Release
    {
        QTemporaryDir work;
        QString key = work.filePath(QStringLiteral("college.key"));
        QString folder = work.filePath(QStringLiteral("release"));
        QString info = work.filePath(QStringLiteral("update.inf"));
        // The tool's make-info of this release with its files under base.
        QStringList makeInfo(const QString &base) const
        {
            return {QStringLiteral("update"),
                    QStringLiteral("make-info"),
                    QStringLiteral("--version"),
                    QStringLiteral("1.0.0.1"),
                    QStringLiteral("--base-url"),
                    base,
                    QStringLiteral("--key"),
                    key,
                    folder,
                    info};
        }
    };

    // The key made and the new client in the release folder.
    void makeRelease(const Release &release)
    {
        QCOMPARE(runTool({QStringLiteral("update"), QStringLiteral("keygen"), release.key}), 0);
        QVERIFY(QDir().mkpath(release.folder));
        writeFile(release.folder + QStringLiteral("/quizorium-student"), newClient);
    }

private Q_SLOTS:
    void init() { start(); }

    void versionText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("read"); // empty: refused
        QTest::newRow("four numbers") << QStringLiteral("1.0.0.1") << QStringLiteral("1.0.0.1");
        // Outer spaces are dropped, and 65535 is the largest number let through; the row with
        // 65536 stands on the other side of the limit.
        QTest::newRow("spaces around") << QStringLiteral(" 2.10.0.65535 ") << QStringLiteral("2.10.0.65535");
        QTest::newRow("three numbers") << QStringLiteral("1.0.0") << QString();
        QTest::newRow("five numbers") << QStringLiteral("1.0.0.1.2") << QString();
        QTest::newRow("over 65535") << QStringLiteral("1.0.0.65536") << QString();
        QTest::newRow("a letter after") << QStringLiteral("1.0.0.1x") << QString();
        QTest::newRow("negative") << QStringLiteral("1.0.-1.0") << QString();
    }

    void versionText()
    {
        QFETCH(QString, text);
        QFETCH(QString, read);
        const auto version = parseVersion(text);
        // A refused text becomes an empty string, which equals the empty expected column, so one
        // comparison serves accepted and refused rows.
        QCOMPARE(version ? version->toString() : QString(), read);
        // Numbers compare as numbers, not as text.
        QVERIFY(*parseVersion(QStringLiteral("1.0.0.10")) > *parseVersion(QStringLiteral("1.0.0.9")));
    }

    void kilobyteFormat_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << QStringLiteral("ru_RU") << QStringLiteral("0");
        // 1536 / 1024 = 1.5, with the decimal sign of the given locale and no trailing zero.
        QTest::newRow("1536 comma") << qint64(1536) << QStringLiteral("ru_RU") << QStringLiteral("1,5");
        QTest::newRow("1536 point") << qint64(1536) << QStringLiteral("en_US") << QStringLiteral("1.5");
        QTest::newRow("10240") << qint64(10240) << QStringLiteral("ru_RU") << QStringLiteral("10");
        QTest::newRow("rounded") << qint64(1029) << QStringLiteral("en_US") << QStringLiteral("1"); // 1.0049
        // 1034 / 1024 = 1.0098, which rounds up to 1.01; the row before rounds down to 1.00 and
        // loses its decimals.
        QTest::newRow("two decimals") << qint64(1034) << QStringLiteral("en_US") << QStringLiteral("1.01");
        // 2048000 / 1024 = 2000, which en_US would by default write as 2,000; the group separator
        // has to be left out.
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
        QCOMPARE(signatureUrl(QUrl(QStringLiteral("https://x.org/a.inf?dl=1"))).toString(),
                 QStringLiteral("https://x.org/a.inf.sig?dl=1"));
        // Which addresses are accepted: tst_client_config, beside the settings that give them.
    }

    void nothingToUpdate()
    {
        publish(QStringLiteral("1.0.0.0"));
        QCOMPARE(update().result, Updater::Result::NothingNew); // no newer version
        verifyUntouched();
    }

    void aFailedFetchIsNoUpdateFound_data() { addFetchFaults(); }

    void aFailedFetchIsNoUpdateFound()
    {
        QFETCH(QString, fault);
        QFETCH(QString, said);
        Updater updater(QUrl(faultyInfoUrl(fault)), publicKeyOf(privateKey), folder.path(), kInstalled);
        const Updater::Ending outcome = runToEnd(updater);
        QCOMPARE(outcome.result, Updater::Result::Unavailable);
        QVERIFY2(toldOf(outcome).startsWith(said), qPrintable(toldOf(outcome)));
        verifyUntouched();
    }

    void aFolderThePackageInstalledIsLeftToThePackageManager_data() { addPackageLists(); }

    void aFolderThePackageInstalledIsLeftToThePackageManager()
    {
        QFETCH(QString, list);
        QFETCH(bool, throughLink);
        QFETCH(QString, owner);
        const QTemporaryDir dpkg;
        const QTemporaryDir links;
        const QString given = listedFolder(list, throughLink, dpkg, links);
        QCOMPARE(owningPackage(given, dpkg.path()), owner);
        publish(QStringLiteral("1.0.0.1"));
        const int requests = server->requests();
        Updater updater(QUrl(infoUrl()), publicKeyOf(privateKey), given, kInstalled);
        updater.packageDatabase = dpkg.path();
        const Updater::Ending outcome = runToEnd(updater);
        if (owner.isEmpty()) {
            QCOMPARE(outcome.result, Updater::Result::Installed);
            return;
        }
        QCOMPARE(outcome.result, Updater::Result::NotAllowed);
        QVERIFY(toldOf(outcome).contains(QStringLiteral("менеджер пакетов")) && toldOf(outcome).contains(owner));
        QCOMPARE(server->requests(), requests); // refused before anything is fetched
        verifyUntouched();
    }

    void newerReleaseIsInstalled()
    {
        publish(QStringLiteral("1.0.0.1"));
        Updater updater(QUrl(infoUrl()), publicKeyOf(privateKey), folder.path(), kInstalled);
        // The progress counts the whole release, not the file on its way.
        const qint64 release = newClient.size() + newViewer.size();
        qint64 last = -1;
        connect(&updater, &Updater::progress, this, [&](qint64 received, qint64 total) {
            QVERIFY(received >= last);
            QCOMPARE(total, release);
            last = received;
        });
        QCOMPARE(runToEnd(updater).result, Updater::Result::Installed);
        QCOMPARE(last, release);
        QCOMPARE(readAll(folder.filePath(QStringLiteral("quizorium-student"))), newClient);
        QCOMPARE(readAll(folder.filePath(QStringLiteral("Runer"))), newViewer);
        QVERIFY(QFile::permissions(folder.filePath(QStringLiteral("quizorium-student"))) & QFile::ExeOwner);
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("quizorium-student.download"))));
    }

    void badReleasesInstallNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("says"); // what the message tells of it
        const int rejected = int(Updater::Result::Rejected), failed = int(Updater::Result::Failed);
        const QString mismatch = QStringLiteral("файл \"quizorium-student\" не совпадает с подписанным описанием");
        // The operator reads what to publish, not that a key is wrong.
        const QString notCollegeSigned = QStringLiteral("не подписаны ключом колледжа");
        QTest::newRow("a changed file") << QStringLiteral("file") << rejected << mismatch;
        QTest::newRow("a changed information file") << QStringLiteral("info") << rejected << notCollegeSigned;
        QTest::newRow("signed with another key") << QStringLiteral("key") << rejected << notCollegeSigned;
        QTest::newRow("no signature") << QStringLiteral("nosig") << rejected << QStringLiteral("нет подписи");
        QTest::newRow("a path out of the folder")
            << QStringLiteral("path") << rejected << QStringLiteral("\"../escape\" оказался бы вне папки программы");
        QTest::newRow("a file over plain HTTP elsewhere")
            << QStringLiteral("http") << rejected << QStringLiteral("файл \"Runer\" предлагается не по https");
        QTest::newRow("the connection closes mid-file")
            << QStringLiteral("cut") << failed << QStringLiteral("загрузка файла \"quizorium-student\" прервалась");
        QTest::newRow("a file one byte longer than signed") << QStringLiteral("long1") << rejected << mismatch;
        QTest::newRow("a file far longer than signed") << QStringLiteral("long200000") << rejected << mismatch;
    }

    void badReleasesInstallNothing()
    {
        QFETCH(QString, fault);
        QFETCH(int, result);
        QFETCH(QString, says);
        QByteArray otherKey = privateKey;
        otherKey[0] = char(otherKey[0] ^ 1);
        publish(
            QStringLiteral("1.0.0.1"),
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
        } else if (fault.startsWith(u"long")) {
            server->serve(clientPath, newClient + QByteArray(fault.mid(4).toInt(), 'x'));
        }
        const Updater::Ending outcome = update();
        QCOMPARE(int(outcome.result), result);
        QVERIFY2(toldOf(outcome).contains(says), qPrintable(toldOf(outcome)));
        verifyUntouched();
        QVERIFY(!QFile::exists(QDir(folder.path()).absoluteFilePath(QStringLiteral("../escape"))));
    }

    void aFailureHalfWayLeavesTheFolderAsItWas_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("a folder where a file goes") << QStringLiteral("Runer");
        QTest::newRow("the second file's backup name taken") << QStringLiteral("Runer.backup");
    }

    void aFailureHalfWayLeavesTheFolderAsItWas()
    {
        QFETCH(QString, obstacle);
        // The old viewer is there too; something in the way of the second file.
        QFile viewer(folder.filePath(QStringLiteral("Runer")));
        if (obstacle != u"Runer") {
            QVERIFY(viewer.open(QIODevice::WriteOnly));
            viewer.write("old viewer");
            viewer.close();
        }
        QVERIFY(QDir(folder.path()).mkpath(obstacle + QStringLiteral("/inside")));
        publish(QStringLiteral("1.0.0.1"));
        const auto before = snapshot(folder.path());
        const Updater::Ending outcome = update();
        QCOMPARE(outcome.result, Updater::Result::Failed);
        QVERIFY(toldOf(outcome).contains(QStringLiteral("Runer")));
        QCOMPARE(snapshot(folder.path()), before);
        QDir(folder.filePath(obstacle)).removeRecursively();
    }

    void theNextStartSettlesAnInstallCutShort_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("finished: the backups go") << QStringLiteral("installed");
        QTest::newRow("cut short: the old files come back") << QStringLiteral("installing");
        QTest::newRow("cut short while downloading: the downloads go") << QStringLiteral("downloading");
    }

    void theNextStartSettlesAnInstallCutShort()
    {
        QFETCH(QString, state);
        // As a crash leaves it: the client replaced and backed up, the new viewer still staged.
        const QString target = folder.filePath(QStringLiteral("quizorium-student"));
        // In the downloading state nothing has been replaced yet: the old client is still in place
        // and there is no backup.
        if (state != u"downloading") {
            // A hard link keeps the old client's bytes and mode under the backup name.
            QCOMPARE(::link(QFile::encodeName(target).constData(),
                            QFile::encodeName(target + QStringLiteral(".backup")).constData()),
                     0);
            // The name must go before the new client is written. Opening the linked file for
            // writing would truncate the shared contents, and the backup with them.
            QFile::remove(target);
            QFile fresh(target);
            QVERIFY(fresh.open(QIODevice::WriteOnly));
            fresh.write(newClient);
            fresh.close();
        }
        QFile staged(folder.filePath(QStringLiteral("Runer.download")));
        QVERIFY(staged.open(QIODevice::WriteOnly));
        staged.write(newViewer);
        staged.close();
        QFile marker(folder.filePath(kInstallMarker));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        // hadOld tells the two files apart: the client has a backup to return to, the viewer was
        // not there before and has nothing to restore.
        marker.write(QStringLiteral(R"({"state": "%1", "files": [
            {"name": "quizorium-student", "downloaded": "quizorium-student.download", "hadOld": true},
            {"name": "Runer", "downloaded": "Runer.download", "hadOld": false}]})")
                         .arg(state)
                         .toUtf8());
        marker.close();
        settlePendingInstall(folder.path());
        // Two of the three states end with the old client, restored from its backup in one and
        // never replaced in the other.
        QCOMPARE(readAll(target), state == u"installed" ? newClient : client);
        // Hidden files are listed as well, so the marker is caught whatever its name; it has to go
        // together with the backup and the staged download.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("quizorium-student")});
    }

    void aReleaseSetsEachFilesMode()
    {
        publish(QStringLiteral("1.0.0.1"), [](UpdateInfo &info) {
            info.files[0].executable = false; // the release says so, whatever the old file was
            info.files[1].executable = true;
        });
        QCOMPARE(update().result, Updater::Result::Installed);
        struct stat st = {};
        QCOMPARE(::stat(QFile::encodeName(folder.filePath(QStringLiteral("Runer"))).constData(), &st), 0);
        // The mask drops the file type bits, and the comparison is exact: 0755 for the viewer,
        // 0644 for the client, although the old client was executable.
        QCOMPARE(st.st_mode & 0777, 0755u);
        QCOMPARE(::stat(QFile::encodeName(folder.filePath(QStringLiteral("quizorium-student"))).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0644u);
    }

    void noUpdateWhileAStudentIsSignedIn()
    {
        publish(QStringLiteral("1.0.0.1"));
        // Nobody at first; a student signs in while the files come.
        int asked = 0;
        Updater updater(QUrl(infoUrl()), publicKeyOf(privateKey), folder.path(), kInstalled);
        updater.studentSignedIn = [&] { return ++asked > 1; };
        const Updater::Ending outcome = runToEnd(updater);
        QCOMPARE(outcome.result, Updater::Result::NotAllowed);
        QCOMPARE(toldOf(outcome), QStringLiteral("Обновление не установлено: в программу вошёл студент; обновление "
                                                 "устанавливается, когда никто не вошёл и тест не идёт."));
        QCOMPARE(asked, 2);
        verifyUntouched();
        updater.studentSignedIn = [] { return true; };
        const int requests = server->requests();
        QCOMPARE(runToEnd(updater).result, Updater::Result::NotAllowed);
        QCOMPARE(server->requests(), requests); // refused before anything is fetched
    }

    void aFolderThisAccountCannotWriteIsNamed()
    {
        QTemporaryDir installed;
        QVERIFY(QFile::setPermissions(installed.path(),
                                      QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        const pid_t child = fork();
        if (child == 0) {
            // As a student's account would: root's installed folder is not theirs to change.
            if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                _exit(3);
            const Status writable = programFolderWritable(installed.path());
            _exit(!writable && describe(writable.failure()).contains(QStringLiteral("администратор")) ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QVERIFY(QFile::setPermissions(installed.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(programFolderWritable(installed.path()).ok());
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
        // keygen prints the public key as hex on standard output; the private one stays in the
        // file.
        const QByteArray publicKey = QByteArray::fromHex(keygen.readAllStandardOutput().trimmed());
        QCOMPARE(publicKey.size(), 32);
        QVERIFY(!(QFile::permissions(key) & (QFile::ReadGroup | QFile::ReadOther)));
        // A second keygen would strand every installed client: only with --force.
        const QByteArray first = readAll(key);
        QProcess again;
        again.start(tool, {QStringLiteral("update"), QStringLiteral("keygen"), key});
        QVERIFY(again.waitForFinished());
        QCOMPARE(again.exitCode(), 1);
        QCOMPARE(readAll(key), first);
        again.start(tool, {QStringLiteral("update"), QStringLiteral("keygen"), QStringLiteral("--force"),
                           work.filePath(QStringLiteral("other.key"))});
        QVERIFY(again.waitForFinished());
        QCOMPARE(again.exitCode(), 0);
        // On Unix Qt also reports the running user's rights in the User flags, so these are masked
        // out; what remains must be exactly read and write for the owner.
        QCOMPARE(QFile::permissions(work.filePath(QStringLiteral("other.key"))) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);

        QDir(work.path()).mkdir(QStringLiteral("release"));
        QFile release(work.filePath(QStringLiteral("release/quizorium-student")));
        QVERIFY(release.open(QIODevice::WriteOnly));
        release.write(newClient);
        release.close();
        // Set by hand so that make-info has an executable file to describe; the information text
        // is checked for executable=1 below.
        release.setPermissions(release.permissions() | QFile::ExeOwner);
        const QString info = work.filePath(QStringLiteral("update.inf"));
        QProcess make;
        make.start(tool,
                   {QStringLiteral("update"), QStringLiteral("make-info"), QStringLiteral("--version"),
                    QStringLiteral("1.0.0.1"), QStringLiteral("--base-url"), server->base() + QStringLiteral("/rel"),
                    QStringLiteral("--key"), key, work.filePath(QStringLiteral("release")), info});
        QVERIFY(make.waitForFinished());
        QCOMPARE(make.exitCode(), 0);
        server->serve(QStringLiteral("/update.inf"), readAll(info));
        server->serve(QStringLiteral("/update.inf.sig"), readAll(info + QStringLiteral(".sig")));
        server->serve(QStringLiteral("/rel/quizorium-student"), newClient);
        QVERIFY(readAll(info).contains("executable=1"));
        // The key comes from keygen and not from the fixture, so the tool and the updater have to
        // agree on the key, the text and the signature.
        Updater updater(QUrl(server->base() + QStringLiteral("/update.inf")), publicKey, folder.path(), kInstalled);
        QCOMPARE(runToEnd(updater).result, Updater::Result::Installed);
        QCOMPARE(readAll(folder.filePath(QStringLiteral("quizorium-student"))), newClient);
        QVERIFY(QFileInfo(folder.filePath(QStringLiteral("quizorium-student"))).isExecutable());
    }

    void makeInfoRefusesSecrets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("content"); // cert: a credentials file; key, pub: the signing keys
        QTest::newRow("Student.cert") << QStringLiteral("Student.cert") << QStringLiteral("cert");
        QTest::newRow("any .cert") << QStringLiteral("old.CERT") << QStringLiteral("text");
        QTest::newRow("credentials by another name") << QStringLiteral("settings.xml") << QStringLiteral("cert");
        QTest::newRow("the signing key") << QStringLiteral("college.key") << QStringLiteral("key");
        QTest::newRow("its public half") << QStringLiteral("college.key.pub") << QStringLiteral("pub");
        QTest::newRow("the key by another name") << QStringLiteral("notes") << QStringLiteral("key");
        QTest::newRow("any .key") << QStringLiteral("old.key") << QStringLiteral("text");
        QTest::newRow("the operator's tool") << QStringLiteral("quizorium-tool") << QStringLiteral("text");
        QTest::newRow("a hidden file") << QStringLiteral(".Student.cert") << QStringLiteral("text");
        QTest::newRow("a subfolder") << QStringLiteral("sub/Student.cert") << QStringLiteral("cert");
    }

    void makeInfoRefusesSecrets()
    {
        QFETCH(QString, name);
        QFETCH(QString, content);
        const Release release;
        makeRelease(release);
        const QString planted = release.folder + u'/' + name;
        QVERIFY(QDir().mkpath(QFileInfo(planted).path()));
        if (content == u"cert") {
            Credentials cert;
            cert.S = QStringLiteral("sql.college.local");
            cert.PP = 1433;
            cert.D = QStringLiteral("Quorvanta");
            cert.L = QStringLiteral("quiz_client");
            cert.P = QStringLiteral("секрет");
            QVERIFY(writeCredentialsFile(planted, cert));
        } else if (content == u"text") {
            writeFile(planted, "anything at all\n");
        } else {
            writeFile(planted, readAll(content == u"key" ? release.key : release.key + QStringLiteral(".pub")));
        }
        QString errors;
        QCOMPARE(runTool(release.makeInfo(server->base()), &errors), 1);
        QVERIFY2(errors.contains(name.section(u'/', 0, 0)) && errors.contains(QStringLiteral("нельзя публиковать")),
                 qPrintable(errors));
        QVERIFY(!QFile::exists(release.info));
        QVERIFY(!QFile::exists(release.info + QStringLiteral(".sig")));
    }

    // Files signed under an address the workstations refuse would be a release none of them takes.
    void makeInfoTakesOnlyAnAddressWorkstationsAccept_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("why"); // in the refusal
        const QString scheme = QStringLiteral("только по https://");
        QTest::newRow("https") << QStringLiteral("https://updates.college.example/rel") << 0 << QString();
        QTest::newRow("http to this computer") << QStringLiteral("http://127.0.0.1:8080/") << 0 << QString();
        QTest::newRow("http elsewhere") << QStringLiteral("http://updates.college.example/rel") << 2 << scheme;
        QTest::newRow("no scheme") << QStringLiteral("updates.college.example") << 2 << scheme;
        QTest::newRow("no server") << QStringLiteral("https://") << 2 << QStringLiteral("с именем сервера");
        QTest::newRow("a name and password") << QStringLiteral("https://upload:secret@updates.college.example/x") << 2
                                             << QStringLiteral("без имени входа и пароля");
        QTest::newRow("a name and password, and a query")
            << QStringLiteral("https://upload:secret@updates.college.example/x?y=") << 2
            << QStringLiteral("без имени входа и пароля");
        QTest::newRow("a query") << QStringLiteral("https://updates.college.example/x?y=") << 2
                                 << QStringLiteral("«?» или «#»");
        QTest::newRow("a fragment") << QStringLiteral("https://updates.college.example/x#y") << 2
                                    << QStringLiteral("«?» или «#»");
    }

    void makeInfoTakesOnlyAnAddressWorkstationsAccept()
    {
        QFETCH(QString, base);
        QFETCH(int, status);
        QFETCH(QString, why);
        const Release release;
        makeRelease(release);
        const QString &info = release.info;
        QString errors, out;
        QCOMPARE(runTool(release.makeInfo(base), &errors, &out), status);
        if (status != 0) {
            // Said back with the login hidden: the password is no one's to read on the screen or in a log.
            const QString shown = QString(base).replace(QStringLiteral("upload:secret"), QStringLiteral("…"));
            QVERIFY2(errors.contains(shown) && errors.contains(why) && !errors.contains(QStringLiteral("secret")),
                     qPrintable(errors));
            QVERIFY(!QFile::exists(info));
            QVERIFY(!QFile::exists(info + QStringLiteral(".sig")));
            return;
        }
        // What was written, and where each file of the release goes.
        const QString url = (base.endsWith(u'/') ? base : base + u'/') + QStringLiteral("quizorium-student");
        QVERIFY2(out.contains(info + QStringLiteral(" и их подпись ") + info + QStringLiteral(".sig")),
                 qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("quizorium-student\t%1\t%2").arg(newClient.size()).arg(url)),
                 qPrintable(out));
        QVERIFY(readAll(info).contains("url=" + url.toUtf8()));
        QVERIFY(verifySignature(publicKeyOf(QByteArray::fromHex(readAll(release.key).trimmed())), readAll(info),
                                readAll(info + QStringLiteral(".sig"))));
    }
};

// AboutWindow needs a QApplication, which QTEST_MAIN creates when Qt Widgets is linked. The moc
// output is included below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestUpdater)
#include "tst_updater.moc"
