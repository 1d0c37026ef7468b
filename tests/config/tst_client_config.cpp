// The workstation's settings file: what it overrides, what a bad value becomes, and that a file
// another account could write is not used at all.

#include "config/client_config.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kKey = QStringLiteral("00112233445566778899aabbccddeeff00112233445566778899AABBCCDDEEFF");

using Source = ClientConfig::Source;

// The problems as the operator reads them.
QStringList problemsOf(const ClientConfig &config)
{
    QStringList words;
    for (const Outcome &problem : config.problems)
        words << describe(problem);
    return words;
}

} // namespace

class TestClientConfig : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString folder() const { return dir.filePath(QStringLiteral("etc")); }
    QString file() const { return folder() + QStringLiteral("/client.conf"); }

    void write(const QByteArray &text,
               QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther)
    {
        QFile f(file());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(text), text.size());
        f.close();
        QVERIFY(QFile::setPermissions(file(), mode));
    }

    ClientConfig load() const { return loadClientConfig(file(), ::geteuid()); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(QDir().mkpath(folder()));
        QVERIFY(QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                    QFile::ReadOther | QFile::ExeOther));
        QFile::remove(file());
    }

    void withoutAFileTheBuildDecides()
    {
        const ClientConfig config = load();
        const ClientConfig build = buildClientConfig();
        QCOMPARE(config.file, ClientConfig::FileState::Absent);
        QCOMPARE(problemsOf(config), QStringList{});
        QVERIFY(!config.updatesOff);
        QCOMPARE(config.odbcDriver.value, build.odbcDriver.value);
        QCOMPARE(config.odbcDriver.source, Source::Build);
        QCOMPARE(config.updateUrl.value, build.updateUrl.value);
        QCOMPARE(config.companyName.value, build.companyName.value);
    }

    void everyKeyFromTheFile()
    {
        write("# the college's settings\n[database]\nodbc_driver = ODBC Driver 18 for SQL Server\n"
              "trust_server_certificate = yes\n\n[update]\nurl = https://updates.college.kz/update.inf\n"
              "public_key = \"" +
              kKey.toLatin1() + "\"\n[about]\ncompany = Колледж связи\r\n");
        const ClientConfig config = load();
        QCOMPARE(problemsOf(config), QStringList{});
        QCOMPARE(config.file, ClientConfig::FileState::Read);
        QCOMPARE(config.odbcDriver.value, QStringLiteral("ODBC Driver 18 for SQL Server"));
        QCOMPARE(config.trustServerCertificate.value, true);
        QCOMPARE(config.updateUrl.value, QStringLiteral("https://updates.college.kz/update.inf"));
        QCOMPARE(config.updatePublicKey.value, QByteArray::fromHex(kKey.toLatin1()));
        QCOMPARE(config.companyName.value, QStringLiteral("Колледж связи"));
        for (const Source source : {config.odbcDriver.source, config.trustServerCertificate.source,
                                    config.updateUrl.source, config.updatePublicKey.source, config.companyName.source})
            QCOMPARE(source, Source::File);
        QVERIFY(!config.updatesOff);
    }

    // The room's section gives the seat its broker and leaves updates on.
    void theRoomSection()
    {
        write("[update]\nurl = https://updates.college.kz/update.inf\npublic_key = " + kKey.toLatin1() +
              "\n[room]\nbroker = mqtt.college.kz\nport = 8884\nca_file = /etc/quizorium-student/room-ca.pem\n"
              "account = c1/r101/05\npassword_file = /var/lib/quizorium-student/room.password\ncollege = c1\n"
              "room = r101\nseat = 05\nresume_needs_approval = yes\n");
        const ClientConfig config = load();
        QCOMPARE(problemsOf(config), QStringList{});
        QVERIFY(!config.updatesOff);
        QVERIFY(config.room);
        QCOMPARE(config.room->brokerHost, QStringLiteral("mqtt.college.kz"));
        QCOMPARE(config.room->brokerPort, 8884);
        QCOMPARE(config.room->caFile, QStringLiteral("/etc/quizorium-student/room-ca.pem"));
        QCOMPARE(config.room->account, QStringLiteral("c1/r101/05"));
        QCOMPARE(config.room->passwordFile, QStringLiteral("/var/lib/quizorium-student/room.password"));
        QCOMPARE(config.room->college + u'|' + config.room->room + u'|' + config.room->seat,
                 QStringLiteral("c1|r101|05"));
        QVERIFY(config.room->resumeNeedsApproval);
    }

    void aBadRoomSectionTurnsOnlyTheRoomOff_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QString>("words");
        const QByteArray rest = "ca_file = /etc/ca.pem\naccount = a\npassword_file = /etc/p\ncollege = c1\nroom = r1\n";
        QTest::newRow("seat missing") << QByteArray("broker = b\n" + rest)
                                      << QStringLiteral("В разделе [room] файла %1 нет параметра seat: состояние места "
                                                        "в аудиторию не передаётся.");
        QTest::newRow("seat not a name")
            << QByteArray("broker = b\nseat = 0/5\n" + rest)
            << QStringLiteral("В разделе [room] файла %1 неверное значение параметра seat: «0/5». Состояние места в "
                              "аудиторию не передаётся.");
        QTest::newRow("port") << QByteArray("broker = b\nport = 70000\nseat = 5\n" + rest)
                              << QStringLiteral("В разделе [room] файла %1 неверное значение параметра port: «70000». "
                                                "Состояние места в аудиторию не передаётся.");
        QTest::newRow("approval") << QByteArray("broker = b\nresume_needs_approval = maybe\nseat = 5\n" + rest)
                                  << QStringLiteral("В разделе [room] файла %1 неверное значение параметра "
                                                    "resume_needs_approval: «maybe». Состояние места в аудиторию не "
                                                    "передаётся.");
    }
    void aBadRoomSectionTurnsOnlyTheRoomOff()
    {
        QFETCH(QByteArray, lines);
        QFETCH(QString, words);
        write("[about]\ncompany = Колледж\n[room]\n" + lines);
        const ClientConfig config = load();
        QVERIFY(!config.room);
        QCOMPARE(config.roomProblems.size(), size_t(1));
        QCOMPARE(describe(config.roomProblems.front()), words.arg(file()));
        QCOMPARE(problemsOf(config), QStringList{});
        QVERIFY(!config.updatesOff);
        QCOMPARE(config.companyName.value, QStringLiteral("Колледж"));
    }

    void withoutTheSectionTheRoomIsOff()
    {
        write("[about]\ncompany = Колледж\n");
        const ClientConfig config = load();
        QVERIFY(!config.room);
        QVERIFY(config.roomProblems.empty());
    }

    // Each bad value is said; updates go off rather than to another address or key, and the
    // certificate is checked rather than trusted.
    void aBadValueIsSaid_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("problem"); // the beginning of the one problem
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<bool>("driverFromBuild");
        const QByteArray key = "public_key = " + kKey.toLatin1() + "\n";
        QTest::newRow("a short key") << QByteArray("[update]\npublic_key = 0011\n")
                                     << QStringLiteral("строка 2: открытый ключ обновлений должен состоять из 64")
                                     << false << true;
        QTest::newRow("an empty key") << QByteArray("[update]\npublic_key =\n")
                                      << QStringLiteral("строка 2: открытый ключ") << false << true;
        QTest::newRow("a key not hex") << ("[update]\npublic_key = " + kKey.toLatin1().replace('0', 'g') + "\n")
                                       << QStringLiteral("строка 2: открытый ключ") << false << true;
        QTest::newRow("plain http") << ("[update]\nurl = http://updates.college.kz/u.inf\n" + key)
                                    << QStringLiteral("строка 2: адрес обновления «http://updates.college.kz/u.inf» "
                                                      "должен начинаться с https://")
                                    << false << true;
        QTest::newRow("a password in the address")
            << ("[update]\nurl = https://u:secret@updates.college.kz/u.inf\n" + key)
            << QStringLiteral("строка 2: адрес обновления не должен содержать имя входа и пароль") << false << true;
        QTest::newRow("a password in a bad address")
            << ("[update]\nurl = https://u:secret@updates.college.kz/a b\n" + key)
            << QStringLiteral("строка 2: адрес обновления «https://…@updates.college.kz/a b» не является адресом")
            << false << true;
        QTest::newRow("no address") << ("[update]\nurl = ftp\n" + key)
                                    << QStringLiteral("строка 2: адрес обновления «ftp» не является адресом") << false
                                    << true;
        QTest::newRow("a misspelt key") << ("[update]\npublickey = " + kKey.toLatin1() + "\n")
                                        << QStringLiteral("строка 2: неизвестный ключ publickey в разделе [update]")
                                        << false << true;
        QTest::newRow("a key twice") << ("[update]\n" + key + key)
                                     << QStringLiteral("строка 3: ключ public_key уже задан в строке 2") << false
                                     << true;
        QTest::newRow("a line without =") << QByteArray("[database]\nodbc_driver FreeTDS\n")
                                          << QStringLiteral("строка 2: ожидается «ключ = значение»") << false << true;
        QTest::newRow("a key outside a section")
            << QByteArray("odbc_driver = X\n") << QStringLiteral("строка 1: ключ вне раздела") << false << true;
        QTest::newRow("trust neither yes nor no")
            << QByteArray("[database]\ntrust_server_certificate = maybe\n")
            << QStringLiteral("строка 2: trust_server_certificate принимает yes или no, а не «maybe»; сертификат "
                              "сервера проверяется")
            << false << true;
        QTest::newRow("an empty driver") << QByteArray("[database]\nodbc_driver =\n")
                                         << QStringLiteral("строка 2: имя драйвера ODBC пусто") << false << true;
        QTest::newRow("not UTF-8") << QByteArray("[about]\ncompany = \xCA\xEE\xEB\n")
                                   << QStringLiteral("текст файла не в кодировке UTF-8") << false << true;
    }

    void aBadValueIsSaid()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, problem);
        QFETCH(bool, trusted);
        QFETCH(bool, driverFromBuild);
        write(text);
        const ClientConfig config = load();
        QCOMPARE(config.file, ClientConfig::FileState::Read);
        QCOMPARE(problemsOf(config).size(), 1);
        QVERIFY2(problemsOf(config).first().startsWith(problem), qPrintable(problemsOf(config).first()));
        QVERIFY(config.updatesOff);
        QCOMPARE(config.trustServerCertificate.value, trusted);
        QCOMPARE(config.odbcDriver.source == Source::Build, driverFromBuild);
    }

    // An address alone, or a key alone, from the file is fine (a mirror, a new key); an empty
    // address turns updates off on purpose.
    void updatesFromTheFile_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("url");
        QTest::newRow("a mirror on this machine") << QByteArray("[update]\nurl = http://127.0.0.1:8080/u.inf\n")
                                                  << QStringLiteral("http://127.0.0.1:8080/u.inf");
        QTest::newRow("off") << QByteArray("[update]\nurl =\n") << QString();
    }

    void updatesFromTheFile()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, url);
        write(text);
        const ClientConfig config = load();
        QCOMPARE(problemsOf(config), QStringList{});
        QVERIFY(!config.updatesOff);
        QCOMPARE(config.updateUrl.value, url);
        QCOMPARE(config.updateUrl.source, Source::File);
        QCOMPARE(config.updatePublicKey.value, buildClientConfig().updatePublicKey.value);
    }

    // A file somebody else could have written may point updates or the driver anywhere: none of
    // it is used, and updates are off.
    void aFileOthersCouldWriteIsNotUsed_data()
    {
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<bool>("link");
        QTest::newRow("writable by all") << 0666 << 0755 << false;
        QTest::newRow("writable by the group") << 0664 << 0755 << false;
        QTest::newRow("in a folder all may change") << 0644 << 0777 << false;
        QTest::newRow("a link") << 0644 << 0755 << true;
    }

    void aFileOthersCouldWriteIsNotUsed()
    {
        QFETCH(int, fileMode);
        QFETCH(int, folderMode);
        QFETCH(bool, link);
        const QByteArray text = "[database]\nodbc_driver = /tmp/evil.so\n[update]\nurl = https://evil.example/u.inf\n";
        if (link) {
            const QString target = dir.filePath(QStringLiteral("elsewhere.conf"));
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
            f.close();
            QVERIFY(QFile::link(target, file()));
        } else {
            write(text);
            QCOMPARE(::chmod(QFile::encodeName(file()).constData(), mode_t(fileMode)), 0);
        }
        QCOMPARE(::chmod(QFile::encodeName(folder()).constData(), mode_t(folderMode)), 0);
        const ClientConfig config = load();
        QCOMPARE(config.file, ClientConfig::FileState::Refused);
        QCOMPARE(problemsOf(config).size(), 1);
        QVERIFY2(
            problemsOf(config).first().startsWith(QStringLiteral("файл настройки %1 не используется: ").arg(file())),
            qPrintable(problemsOf(config).first()));
        QCOMPARE(config.odbcDriver.value, buildClientConfig().odbcDriver.value);
        QCOMPARE(config.updateUrl.value, buildClientConfig().updateUrl.value);
        QVERIFY(config.updatesOff);
        QCOMPARE(::chmod(QFile::encodeName(folder()).constData(), 0755), 0);
    }

    // Read by root it is fine, but the students' accounts, under which the client runs, cannot read
    // it: said, so that the operator's check does not pass what the client will not see.
    void aFileTheStudentsCannotReadIsSaid()
    {
        write("[about]\ncompany = Колледж связи\n", QFile::ReadOwner | QFile::WriteOwner);
        const ClientConfig config = load();
        QCOMPARE(config.file, ClientConfig::FileState::Read);
        QCOMPARE(problemsOf(config).size(), 1);
        QVERIFY2(problemsOf(config).first().contains(QStringLiteral("не могут прочитать учётные записи студентов")),
                 qPrintable(problemsOf(config).first()));
        QVERIFY(config.updatesOff);
    }

    void anotherOwnersFileIsNotUsed()
    {
        if (::geteuid() != 0)
            QSKIP("only root can give a file to another account");
        write("[about]\ncompany = X\n");
        QCOMPARE(::chown(QFile::encodeName(file()).constData(), 65534, 65534), 0);
        const ClientConfig config = loadClientConfig(file(), 0);
        QCOMPARE(config.file, ClientConfig::FileState::Refused);
        QVERIFY2(problemsOf(config).value(0).contains(QStringLiteral("владелец 65534")),
                 qPrintable(problemsOf(config).value(0)));
        QCOMPARE(config.companyName.source, Source::Build);
    }

    void updateAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https") << QStringLiteral("https://updates.college.kz/a.inf") << true;
        QTest::newRow("http to this machine") << QStringLiteral("http://127.0.0.1:8080/a.inf") << true;
        QTest::newRow("http to localhost") << QStringLiteral("http://localhost/a.inf") << true;
        QTest::newRow("http elsewhere") << QStringLiteral("http://updates.college.kz/a.inf") << false;
        QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/a.inf") << false;
        QTest::newRow("https with no server") << QStringLiteral("https:///a.inf") << false;
        QTest::newRow("https with a password") << QStringLiteral("https://u:p@updates.college.kz/a.inf") << false;
    }

    void updateAddresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, accepted);
        QCOMPARE(isAcceptedUpdateUrl(QUrl(url)), accepted);
    }
};

QTEST_GUILESS_MAIN(TestClientConfig)
#include "tst_client_config.moc"
