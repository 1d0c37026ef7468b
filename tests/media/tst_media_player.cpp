// The player window on real libVLC with dummy outputs, playing WAV files made here.

#include "media/media_player_window.h"
#include "wav_file.h"

#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

class TestMediaPlayer : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString wav;
    // With dummy outputs the tests need neither a sound card nor a video display.
    const QStringList dummy{QStringLiteral("--aout=dummy"), QStringLiteral("--vout=dummy")};

private Q_SLOTS:
    void initTestCase()
    {
        // The Cyrillic letters and the space are deliberate test input: such a path has to reach
        // libVLC intact.
        wav = dir.filePath(QStringLiteral("звук 1.wav"));
        QFile f(wav);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 2.5 seconds of tone: long enough to pause in, short enough to wait for its end. The file
        // is closed when f goes out of scope, before any test plays it.
        f.write(buildToneWav(2.5, 440));
    }

    void timeFormat_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        // The 999 ms are cut off, not rounded up. In the next rows the hours wrap after 24, so 25
        // hours show as 01, and a negative time shows as zero.
        QTest::newRow("1:02:03") << qint64((3600 + 2 * 60 + 3) * 1000 + 999) << QStringLiteral("01:02:03");
        QTest::newRow("25 hours") << qint64(25) * 3600 * 1000 << QStringLiteral("01:00:00");
        QTest::newRow("negative") << qint64(-5000) << QStringLiteral("00:00:00");
        QTest::newRow("zero") << qint64(0) << QStringLiteral("00:00:00");
    }

    void timeFormat()
    {
        QFETCH(qint64, ms);
        QTEST(formatMediaTime(ms), "text");
    }

    // With no file set, neither Start nor Stop may create a player, in whatever order they are
    // clicked; a volume of -1 goes with that state.
    void notFoundPlaysNothing()
    {
        MediaPlayerWindow w(dummy);
        w.setNotFound();
        QCOMPARE(w.windowTitle(), kMediaNotFound);
        QTest::mouseClick(w.playButton, Qt::LeftButton);
        QCOMPARE(w.player().state(), VlcPlayer::State::NotInitialised);
        QTest::mouseClick(w.stopButton, Qt::LeftButton);
        QTest::mouseClick(w.playButton, Qt::LeftButton);
        QCOMPARE(w.player().state(), VlcPlayer::State::NotInitialised);
        QCOMPARE(w.player().volume(), -1);
    }

    void playsPausesAndEnds()
    {
        MediaPlayerWindow w(dummy);
        w.setHint(wav, QStringLiteral("звук 1.wav"));
        QCOMPARE(w.windowTitle(), QStringLiteral("звук 1.wav"));
        QCOMPARE(w.toolTip(), wav);
        QTest::mouseClick(w.playButton, Qt::LeftButton);
        // The length is known only some time after playback starts. 2.5 seconds show as 00:00:02,
        // while the track bar counts milliseconds.
        QTRY_VERIFY_WITH_TIMEOUT(w.totalTimeLabel->text() == QStringLiteral("00:00:02"), 5000);
        QVERIFY(w.trackSlider->maximum() >= 2000);
        QTRY_VERIFY_WITH_TIMEOUT(w.trackSlider->value() > 0, 5000);
        QCOMPARE(w.player().state(), VlcPlayer::State::Playing);

        // Start while playing does not restart.
        const qint64 before = w.player().time();
        QTest::mouseClick(w.playButton, Qt::LeftButton);
        // A restart would have thrown the time back below the value read before the click.
        QVERIFY(w.player().time() >= before);

        QTest::mouseClick(w.pauseButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(w.player().state(), VlcPlayer::State::Paused, 3000);
        const qint64 paused = w.player().time();
        QTest::qWait(300);
        QCOMPARE(w.player().time(), paused);
        QTest::mouseClick(w.playButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(w.player().state(), VlcPlayer::State::Playing, 3000);

        // The end stops the player and brings the track bar back to 0; Start plays again.
        QTRY_COMPARE_WITH_TIMEOUT(w.player().state(), VlcPlayer::State::Stopped, 8000);
        QCOMPARE(w.trackSlider->value(), 0);
        QTest::mouseClick(w.playButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(w.player().state(), VlcPlayer::State::Playing, 3000);
        // A position below 1500 ms of 2500 shows that playback began again from the start and did
        // not go on from the end.
        QVERIFY(w.player().time() < 1500);
        w.close();
        QCOMPARE(w.player().state(), VlcPlayer::State::Stopped);
    }

    void volumeStaysInRange()
    {
        // The dummy audio output keeps no volume; the default one does, even without a sound card.
        MediaPlayerWindow w({QStringLiteral("--vout=dummy")});
        w.setHint(wav, QStringLiteral("звук 1.wav"));
        QTest::mouseClick(w.playButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(w.player().state(), VlcPlayer::State::Playing, 5000);
        w.player().setVolume(5);
        QTRY_COMPARE_WITH_TIMEOUT(w.player().volume(), 5, 3000);
        QTest::mouseClick(w.volumeDownButton, Qt::LeftButton);
        // A step that would leave the range is dropped, not shortened: down from 5 stays 5, up
        // from 5 gives 15, and up from 195 would give 205 and stays 195. setVolume(250) is
        // likewise ignored.
        QCOMPARE(w.player().volume(), 5);
        QTest::mouseClick(w.volumeUpButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(w.player().volume(), 15, 3000);
        w.player().setVolume(195);
        QTRY_COMPARE_WITH_TIMEOUT(w.player().volume(), 195, 3000);
        QTest::mouseClick(w.volumeUpButton, Qt::LeftButton);
        QCOMPARE(w.player().volume(), 195);
        w.player().setVolume(250);
        QCOMPARE(w.player().volume(), 195);
    }

    // libVLC that will not start: nothing plays, the student is not interrupted, the log says why.
    void aPlayerThatCannotStartSaysWhyInTheLog()
    {
        const QString why = QStringLiteral("Проигрыватель недоступен: библиотека libVLC или её модули не загружаются.");
        VlcPlayer refused({QStringLiteral("--no-such-option-here")});
        const Status played = refused.play(wav);
        QVERIFY(!played);
        QCOMPARE(describe(played.failure()), why);

        MediaPlayerWindow w({QStringLiteral("--no-such-option-here")});
        w.setHint(wav, QStringLiteral("звук 1.wav"));
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("media: ") + why));
        QTest::mouseClick(w.playButton, Qt::LeftButton);
        QCOMPARE(w.player().state(), VlcPlayer::State::NotInitialised);
    }

    // A workstation without libVLC (or with something else where it should be) starts and runs
    // the test; only the player plays nothing, and the log says why.
    void aMissingLibraryPlaysNothingAndSaysWhy_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not there") << dir.filePath(QStringLiteral("libvlc.so.5"))
                                   << QStringLiteral("media: libVLC did not load: .*");
        QTest::newRow("not libVLC") << QLibraryInfo::path(QLibraryInfo::LibrariesPath) +
                                           QStringLiteral("/libQt6Core.so.6")
                                    << QStringLiteral("media: .* is not a libVLC 3: it has no libvlc_new");
        QTest::newRow("a bare name") << QStringLiteral("libvlc.so.5")
                                     << QStringLiteral("media: libVLC is only taken by an absolute path, not .*");
    }

    void aMissingLibraryPlaysNothingAndSaysWhy()
    {
        QFETCH(QString, library);
        QFETCH(QString, reason);
        const QString why = QStringLiteral("Проигрыватель недоступен: библиотека libVLC или её модули не загружаются.");
        MediaPlayerWindow w(dummy, nullptr, false, library);
        w.setHint(wav, QStringLiteral("звук 1.wav"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^") + reason + u'$'));
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("media: ") + why));
        QTest::mouseClick(w.playButton, Qt::LeftButton);
        QCOMPARE(w.player().state(), VlcPlayer::State::NotInitialised);
        QCOMPARE(w.player().volume(), -1);
        // Later clicks do not try again, and nothing crashes.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("media: ") + why));
        QTest::mouseClick(w.playButton, Qt::LeftButton);
        QTest::mouseClick(w.pauseButton, Qt::LeftButton);
        QTest::mouseClick(w.volumeUpButton, Qt::LeftButton);
        QTest::mouseClick(w.stopButton, Qt::LeftButton);
        w.close();
        QCOMPARE(w.totalTimeLabel->text(), QStringLiteral("00:00:00"));
    }

    void missingFileDoesNotCrash()
    {
        MediaPlayerWindow w(dummy);
        w.setHint(dir.filePath(QStringLiteral("нет.wav")), QStringLiteral("нет.wav"));
        QTest::mouseClick(w.playButton, Qt::LeftButton);
        // Which of the three states a missing file ends in is left open; what matters is that the
        // player does not stay in playback and that Stop can still be clicked.
        QTRY_VERIFY_WITH_TIMEOUT(w.player().state() == VlcPlayer::State::Error ||
                                     w.player().state() == VlcPlayer::State::Ended ||
                                     w.player().state() == VlcPlayer::State::Stopped,
                                 5000);
        QTest::mouseClick(w.stopButton, Qt::LeftButton);
    }
};

QTEST_MAIN(TestMediaPlayer)
#include "tst_media_player.moc"
