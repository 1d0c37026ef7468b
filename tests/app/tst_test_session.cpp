// A test taken in the main window: pages, answers on the page, zones, the timer and the end.

#include "client_fixture.h"
#include "fixture_db.h"
#include "journal_read.h"
#include "log_capture.h"
#include "save_texts.h"
#include "question_pdf.h"
#include "recording_messenger.h"
#include "wav_file.h"

#include "app/answer_delegate.h"
#include "app/personal_tab.h"
#include "app/main_window.h"
#include "ui/result_set_model.h"
#include "app/startup.h"
#include "app/test_tab.h"
#include "assembly/discipline_chooser_dialog.h"
#include "data/credentials_file.h"
#include "media/media_player_window.h"
#include "records/number_text.h"
#include "session/page_links.h"
#include "session/answer_marks.h"
#include "session/page_renderer.h"
#include "session/page_view.h"
#include "session/test_clock.h"
#include "session/zones.h"
#include "session/pending_store.h"
#include "session/session_controller.h"
#include "student/sign_in_dialog.h"
#include "ui/grid_view.h"
#include "ui/message_box.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QAction>
#include <QSpinBox>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QXmlStreamReader>

#include <csignal>
#include <unistd.h>
#include <QTimer>

#include <sqlite3.h>

namespace {

// Zones of the fixture questions, in points.
const QRectF kZoneA(100, 200, 24, 24), kZoneB(100, 250, 24, 24), kZoneC(100, 300, 24, 24);
const QRectF kMedia(100, 400, 120, 24), kDocument(100, 450, 120, 24), kMissing(100, 500, 120, 24);

PdfPage answerPage(const QString &text)
{
    PdfPage p;
    p.paragraphs << text;
    p.extraZones = {{kZoneA, QStringLiteral("chckbox_a"), false},
                    {kZoneB, QStringLiteral("file:///C:/Bank/chckbox_b"), false},
                    {kZoneC, QStringLiteral("chckbox_c"), true}};
    return p;
}

} // namespace

class TestTestSession : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureDb> f;
    std::unique_ptr<ClientFixture> client;
    QString bank;

    SessionController *session() const { return client->window.session(); }
    qint64 clockMs = 0;
    // Time passes on the test's own clock; the timer's tick reads it.
    void pass(int seconds)
    {
        clockMs += qint64(seconds) * 1000;
        session()->tick();
        QVERIFY(client->awaitWorker()); // a save the time began
    }
    GridView *grid() const { return client->window.testTab()->questionGrid; }
    int zoom() const { return client->window.testTab()->zoomSpin->value(); }

    void question(int idvop, int typeshab, const char *key, std::vector<PdfPage> pages)
    {
        f->insert("LocalTable_DocumentPart", {{"uid_bank", bank},
                                              {"uid_vop", guid(8000 + idvop)},
                                              {"idvop", idvop},
                                              {"Tema", QStringLiteral("Тема")},
                                              {"PravOtv", QString::fromUtf8(key)},
                                              {"typeshab", typeshab},
                                              {"Ball", 1},
                                              {"PDFStream", buildQuestionPdf(pages)}});
    }

    void setScale(const char *bands)
    {
        f->db().runText(QStringLiteral("DELETE FROM TableRazBall"));
        f->insert("TableRazBall",
                  {{"uid_razball", guid(81)}, {"defaultraz", 1}, {"razdetail", QString::fromUtf8(bands)}});
    }

    // Signs in and starts the test of the fixture bank through the windows.
    void startTest()
    {
        client->signIn({QStringLiteral("1234567"), QStringLiteral("Иванов")});
        client->startDiscipline(0);
        QVERIFY(session()->testRunning());
    }

    // A test begun and one question answered right, then kept as a server that never answered leaves it.
    void keepATest(PreparedResult &prepared)
    {
        startTest();
        show(1);
        click(kZoneB);
        prepared = prepareResult(client->test());
        std::optional<bool> kept;
        session()->journal().keepPending(pendingSummaryRecord(prepared, false), prepared.insert,
                                         [&](bool k) { kept = k; });
        QTRY_VERIFY(kept.has_value());
        QVERIFY(*kept);
    }

    // The client closed, its journal keeps nothing of prepared's test but, when setAside, its
    // result for the operator with its answers and score; the next start tells nobody anything
    // and stores nothing, the server holding its one row.
    void verifySetAsideOrNot(const QString &journalFolder, const PreparedResult &prepared, bool setAside)
    {
        client.reset();
        QString unreadable;
        const JournalContents journal = readJournal(journalFolder, unreadable);
        QVERIFY(journal.unfinished.empty());
        QVERIFY(journal.pending.empty());
        QCOMPARE(journal.setAsideResults.size(), std::size_t(setAside ? 1 : 0));
        if (setAside) {
            const PendingResult &aside = journal.setAsideResults.front();
            QCOMPARE(aside.uidStud, mini::student);
            QCOMPARE(aside.insert.value(u"oDetailres"), prepared.insert.value(u"oDetailres"));
            QCOMPARE(aside.insert.value(u"kp"), QVariant(1.0));
            QVERIFY(!aside.rejection.isEmpty());
        }
        client = std::make_unique<ClientFixture>(f->folder(), buildFileVersion());
        QVERIFY(client->settle());
        QVERIFY(client->recorded.shown.isEmpty());
        QCOMPARE(f->count("LocalTable_Res"), 1);
    }

    // Focuses the question with this number in the bank.
    void show(int idvop)
    {
        for (int r = 0; r < client->test().count(); ++r)
            if (client->test().at(r).number == idvop)
                grid()->setCurrentIndex(grid()->model()->index(r, QuestionListModel::NumberColumn));
        QCOMPARE(client->test().at(client->focusedRow()).number, idvop);
    }

    QPoint onScreen(const QRectF &zonePoints) const
    {
        const QPointF centre = zonePoints.center() * 2 * zoom() / 150.0;
        return centre.toPoint();
    }

    void click(const QRectF &zonePoints)
    {
        session()->page().hoverAt(onScreen(zonePoints));
        session()->page().pressAt(onScreen(zonePoints));
        QVERIFY(client->settle()); // a part the zone names
    }

    QString answerOf(int idvop) const
    {
        for (const TestQuestion &q : client->test().questions())
            if (q.number == idvop)
                return q.answer;
        return QStringLiteral("<none>");
    }

    // The page's colour at a zone's centre; an invalid colour when the screen shows another there.
    QColor pageAt(const QRectF &zonePoints) const
    {
        const PageView *view = client->window.testTab()->pageScroll;
        const QPointF centre = zonePoints.center() * 2; // points at 144 dpi
        const QColor bitmap(view->bitmap().pixel(centre.toPoint()));
        const double zoom = client->window.testTab()->zoomSpin->value() / 150.0;
        const QColor screen(view->image()->grab().toImage().pixel((centre * zoom).toPoint()));
        return bitmap == screen ? bitmap : QColor();
    }

