// The main window against a database server that holds its answers, goes away or loses a reply,
// reached through unixODBC and FreeTDS at the TDS stand-in answering as the embedded database did:
// the window answers within 100 ms all the while, a wait ends by the server's deadline and says
// so, nothing the student gave is lost, and the result is stored once when the server is back.

#include "demo_bank.h"
#include "event_loop_probe.h"
#include "journal_read.h"
#include "recorded_road.h"
#include "save_texts.h"

#include "app/main_window.h"
#include "app/test_tab.h"
#include "assembly/discipline_chooser_dialog.h"
#include "data/error_report.h"
#include "database_words.h"
#include "journal/answer_journal.h"
#include "results/result_saving.h"
#include "session/page_view.h"
#include "session/question_page.h"
#include "exam/exam_engine.h"
#include "student/sign_in_dialog.h"
#include "ui/grid_view.h"
#include "ui/server_wait.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <map>
#include <memory>

namespace {

constexpr int kQuestions = 6;
// Short, so that a wait for a server that never answers ends soon.
constexpr ServerDeadlines kDeadlines{.loginSeconds = 2, .statementSeconds = 3};
// The longest the window may leave a person without an answer. Under AddressSanitizer every page
// renders several times slower: there the bound only tells a window that waits from one that
// froze for the server's deadline.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kAnswerWithinMs = 1000;
#else
constexpr qint64 kAnswerWithinMs = 100;
#endif
const QString kNoAnswer = QStringLiteral("Сервер базы данных не отвечает");

// Where the road meets a server that holds its answer.
enum class Step { None, SignIn, List, Draw, Save };

// The answers of a detail document, by row from 0.
std::map<int, QString> answersIn(const QByteArray &detail)
{
    std::map<int, QString> answers;
    QXmlStreamReader xml(detail);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"VOPROS") {
            const QXmlStreamAttributes a = xml.attributes();
            if (const QString answer = a.value(QStringLiteral("VashOtv")).toString(); !answer.isEmpty())
                answers[a.value(QStringLiteral("rowid")).toInt() - 1] = answer;
        }
    return answers;
}

// The answers a result insert the stand-in logged carries in its detail, by row from 0.
std::map<int, QString> answersOf(const QJsonObject &insert)
{
    std::map<int, QString> answers;
    for (const QJsonValue &param : insert.value(QStringLiteral("params")).toArray()) {
        const QJsonObject blob = param.toObject().value(QStringLiteral("value")).toObject();
        if (blob.contains(QStringLiteral("hex")))
            answers.merge(answersIn(QByteArray::fromHex(blob.value(QStringLiteral("hex")).toString().toLatin1())));
    }
    return answers;
}

} // namespace

class TestSlowServer : public QObject
{
    Q_OBJECT

    QJsonObject script_;
    std::unique_ptr<StandInClient> road_;
    EventLoopProbe probe_;
    qsizetype shownAtHold_ = 0;

    ClientFixture &client() { return *road_->client; }
    MainWindow &window() { return road_->client->window; }
    // The tool bar's switch: 0 Russian, 1 Kazakh, 2 English.
    void switchLanguage(int index) { Q_EMIT view::find<QComboBox>(window(), "languageSwitch")->activated(index); }
    StandIn &server() { return road_->server; }
    const TestRun &test() { return client().test(); }
    GridView *grid() { return view::find<GridView>(window(), "questionGrid"); }
    QStringList shownSince(qsizetype first) { return client().recorded.shown.mid(first); }

    // The server holds every answer from now on; the window is watched from here.
    void hold()
    {
        server().hold(true);
        shownAtHold_ = client().recorded.shown.size();
        probe_.start();
    }

    // In whatever loop turns: the window's wait for the held server has ended; the server
    // answers again.
    void awaitHeld()
    {
        const bool ended = client().awaitWorker();
        probe_.stop();
        server().hold(false);
        QVERIFY(ended);
    }

