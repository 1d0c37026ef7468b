// The road of a typical test through the real windows, on a fresh demo institution made by
// quizorium-tool: connect, sign in, choose, answer on the pages and by typing, play the audio,
// open a document, finish, and find the result stored, in the history and closing the discipline.

#include "child_client.h"
#include "road.h"

#include "app/personal_tab.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "app/test_tab.h"
#include "assembly/discipline_chooser_dialog.h"
#include "data/credentials_file.h"
#include "data/error_report.h"
#include "data/sqlite_database.h"
#include "media/media_player_window.h"
#include "results/detail_model.h"
#include "session/page_links.h"
#include "session/page_view.h"
#include "exam/exam_engine.h"
#include "session/zones.h"
#include "student/personal_card.h"
#include "student/sign_in_dialog.h"
#include "ui/grid_view.h"
#include "ui/message_box.h"
#include "ui/result_set_model.h"

#include <QAction>
#include <QDir>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <csignal>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

// Runs one demo institution through three scenarios in a fixed order. The first signs a student
// in, answers 30 questions through the real widgets and records each answer as a Given; expectedOf
// scores those records, and the stored row, the summary, the history and its colours are compared
// with that score. The second lets a test of the same signed-in student run out of time. The third
// kills a client in a separate process and resumes its test in a new window. All three share the
// Road and its database, so a slot added or moved changes what the later ones find.
struct Given
{
    int typeshab = 0;
    int ball = 0;
    QString key;
    QString answer;
};

// Scored here from the rules, independently of the client's scoring code.
struct Expected
{
    // kv counts the questions and sb sums their points, whether answered or not; kp sums the
    // credits, and nb sums each credit times its points.
    int kv = 0;
    double kp = 0, nb = 0;
    int sb = 0;
};

// Example: a question of kind 100 worth 1 point answered right, and one of kind 300 worth 2 points
// with key ABC and answer AB, give kv 2, kp 1 + 0.5 = 1.5, sb 3 and nb 1 + 1 = 2.
Expected expectedOf(const std::vector<Given> &given)
{
    Expected e;
    for (const Given &g : given) {
        ++e.kv;
        e.sb += g.ball;
        double credit = 0;
        if ((g.typeshab == 100 || g.typeshab == 200) && g.key == g.answer)
            credit = 1;
        // Both sides are sorted, so the order in which letters were clicked does not matter. The
        // walk below gives such questions either the whole key or the key less its last letter,
        // and these are the two cases credited here.
        if (g.typeshab == 300) {
            QString k = g.key, a = g.answer;
            std::sort(k.begin(), k.end());
            std::sort(a.begin(), a.end());
            if (k == a)
                credit = 1;
            else if (a.size() + 1 == k.size() &&
                     std::all_of(a.begin(), a.end(), [&](QChar c) { return k.contains(c); }))
                credit = 0.5; // one letter missing
        }
        e.kp += credit;
        e.nb += credit * g.ball;
    }
    return e;
}

} // namespace

class TestWholeRoad : public QObject
{
    Q_OBJECT

    std::unique_ptr<Road> road;
    qint64 clockMs = 0; // the session's clock: seconds pass when the test says so
    ExamEngine *st = nullptr;
    // These accessors go through road on each call, so after openWindow() they lead to the new
    // window. A reference kept from before that call would not.
    RecordingMessenger &recorded() { return road->client->recorded; }
    MainWindow *w() { return &road->client->window; }
    TestTab *tab() const { return road->tab(); }
    GridView *grid() const { return road->grid(); }
    const TestRun &test() { return road->client->test(); }

private Q_SLOTS:
    void initTestCase()
    {
        road = std::make_unique<Road>(QStringLiteral(QUIZ_TOOL_PATH));
        QVERIFY(road->ready());
        // The demo's login is masked in messages; the database file they name stays readable.
        const Result<Credentials> read = readCredentialsFile(road->folder() + QStringLiteral("/Student.cert"));
        QVERIFY(read);
        const Credentials &cert = *read;
        const QString message = QStringLiteral("14: Не удалось открыть файл базы данных %1").arg(cert.D);
        QCOMPARE(maskLogin(message, cert.L), message);
        road->openWindow();
        st = &road->client->engine();
        w()->engine().setClock([this] { return clockMs; });
    }

