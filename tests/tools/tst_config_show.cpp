// quizorium-tool config show: what a client of this workstation uses, and where it comes from,
// as a settings file the operator can read and copy.

#include "config_command.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class TestConfigShow : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    ClientConfig loaded(const QByteArray &text)
    {
        const QString path = dir.filePath(QStringLiteral("client.conf"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size())
            return {};
        f.close();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        return loadClientConfig(path, ::geteuid());
    }

private Q_SLOTS:
    void eachValueWithWhereItComesFrom()
    {
        const ClientConfig config = loaded("[database]\nodbc_driver = ODBC Driver 18 for SQL Server\n[about]\n"
                                           "company = Колледж связи\n");
        const QStringList lines = configShowLines(config);
        QCOMPARE(lines.value(0), QStringLiteral("# Файл настройки %1 прочитан.").arg(config.path));
        const auto valueAfter = [&](const QString &line) {
            const qsizetype at = lines.indexOf(line);
            return at > 0 ? lines[at - 1] : QString();
        };
        QCOMPARE(valueAfter(QStringLiteral("odbc_driver = ODBC Driver 18 for SQL Server")),
                 QStringLiteral("# из файла"));
        QCOMPARE(valueAfter(QStringLiteral("trust_server_certificate = no")), QStringLiteral("# из сборки"));
        QCOMPARE(valueAfter(QStringLiteral("company = Колледж связи")), QStringLiteral("# из файла"));
        QVERIFY(lines.contains(QStringLiteral("[update]")));
        QVERIFY(!lines.join(u'\n').contains(QStringLiteral("Ошибка")));
        // What it prints reads back as the same settings.
        const ClientConfig again = loaded(lines.join(u'\n').toUtf8());
        QVERIFY(again.problems.empty());
        QCOMPARE(again.odbcDriver.value, config.odbcDriver.value);
        QCOMPARE(again.companyName.value, config.companyName.value);
    }

    void aBadKeyTurnsUpdatesOffAndIsSaid()
    {
        const QStringList lines = configShowLines(loaded("[update]\npublic_key = 12ab\n"));
        QVERIFY(lines.contains(QStringLiteral("# Обновления выключены: в файле настройки %1 есть ошибки.")
                                   .arg(dir.filePath(QStringLiteral("client.conf")))));
        QVERIFY2(lines.last().startsWith(QStringLiteral("# Ошибка: строка 2: открытый ключ обновлений")),
                 qPrintable(lines.last()));
    }

    void theRealWorkstationFile()
    {
        // Whatever this machine has, the tool names the fixed file, and fails only on a problem.
        QProcess tool;
        tool.start(QStringLiteral(QUIZ_TOOL_PATH), {QStringLiteral("config"), QStringLiteral("show")});
        QVERIFY(tool.waitForFinished(30000));
        const QString out = QString::fromUtf8(tool.readAllStandardOutput());
        QVERIFY2(out.startsWith(QStringLiteral("# Файл")) && out.contains(QLatin1String(kClientConfigPath)),
                 qPrintable(out));
        QCOMPARE(tool.exitCode(), out.contains(QStringLiteral("# Ошибка: ")) ? 1 : 0);
        tool.start(QStringLiteral(QUIZ_TOOL_PATH), {QStringLiteral("config"), QStringLiteral("list")});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 2);
    }
};

QTEST_GUILESS_MAIN(TestConfigShow)
#include "tst_config_show.moc"