    // The window answered all the while the probe watched.
    void verifyAnswered()
    {
        // Time a busy machine held the thread up is no silence of the window's.
        QVERIFY2(probe_.longestOwnGapMs() <= kAnswerWithinMs,
                 qPrintable(QStringLiteral("the window did not answer for %1 ms (%2 ms by the wall clock)")
                                .arg(probe_.longestOwnGapMs())
                                .arg(probe_.longestGapMs())));
    }

    // The window answered all the while, and its wait ended with one message of kind ("e:" an
    // error, "i:" information) giving reason, besides any question the student was asked.
    void verifyWaitEnded(const QString &kind = QStringLiteral("e:"), const QString &reason = kNoAnswer)
    {
        verifyAnswered();
        QStringList shown = shownSince(shownAtHold_);
        shown.removeIf([](const QString &m) { return m.startsWith(u"c:"); });
        QVERIFY2(shown.size() == 1 && shown.first().startsWith(kind) && shown.first().contains(reason),
                 qPrintable(shown.join(u'|')));
    }

    // One action an event: the loop turns between them, as between a person's clicks.
    static void pause() { QTest::qWait(50); }

    void focus(int row) { grid()->setCurrentIndex(grid()->model()->index(row, QuestionListModel::AnswerColumn)); }

    // The question of row answered as a student does: a choice by the key of its first letter on
    // the page, a typed answer in the list. given gets the answer.
    void answer(int row, QString &given)
    {
        focus(row);
        if (isChoice(test().at(row).kind)) {
            QTest::keyClick(view::find<PageView>(window(), "pageScroll"), Qt::Key_A, Qt::NoModifier);
        } else {
            grid()->edit(grid()->currentIndex());
            auto *editor = grid()->viewport()->findChild<QLineEdit *>();
            QVERIFY(editor);
            QTest::keyClicks(editor, QStringLiteral("42"));
            QTest::keyClick(editor, Qt::Key_Return);
            // The delegate commits on its next turn.
            QVERIFY(QTest::qWaitFor([&] { return !test().at(row).answer.isEmpty(); }));
        }
        given = test().at(row).answer;
        QVERIFY2(!given.isEmpty(), qPrintable(QString::number(int(test().at(row).kind))));
    }