    void aTestFromStartToHistory()
    {
        road->signIn(QStringLiteral("2610001"), QStringLiteral("Иванов"));
        QVERIFY(st->signedIn());
        PersonalCard *card = view::find<PersonalCard>(*w(), "card");
        QCOMPARE(card->value(QStringLiteral("fullName_ru")), QStringLiteral("Иванов Алексей Петрович"));
        QVERIFY(card->isRowVisible(QStringLiteral("fullName_ru")));
        QVERIFY(!card->isRowVisible(QStringLiteral("fullName_kz")));
        const int historyBefore = view::find<ResultSetModel>(*w(), "historyModel")->rowCount();

        road->choose([](DisciplineChooserDialog &c) {
            QTest::mouseClick(c.runButton(Road::rowOf(c, "MAT 1201")), Qt::LeftButton);
        });
        QCOMPARE(test().count(), 30);
        QCOMPARE(view::find<QLineEdit>(*tab(), "timerField")->text(), QStringLiteral("0 из 1800"));

        std::vector<Given> given;
        bool twoPages = false, audio = false, document = false, halfGiven = false, wrongTyped = false;
        for (int r = 0; r < 30; ++r) {
            grid()->setCurrentIndex(grid()->model()->index(r, QuestionListModel::NumberColumn));
            const TestQuestion row = test().at(road->client->focusedRow());
            QCOMPARE(row.position, r + 1);
            Given g{int(row.kind), row.points, row.key, {}};
            int page = 1;
            if (view::find<QLabel>(*tab(), "pageCountLabel")->text() == u"2") {
                QTest::mouseClick(view::find<QPushButton>(*tab(), "nextPageButton"), Qt::LeftButton);
                QCOMPARE(view::find<QLabel>(*tab(), "currentPageLabel")->text(), QStringLiteral("2"));
                page = 2;
                twoPages = true;
            }
            const auto links = road->linksOf(row.id, page);
            for (const PageLink &l : links) {
                const ZoneKind kind = zoneKind(zoneName(l.target));
                if (kind == ZoneKind::Media && !audio) {
                    road->clickLink(l);
                    QTRY_COMPARE_WITH_TIMEOUT(view::mediaPlayer(*w())->player().state(), VlcPlayer::State::Playing,
                                              5000);
                    audio = true;
                } else if (kind == ZoneKind::Document && !document &&
                           zoneName(l.target).endsWith(QLatin1String(".txt"))) {
                    road->clickLink(l);
                    document = true;
                }
            }
            if (row.kind == QuestionKind::SingleChoice) {
                const QChar right = row.key.at(0), wrong = right == u'A' ? u'B' : u'A';
                QVERIFY(road->clickLetter(links, wrong)); // a first choice, then changed
                if (r % 3 != 0)
                    QVERIFY(road->clickLetter(links, right));
                g.answer = r % 3 != 0 ? QString(right) : QString(wrong);
            } else if (row.kind == QuestionKind::MultipleChoice) {
                QString letters = row.key;
                if (!halfGiven && letters.size() > 1) {
                    letters.chop(1); // one letter missing: half right
                    halfGiven = true;
                }
                for (const QChar c : letters)
                    QVERIFY(road->clickLetter(links, c));
                g.answer = letters;
            } else if (row.kind == QuestionKind::Typed) {
                const QString typed = wrongTyped ? row.key : row.key + QStringLiteral("0");
                wrongTyped = true;
                grid()->edit(grid()->currentIndex().siblingAtColumn(QuestionListModel::AnswerColumn));
                auto *editor = grid()->viewport()->findChild<QLineEdit *>();
                QVERIFY(editor);
                QTest::keyClicks(editor, typed);
                QTest::keyClick(editor, Qt::Key_Return);
                QTRY_COMPARE(test().at(r).answer, typed); // the delegate commits on its next turn
                g.answer = typed;
            }
            QCOMPARE(test().at(r).answer, g.answer);
            given.push_back(g);
        }
        QVERIFY(twoPages && audio && document && halfGiven && wrongTyped);
        QFile opened(QDir(road->folder()).filePath(QStringLiteral("opened.txt")));
        QTRY_VERIFY_WITH_TIMEOUT(opened.exists(), 5000);
        QVERIFY(opened.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(opened.readAll()).trimmed().endsWith(QStringLiteral("справка.txt")));

        recorded().answers = {true};
        QTest::mouseClick(view::find<QPushButton>(*tab(), "finishButton"), Qt::LeftButton);
        QVERIFY(road->client->settle());
        QVERIFY(recorded().shown.contains(QStringLiteral("c:Завершить тест досрочно.")));

        const Expected e = expectedOf(given);
        const ResultSet saved =
            road->db().runText(QStringLiteral("SELECT R.* FROM LocalTable_Res R JOIN TableDis D ON D.uid_dis = "
                                              "R.uid_dis WHERE D.code_dis_ru = 'MAT 1201' "
                                              "AND R.uid_stud = :s"),
                               {{QStringLiteral("s"), st->student().student.uid_stud}});
        QCOMPARE(saved.rowCount(), 1);
        QCOMPARE(saved.integer(0, u"kv"), e.kv);
        QCOMPARE(saved.real(0, u"kp"), e.kp);
        QCOMPARE(saved.integer(0, u"sb"), e.sb);
        QCOMPARE(saved.real(0, u"nb"), e.nb);
        QCOMPARE(saved.real(0, u"procentv"), std::floor(e.kp / e.kv * 100 + 0.5));
        QCOMPARE(saved.real(0, u"procentb"), std::floor(e.nb / e.sb * 100 + 0.5));
        // The student reads what was stored: by points, as the demo judges.
        const QString summary = recorded().shown.last();
        QVERIFY2(summary.startsWith(QStringLiteral("i:Результат сохранён.\nДисциплина: Математика\n")),
                 qPrintable(summary));
        QVERIFY2(summary.endsWith(QStringLiteral("Баллов: %1 из %2 (%3 %), оценка: %4")
                                      .arg(displayText(e.nb)) // as the results list writes it
                                      .arg(e.sb)
                                      .arg(saved.real(0, u"procentb"))
                                      .arg(saved.text(0, u"ocenkab"))),
                 qPrintable(summary));
        const ResultSet detail = detailRows(saved.value(0, u"detailres"));
        QCOMPARE(detail.rowCount(), 30);
        for (int r = 0; r < 30; ++r)
            QCOMPARE(detail.text(r, u"VashOtv"), given[std::size_t(r)].answer);

        // The history lists it; its detail is coloured by the same judgement.
        ResultSetModel *history = view::find<ResultSetModel>(*w(), "historyModel");
        QCOMPARE(history->rowCount(), historyBefore + 1);
        int newRow = -1;
        for (int r = 0; r < history->rowCount(); ++r)
            if (history->resultSet().text(r, u"uid_res") == saved.text(0, u"uid_res"))
                newRow = r;
        QVERIFY(newRow >= 0);
        view::find<GridView>(*w(), "historyGrid")
            ->setCurrentIndex(history->index(newRow == 0 ? 1 : 0, history->columnOf(u"history_alldis_ru")));
        view::find<GridView>(*w(), "historyGrid")
            ->setCurrentIndex(history->index(newRow, history->columnOf(u"history_alldis_ru")));
        DetailModel *shown = view::find<DetailModel>(*w(), "detailModel");
        QCOMPARE(shown->rowCount(), 30);
        const int answerColumn = shown->columnOf(u"detail_VashOtv");
        for (int r = 0; r < 30; ++r) {
            const QColor colour = shown->index(r, answerColumn).data(Qt::BackgroundRole).value<QBrush>().color();
            const Expected one = expectedOf({given[std::size_t(r)]});
            const QColor wanted = one.kp == 1  ? styleBackground(CellStyle::TreeSelection)
                                  : one.kp > 0 ? styleBackground(CellStyle::SelectedDoc)
                                               : styleBackground(CellStyle::Error);
            QCOMPARE(colour, wanted);
        }

        // The discipline is now closed.
        road->choose([](DisciplineChooserDialog &c) {
            const int r = Road::rowOf(c, "MAT 1201");
            QCOMPARE(c.disciplineModel->rows().integer(r, u"check_status"), 2);
            QVERIFY(!c.runButton(r)->isEnabled());
        });
    }

