// A test taken in the main window by the keyboard: letters, page keys and the first key.

#include "session_fixture.h"

class TestTestKeys : public SessionFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init() { setUp(); }

    // What a screen reader, or any program of the desktop session, reads of the window during a
    // test: nothing of a key, a question's points or its document.
    void noKeyReachesTheAccessibleTree()
    {
        const QString key = QStringLiteral("КЛЮЧ-Ж7781");
        f->db().runText(QStringLiteral("UPDATE LocalTable_DocumentPart SET PravOtv = :k WHERE idvop = 3"),
                        {{QStringLiteral("k"), key}});
        startTest();
        show(3);
        const QModelIndex typed = grid()->model()->index(client->focusedRow(), QuestionListModel::AnswerColumn);
        grid()->setCurrentIndex(typed);
        grid()->edit(typed);
        auto *editor = grid()->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("5512"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(answerOf(3), QStringLiteral("5512"));
        show(1);
        click(kZoneB);
        QStringList texts;
        int visited = 0;
        const std::function<void(QAccessibleInterface *, int)> walk = [&](QAccessibleInterface *node, int depth) {
            if (!node || depth > 40)
                return;
            ++visited;
            for (const QAccessible::Text kind :
                 {QAccessible::Name, QAccessible::Value, QAccessible::Description, QAccessible::Help})
                texts << node->text(kind);
            for (int i = 0; i < node->childCount(); ++i)
                walk(node->child(i), depth + 1);
        };
        walk(QAccessible::queryAccessibleInterface(&client->window), 0);
        QVERIFY(visited > 50);
        const QString all = texts.join(u'\n');
        QVERIFY(all.contains(QStringLiteral("5512"))); // the walk reaches the list's cells
        QVERIFY(!all.contains(key, Qt::CaseInsensitive));
        QVERIFY(!all.contains(QStringLiteral("7781")));
        QVERIFY(!all.contains(QStringLiteral("%PDF")));
    }

    // The letter stored is the answer zone's own, Cyrillic or Latin, however it was given; a letter
    // key marks the zone of that letter, or else the zone whose letter looks the same.
    void zoneLettersAreStoredAsNamed_data()
    {
        QTest::addColumn<int>("typeshab");
        QTest::addColumn<QStringList>("zones"); // named at kZoneA, kZoneB, kZoneC
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("given"); // "click N" on the Nth zone, or "key X" on the page
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("kp");
        const QStringList latin{QStringLiteral("chckbox_a"), QStringLiteral("chckbox_b"), QStringLiteral("chckbox_c")};
        const QStringList cyrillic{QStringLiteral("chckbox_а"), QStringLiteral("chckbox_б"),
                                   QStringLiteral("chckbox_в")};
        const QStringList mixed{QStringLiteral("chckbox_b"), QStringLiteral("chckbox_в"), QStringLiteral("chckbox_c")};
        const QStringList escaped{QStringLiteral("chckbox_%D0%B0"), QStringLiteral("chckbox_%D0%B1"),
                                  QStringLiteral("chckbox_%D0%B2")};
        QTest::newRow("Cyrillic zones, a click")
            << 100 << cyrillic << QStringLiteral("В") << QStringList{QStringLiteral("click 3")} << QStringLiteral("В")
            << 1.0;
        QTest::newRow("Latin zones, a click") << 100 << latin << QStringLiteral("B")
                                              << QStringList{QStringLiteral("click 2")} << QStringLiteral("B") << 1.0;
        QTest::newRow("Cyrillic zones, a Cyrillic key")
            << 100 << cyrillic << QStringLiteral("Б") << QStringList{QStringLiteral("key б")} << QStringLiteral("Б")
            << 1.0;
        QTest::newRow("Cyrillic zones, the Latin look-alike key")
            << 100 << cyrillic << QStringLiteral("В") << QStringList{QStringLiteral("key b")} << QStringLiteral("В")
            << 1.0;
        QTest::newRow("Latin zones, the Cyrillic look-alike key")
            << 100 << latin << QStringLiteral("C") << QStringList{QStringLiteral("key С")} << QStringLiteral("C")
            << 1.0;
        QTest::newRow("a key's own zone before its look-alike")
            << 100 << mixed << QStringLiteral("В") << QStringList{QStringLiteral("key в")} << QStringLiteral("В")
            << 1.0;
        QTest::newRow("the Latin key takes the Latin zone")
            << 100 << mixed << QStringLiteral("В") << QStringList{QStringLiteral("key b")} << QStringLiteral("B")
            << 0.0;
        QTest::newRow("a letter without a zone marks nothing")
            << 100 << cyrillic << QStringLiteral("Б") << QStringList{QStringLiteral("key ж")} << QString() << 0.0;
        QTest::newRow("multiple choice, Cyrillic")
            << 300 << cyrillic << QStringLiteral("АВ")
            << QStringList{QStringLiteral("click 1"), QStringLiteral("key в")} << QStringLiteral("АВ") << 1.0;
        QTest::newRow("Cyrillic zones as a word processor escapes them")
            << 100 << escaped << QStringLiteral("В") << QStringList{QStringLiteral("click 3")} << QStringLiteral("В")
            << 1.0;
    }

    void zoneLettersAreStoredAsNamed()
    {
        QFETCH(int, typeshab);
        QFETCH(QStringList, zones);
        QFETCH(QString, key);
        QFETCH(QStringList, given);
        f->db().runText(QStringLiteral("DELETE FROM LocalTable_DocumentPart"));
        f->db().runText(QStringLiteral("UPDATE LocalTable_Vib SET B1 = 1"));
        PdfPage page;
        page.paragraphs << QStringLiteral("Выберите ответ");
        const QRectF places[] = {kZoneA, kZoneB, kZoneC};
        for (int z = 0; z < 3; ++z)
            page.extraZones.push_back({places[z], zones.at(z), z == 2});
        question(7, typeshab, key.toUtf8().constData(), {page});
        startTest();
        for (const QString &step : given) {
            const QString what = step.section(u' ', 1);
            if (step.startsWith(QLatin1String("click")))
                click(places[what.toInt() - 1]);
            else
                QTest::sendKeyEvent(QTest::Click, view::find<PageView>(client->window, "pageScroll"), Qt::Key_unknown,
                                    what, Qt::NoModifier);
        }
        client->recorded.answers = {true};
        finish();
        QVERIFY(client->settle());
        const ResultSet saved = f->db().runText(QStringLiteral("SELECT kp, detailres FROM LocalTable_Res"));
        QCOMPARE(saved.rowCount(), 1);
        QXmlStreamReader detail(saved.bytes(0, u"detailres"));
        QVERIFY(detail.readNextStartElement()); // RES
        QVERIFY(detail.readNextStartElement());
        QCOMPARE(detail.name(), QStringLiteral("VOPROS"));
        QTEST(detail.attributes().value(QStringLiteral("VashOtv")).toString(), "stored");
        QTEST(saved.real(0, u"kp"), "kp");
    }

    // A letter pressed as the test begins, its first page still on its way, is kept for that page.
    void aKeyBeforeTheFirstPageIsKeptForIt()
    {
        f->db().runText(QStringLiteral("DELETE FROM LocalTable_DocumentPart WHERE idvop <> 1"));
        f->db().runText(QStringLiteral("UPDATE LocalTable_Vib SET B1 = 1"));
        client->signIn({QStringLiteral("1234567"), QStringLiteral("Иванов")});
        bool early = false;
        const QMetaObject::Connection pressing = connect(&client->engine(), &ExamEngine::testStarted, this, [&] {
            early = !client->engine().test()->at(0).hasDocument();
            QTest::sendKeyEvent(QTest::Click, view::find<PageView>(client->window, "pageScroll"), Qt::Key_B,
                                QStringLiteral("b"), Qt::NoModifier);
        });
        client->startDiscipline(0);
        disconnect(pressing);
        QVERIFY(early);
        QCOMPARE(answerOf(1), QStringLiteral("B"));
    }

    // The page has the keys from the first one on, when a test starts and when it resumes.
    void theFirstKeyMarksTheZone_data()
    {
        QTest::addColumn<bool>("resumed");
        QTest::addColumn<bool>("inList"); // the student clicked into the question list first
        QTest::newRow("started") << false << false;
        QTest::newRow("resumed") << true << false;
        QTest::newRow("started, the list focused") << false << true;
        QTest::newRow("resumed, the list focused") << true << true;
    }

    void theFirstKeyMarksTheZone()
    {
        QFETCH(bool, resumed);
        QFETCH(bool, inList);
        f->db().runText(QStringLiteral("DELETE FROM LocalTable_DocumentPart WHERE idvop <> 1"));
        f->db().runText(QStringLiteral("UPDATE LocalTable_Vib SET B1 = 1"));
        startTest();
        if (resumed) {
            session()->checkpoint();
            client.reset(); // as with a pulled plug
            client = std::make_unique<ClientFixture>(f->folder(), buildFileVersion());
            client->window.resize(1200, 900);
            client->window.show();
            client->signIn({QStringLiteral("1234567"), QStringLiteral("Иванов")});
            QVERIFY(session()->testRunning());
            QVERIFY(client->recorded.shown.join(u'\n').contains(QStringLiteral("Найден незавершённый тест")));
        }
        // The dialog has closed: the main window is the active one again, as on a desktop.
        client->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&client->window));
        if (inList)
            grid()->setFocus(Qt::MouseFocusReason);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_B, QStringLiteral("b"), Qt::NoModifier);
        QCOMPARE(answerOf(1), QStringLiteral("B"));
        QCOMPARE(client->test().at(client->focusedRow()).number, 1); // no jump to another row
        QCOMPARE(pageAt(kZoneB), QColor(100, 100, 100));
    }

    void aWholeTestByTheKeyboard()
    {
        startTest();
        // The chooser has closed: the main window is the active one again, as on a desktop.
        client->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&client->window));
        const auto press = [](int key, const QString &text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus);
            QTest::sendKeyEvent(QTest::Click, focus, Qt::Key(key), text, modifiers);
        };
        const auto letterKey = [&](QChar letter, bool lookAlike) {
            // The Cyrillic letters that look like A, B, C and E count as them.
            const QString cyrillic = QStringLiteral("АВС Е");
            const int at = QStringLiteral("ABCDE").indexOf(letter);
            press(Qt::Key_unknown, lookAlike && at >= 0 && cyrillic.at(at) != u' ' ? QString(cyrillic.at(at))
                                                                                   : QString(letter).toLower());
        };
        TestTab *tab = view::testTab(client->window);
        const TestRun &test = client->test();
        const int rows = test.count();
        int answered = 0;
        for (int r = 0; r < rows; ++r) {
            QCOMPARE(client->focusedRow() + 1, r + 1);
            const TestQuestion q = test.at(client->focusedRow());
            if (q.kind == QuestionKind::Typed) {
                // A typed answer: the answer cell has the keys.
                QCOMPARE(QApplication::focusWidget(),
                         static_cast<QWidget *>(view::find<GridView>(*tab, "questionGrid")));
                QCOMPARE(view::find<GridView>(*tab, "questionGrid")->currentIndex().model(),
                         view::find<GridView>(*tab, "questionGrid")->model());
                for (const QChar c : q.key)
                    press(c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_unknown, QString(c));
                press(Qt::Key_Return);
                QTRY_COMPARE(test.at(r).answer, q.key);
                ++answered;
                press(Qt::Key_Left); // the current cell off the answer: the next typed one must still take keys
            } else if (zoneName(readPageLinks(test.at(client->focusedRow()).document,
                                              view::find<QLabel>(*tab, "pageCountLabel")->text().toInt() - 1)
                                    .front()
                                    .target)
                           .startsWith(QLatin1String("chckbox_"))) {
                QCOMPARE(QApplication::focusWidget(),
                         static_cast<QWidget *>(view::find<PageView>(*tab, "pageScroll"))); // the page takes the keys
                if (view::find<QLabel>(*tab, "pageCountLabel")->text() == u"2") {
                    letterKey(q.key.at(0), false);
                    QCOMPARE(test.at(r).answer, QString()); // no box of that letter on the first page
                    press(Qt::Key_PageDown, {}, Qt::ControlModifier);
                    QCOMPARE(view::find<QLabel>(*tab, "currentPageLabel")->text(), QStringLiteral("2"));
                }
                if (q.kind == QuestionKind::SingleChoice) // a first choice, then moved
                    letterKey(q.key.at(0) == u'A' ? u'B' : u'A', false);
                for (const QChar c : q.key)
                    letterKey(c, r % 2 == 1);
                QCOMPARE(test.at(r).answer, q.key);
                QCOMPARE(view::find<GridView>(*tab, "questionGrid")
                             ->model()
                             ->index(r, QuestionListModel::AnswerColumn)
                             .data()
                             .toString(),
                         q.key);
                ++answered;
            } else {
                letterKey(q.key.at(0), false); // a page without boxes takes no answer
                QCOMPARE(test.at(r).answer, QString());
            }
            if (r + 1 < rows) // the next question, one at a time: arrows or Page keys, in the grid or on the page
                press(QApplication::focusWidget() == view::find<GridView>(*tab, "questionGrid")
                          ? Qt::Key_PageDown
                          : (r % 2 ? Qt::Key_Right : Qt::Key_PageDown));
        }
        // Tab to "Завершить тест", Enter, and the question answered.
        for (int i = 0; i < 40 && QApplication::focusWidget() != view::find<QPushButton>(*tab, "finishButton"); ++i)
            press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(view::find<QPushButton>(*tab, "finishButton")));
        client->recorded.answers = {true};
        press(Qt::Key_Return);
        QVERIFY(client->settle());
        QCOMPARE(client->recorded.shown.first(),
                 describe(Outcome(OutcomeCode::ExamFinishEarly, {QString::number(rows - answered)}))
                     .prepend(QStringLiteral("c:")));
        QCOMPARE(f->count("LocalTable_Res"), 1);
        QCOMPARE(f->db().runText(QStringLiteral("SELECT kp FROM LocalTable_Res")).real(0, u"kp"), double(answered));
        QVERIFY(!session()->testRunning());
    }
};

QTEST_MAIN(TestTestKeys)
#include "tst_test_keys.moc"