    void answerAll(std::map<int, QString> &given)
    {
        for (int r = 0; r < kQuestions; ++r) {
            answer(r, given[r]);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The sign-in dialog answered; the server holds its answer to the first "Войти" when held
    // says so.
    void signIn(Step held)
    {
        client().onModal<SignInDialog>([this, held = held == Step::SignIn](SignInDialog &d) {
            [&] {
                const SignInAnswer student = roadStudent();
                d.card->editor(QStringLiteral("iks"))->setText(student.iks);
                d.card->editor(QStringLiteral("surname"))->setText(student.surname);
                if (held) {
                    hold();
                    QTest::mouseClick(d.signInButton, Qt::LeftButton);
                    QCOMPARE(d.waitLabel->text(), kServerWaitText);
                    awaitHeld();
                    verifyWaitEnded();
                    if (QTest::currentTestFailed())
                        return;
                    // The card as typed, "Войти" ready for another try.
                    QVERIFY(d.isVisible());
                    QVERIFY(d.signInButton->isEnabled());
                    QVERIFY(d.waitLabel->text().isEmpty());
                    QCOMPARE(d.card->value(QStringLiteral("iks")), student.iks);
                    QCOMPARE(d.card->value(QStringLiteral("surname")), student.surname);
                }
                QTest::mouseClick(d.signInButton, Qt::LeftButton);
                QVERIFY(client().awaitWorker());
                QTest::mouseClick(d.continueButton, Qt::LeftButton);
            }();
            if (d.isVisible())
                d.reject();
        });
        view::action(window(), "connectAction")->trigger();
        QVERIFY(client().settle());
        QVERIFY2(client().engine().signedIn(), qPrintable(client().recorded.shown.join(u'|')));
    }

    // The chooser opened and the discipline started; the server holds its answer to the first
    // list or the first draw when held says so.
    void start(Step held)
    {
        if (held == Step::List) {
            hold();
            QTimer::singleShot(0, this, [this] {
                auto *chooser = qobject_cast<DisciplineChooserDialog *>(QApplication::activeModalWidget());
                QVERIFY(chooser);
                [&] {
                    QCOMPARE(chooser->waitLabel->text(), kServerWaitText);
                    awaitHeld();
                    QVERIFY(chooser->waitLabel->text().isEmpty());
                }();
                // Nothing to choose from: the student closes the chooser and opens it again.
                chooser->reject();
            });
            QTest::mouseClick(view::find<QPushButton>(window(), "chooseDisciplineButton"), Qt::LeftButton);
            verifyWaitEnded();
            if (QTest::currentTestFailed())
                return;
        }
        client().choose([this, held](DisciplineChooserDialog &chooser) {
            if (held == Step::Draw) {
                hold();
                QTest::mouseClick(chooser.runButton(0), Qt::LeftButton);
                QCOMPARE(chooser.waitLabel->text(), kServerWaitText);
                awaitHeld();
                // The list stays for another try.
                QVERIFY(chooser.isVisible());
                QVERIFY(chooser.runButton(0)->isEnabled());
                QVERIFY(!window().engine().test());
            }
            QTest::mouseClick(chooser.runButton(0), Qt::LeftButton);
        });
        if (held == Step::Draw)
            verifyWaitEnded();
        QVERIFY2(window().engine().testRunning(), qPrintable(client().recorded.shown.join(u'|')));
        QCOMPARE(test().count(), kQuestions);
    }

    // Signed in and started, the documents then coming slowly, one at a time, so that the server
    // can be held with some here.
    void startWithSlowDocuments()
    {
        signIn(Step::None);
        QTimer::singleShot(0, this, [this] {
            auto *chooser = qobject_cast<DisciplineChooserDialog *>(QApplication::activeModalWidget());
            QVERIFY(chooser);
            if (!client().awaitWorker()) { // the list
                chooser->reject();
                QFAIL("the list did not come");
            }
            server().setDelay(400);
            QTest::mouseClick(chooser->runButton(0), Qt::LeftButton); // accepted once drawn
        });
        QTest::mouseClick(view::find<QPushButton>(window(), "chooseDisciplineButton"), Qt::LeftButton);
    }

    // "Завершить тест", confirmed.
    void finish()
    {
        client().recorded.answers.push_back(true); // "Завершить тест досрочно?"
        QTest::mouseClick(view::find<QPushButton>(window(), "finishButton"), Qt::LeftButton);
    }

    // The test is over and its result waits on this computer, to be stored by itself, after
    // inserts tries that reached the server; the student read so.
    void verifyKept(qsizetype inserts)
    {
        QVERIFY(!window().engine().test());
        QCOMPARE(window().engine().journal().pending().size(), std::size_t(1));
        QCOMPARE(road_->inserts().size(), inserts);
        QVERIFY2(client().recorded.shown.last().contains(kResultKeptNext), qPrintable(client().recorded.shown.last()));
    }

    // The result is in the database, after inserts tries the server answered with stored, with
    // every answer given in its detail; the student read once that it is stored, and nothing
    // waits on this computer any more.
    void verifyStored(qsizetype shownFrom, const std::map<int, QString> &given, qsizetype inserts,
                      const QList<int> &stored)
    {
        const QStringList shown = shownSince(shownFrom);
        QVERIFY2(!window().engine().test(), qPrintable(shown.join(u'|')));
        QVERIFY2(shown.filter(QStringLiteral("Результат сохранён.")).size() == 1, qPrintable(shown.join(u'|')));
        QVERIFY2(shown.filter(kAlreadySavedMessage).isEmpty(), qPrintable(shown.join(u'|')));
        const QList<QJsonObject> sent = road_->inserts();
        QCOMPARE(sent.size(), inserts);
        QCOMPARE(road_->storedAnswers(), stored);
        QVERIFY(answersOf(sent.last()) == given);
        QVERIFY(window().engine().journal().pending().empty());
    }

    // A kept result stored by itself once the server answers again.
    // Retries grow to 30 s apart while the server is gone: the wait allows for one whole interval.
    void awaitStored(qsizetype shownFrom, const std::map<int, QString> &given, qsizetype inserts,
                     const QList<int> &stored)
    {
        QTRY_VERIFY2_WITH_TIMEOUT(!shownSince(shownFrom).filter(QStringLiteral("Результат сохранён.")).isEmpty(),
                                  qPrintable(shownSince(shownFrom).join(u'|')), 45000);
        QVERIFY(client().settle());
        verifyStored(shownFrom, given, inserts, stored);
    }

    // The test finished now is stored at once, by one insert.
    void finishStoredOnce(const std::map<int, QString> &given)
    {
        const qsizetype before = client().recorded.shown.size();
        finish();
        QVERIFY(client().settle());
        verifyStored(before, given, 1, {1});
    }

private Q_SLOTS:
    void initTestCase()
    {
        FixtureDb f;
        addTodaysDemoBank(f, kQuestions);
        addOneGradeScale(f);
        QString failure;
        const std::vector<RecordedCall> calls = recordWholeRoad(f, kQuestions, &failure);
        QVERIFY2(!calls.empty(), qPrintable(failure));
        script_ = standInScript(calls);
    }

    void init()
    {
        road_ = std::make_unique<StandInClient>(script_, kDeadlines);
        QVERIFY(road_->ready());
        window().resize(1200, 900);
        window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
    }

    void cleanup() { road_.reset(); }

    // Wherever the server holds its answer, the window keeps answering, the wait ends by the
    // deadline with the message that says so, and the road goes on once the server is back.
    void heldAnswer_data()
    {
        QTest::addColumn<Step>("held");
        QTest::newRow("sign-in") << Step::SignIn;
        QTest::newRow("chooser's list") << Step::List;
        QTest::newRow("draw") << Step::Draw;
        QTest::newRow("save") << Step::Save;
    }

    void heldAnswer()
    {
        QFETCH(Step, held);
        signIn(held);
        if (QTest::currentTestFailed())
            return;
        start(held);
        if (QTest::currentTestFailed())
            return;
        std::map<int, QString> given;
        answerAll(given);
        if (QTest::currentTestFailed())
            return;
        if (held != Step::Save) {
            finishStoredOnce(given);
            return;
        }
        hold();
        finish();
        QCOMPARE(view::waitLabel(window())->text(), QStringLiteral("Сохранение результата: ожидание ответа сервера…"));
        // It reads the language the student switches to meanwhile.
        switchLanguage(2);
        QCOMPARE(view::waitLabel(window())->text(), QStringLiteral("Saving the result: waiting for the server…"));
        switchLanguage(0);
        QCOMPARE(view::waitLabel(window())->text(), QStringLiteral("Сохранение результата: ожидание ответа сервера…"));
        // The answers being saved are final: the page takes no other meanwhile.
        for (int r = 0; r < kQuestions; ++r) {
            focus(r);
            QTest::keyClick(view::find<PageView>(window(), "pageScroll"), Qt::Key_B, Qt::NoModifier);
            QCOMPARE(test().at(r).answer, given[r]);
        }
        awaitHeld();
        verifyWaitEnded(QStringLiteral("i:"));
        QVERIFY(view::waitLabel(window())->text().isEmpty());
        verifyKept(0);
        awaitStored(shownAtHold_, given, 1, {1});
    }

    // Questions whose documents are here switch with no wait while the server holds; one that is
    // not here says it is loading, the test goes on, and it fills itself once the server answers.
    void questionSwitchWhileHeld()
    {
        startWithSlowDocuments();
        QVERIFY(window().engine().testRunning());
        QTRY_VERIFY_WITH_TIMEOUT(test().at(1).hasDocument(), 10000);
        hold();
        const int missing = kQuestions - 1; // fetched last, from the first question outwards
        QVERIFY(!test().at(missing).hasDocument());
        QuestionPage &page = view::page(window());
        for (const int row : {1, 0}) {
            focus(row);
            QCOMPARE(page.row(), row);
            QVERIFY2(page.pageCount() > 0, qPrintable(QString::number(row))); // shown at once
            pause();
        }
        std::map<int, QString> given;
        answer(0, given[0]);
        pause();
        focus(missing);
        QCOMPARE(page.pageCount(), 0); // the notice that it is loading
        const auto notice = [&] { return view::find<PageImage>(window(), "pageImage")->notice(); };
        QVERIFY(notice().startsWith(u"Вопрос загружается с сервера…"));
        switchLanguage(2);
        QVERIFY2(notice().startsWith(u"The question is loading from the server…"), qPrintable(notice()));
        switchLanguage(0);
        QVERIFY(notice().startsWith(u"Вопрос загружается с сервера…"));
        QTest::qWait(500); // the student reads on while the server holds
        probe_.stop();
        verifyAnswered();
        QVERIFY(shownSince(shownAtHold_).isEmpty());
        QVERIFY(window().engine().testRunning());
        QCOMPARE(test().at(0).answer, given[0]);

        server().setDelay(0);
        server().hold(false);
        QTRY_VERIFY_WITH_TIMEOUT(page.pageCount() > 0, 10000); // the question shown filled itself
        QCOMPARE(page.row(), missing);
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (int r = 0; r < kQuestions; ++r)
                    if (!test().at(r).hasDocument())
                        return false;
                return true;
            }(),
            10000);
        finishStoredOnce(given);
    }

