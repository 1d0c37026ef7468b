#include "child_client.h"

#include "road.h"

#include "app/main_window.h"
#include "app/startup.h"
#include "app/termination_watch.h"
#include "app/test_tab.h"
#include "assembly/discipline_chooser_dialog.h"
#include "session/page_links.h"
#include "exam/exam_engine.h"
#include "ui/grid_view.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>

namespace {

QJsonObject reportOf(ClientFixture &client)
{
    QJsonArray questions, answers;
    if (const TestRun *test = client.window.engine().test()) {
        for (const TestQuestion &q : test->questions()) {
            questions.append(q.id);
            answers.append(q.answer);
        }
    }
    return {{QStringLiteral("questions"), questions},
            {QStringLiteral("answers"), answers},
            {QStringLiteral("elapsed"), client.window.engine().elapsed()},
            {QStringLiteral("row"), client.focusedRow()},
            {QStringLiteral("messages"), QJsonArray::fromStringList(client.recorded.shown)}};
}

void report(ClientFixture &client)
{
    // What the report names is committed: the journal writes lag the window by a commit.
    client.window.engine().journal().settle();
    std::fputs(QJsonDocument(reportOf(client)).toJson(QJsonDocument::Compact).append('\n').constData(), stdout);
    std::fflush(stdout);
}

} // namespace

QString answerWithKey(ClientFixture &client, int row)
{
    GridView *grid = view::find<GridView>(client.window, "questionGrid");
    grid->setCurrentIndex(grid->model()->index(row, QuestionListModel::NumberColumn));
    const TestQuestion question = client.test().at(client.focusedRow());
    if (question.kind == QuestionKind::Typed) {
        grid->edit(grid->currentIndex().siblingAtColumn(QuestionListModel::AnswerColumn));
        auto *editor = grid->viewport()->findChild<QLineEdit *>();
        if (!editor)
            return {};
        QTest::keyClicks(editor, question.key);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::qWait(50); // the delegate commits on its next turn
        return question.key;
    }
    const QByteArray pdf = question.document;
    const int pages = view::find<QLabel>(client.window, "pageCountLabel")->text().toInt();
    for (int page = 1; page <= pages; ++page) {
        const std::vector<PageLink> links = readPageLinks(pdf, page - 1);
        if (!clickAnswerLetter(client, links, question.key.at(0))) {
            QTest::mouseClick(view::find<QPushButton>(client.window, "nextPageButton"), Qt::LeftButton);
            continue;
        }
        for (const QChar c : question.key.mid(1))
            clickAnswerLetter(client, links, c);
        return question.key;
    }
    return {};
}

int runClientChild(const QStringList &args)
{
    if (args.size() != 5)
        return 2;
    ClientFixture client(args.at(0), buildFileVersion());
    leaveOnTermination(client.window);
    client.window.resize(1280, 900);
    client.window.show();
    client.signIn({args.at(1), args.at(2), true, true});
    const QString code = args.at(3);
    if (client.engine().signedIn() && !client.window.engine().testRunning())
        client.choose([&code](DisciplineChooserDialog &c) {
            QTest::mouseClick(c.runButton(Road::rowOf(c, code.toLatin1().constData())), Qt::LeftButton);
        });
    for (int r = 0; r < args.at(4).toInt() && client.window.engine().testRunning(); ++r)
        answerWithKey(client, r);
    report(client);
    QTimer reports;
    QObject::connect(&reports, &QTimer::timeout, [&client] { report(client); });
    reports.start(500);
    return QApplication::exec();
}

ChildClient::ChildClient(const QString &folder, const QString &iks, const QString &surname, const char *code,
                         int answers)
{
    process_.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kChildFlag), folder, iks, surname,
                                                             QString::fromLatin1(code), QString::number(answers)});
}

ChildClient::~ChildClient()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(10000);
    }
}

// last_ survives between calls, so a time already reached returns without waiting for a new line.
// Buffered lines are drained first: with 3 asked and 2, 3 and 4 waiting, the report for 4 is
// returned.
QJsonObject ChildClient::waitForElapsed(int seconds, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
        while (process_.canReadLine()) {
            const QJsonObject o = QJsonDocument::fromJson(process_.readLine()).object();
            if (!o.isEmpty())
                last_ = o;
        }
        if (!last_.isEmpty() && last_.value(QStringLiteral("elapsed")).toInt() >= seconds)
            return last_;
        // Tested only after draining, so the last report of an ended child still counts.
        if (process_.state() == QProcess::NotRunning)
            return {};
        process_.waitForReadyRead(500);
    }
    return {};
}

void ChildClient::stop(int signal)
{
    ::kill(pid_t(process_.processId()), signal);
    process_.waitForFinished(30000);
}

// Reading empties the buffer, so a second call returns only what was written since.
QString ChildClient::errors()
{
    return QString::fromUtf8(process_.readAllStandardError());
}

QStringList ChildClient::strings(const QJsonObject &report, const char *key)
{
    QStringList out;
    for (const QJsonValue &v : report.value(QLatin1String(key)).toArray())
        out << v.toString();
    return out;
}
