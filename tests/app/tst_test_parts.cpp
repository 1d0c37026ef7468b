// A test taken in the main window: the media and documents its zones name.

#include "session_fixture.h"

class TestTestParts : public SessionFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init() { setUp(); }

    // The parts a test's zones name come with its documents: a server gone before the first
    // click leaves the sound and the document there.
    void partsComeBeforeTheirZoneIsClicked()
    {
        QVERIFY(client->installRecordingViewer());
        startTest();
        QVERIFY(client->settle()); // the documents, then the parts their zones name
        QString noServer = client->setup.programFolder + QStringLiteral("fixture.sqlite");
        QVERIFY(QFile::rename(noServer, noServer + QStringLiteral(".away")));
        show(5);
        click(kMedia);
        const QString audio =
            client->setup.tempFolder + QString::number(::getuid()) + u'/' + bank + QStringLiteral("звук 1.wav");
        QCOMPARE(view::mediaPlayer(client->window)->hint(), audio);
        click(kDocument);
        QVERIFY(QFile::exists(QFileInfo(audio).path() + u'/' + bank + QStringLiteral("справка.txt")));
        QVERIFY(client->recorded.shown.isEmpty());
        QVERIFY(QFile::rename(noServer + QStringLiteral(".away"), noServer));
    }

    void mediaAndDocumentZones()
    {
        QVERIFY(client->installRecordingViewer());

        startTest();
        show(5);
        click(kMedia);
        MediaPlayerWindow *player = view::mediaPlayer(client->window);
        const QString mine = client->setup.tempFolder + QString::number(::getuid()) + u'/';
        const QString audio = mine + bank + QStringLiteral("звук 1.wav");
        QVERIFY(QFile::exists(audio));
        QCOMPARE(player->hint(), audio);
        QCOMPARE(player->windowTitle(), QStringLiteral("звук 1.wav"));
        QVERIFY(player->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(player->player().state(), VlcPlayer::State::Playing, 5000);

        // Moving to another question stops the audio and hides the player.
        show(1);
        QVERIFY(!player->isVisible());
        QCOMPARE(player->player().state(), VlcPlayer::State::Stopped);

        // A part is read from the bank once a test: what the server does afterwards, even going
        // away, changes nothing of what the student hears.
        QFile first(audio);
        QVERIFY(first.open(QIODevice::ReadOnly));
        const QByteArray heard = first.readAll();
        first.close();
        f->db().runText(
            QStringLiteral("UPDATE LocalTable_MediaPart SET mediadata = :d WHERE mediafilename = 'звук 1.wav'"),
            {{QStringLiteral("d"), buildToneWav(1.0, 880)}});
        f->db().runText(QStringLiteral("DELETE FROM LocalTable_MediaPart WHERE mediafilename = 'звук 1.wav'"));
        show(5);
        click(kMedia);
        QCOMPARE(player->hint(), audio);
        QFile extracted(audio);
        QVERIFY(extracted.open(QIODevice::ReadOnly));
        QCOMPARE(extracted.readAll(), heard);

        click(kMissing);
        QCOMPARE(player->hint(), kMediaNotFound);
        QCOMPARE(player->windowTitle(), kMediaNotFound);

        click(kDocument);
        const QString document = mine + bank + QStringLiteral("справка.txt");
        QVERIFY(QFile::exists(document));
        QVERIFY(!player->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!client->recordedViewerArguments().isEmpty(), 5000);
        QCOMPARE(client->recordedViewerArguments(), (QStringList{QStringLiteral("1"), document}));

        // The end of the test closes the viewer it opened.
        const pid_t viewer = pid_t(client->recordedViewerPid());
        QVERIFY(viewer > 0 && ::kill(viewer, 0) == 0);
        client->recorded.answers = {true};
        QTest::mouseClick(view::find<QPushButton>(client->window, "finishButton"), Qt::LeftButton);
        QVERIFY(client->settle());
        QVERIFY(!session()->testRunning());
        QTRY_VERIFY_WITH_TIMEOUT(::kill(viewer, 0) != 0, 5000);
    }

    // A question a teacher made in a word processor: its links are URIs with the file names
    // percent-encoded, and each zone still does what its kind says.
    void officeSuiteQuestion()
    {
        QFile file(QStringLiteral(QUIZ_OFFICE_FIXTURES "/relative-links.pdf"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        f->insert("LocalTable_DocumentPart", {{"uid_bank", bank},
                                              {"uid_vop", guid(8006)},
                                              {"idvop", 6},
                                              {"Tema", QStringLiteral("Тема")},
                                              {"PravOtv", QStringLiteral("B")},
                                              {"typeshab", 100},
                                              {"Ball", 1},
                                              {"PDFStream", pdf}});
        f->db().runText(QStringLiteral("UPDATE LocalTable_Vib SET B1 = 6"));
        f->insert("LocalTable_MediaPart", {{"uid_bank", bank},
                                           {"mediafilename", QStringLiteral("Аудио задание.mp3")},
                                           {"mediadata", buildToneWav(2.0, 440)}});
        f->insert("LocalTable_MediaPart", {{"uid_bank", bank},
                                           {"mediafilename", QStringLiteral("Справка (1).txt")},
                                           {"mediadata", QByteArray("Справка")}});
        QVERIFY(client->installRecordingViewer());

        startTest();
        show(6);
        const QString mine = client->setup.tempFolder + QString::number(::getuid()) + u'/';
        const auto player = [this] { return view::mediaPlayer(client->window); };
        for (const PageLink &link : readPageLinks(pdf, 0)) {
            const QString name = zoneName(link.target);
            click(link.rect);
            switch (zoneKind(name)) {
            case ZoneKind::Answer:
                QCOMPARE(answerOf(6), QString(answerLetter(name)));
                break;
            case ZoneKind::Media:
                QCOMPARE(player()->hint(), mine + bank + QStringLiteral("Аудио задание.mp3"));
                QCOMPARE(player()->windowTitle(), QStringLiteral("Аудио задание.mp3"));
                QTRY_COMPARE_WITH_TIMEOUT(player()->player().state(), VlcPlayer::State::Playing, 5000);
                break;
            case ZoneKind::Document: {
                QTRY_VERIFY_WITH_TIMEOUT(!client->recordedViewerArguments().isEmpty(), 5000);
                QCOMPARE(client->recordedViewerArguments(),
                         (QStringList{QStringLiteral("1"), mine + bank + QStringLiteral("Справка (1).txt")}));
                break;
            }
            case ZoneKind::Other:
                QFAIL(qPrintable(link.target));
            }
        }
    }

    void missingTempFolderIsNamed()
    {
        QDir(client->setup.tempFolder).removeRecursively();
        startTest();
        show(5);
        click(kMedia);
        QCOMPARE(client->recorded.shown.size(), 1);
        QVERIFY(client->recorded.shown.first().startsWith(QStringLiteral("e:Папка для файлов вопросов")));
        QVERIFY(client->recorded.shown.first().contains(QDir(client->setup.tempFolder).absolutePath()));
        const MediaPlayerWindow *player = view::mediaPlayer(client->window);
        QVERIFY(!player || !player->isVisible());
        QVERIFY(!QFile::exists(client->setup.tempFolder)); // the client does not create it
    }
};

QTEST_MAIN(TestTestParts)
#include "tst_test_parts.moc"