    void aLetterWhileThePageComes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("saving");    // the keys come while the answers are being saved
        QTest::addColumn<QString>("answer"); // after the keys a and b
        QTest::newRow("single choice") << int(QuestionKind::SingleChoice) << false << QStringLiteral("B");
        QTest::newRow("multiple choice") << int(QuestionKind::MultipleChoice) << false << QStringLiteral("AB");
        QTest::newRow("while saving") << int(QuestionKind::MultipleChoice) << true << QString();
    }

    // Letters pressed while the question's page is still on its way answer once the page is here.
    void aLetterWhileThePageComes()
    {
        QFETCH(int, kind);
        QFETCH(bool, saving);
        QFETCH(QString, answer);
        startWithSlowDocuments();
        QVERIFY(window().engine().testRunning());
        hold();
        int row = -1;
        for (int r = 0; r < kQuestions && row < 0; ++r)
            if (int(test().at(r).kind) == kind && !test().at(r).hasDocument())
                row = r;
        QVERIFY(row >= 0);
        focus(row);
        QuestionPage &page = view::page(window());
        QCOMPARE(page.pageCount(), 0); // the notice that it is loading
        QWidget *keys = QApplication::focusWidget();
        page.setAnswersFrozen(saving); // as while a save waits for the server
        QTest::keyClick(keys ? keys : view::find<PageView>(window(), "pageScroll"), Qt::Key_A, Qt::NoModifier);
        QTest::keyClick(keys ? keys : view::find<PageView>(window(), "pageScroll"), Qt::Key_B, Qt::NoModifier);
        page.setAnswersFrozen(false); // and as when it failed
        QCOMPARE(test().at(row).answer, QString());
        probe_.stop();
        server().setDelay(0);
        server().hold(false);
        QTRY_VERIFY_WITH_TIMEOUT(page.pageCount() > 0, 10000);
        QCOMPARE(test().at(row).answer, answer);
    }

    // The server goes in the middle of the test: the test goes on, a save meanwhile keeps the
    // result on this computer and says why, and once the server is back it is stored by itself,
    // once.
    void serverGoneMidTest()
    {
        signIn(Step::None);
        start(Step::None);
        std::map<int, QString> given;
        answer(0, given[0]);
        server().setGone(true);
        shownAtHold_ = client().recorded.shown.size();
        probe_.start();
        answer(1, given[1]);
        pause();
        finish();
        QVERIFY(client().awaitWorker());
        probe_.stop();
        verifyWaitEnded(QStringLiteral("i:"), kNoConnectionReason);
        verifyKept(0);

        server().setGone(false);
        awaitStored(shownAtHold_, given, 1, {1});
    }

    // The reply to the result's insert is lost on the way, the row stored all the same: the
    // result is kept and tried again, the server answers that it is stored already, the row it
    // holds is this result's own, and the student reads that it is stored, by the earlier try;
    // one row, and nothing set aside.
    void insertReplyLost()
    {
        signIn(Step::None);
        start(Step::None);
        std::map<int, QString> given;
        answerAll(given);
        if (QTest::currentTestFailed())
            return;
        server().cutReplyTo(QStringLiteral("INSERT INTO"));
        const qsizetype before = client().recorded.shown.size();
        probe_.start();
        finish();
        QVERIFY(client().settle());
        probe_.stop();
        verifyAnswered();
        // The server is there: the kept result is tried again at once.
        const QStringList shown = shownSince(before);
        QVERIFY2(shown.size() == 3 && shown.at(1).startsWith(u"i:") && shown.at(1).contains(kNoConnectionReason) &&
                     shown.at(1).contains(kResultKeptNext) &&
                     shown.at(2).startsWith(QStringLiteral("i:Результат сохранён.\n") + kStoredBeforeLine),
                 qPrintable(shown.join(u'|')));
        verifyStored(before, given, 2, {1, 0});
        QString unreadable;
        QVERIFY(readJournal(client().setup.journalFolder, unreadable).setAsideResults.empty());
    }

    // The test saved at its end is refused as a second result of the discipline: the row the
    // server holds, read back, has other answers, so this result is not stored but set aside for
    // the operator with its answers, and the student reads so; the server keeps its one row.
    void secondResultOfTheDisciplineSetAside()
    {
        signIn(Step::None);
        start(Step::None);
        std::map<int, QString> first;
        answerAll(first);
        if (QTest::currentTestFailed())
            return;
        finishStoredOnce(first);
        if (QTest::currentTestFailed())
            return;
        // The discipline drawn again, as at another workstation that did not know of the first.
        start(Step::None);
        std::map<int, QString> again;
        answer(0, again[0]);
        if (QTest::currentTestFailed())
            return;
        const qsizetype before = client().recorded.shown.size();
        finish();
        QVERIFY(client().settle());
        const QStringList shown = shownSince(before);
        const QString said = shown.value(shown.size() - 1);
        QVERIFY2(said.startsWith(QStringLiteral("i:") + kAlreadySavedMessage) &&
                     said.endsWith(QStringLiteral("Ответы этого теста сохранены на этом компьютере для оператора.")),
                 qPrintable(shown.join(u'|')));
        QVERIFY(!window().engine().test());
        QCOMPARE(road_->storedAnswers(), (QList<int>{1, 0}));
        QString unreadable;
        const JournalContents journal = readJournal(client().setup.journalFolder, unreadable);
        QVERIFY(journal.unfinished.empty() && journal.pending.empty());
        QCOMPARE(journal.setAsideResults.size(), std::size_t(1));
        QVERIFY(answersIn(journal.setAsideResults.front().insert.value(u"oDetailres").toByteArray()) == again);
    }
};

QTEST_MAIN(TestSlowServer)
#include "tst_slow_server.moc"