    void theTimeRunsOut()
    {
        // The same student, the other discipline of today: nobody presses "Завершить тест".
        recorded().shown.clear();
        road->choose([](DisciplineChooserDialog &c) {
            QTest::mouseClick(c.runButton(Road::rowOf(c, "INF 1202")), Qt::LeftButton);
        });
        QCOMPARE(test().count(), 10);
        QCOMPARE(view::find<QLineEdit>(*tab(), "timerField")->text(), QStringLiteral("0 из 600"));
        for (int i = 0; i < 600; ++i) {
            clockMs += 1000;
            w()->engine().tick();
        }
        QVERIFY(road->client->settle());
        QVERIFY(!w()->engine().testRunning());
        QCOMPARE(recorded().shown.size(), 1); // nobody was asked; the summary says the time ran out
        QVERIFY(recorded().shown.first().startsWith(
            QStringLiteral("i:Время теста истекло.\nРезультат сохранён.\nДисциплина: Информатика")));
        QCOMPARE(view::find<QLineEdit>(*tab(), "timerField")->text(), QStringLiteral("отключен"));
        const ResultSet saved = road->storedResults(st->student().student.uid_stud, "INF 1202");
        QCOMPARE(saved.rowCount(), 1);
        QCOMPARE(saved.integer(0, u"kv"), 10);
        QCOMPARE(saved.real(0, u"kp"), 0.0);
    }

