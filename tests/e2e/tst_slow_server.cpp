// The main window against a database server that holds its answers or goes away, reached through
// unixODBC and FreeTDS at the TDS stand-in answering as the embedded database did: the window
// answers within 100 ms all the while, a wait ends by the server's deadline and says so, nothing
// the student gave is lost, and the result is stored once when the server is back.

#include "demo_bank.h"
#include "event_loop_probe.h"
#include "recorded_road.h"

#include "app/main_window.h"
#include "app/test_tab.h"
#include "assembly/discipline_chooser_dialog.h"
#include "data/error_report.h"
#include "session/page_view.h"
#include "session/question_page.h"
#include "session/session_controller.h"
#include "student/sign_in_dialog.h"
#include "ui/grid_view.h"
#include "ui/server_wait.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <map>
#include <memory>

namespace {

constexpr int kQuestions = 6;
// Short, so that a wait for a server that never answers ends soon.
constexpr ServerDeadlines kDeadlines{.loginSeconds = 2, .statementSeconds = 3};
// The longest the window may leave a person without an answer.
constexpr qint64 kAnswerWithinMs = 100;
const QString kNoAnswer = QStringLiteral("Сервер базы данных не отвечает");

// Where the road meets a server that holds its answer.
enum class Step { None, SignIn, List, Draw, Save };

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
    StandIn &server() { return road_->server; }
    const TestRun &test() { return client().test(); }
    GridView *grid() { return window().testTab()->questionGrid; }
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

    // The window answered all the while, and its wait ended with one message, the deadline's,
    // besides any question the student was asked.
    void verifyHeldWait()
    {
        // Time a busy machine kept the thread from a processor is no silence of the window's.
        QVERIFY2(probe_.longestOwnGapMs() <= kAnswerWithinMs,
                 qPrintable(QStringLiteral("the window did not answer for %1 ms (%2 ms by the wall clock)")
                                .arg(probe_.longestOwnGapMs())
                                .arg(probe_.longestGapMs())));
        QStringList shown = shownSince(shownAtHold_);
        shown.removeIf([](const QString &m) { return m.startsWith(u"c:"); });
        QVERIFY2(shown.size() == 1 && shown.first().startsWith(u"e:") && shown.first().contains(kNoAnswer),
                 qPrintable(shown.join(u'|')));
    }

    void focus(int row) { grid()->setCurrentIndex(grid()->model()->index(row, QuestionListModel::AnswerColumn)); }

    // The question of row answered as a student does: a choice by the key of its first letter on
    // the page, a typed answer in the list. given gets the answer.
    void answer(int row, QString &given)
    {
        focus(row);
        if (isChoice(test().at(row).kind)) {
            QTest::keyClick(window().testTab()->pageScroll, Qt::Key_A, Qt::NoModifier);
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
                    verifyHeldWait();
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
        window().connectAction->trigger();
        QVERIFY(client().settle());
        QVERIFY2(client().signIn().isSignedIn(), qPrintable(client().recorded.shown.join(u'|')));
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
            QTest::mouseClick(window().testTab()->chooseDisciplineButton, Qt::LeftButton);
            verifyHeldWait();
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
                QVERIFY(!window().session()->test());
            }
            QTest::mouseClick(chooser.runButton(0), Qt::LeftButton);
        });
        if (held == Step::Draw)
            verifyHeldWait();
        QVERIFY2(window().session()->testRunning(), qPrintable(client().recorded.shown.join(u'|')));
        QCOMPARE(test().count(), kQuestions);
    }

    // "Завершить тест", confirmed.
    void finish()
    {
        client().recorded.answers.push_back(true); // "Завершить тест досрочно?"
        QTest::mouseClick(window().testTab()->finishButton, Qt::LeftButton);
    }

    // The answers as the test and the journal have them: nothing is lost.
    void verifyKept(const std::map<int, QString> &given)
    {
        QVERIFY(window().session()->testRunning());
        const std::vector<JournaledTest> journaled = window().session()->journal().unfinished();
        QCOMPARE(journaled.size(), std::size_t(1));
        for (const auto &[row, answer] : given) {
            QCOMPARE(test().at(row).answer, answer);
            QCOMPARE(journaled.front().questions.at(std::size_t(row)).answer, answer);
        }
    }

    // The test finished now is stored, by one insert, and the student reads so.
    void finishStoredOnce()
    {
        const qsizetype before = client().recorded.shown.size();
        finish();
        QVERIFY(client().settle());
        const QStringList shown = shownSince(before);
        QVERIFY2(!window().session()->test(), qPrintable(shown.join(u'|')));
        QVERIFY2(shown.filter(QStringLiteral("Результат сохранён.")).size() == 1, qPrintable(shown.join(u'|')));
        QCOMPARE(road_->inserts(), qsizetype(1));
        QCOMPARE(road_->storedAnswers(), QList<int>{1});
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
        if (held == Step::Save) {
            hold();
            finish();
            QCOMPARE(window().waitLabel()->text(), QStringLiteral("Сохранение результата: ожидание ответа сервера…"));
            awaitHeld();
            verifyHeldWait();
            verifyKept(given);
            QVERIFY(window().waitLabel()->text().isEmpty());
            QCOMPARE(road_->inserts(), qsizetype(0));
        }
        finishStoredOnce();
    }

    // Questions whose documents are here switch with no wait while the server holds; one that is
    // not here says it is loading, the test goes on, and it fills itself once the server answers.
    void questionSwitchWhileHeld()
    {
        signIn(Step::None);
        // The documents come slowly, one at a time, so that the server is held with some here.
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
        QTest::mouseClick(window().testTab()->chooseDisciplineButton, Qt::LeftButton);
        QVERIFY(window().session()->testRunning());
        QTRY_VERIFY_WITH_TIMEOUT(test().at(1).hasDocument(), 10000);
        hold();
        const int missing = kQuestions - 1; // fetched last, from the first question outwards
        QVERIFY(!test().at(missing).hasDocument());
        // One action an event: the loop turns between them, as between a person's clicks.
        const auto pause = [] { QTest::qWait(50); };
        QuestionPage &page = window().session()->page();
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
        QTest::qWait(500);             // the student reads on while the server holds
        probe_.stop();
        QVERIFY2(probe_.longestOwnGapMs() <= kAnswerWithinMs,
                 qPrintable(QStringLiteral("%1 ms").arg(probe_.longestOwnGapMs())));
        QVERIFY(shownSince(shownAtHold_).isEmpty());
        QVERIFY(window().session()->testRunning());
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
        finishStoredOnce();
    }

    // The server goes in the middle of the test: the test goes on, a save meanwhile says there is
    // no connection and keeps every answer, and once the server is back the result is stored once.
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
        finish();
        QVERIFY(client().settle());
        probe_.stop();
        QVERIFY2(probe_.longestOwnGapMs() <= kAnswerWithinMs,
                 qPrintable(QStringLiteral("%1 ms").arg(probe_.longestOwnGapMs())));
        const QStringList shown = shownSince(shownAtHold_);
        QVERIFY2(shown.size() == 2 && shown.last().startsWith(u"e:") && shown.last().contains(kNoConnectionReason),
                 qPrintable(shown.join(u'|'))); // after "Завершить тест досрочно?"
        verifyKept(given);
        QCOMPARE(road_->inserts(), qsizetype(0));

        server().setGone(false);
        finishStoredOnce();
    }
};

QTEST_MAIN(TestSlowServer)
#include "tst_slow_server.moc"