private Q_SLOTS:
    void init()
    {
        client.reset(); // before the folder it keeps files in
        f = std::make_unique<FixtureDb>();
        fillMiniInstitution(*f);
        BankOptions options;
        options.controlDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00.000"));
        bank = addBank(*f, options);
        f->db().runText(QStringLiteral("UPDATE LocalTable_Vib SET B1 = 5, B2 = 0, B3 = 0, B4 = 0, allvop = 20"));
        question(1, 100, "B", {answerPage(QStringLiteral("Один ответ"))});
        question(2, 300, "AC", {answerPage(QStringLiteral("Несколько ответов"))});
        question(3, 200, "42", {answerPage(QStringLiteral("Введите ответ"))});
        PdfPage intro;
        intro.paragraphs << QStringLiteral("Первая страница без ответов");
        question(4, 100, "C", {intro, answerPage(QStringLiteral("Вторая страница"))});
        PdfPage parts;
        parts.paragraphs << QStringLiteral("Прослушайте и прочитайте");
        parts.extraZones = {{kMedia, QStringLiteral("file:///C:/Media/звук%201.wav"), false},
                            {kDocument, QStringLiteral("справка.txt"), true},
                            {kMissing, QStringLiteral("нет.wav"), false}};
        question(5, 100, "A", {parts});
        f->insert("LocalTable_MediaPart", {{"uid_bank", bank},
                                           {"mediafilename", QStringLiteral("звук 1.wav")},
                                           {"mediadata", buildToneWav(2.0, 440)}});
        f->insert("LocalTable_MediaPart", {{"uid_bank", bank},
                                           {"mediafilename", QStringLiteral("справка.txt")},
                                           {"mediadata", QByteArray("Справка")}});
        setScale("<S><B start=\"0\" end=\"100\" ocenka=\"зачтено\" kGPA=\"4\"/></S>");
        QDir(f->folder()).mkdir(QStringLiteral("Temp"));
        QCOMPARE(writeSqliteCredentials(f->folder(), QStringLiteral("fixture.sqlite")), QString());
        client = std::make_unique<ClientFixture>(f->folder(), buildFileVersion());
        clockMs = 0;
        session()->setClock([this] { return clockMs; });
        client->window.resize(1200, 900);
        client->window.show();
    }

    void timerEndsAndSaves()
    {
        startTest();
        QCOMPARE(client->window.testTab()->timerField->text(), QStringLiteral("0 из 900")); // 45 s x 20
        QCOMPARE(client->window.testTab()->remainingLabel->text(), QStringLiteral("осталось 15:00"));
        QVERIFY(!client->window.testTab()->timerField->property("late").toBool());
        QVERIFY(session()->timerActive());
        for (int i = 0; i < 839; ++i)
            pass(1);
        QVERIFY(!client->window.testTab()->timerField->property("late").toBool()); // 61 s left
        pass(1);
        QVERIFY(client->window.testTab()->timerField->property("late").toBool()); // the last minute
        for (int i = 0; i < 59; ++i)
            pass(1);
        QVERIFY(session()->testRunning());
        QCOMPARE(client->window.testTab()->timerField->text(), QStringLiteral("899 из 900"));
        QCOMPARE(client->window.testTab()->remainingLabel->text(), QStringLiteral("осталось 0:01"));
        QVERIFY(client->window.testTab()->timerField->property("late").toBool());
        pass(1);
        // Nobody was asked; the student reads what was stored, and that the time ran out.
        QCOMPARE(client->recorded.shown.size(), 1);
        const QString summary = client->recorded.shown.first();
        QVERIFY2(summary.startsWith(QStringLiteral("i:Время теста истекло.\nРезультат сохранён.\nДисциплина: ")),
                 qPrintable(summary));
        QCOMPARE(f->count("LocalTable_Res"), 1);
        const ResultSet stored = f->db().runText(QStringLiteral("SELECT sb, procentb, ocenkab FROM LocalTable_Res"));
        QVERIFY2(summary.contains(QStringLiteral("Баллов: 0 из %1 (%2 %), оценка: %3")
                                      .arg(stored.integer(0, u"sb"))
                                      .arg(stored.real(0, u"procentb"))
                                      .arg(stored.text(0, u"ocenkab"))),
                 qPrintable(summary));
        QCOMPARE(client->window.testTab()->timerField->text(), QStringLiteral("отключен"));
        QVERIFY(!session()->timerActive());
        QVERIFY(client->window.testTab()->chooseDisciplineButton->isEnabled());
        QVERIFY(!session()->test());
    }

    void timeLimits_data()
    {
        QTest::addColumn<int>("perQuestion"); // the discipline's seconds a question
        QTest::addColumn<int>("questions");   // the template's number of questions
        QTest::addColumn<QString>("timer");   // what the student reads; none: the start is refused
        QTest::newRow("45 s x 20") << 45 << 20 << QStringLiteral("0 из 900");
        QTest::newRow("the largest that fits") << 1 << 2147483647 << QStringLiteral("0 из 2147483647");
        QTest::newRow("3000 million seconds") << 60 << 50000000 << QString();
        QTest::newRow("2^31 seconds") << 65536 << 32768 << QString();
        QTest::newRow("far beyond") << 100000 << 50000 << QString();
        QTest::newRow("a negative count") << 45 << -1 << QString();
        QTest::newRow("untimed, any count") << 0 << 2147483647 << QStringLiteral("отключен");
        QTest::newRow("negative seconds: untimed") << -5 << -20 << QStringLiteral("отключен");
    }

    void timeLimits()
    {
        QFETCH(int, perQuestion);
        QFETCH(int, questions);
        QFETCH(QString, timer);
        f->db().runText(QStringLiteral("UPDATE LocalTable_TrajectoryDis SET timer_vop = :t"),
                        {{QStringLiteral("t"), perQuestion}});
        f->db().runText(QStringLiteral("UPDATE LocalTable_Vib SET allvop = :n"), {{QStringLiteral("n"), questions}});
        client->signIn({QStringLiteral("1234567"), QStringLiteral("Иванов")});
        client->startDiscipline(0);
        if (!timer.isEmpty()) {
            QVERIFY(session()->testRunning());
            QCOMPARE(client->window.testTab()->timerField->text(), timer);
            QVERIFY(client->recorded.shown.isEmpty());
            return;
        }
        QVERIFY(!session()->test());
        QCOMPARE(client->window.testTab()->timerField->text(), QStringLiteral("отключен"));
        QCOMPARE(client->recorded.shown,
                 QStringList{QStringLiteral("e:Время теста этой дисциплины задано неверно: время на вопрос (timer_vop) "
                                            "— %1 с, число вопросов шаблона выборки (allvop) — %2; из них не "
                                            "получается допустимое ограничение времени. Тест не может быть запущен; "
                                            "обратитесь к администратору.")
                                 .arg(perQuestion)
                                 .arg(questions)});
    }

    void noLimitWithoutQuestionsInTheTemplate()
    {
        f->db().runText(QStringLiteral("UPDATE LocalTable_Vib SET allvop = 0"));
        startTest();
        QCOMPARE(client->window.testTab()->timerField->text(), QStringLiteral("0 из 0"));
        for (int i = 0; i < 5; ++i)
            pass(1);
        QVERIFY(session()->testRunning());
    }

    void timeIsTheClocksNotTheTicks()
    {
        startTest();
        // A stopped or busy process misses ticks: the seconds still count.
        pass(20);
        QCOMPARE(client->window.testTab()->timerField->text(), QStringLiteral("20 из 900"));
        for (int i = 0; i < 5; ++i)
            session()->tick(); // ticks without time passing add nothing
        QCOMPARE(session()->elapsed(), 20);
        pass(5000); // far past the limit: saved once, at the limit
        QVERIFY(!session()->testRunning());
        QCOMPARE(f->count("LocalTable_Res"), 1);
    }

    void answersFreezeWhenTheTimeIsUp()
    {
        startTest();
        show(1);
        click(kZoneA);
        QCOMPARE(answerOf(1), QStringLiteral("A"));
        f->db().runText(QStringLiteral("ALTER TABLE LocalTable_Res RENAME TO Res_Away"));
        pass(900);
        QCOMPARE(f->count("Res_Away"), 0);
        QVERIFY(session()->answersFrozen());
        QVERIFY(session()->testRunning()); // the answers are back for another save
        show(1);
        click(kZoneB);
        QCOMPARE(answerOf(1), QStringLiteral("A"));
        show(3);
        const QModelIndex typed = grid()->model()->index(client->focusedRow(), QuestionListModel::AnswerColumn);
        QVERIFY(!(typed.flags() & Qt::ItemIsEditable));
        f->db().runText(QStringLiteral("ALTER TABLE Res_Away RENAME TO LocalTable_Res"));
        client->recorded.answers = {true};
        QTest::mouseClick(client->window.testTab()->finishButton, Qt::LeftButton);
        QVERIFY(client->settle());
        QCOMPARE(f->count("LocalTable_Res"), 1);
        QVERIFY(!session()->testRunning());
    }

    void historyThatCannotBeReadAfterTheSaveEndsTheTestNormally_data()
    {
        QTest::addColumn<bool>("timeOut");
        QTest::newRow("time out") << true;
        QTest::newRow("Завершить тест") << false;
    }

    void historyThatCannotBeReadAfterTheSaveEndsTheTestNormally()
    {
        QFETCH(bool, timeOut);
        startTest();
        f->db().runText(QStringLiteral("ALTER TABLE TableDis RENAME TO Dis_Away")); // the history reads it
        client->recorded.shown.clear();
        client->recorded.answers = {true};
        if (timeOut)
            pass(900);
        else
            QTest::mouseClick(client->window.testTab()->finishButton, Qt::LeftButton);
        QVERIFY(client->settle());
        QCOMPARE(f->count("LocalTable_Res"), 1);
        QVERIFY(!session()->testRunning());
        QCOMPARE(client->window.testTab()->timerField->text(), QStringLiteral("отключен"));
        QVERIFY(client->window.testTab()->chooseDisciplineButton->isEnabled());
        // One message says it, the driver's line under it; no box of the driver's own before it.
        const QStringList lines = client->recorded.shown.last().split(u'\n');
        QCOMPARE(lines.first(),
                 QStringLiteral("i:Результат теста сохранён, но список результатов не удалось обновить."));
        QVERIFY2(lines.size() == 2 && !lines.last().isEmpty(), qPrintable(client->recorded.shown.last()));
        for (const QString &shown : client->recorded.shown)
            QVERIFY2(!shown.startsWith(QStringLiteral("e:")), qPrintable(shown));
    }

    void unreadableQuestionLeavesNoZones()
    {
        f->insert("LocalTable_DocumentPart", {{"uid_bank", bank},
                                              {"uid_vop", guid(8006)},
                                              {"idvop", 6},
                                              {"Tema", QStringLiteral("Тема")},
                                              {"PravOtv", QStringLiteral("A")},
                                              {"typeshab", 100},
                                              {"Ball", 1},
                                              {"PDFStream", QByteArray("%PDF-1.4 broken")}});
        f->db().runText(QStringLiteral("UPDATE LocalTable_Vib SET B1 = 6"));
        startTest();
        show(1);
        QVERIFY(!session()->page().zones().empty());
        show(6);
        QVERIFY(session()->page().zones().empty());
        QCOMPARE(client->window.testTab()->pageCountLabel->text(), QStringLiteral("0"));
        click(kZoneA); // where the previous question's box was
        QCOMPARE(answerOf(6), QString());
        QCOMPARE(pageAt(kZoneA), QColor(Qt::white)); // no mark drawn either
    }

    void typedAnswerIsStoredTrimmed()
    {
        startTest();
        show(3);
        const QModelIndex cell = grid()->model()->index(client->focusedRow(), QuestionListModel::AnswerColumn);
        grid()->setCurrentIndex(cell);
        grid()->edit(cell);
        auto *editor = grid()->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        QCOMPARE(editor->maxLength(), 500);
        QTest::keyClicks(editor, QStringLiteral("  42 "));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(answerOf(3), QStringLiteral("42")); // the delegate commits on its next turn
    }

    void untimedDiscipline()
    {
        f->db().runText(QStringLiteral("UPDATE LocalTable_TrajectoryDis SET timer_vop = 0"));
        startTest();
        QCOMPARE(client->window.testTab()->timerField->text(), QStringLiteral("отключен"));
        QVERIFY(!session()->timerActive());
    }

    void finishEarlyAsksFirst()
    {
        startTest();
        client->recorded.answers = {false};
        QTest::mouseClick(client->window.testTab()->finishButton, Qt::LeftButton);
        QVERIFY(client->settle());
        // The question stays as it is; a line says how many questions have no answer yet.
        QCOMPARE(client->recorded.shown,
                 QStringList{QStringLiteral("c:Завершить тест досрочно.\nБез ответа осталось вопросов: %1.")
                                 .arg(client->test().count())});
        QVERIFY(session()->testRunning());
        QCOMPARE(f->count("LocalTable_Res"), 0);
        client->recorded.answers = {true};
        QTest::mouseClick(client->window.testTab()->finishButton, Qt::LeftButton);
        QVERIFY(client->settle());
        QCOMPARE(f->count("LocalTable_Res"), 1);
        QVERIFY(!session()->testRunning());
        QCOMPARE(client->window.personalTab()->historyModel->rowCount(), 1); // the history shows it
    }

    void answersOnThePage()
    {
        startTest();
        show(1);
        click(kZoneB);
        click(kZoneA);
        QCOMPARE(answerOf(1), QStringLiteral("A"));
        QCOMPARE(pageAt(kZoneA), QColor(100, 100, 100));
        QCOMPARE(pageAt(kZoneB), QColor(Qt::white));
        show(2);
        click(kZoneA);
        click(kZoneC);
        click(kZoneA);
        QCOMPARE(answerOf(2), QStringLiteral("C"));
        show(3);
        click(kZoneA); // a typed-answer question takes no clicks
        QCOMPARE(answerOf(3), QString());
        // The answer cell: red while unanswered, bold on white once answered.
        const auto cellColour = [&](int idvop) {
            for (int r = 0; r < grid()->model()->rowCount(); ++r)
                if (client->test().at(r).number == idvop)
                    return grid()
                        ->model()
                        ->index(r, QuestionListModel::AnswerColumn)
                        .data(Qt::BackgroundRole)
                        .value<QBrush>()
                        .color();
            return QColor();
        };
        QCOMPARE(cellColour(1), styleBackground(CellStyle::RowID));
        QCOMPARE(cellColour(3), styleBackground(CellStyle::Error));
        show(2); // the marks come back with the page
        QCOMPARE(pageAt(kZoneC), QColor(100, 100, 100));
        QCOMPARE(pageAt(kZoneA), QColor(Qt::white));
        client->window.testTab()->zoomSpin->setValue(150); // and stay at another zoom
        QCOMPARE(pageAt(kZoneC), QColor(100, 100, 100));
        click(kZoneA);
        QCOMPARE(pageAt(kZoneA), QColor(100, 100, 100));
        // A click counts only while the hand shows: after a new page, the pointer must move first.
        show(1);
        session()->page().pressAt(onScreen(kZoneB));
        QCOMPARE(answerOf(1), QStringLiteral("A"));
        // An edge is outside the zone.
        const QPoint edge = (kZoneB.topLeft() * 2 * zoom() / 150.0).toPoint();
        session()->page().hoverAt(edge);
        QCOMPARE(client->window.testTab()->pageImage->cursor().shape(), Qt::ArrowCursor);
    }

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

    void typedAnswerIsPostedBeforeTheSave()
    {
        startTest();
        show(3);
        const QModelIndex cell = grid()->currentIndex().siblingAtColumn(QuestionListModel::AnswerColumn);
        grid()->edit(cell);
        auto *editor = grid()->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->setText(QStringLiteral("42"));
        QCOMPARE(answerOf(3), QString()); // not yet posted
        client->recorded.answers = {true};
        session()->finish();
        QVERIFY(client->settle());
        const ResultSet saved = f->db().runText(QStringLiteral("SELECT kp, detailres FROM LocalTable_Res"));
        QCOMPARE(saved.real(0, u"kp"), 1.0);
        QVERIFY(saved.bytes(0, u"detailres").contains("VashOtv=\"42\""));
    }

    void failedSaveKeepsTheTest()
    {
        setScale("<S><B start=\"90\" end=\"100\" ocenka=\"A\" kGPA=\"4\"/></S>"); // nothing below 90
        startTest();
        show(1);
        click(kZoneA);
        client->recorded.answers = {true};
        session()->finish();
        QVERIFY(client->settle());
        QCOMPARE(client->recorded.shown.last(),
                 QStringLiteral("e:Разбалловка задана неверно. Обратитесь к оператору."));
        QCOMPARE(f->count("LocalTable_Res"), 0);
        QVERIFY(session()->testRunning()); // the questions are back, with their answers
        QCOMPARE(grid()->model()->rowCount(), 5);
        QCOMPARE(answerOf(1), QStringLiteral("A"));
        QVERIFY(session()->timerActive());
        setScale("<S><B start=\"0\" end=\"100\" ocenka=\"зачтено\" kGPA=\"4\"/></S>");
        client->recorded.answers = {true};
        session()->finish();
        QVERIFY(client->settle());
        QCOMPARE(f->count("LocalTable_Res"), 1);
    }

    void unreachableDatabaseLosesNothing_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::newRow("file moved away") << false;
        QTest::newRow("file locked by another program") << true;
    }

    void unreachableDatabaseLosesNothing()
    {
        QFETCH(bool, locked);
        startTest();
        show(1);
        click(kZoneA);
        show(3);
        grid()->model()->setData(grid()->currentIndex().siblingAtColumn(QuestionListModel::AnswerColumn),
                                 QStringLiteral("42"));
        // The database goes away during the test, or another program holds it locked.
        const QString db = f->path(), away = f->path() + QStringLiteral(".away");
        sqlite3 *holder = nullptr;
        if (locked) {
            QCOMPARE(sqlite3_open(QFile::encodeName(db).constData(), &holder), SQLITE_OK);
            QCOMPARE(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        } else {
            QVERIFY(QFile::rename(db, away));
        }
        client->recorded.shown.clear();
        client->recorded.answers = {true};
        session()->finish();
        QVERIFY(client->settle());
        // One message: the early-finish question answered, then why nothing was stored, the
        // driver's line under it.
        QCOMPARE(client->recorded.shown.size(), 2);
        QVERIFY(client->recorded.shown.last().startsWith(QStringLiteral("e:Результат теста не сохранён")));
        // A file gone is said above the driver's line; a file held has the engine's words alone.
        QCOMPARE(client->recorded.shown.last().count(u'\n'), locked ? 1 : 2);
        // Said in Russian, and not as a lost connection when only the file is held.
        if (locked)
            QVERIFY2(client->recorded.shown.join(u'|').contains(QStringLiteral("занята другой программой")),
                     qPrintable(client->recorded.shown.join(u'|')));
        QVERIFY(!client->recorded.shown.join(u'|').contains(QStringLiteral("нет связи")));
        QVERIFY(session()->testRunning());
        QCOMPARE(answerOf(1), QStringLiteral("A"));
        QCOMPARE(answerOf(3), QStringLiteral("42"));
        // Back again: the save succeeds, once.
        if (locked) {
            sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(holder);
        } else {
            QVERIFY(QFile::rename(away, db));
        }
        client->recorded.answers = {true};
        session()->finish();
        QVERIFY(client->settle());
        QCOMPARE(f->count("LocalTable_Res"), 1);
        session()->finishTest(); // nothing runs: nothing is saved
        QVERIFY(!session()->saving());
        session()->finish();
        QVERIFY(client->settle());
        QVERIFY(client->window.close());
        QCOMPARE(f->count("LocalTable_Res"), 1);
    }

    // On a small screen the page is larger than its box: each question and each page opens at
    // the top left, where its text begins, whatever the last one was scrolled to; a click on a
    // scroll bar's track moves the page.
    void eachPageOpensAtItsTopLeft()
    {
        client->window.resize(1024, 768);
        startTest();
        client->window.testTab()->zoomSpin->setValue(150);
        PageView *box = client->window.testTab()->pageScroll;
        QScrollBar *down = box->verticalScrollBar(), *across = box->horizontalScrollBar();
        QVERIFY(down->maximum() > 0 && across->maximum() > 0);
        const auto scrolledAway = [&] {
            QTest::mouseClick(down, Qt::LeftButton, {}, QPoint(down->width() / 2, down->height() - 30));
            QTest::mouseClick(across, Qt::LeftButton, {}, QPoint(across->width() - 30, across->height() / 2));
            QVERIFY(down->value() > 0 && across->value() > 0);
        };
        // Another question than the one the draw put first, whichever that was.
        show(2);
        scrolledAway();
        show(4);
        QCOMPARE(down->value(), 0);
        QCOMPARE(across->value(), 0);
        scrolledAway();
        QTest::mouseClick(client->window.testTab()->nextPageButton, Qt::LeftButton);
        QCOMPARE(client->window.testTab()->currentPageLabel->text(), QStringLiteral("2"));
        QCOMPARE(down->value(), 0);
        QCOMPARE(across->value(), 0);
        // Marks and the zoom keep the place: the student is reading there.
        show(1);
        scrolledAway();
        const int at = down->value();
        click(kZoneA);
        QCOMPARE(answerOf(1), QStringLiteral("A"));
        QCOMPARE(down->value(), at);
        client->window.testTab()->zoomSpin->setValue(145);
        QVERIFY(down->value() > 0);
    }

    // The operator reads the road back in the log: connect, sign-in, the start, each save
    // attempt with its outcome and the driver's line; never the password.
    void theRoadIsLogged()
    {
        const LogCapture log;
        startTest();
        QCOMPARE(log.of("quizorium.connect").filter(QRegularExpression(QStringLiteral("^connect"))),
                 QStringList({QStringLiteral("connect: embedded database fixture.sqlite"),
                              QStringLiteral("connected: embedded database fixture.sqlite")}));
        QCOMPARE(log.of("quizorium.signin").value(0),
                 QStringLiteral("sign-in: IKS 1234567 student ") + client->test().taker().student.uid_stud);
        const QStringList started = log.of("quizorium.test");
        QCOMPARE(started.size(), 1);
        QVERIFY2(started.first().startsWith(QStringLiteral("test start: IKS 1234567, discipline «")) &&
                     started.first().endsWith(
                         QStringLiteral("bank %1, %2 questions, limit 900 s").arg(bank).arg(client->test().count())),
                 qPrintable(started.first()));
        const QString away = f->path() + QStringLiteral(".away");
        QVERIFY(QFile::rename(f->path(), away));
        client->recorded.answers = {true};
        session()->finish();
        QVERIFY(client->settle());
        QVERIFY(QFile::rename(away, f->path()));
        client->recorded.answers = {true};
        session()->finish();
        QVERIFY(client->settle());
        QCOMPARE(f->count("LocalTable_Res"), 1);
        const QStringList saves = log.of("quizorium.save");
        QCOMPARE(saves.size(), 4);
        QCOMPARE(saves.filter(QRegularExpression(QStringLiteral("^save attempt: student \\{"))).size(), 2);
        QVERIFY2(saves.at(1).startsWith(QStringLiteral("save: not stored: student")) &&
                     saves.at(1).contains(QStringLiteral("\n14: ")),
                 qPrintable(saves.at(1)));
        QVERIFY2(saves.at(3).startsWith(QStringLiteral("save: stored: student")), qPrintable(saves.at(3)));
        QVERIFY2(log.of("quizorium.database").value(0).startsWith(QStringLiteral("grading-scale failed: ")),
                 qPrintable(log.lines().join(u'|')));
        QCOMPARE(log.lines().filter(QStringLiteral("pw")), QStringList());
    }

    void pagesZoomAndCache()
    {
        startTest();
        show(4);
        QCOMPARE(client->window.testTab()->currentPageLabel->text(), QStringLiteral("1"));
        QCOMPARE(client->window.testTab()->pageCountLabel->text(), QStringLiteral("2"));
        QVERIFY(session()->page().zones().empty()); // the first page has no zones
        QTest::mouseClick(client->window.testTab()->nextPageButton, Qt::LeftButton);
        QCOMPARE(client->window.testTab()->currentPageLabel->text(), QStringLiteral("2"));
        QCOMPARE(session()->page().zones().size(), std::size_t(3)); // the second page's own zones
        click(kZoneC);
        QCOMPARE(answerOf(4), QStringLiteral("C"));
        QTest::mouseClick(client->window.testTab()->nextPageButton, Qt::LeftButton); // no third page
        QCOMPARE(client->window.testTab()->currentPageLabel->text(), QStringLiteral("2"));
        QTest::mouseClick(client->window.testTab()->previousPageButton, Qt::LeftButton);
        QCOMPARE(client->window.testTab()->currentPageLabel->text(), QStringLiteral("1"));

        PageImage *image = client->window.testTab()->pageImage;
        QCOMPARE(image->size(), QSize(1191 * 100 / 150, 1684 * 100 / 150));
        client->window.testTab()->zoomSpin->setValue(115);
        QCOMPARE(image->width(), int(1191 / 1.5 * 115 / 100));
        client->window.testTab()->zoomSpin->setValue(150);
        QCOMPARE(image->size(), QSize(1191, 1684));
        client->window.session()->clearPage();
        QCOMPARE(image->size(), QSize(1191, 1683));
        QCOMPARE(client->window.testTab()->currentPageLabel->text(), QStringLiteral("1")); // as before any test
        QCOMPARE(client->window.testTab()->pageCountLabel->text(), QStringLiteral("1"));
        client->window.testTab()->zoomSpin->setValue(115);
        QCOMPARE(image->size(), QSize(913, 1290));
        client->window.testTab()->zoomSpin->setValue(100);
        QCOMPARE(image->size(), QSize(794, 1122));
        QTest::keyClick(client->window.testTab()->zoomSpin, Qt::Key_PageUp); // the fast step
        QCOMPARE(client->window.testTab()->zoomSpin->value(), 125);
        QTest::keyClick(client->window.testTab()->zoomSpin, Qt::Key_Up);
        QCOMPARE(client->window.testTab()->zoomSpin->value(), 130);
        client->window.testTab()->zoomSpin->setValue(100);
        // Narrower than the box less 10 pixels: centred.
        PageView *box = client->window.testTab()->pageScroll;
        QCOMPARE(image->x(), box->width() - 10 > 794 ? (box->width() - 10 - 794) / 2 : 0);

        // Each document is fetched once: gone from the database, the question still shows.
        f->db().runText(QStringLiteral("UPDATE LocalTable_DocumentPart SET PDFStream = NULL"));
        show(1);
        show(4);
        QCOMPARE(client->window.testTab()->pageCountLabel->text(), QStringLiteral("2"));
    }

    void damagedDocumentShowsANoticeInsteadOfThePage()
    {
        f->db().runText(
            QStringLiteral("UPDATE LocalTable_DocumentPart SET PDFStream = CAST('broken' AS BLOB) WHERE idvop = 3"));
        startTest();
        show(4);
        show(3);
        QCOMPARE(client->window.testTab()->pageCountLabel->text(), QStringLiteral("0")); // question 4's page is gone
        QVERIFY(session()->page().zones().empty());
        show(4);
        QCOMPARE(client->window.testTab()->pageCountLabel->text(), QStringLiteral("2")); // a good document shows again
    }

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
        QCOMPARE(client->window.mediaPlayer()->hint(), audio);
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
        MediaPlayerWindow *player = client->window.mediaPlayer();
        click(kMedia);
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
        QTest::mouseClick(client->window.testTab()->finishButton, Qt::LeftButton);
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
        MediaPlayerWindow *player = client->window.mediaPlayer();
        for (const PageLink &link : readPageLinks(pdf, 0)) {
            const QString name = zoneName(link.target);
            click(link.rect);
            switch (zoneKind(name)) {
            case ZoneKind::Answer:
                QCOMPARE(answerOf(6), QString(answerLetter(name)));
                break;
            case ZoneKind::Media:
                QCOMPARE(player->hint(), mine + bank + QStringLiteral("Аудио задание.mp3"));
                QCOMPARE(player->windowTitle(), QStringLiteral("Аудио задание.mp3"));
                QTRY_COMPARE_WITH_TIMEOUT(player->player().state(), VlcPlayer::State::Playing, 5000);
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

    // While the student reads, the questions before and after are made ready; a switch to one
    // shows exactly what rendering it would, answer marks included, and no more than those two
    // pages are ever kept.
    void preparedQuestionsShowAsRenderedOnes()
    {
        startTest();
        const PagePrefetch &prefetch = session()->prefetch();
        const TestRun &test = client->test();
        const auto rowOf = [&](int r) { return grid()->model()->index(r, QuestionListModel::NumberColumn); };
        // Answers on two questions, so that the marks must come back on their prepared pages.
        for (int r = 0; r < test.count(); ++r) {
            grid()->setCurrentIndex(rowOf(r));
            if (test.at(client->focusedRow()).kind == QuestionKind::MultipleChoice ||
                test.at(client->focusedRow()).kind == QuestionKind::SingleChoice)
                click(test.at(client->focusedRow()).kind == QuestionKind::MultipleChoice ? kZoneC : kZoneA);
        }
        grid()->setCurrentIndex(rowOf(0));
        for (int r = 0; r + 1 < test.count(); ++r) {
            QTRY_VERIFY_WITH_TIMEOUT(!prefetch.busy() && prefetch.isPrepared(test.at(r + 1).id), 5000);
            QVERIFY(prefetch.preparedCount() <= 2);
            session()->nextQuestion();
            QCOMPARE(client->focusedRow() + 1, r + 2);
            QVERIFY(!prefetch.isPrepared(test.at(client->focusedRow()).id)); // taken, not rendered again
            PageRenderer fresh;
            QVERIFY(fresh.load(test.at(client->focusedRow()).document));
            QImage expected = fresh.render(1);
            redrawAnswer(expected, fresh.links(1), test.at(client->focusedRow()).kind,
                         test.at(client->focusedRow()).answer);
            QCOMPARE(client->window.testTab()->pageScroll->bitmap(), expected);
            QCOMPARE(session()->page().zones().size(), fresh.links(1).size());
        }
        // Far jumps: what was being made ready for questions left behind is dropped.
        grid()->setCurrentIndex(rowOf(0));
        grid()->setCurrentIndex(rowOf(test.count() - 1));
        QTRY_VERIFY_WITH_TIMEOUT(!prefetch.busy(), 5000);
        QCOMPARE(prefetch.preparedCount(), 1);
        QVERIFY(prefetch.isPrepared(test.at(test.count() - 2).id));
    }

    // Before a test and after it the page is a white sheet of A4, painted by the page's
    // background rather than made as an image.
    void blankPageIsPaintedNotMade()
    {
        PageView *page = client->window.testTab()->pageScroll;
        QVERIFY(page->bitmap().isNull());
        QCOMPARE(page->image()->size(), QSize(1191 * zoom() / 150, 1683 * zoom() / 150));
        QVERIFY(page->image()->pixmap().isNull());
        startTest();
        QVERIFY(!page->bitmap().isNull());
        client->recorded.answers = {true};
        session()->finish();
        QVERIFY(client->settle());
        QVERIFY(page->bitmap().isNull());
        QCOMPARE(page->image()->size(), QSize(1191 * zoom() / 150, 1683 * zoom() / 150));
        QCOMPARE(page->image()->grab().toImage().pixelColor(50, 50), QColor(Qt::white));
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
        QVERIFY(!client->window.mediaPlayer()->isVisible());
        QVERIFY(!QFile::exists(client->setup.tempFolder)); // the client does not create it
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
                QTest::sendKeyEvent(QTest::Click, client->window.testTab()->pageScroll, Qt::Key_unknown, what,
                                    Qt::NoModifier);
        }
        client->recorded.answers = {true};
        session()->finish();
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
        TestTab *tab = client->window.testTab();
        const TestRun &test = client->test();
        const int rows = test.count();
        int answered = 0;
        for (int r = 0; r < rows; ++r) {
            QCOMPARE(client->focusedRow() + 1, r + 1);
            const TestQuestion q = test.at(client->focusedRow());
            if (q.kind == QuestionKind::Typed) {
                // A typed answer: the answer cell has the keys.
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tab->questionGrid));
                QCOMPARE(tab->questionGrid->currentIndex().model(), tab->questionGrid->model());
                for (const QChar c : q.key)
                    press(c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_unknown, QString(c));
                press(Qt::Key_Return);
                QTRY_COMPARE(test.at(r).answer, q.key);
                ++answered;
                press(Qt::Key_Left); // the current cell off the answer: the next typed one must still take keys
            } else if (zoneName(readPageLinks(test.at(client->focusedRow()).document,
                                              tab->pageCountLabel->text().toInt() - 1)
                                    .front()
                                    .target)
                           .startsWith(QLatin1String("chckbox_"))) {
                QCOMPARE(QApplication::focusWidget(),
                         static_cast<QWidget *>(tab->pageScroll)); // the page takes the keys
                if (tab->pageCountLabel->text() == u"2") {
                    letterKey(q.key.at(0), false);
                    QCOMPARE(test.at(r).answer, QString()); // no box of that letter on the first page
                    press(Qt::Key_PageDown, {}, Qt::ControlModifier);
                    QCOMPARE(tab->currentPageLabel->text(), QStringLiteral("2"));
                }
                if (q.kind == QuestionKind::SingleChoice) // a first choice, then moved
                    letterKey(q.key.at(0) == u'A' ? u'B' : u'A', false);
                for (const QChar c : q.key)
                    letterKey(c, r % 2 == 1);
                QCOMPARE(test.at(r).answer, q.key);
                QCOMPARE(tab->questionGrid->model()->index(r, QuestionListModel::AnswerColumn).data().toString(),
                         q.key);
                ++answered;
            } else {
                letterKey(q.key.at(0), false); // a page without boxes takes no answer
                QCOMPARE(test.at(r).answer, QString());
            }
            if (r + 1 < rows) // the next question, one at a time: arrows or Page keys, in the grid or on the page
                press(QApplication::focusWidget() == tab->questionGrid ? Qt::Key_PageDown
                                                                       : (r % 2 ? Qt::Key_Right : Qt::Key_PageDown));
        }
        // Tab to "Завершить тест", Enter, and the question answered.
        for (int i = 0; i < 40 && QApplication::focusWidget() != tab->finishButton; ++i)
            press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tab->finishButton));
        client->recorded.answers = {true};
        press(Qt::Key_Return);
        QVERIFY(client->settle());
        QCOMPARE(client->recorded.shown.first(), earlyFinishQuestion(rows - answered).prepend(QStringLiteral("c:")));
        QCOMPARE(f->count("LocalTable_Res"), 1);
        QCOMPARE(f->db().runText(QStringLiteral("SELECT kp FROM LocalTable_Res")).real(0, u"kp"), double(answered));
        QVERIFY(!session()->testRunning());
    }

    void iconButtonsAndThePageHaveNames()
    {
        TestTab *tab = client->window.testTab();
        for (QWidget *w : std::initializer_list<QWidget *>{tab->previousQuestionButton, tab->nextQuestionButton,
                                                           tab->previousPageButton, tab->nextPageButton,
                                                           tab->pageScroll, tab->questionGrid, tab->zoomSpin})
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        QCOMPARE(tab->nextQuestionButton->accessibleName(), QStringLiteral("Следующий вопрос"));
    }

    void closingDuringATestAsksAndSaves()
    {
        startTest();
        client->recorded.answers = {false};
        client->window.close();
        QVERIFY(client->window.isVisible());
        QVERIFY(session()->testRunning());
        client->recorded.answers = {true};
        client->window.close();
        QVERIFY(client->settle()); // the window closes once the result is stored
        QVERIFY(!client->window.isVisible());
        QCOMPARE(f->count("LocalTable_Res"), 1);
    }

    // The time runs out while "Завершить тест досрочно." is open in a real message box: the time
    // ends the test, that question goes, and the student reads the summary alone.
    void timeOutClosesTheOpenQuestion()
    {
        startTest();
        client->messages.interceptWith(nullptr); // real boxes from here on
        QPointer<QMessageBox> question;
        QString asked, summary;
        bool questionStillOpen = false;
        QTimer::singleShot(0, this, [&] {
            question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(question);
            asked = question->text();
            auto *poll = new QTimer(this); // the summary comes once the save is back from the worker
            poll->setInterval(5);
            connect(poll, &QTimer::timeout, this, [&, poll] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box || box == question)
                    return;
                poll->stop();
                poll->deleteLater();
                summary = box->text();
                questionStillOpen = question && question->isVisible();
                box->accept();
                if (questionStillOpen)
                    question->reject(); // so that the test ends either way
            });
            poll->start();
            pass(3600);
        });
        QTest::mouseClick(client->window.testTab()->finishButton, Qt::LeftButton);
        QVERIFY(client->settle());
        QCOMPARE(asked, earlyFinishQuestion(5));
        QVERIFY2(summary.startsWith(QStringLiteral("Время теста истекло.\nРезультат сохранён.")), qPrintable(summary));
        QVERIFY(!questionStillOpen);
        QVERIFY(!session()->testRunning());
        QCOMPARE(f->count("LocalTable_Res"), 1);
    }

    // A result the server never took waits in the journal, final; the next start of the client on
    // this account stores it before anybody signs in, and it is stored once.
    void keptResultIsStoredAtTheNextStart()
    {
        PreparedResult prepared;
        keepATest(prepared);
        if (QTest::currentTestFailed())
            return;
        // Meanwhile the same discipline draws no new test.
        session()->discardTest();
        client->recorded.shown.clear();
        client->startDiscipline(0);
        QVERIFY(!session()->test());
        QVERIFY2(client->recorded.shown.join(u'|').contains(QStringLiteral("ещё не записан в базу данных")),
                 qPrintable(client->recorded.shown.join(u'|')));
        QCOMPARE(f->count("LocalTable_Res"), 0);

        client.reset(); // the client closed
        client = std::make_unique<ClientFixture>(f->folder(), buildFileVersion());
        QVERIFY(client->settle());
        QCOMPARE(f->count("LocalTable_Res"), 1);
        QCOMPARE(f->db().runText(QStringLiteral("SELECT kp FROM LocalTable_Res")).real(0, u"kp"), 1.0);
        QCOMPARE(client->recorded.shown.size(), 1);
        QVERIFY2(client->recorded.shown.first().startsWith(QStringLiteral("i:Студент: ")) &&
                     client->recorded.shown.first().contains(QStringLiteral("Результат сохранён.")),
                 qPrintable(client->recorded.shown.first()));
        // Once more: nothing is left to store, and nothing is stored twice.
        const QString journalFolder = client->setup.journalFolder;
        client.reset();
        QString unreadable;
        QVERIFY(readJournal(journalFolder, unreadable).pending.empty());
        client = std::make_unique<ClientFixture>(f->folder(), buildFileVersion());
        QVERIFY(client->settle());
        QCOMPARE(f->count("LocalTable_Res"), 1);
        QVERIFY(client->recorded.shown.isEmpty());
    }

    // A kept result meets a row of its student and discipline already stored. Only a row with
    // its very answers and score is its own, written by a try whose reply never came: then the
    // student reads that it is stored, with the score. Any other row is another result (from
    // another workstation, say): this one is not stored, the student reads so, and it waits for
    // the operator with its answers and score.
    void keptResultMeetsAStoredRow_data()
    {
        QTest::addColumn<QString>("changed"); // how the stored row differs from the kept result's
        QTest::addColumn<bool>("own");
        QTest::newRow("its own late insert") << QString() << true;
        QTest::newRow("other answers") << QStringLiteral("UPDATE LocalTable_Res SET detailres = CAST('<RES/>' AS BLOB)")
                                       << false;
        QTest::newRow("the same answers, another score")
            << QStringLiteral("UPDATE LocalTable_Res SET kp = kp + 1, nb = nb + 1") << false;
        QTest::newRow("another number of questions")
            << QStringLiteral("UPDATE LocalTable_Res SET kv = kv + 1") << false;
    }

    void keptResultMeetsAStoredRow()
    {
        QFETCH(QString, changed);
        QFETCH(bool, own);
        PreparedResult prepared;
        keepATest(prepared);
        if (QTest::currentTestFailed())
            return;
        {
            MainConnection server(f->factory());
            QCOMPARE(storeResult(server, prepared, QLocale::c()).status, SaveStatus::Stored);
        }
        if (!changed.isEmpty())
            f->db().runText(changed);
        const QString journalFolder = client->setup.journalFolder;
        client.reset();

        const LogCapture log;
        client = std::make_unique<ClientFixture>(f->folder(), buildFileVersion());
        QVERIFY(client->settle());
        QCOMPARE(f->count("LocalTable_Res"), 1);
        const QString student = QStringLiteral("i:Студент: Иванов Пётр Сергеевич (ИКС 1234567)\n");
        const QString discipline = QStringLiteral("Дисциплина: ") + prepared.discipline;
        QCOMPARE(client->recorded.shown.size(), 1);
        const QString shown = client->recorded.shown.first();
        if (own)
            QVERIFY2(shown.startsWith(student + QStringLiteral("Результат сохранён.\n") + kStoredBeforeLine + u'\n' +
                                      discipline + u'\n') &&
                         shown.contains(QStringLiteral("1 из 5 (20 %), оценка: зачтено")),
                     qPrintable(shown));
        else
            QCOMPARE(shown, student + kAlreadySavedMessage + u'\n' + discipline +
                                QStringLiteral("\nОтветы этого теста сохранены на этом компьютере для оператора."));
        QCOMPARE(log.of("quizorium.save").filter(QStringLiteral("set aside for the operator")).isEmpty(), own);
        verifySetAsideOrNot(journalFolder, prepared, !own);
    }

    // The test saved at its end meets a row of its student and discipline already stored. Its own
    // row, left by an earlier try that hung past its deadline (the very answers and score), reads
    // as stored, with the score. Any other is another result: this one is not stored, the student
    // reads so, and it waits for the operator with its answers and score; the row stays as it was.
    void savedTestMeetsAStoredRow_data()
    {
        QTest::addColumn<QString>("changed"); // how the stored row differs from this test's
        QTest::addColumn<bool>("timeUp");     // saved by the time running out, not "Завершить тест"
        QTest::addColumn<bool>("own");
        QTest::newRow("its own late insert") << QString() << false << true;
        QTest::newRow("its own late insert, time up") << QString() << true << true;
        QTest::newRow("other answers") << QStringLiteral("UPDATE LocalTable_Res SET detailres = CAST('<RES/>' AS BLOB)")
                                       << false << false;
        QTest::newRow("another score, time up")
            << QStringLiteral("UPDATE LocalTable_Res SET kp = kp + 1, nb = nb + 1") << true << false;
    }

    void savedTestMeetsAStoredRow()
    {
        QFETCH(QString, changed);
        QFETCH(bool, timeUp);
        QFETCH(bool, own);
        startTest();
        show(1);
        click(kZoneB);
        const PreparedResult prepared = prepareResult(client->test());
        {
            MainConnection server(f->factory());
            QCOMPARE(storeResult(server, prepared, QLocale::c()).status, SaveStatus::Stored);
        }
        if (!changed.isEmpty())
            f->db().runText(changed);
        const QString storedRow = QStringLiteral("SELECT kv, kp, sb, nb, detailres FROM LocalTable_Res");
        const ResultSet before = f->db().runText(storedRow);
        client->recorded.shown.clear();
        const LogCapture log;
        if (timeUp) {
            pass(900);
        } else {
            client->recorded.answers = {true};
            QTest::mouseClick(client->window.testTab()->finishButton, Qt::LeftButton);
        }
        QVERIFY(client->settle());
        QVERIFY(!session()->testRunning());

        const QString discipline = QStringLiteral("Дисциплина: ") + prepared.discipline;
        const QString shown = client->recorded.shown.value(client->recorded.shown.size() - 1);
        if (own)
            QVERIFY2(shown.startsWith(
                         QStringLiteral("i:") + (timeUp ? QStringLiteral("Время теста истекло.\n") : QString()) +
                         QStringLiteral("Результат сохранён.\n") + kStoredBeforeLine + u'\n' + discipline + u'\n') &&
                         shown.contains(QStringLiteral("1 из 5 (20 %), оценка: зачтено")),
                     qPrintable(shown));
        else
            QCOMPARE(shown, QStringLiteral("i:") + kAlreadySavedMessage + u'\n' + discipline +
                                QStringLiteral("\nОтветы этого теста сохранены на этом компьютере для оператора."));
        QCOMPARE(log.of("quizorium.save").filter(QStringLiteral("set aside for the operator")).isEmpty(), own);
        // The server's one row, as it was.
        QCOMPARE(f->count("LocalTable_Res"), 1);
        const ResultSet after = f->db().runText(storedRow);
        for (const char16_t *column : {u"kv", u"kp", u"sb", u"nb"})
            QCOMPARE(after.real(0, column), before.real(0, column));
        QCOMPARE(after.bytes(0, u"detailres"), before.bytes(0, u"detailres"));
        const QString journalFolder = client->setup.journalFolder;
        verifySetAsideOrNot(journalFolder, prepared, !own);
    }

    // The summary of a kept result reads as that of a result stored at once.
    void keptSummaryReadsBack()
    {
        PreparedResult prepared;
        prepared.discipline = QStringLiteral("Математика");
        prepared.countByPoints = true;
        prepared.score = {30, 2550, 60, 4150, 85, 69};
        PendingResult kept;
        kept.summary = pendingSummaryRecord(prepared, true);
        const auto [back, timeUp] = preparedFromPending(kept);
        QVERIFY(timeUp);
        QCOMPARE(back.discipline, prepared.discipline);
        QVERIFY(back.countByPoints && !back.countByQuestions);
        QCOMPARE(back.score.kpHundredths, 2550);
        QCOMPARE(back.score.nbHundredths, 4150);
        QCOMPARE(back.score.procentBall, 69.0);
        SaveOutcome outcome;
        outcome.status = SaveStatus::Stored;
        outcome.score = back.score;
        outcome.grades.byPoints = QStringLiteral("хорошо");
        QCOMPARE(describe(resultSummary(back, outcome, timeUp)),
                 QStringLiteral("Время теста истекло.\nРезультат сохранён.\nДисциплина: Математика\n"
                                "Баллов: %1 из 60 (69 %), оценка: хорошо")
                     .arg(decimalText(41.5)));
    }

    // The time runs out while the student is asked whether to close: the result is stored by
    // the time-out, and the window closes on "Да" as asked, with no second save.
    void timeOutWhileClosingIsAsked()
    {
        startTest();
        client->recorded.answers = {true};
        client->recorded.whileAsking = [this] { pass(3600); };
        client->window.close();
        QVERIFY(client->settle());
        QVERIFY(!session()->testRunning());
        QVERIFY(!client->window.isVisible());
        QCOMPARE(f->count("LocalTable_Res"), 1);
    }
};

QTEST_MAIN(TestTestSession)
#include "tst_test_session.moc"
