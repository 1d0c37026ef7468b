// The options window: its one button proves the credentials file with exactly one message.

#include "fixture_db.h"
#include "recording_messenger.h"

#include "app/connection_options_window.h"
#include "data/credentials_file.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

class TestConnectionOptionsWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void testConnection_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("expected"); // the one message; %1 stands for the file path
        QTest::newRow("missing file") << QStringLiteral("none") << QStringLiteral("e:Отсутсвует файл \n%1");
        QTest::newRow("damaged file") << QStringLiteral("damaged") << QStringLiteral("e:Файл %1 поврежден.");
        QTest::newRow("success") << QStringLiteral("good") << QStringLiteral("i:Подключение прошло успешно.");
        // The empty text selects the prefix check below: the message must begin with 14, SQLite's
        // code for a database file it cannot open.
        QTest::newRow("failure") << QStringLiteral("nodb") << QString();
    }

    void testConnection()
    {
        QFETCH(QString, setup);
        QFETCH(QString, expected);
        FixtureDb f;
        const QString certPath = f.folder() + QStringLiteral("Student.cert");
        if (setup == u"damaged") {
            QFile file(certPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<cert L=\"abc");
        } else if (setup != u"none") {
            const Credentials cert{QStringLiteral("sqlite"), 0, QStringLiteral("student"), QStringLiteral("pw"),
                                   setup == u"good" ? QStringLiteral("fixture.sqlite")
                                                    : QStringLiteral("student.sqlite")};
            QVERIFY(writeCredentialsFile(certPath, cert));
        }
        RecordingMessenger messenger;
        DatabaseWorker database(f.factory());
        ConnectionOptionsWindow window(
            f.folder(), messenger, database,
            defaultDatabaseFactory(f.folder(), kConnectionTestDeadlines, {QStringLiteral("FreeTDS")}));
        QCOMPARE(window.windowTitle(), QStringLiteral("Настройки подключения"));
        window.show();
        QTest::mouseClick(window.testConnectionButton, Qt::LeftButton);
        QTRY_VERIFY(!database.busy()); // the test runs on the database worker
        QCOMPARE(messenger.shown.size(), 1);
        if (expected.isEmpty())
            QVERIFY2(messenger.shown.first().startsWith(QStringLiteral("e:Файл базы данных не найден. Обратитесь к "
                                                                       "оператору.\n14: ")),
                     qPrintable(messenger.shown.first()));
        else
            QCOMPARE(messenger.shown.first(), QString(expected).replace(QStringLiteral("%1"), certPath));
        QVERIFY(window.isVisible()); // stays open in every case
        QTest::mouseClick(window.cancelButton, Qt::LeftButton);
        QVERIFY(!window.isVisible());
    }

    // The window names what its test reaches, as the file says it when the window opens.
    void showsWhatItTests()
    {
        FixtureDb f;
        QVERIFY(writeCredentialsFile(f.folder() + QStringLiteral("Student.cert"),
                                     {QStringLiteral("sql.college.local"), 1433, QStringLiteral("quiz_client"),
                                      QStringLiteral("pw"), QStringLiteral("Quorvanta")}));
        RecordingMessenger messenger;
        DatabaseWorker database(f.factory());
        ConnectionOptionsWindow window(
            f.folder(), messenger, database,
            defaultDatabaseFactory(f.folder(), kConnectionTestDeadlines, {QStringLiteral("FreeTDS")}));
        window.show();
        const auto *settings = window.findChild<QLabel *>(QStringLiteral("connectionSettingsLabel"));
        QVERIFY(settings);
        QCOMPARE(settings->text(), QStringLiteral("Сервер: sql.college.local\nПорт: 1433\nБаза данных: Quorvanta"));
        QVERIFY(!settings->text().contains(QStringLiteral("pw")));
        window.hide();
        QFile::remove(f.folder() + QStringLiteral("Student.cert"));
        window.show();
        QCOMPARE(settings->text(), QStringLiteral("Файл Student.cert не прочитан"));
    }
};

QTEST_MAIN(TestConnectionOptionsWindow)
#include "tst_connection_options_window.moc"
