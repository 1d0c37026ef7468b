// The About window: the version, the update's address and the update run from its button.

#include "log_capture.h"
#include "recording_messenger.h"
#include "update_fixture.h"

#include "ui/vertical_grid.h"
#include "update/about_window.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TestAboutWindow : public UpdateFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init() { start(); }

    // A failed fetch is said as an error, never "no updates", and the log keeps it for the operator.
    void aFailedFetchIsAnError_data() { addFetchFaults(); }

    void aFailedFetchIsAnError()
    {
        QFETCH(QString, fault);
        const QString url = faultyInfoUrl(fault);
        Updater updater(QUrl(url), publicKeyOf(privateKey), folder.path(), kInstalled);
        const Updater::Ending outcome = runToEnd(updater);
        QCOMPARE(outcome.result, Updater::Result::Unavailable);

        const LogCapture log;
        RecordingMessenger messenger;
        AboutWindow about({1 << 16, 0}, messenger,
                          {QStringLiteral("Колледж"), url, publicKeyOf(privateKey), folder.path(), [] {}});
        about.show();
        QTest::mouseClick(about.updateButton, Qt::LeftButton);
        QTRY_COMPARE(messenger.shown.size(), 1);
        QCOMPARE(messenger.shown.first(), QStringLiteral("e:") + toldOf(outcome));
        QCOMPARE(log.of("quizorium.update").size(), 2);
        QVERIFY(log.of("quizorium.update").at(0).startsWith(QStringLiteral("update: looking at ") + url));
        QCOMPARE(log.of("quizorium.update").at(1), QStringLiteral("update: server unavailable ") + toldOf(outcome));
        verifyUntouched();
    }

    // The window's whole message, and the same words in the log for the operator.
    void aRejectedUpdateIsSaidAndLoggedInFull()
    {
        publish(QStringLiteral("1.0.0.1"));
        QByteArray changed = newClient;
        changed[100] = 'X';
        server->serve(QStringLiteral("/files/quizorium-student?dl=1"), changed);
        const LogCapture log;
        RecordingMessenger messenger;
        AboutWindow about({1 << 16, 0}, messenger,
                          {QStringLiteral("Колледж"), infoUrl(), publicKeyOf(privateKey), folder.path(), [] {}});
        about.show();
        QTest::mouseClick(about.updateButton, Qt::LeftButton);
        QTRY_COMPARE(messenger.shown.size(), 1);
        const QString words = QStringLiteral(
            "Обновление отклонено и не установлено: файл \"quizorium-student\" не совпадает с подписанным описанием.");
        QCOMPARE(messenger.shown.first(), QStringLiteral("e:") + words);
        QCOMPARE(log.of("quizorium.update").value(1), QStringLiteral("update: rejected ") + words);
        verifyUntouched();
    }

    // The window says who updates a folder a package installed, and installs nothing.
    void aFolderThePackageInstalledIsLeftToThePackageManager_data() { addPackageLists(false); }

    void aFolderThePackageInstalledIsLeftToThePackageManager()
    {
        QFETCH(QString, list);
        QFETCH(bool, throughLink);
        QFETCH(QString, owner);
        const QTemporaryDir dpkg;
        const QTemporaryDir links;
        publish(QStringLiteral("1.0.0.1"));
        const int requests = server->requests();
        RecordingMessenger messenger;
        UpdateSettings settings{QStringLiteral("Колледж"), infoUrl(), publicKeyOf(privateKey),
                                listedFolder(list, throughLink, dpkg, links), [] {}};
        settings.packageDatabase = dpkg.path();
        AboutWindow about({1 << 16, 0}, messenger, settings);
        about.show();
        QVERIFY(!about.updateButton->isEnabled());
        QCOMPARE(about.infoGrid->value(QStringLiteral("updateAddress")),
                 QStringLiteral("обновляет менеджер пакетов (пакет %1)").arg(owner));
        QVERIFY(about.updateButton->toolTip().contains(QStringLiteral("apt")));
        about.installUpdate();
        QTest::qWait(200);
        QCOMPARE(server->requests(), requests);
        QVERIFY(messenger.shown.isEmpty());
        verifyUntouched();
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
        QTRY_COMPARE(messenger.shown, QStringList{QStringLiteral("i:Новых обновлений не найдено.")});
        QVERIFY(about.updateButton->isEnabled());

        AboutWindow older({1 << 16, 0}, messenger, settings);
        older.show();
        messenger.shown.clear();
        QTest::mouseClick(older.updateButton, Qt::LeftButton);
        QTRY_COMPARE(messenger.shown, QStringList{QStringLiteral(
                                          "i:Для завершения установки обновления программа будет перезапущена.")});
        QCOMPARE(restarts, 1);
        const QString release = kilobytes(newClient.size() + newViewer.size());
        QCOMPARE(older.progress(), release + QStringLiteral(" из ") + release);
        older.hide();
        older.show();
        QCOMPARE(older.progress(), QStringLiteral("0 из 0")); // reset at every showing
        QTest::mouseClick(older.closeButton, Qt::LeftButton);
        QVERIFY(!older.isVisible());

        // No address built in: the installation has no updates, which is not "nothing new".
        messenger.shown.clear();
        AboutWindow unconfigured({1 << 16, 0}, messenger,
                                 {QStringLiteral("Колледж"), {}, {}, folder.path(), [&] { ++restarts; }});
        unconfigured.show();
        QTest::mouseClick(unconfigured.updateButton, Qt::LeftButton);
        QTRY_COMPARE(messenger.shown, QStringList{QStringLiteral("i:Обновления для этой установки не настроены.")});

        // The workstation's settings are wrong (a bad key): said, and nothing is fetched, not even
        // from the address that is there, with the key that is there.
        messenger.shown.clear();
        UpdateSettings refused = settings;
        refused.settingsProblem = QStringLiteral("в файле настройки /etc/quizorium-student/client.conf есть ошибки");
        AboutWindow wrong({1 << 16, 0}, messenger, refused);
        wrong.show();
        QCOMPARE(wrong.infoGrid->value(QStringLiteral("updateAddress")),
                 QStringLiteral("обновление выключено: ") + refused.settingsProblem);
        const int restartsBefore = restarts;
        QTest::mouseClick(wrong.updateButton, Qt::LeftButton);
        QCOMPARE(messenger.shown.size(), 1);
        QVERIFY2(
            messenger.shown.first().startsWith(QStringLiteral("e:Обновление выключено: ") + refused.settingsProblem),
            qPrintable(messenger.shown.first()));
        QTest::qWait(200);
        QCOMPARE(restarts, restartsBefore);
        QCOMPARE(wrong.progress(), QStringLiteral("0 из 0"));
    }

    void closingTheWindowStopsTheUpdate()
    {
        publish(QStringLiteral("1.0.0.1"));
        server->serveStalled(QStringLiteral("/files/Runer?dl=1"), newViewer, 3);
        RecordingMessenger messenger;
        int restarts = 0;
        AboutWindow about(
            {1 << 16, 0}, messenger,
            {QStringLiteral("Колледж"), infoUrl(), publicKeyOf(privateKey), folder.path(), [&] { ++restarts; }});
        about.show();
        QTest::mouseClick(about.updateButton, Qt::LeftButton);
        // The click returns at once; while the second file hangs half-way the window answers, and
        // no second update can be started over the first.
        QVERIFY(!about.updateButton->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder.filePath(QStringLiteral("Runer.download"))), 20000);
        QVERIFY(!about.updateButton->isEnabled());
        QTest::mouseClick(about.closeButton, Qt::LeftButton);
        QVERIFY(!about.isVisible());
        QTRY_VERIFY(about.updateButton->isEnabled()); // the update has ended
        QCOMPARE(restarts, 0);
        QVERIFY(messenger.shown.isEmpty());
        verifyUntouched();
    }
};

QTEST_MAIN(TestAboutWindow)
#include "tst_about_window.moc"