    void aKilledClientResumes()
    {
        // Another student of the room: four answers, a few seconds, then the client is killed.
        ChildClient child(road->folder() + u'/', QStringLiteral("2610002"), QStringLiteral("Ахметова"), "MAT 1201", 4);
        const QJsonObject before = child.waitForElapsed(3);
        QVERIFY2(!before.isEmpty(), qPrintable(child.errors()));
        child.stop(SIGKILL);
        QCOMPARE(child.process().exitStatus(), QProcess::CrashExit);
        const QStringList questions = ChildClient::strings(before, "questions"),
                          answers = ChildClient::strings(before, "answers");
        QCOMPARE(questions.size(), 30);
        QCOMPARE(std::count_if(answers.begin(), answers.end(), [](const QString &a) { return !a.isEmpty(); }), 4);

        // The same student on the same workstation: the same test, answers and time.
        road->openWindow();
        st = &road->client->engine();
        QElapsedTimer resumed; // the test's time runs on from the sign-in, while its documents come
        resumed.start();
        road->signIn(QStringLiteral("2610002"), QStringLiteral("Ахметова"));
        QVERIFY(st->signedIn());
        QVERIFY(w()->engine().testRunning());
        // She reads it in her department's language.
        QVERIFY(recorded().shown.join(u'\n').contains(
            QStringLiteral("«Математика» пәні бойынша аяқталмаған тест табылды")));
        QCOMPARE(test().count(), 30);
        for (int r = 0; r < 30; ++r) {
            QCOMPARE(test().at(r).id, questions.at(r));
            QCOMPARE(test().at(r).answer, answers.at(r));
        }
        const int journaled = before.value(QStringLiteral("elapsed")).toInt();
        QVERIFY(w()->engine().elapsed() >= journaled - 1);
        QVERIFY(w()->engine().elapsed() <= journaled + 1 + resumed.elapsed() / 1000);
        QCOMPARE(road->client->focusedRow(), before.value(QStringLiteral("row")).toInt());
        QVERIFY(!view::find<QPushButton>(*tab(), "chooseDisciplineButton")->isEnabled());

        // The operator sees what the crash left while the test is unfinished.
        QProcess tool;
        tool.start(QStringLiteral(QUIZ_TOOL_PATH), {QStringLiteral("journal"), QStringLiteral("show"),
                                                    QStringLiteral("--data-folder"), road->journalFolder()});
        QVERIFY(tool.waitForFinished(30000));
        const QString shown = QString::fromUtf8(tool.readAllStandardOutput());
        // The student's name beside the IKS, which the journal keeps from the sign-in.
        QVERIFY2(shown.contains(QStringLiteral("2610002\tАхметова Айгерим Нурлановна\tMAT 1201 Математика")),
                 qPrintable(shown));
        QVERIFY(shown.contains(QStringLiteral("\t4\t30")));

        // Finished: stored once with the resumed answers, and the journal entry is gone.
        answerWithKey(*road->client, 10);
        recorded().answers = {true};
        QTest::mouseClick(view::find<QPushButton>(*tab(), "finishButton"), Qt::LeftButton);
        QVERIFY(road->client->settle());
        const ResultSet saved = road->storedResults(st->student().student.uid_stud, "MAT 1201");
        QCOMPARE(saved.rowCount(), 1);
        QCOMPARE(saved.integer(0, u"kv"), 30);
        QCOMPARE(saved.real(0, u"kp"), 5.0);
        QVERIFY(w()->engine().journal().unfinished().empty());
    }
};

QUIZ_MAIN_WITH_CHILD_CLIENTS(TestWholeRoad)
#include "tst_whole_road.moc"
