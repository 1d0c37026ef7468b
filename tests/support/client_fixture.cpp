#include "client_fixture.h"

#include "app/startup.h"
#include "app/test_tab.h"
#include "assembly/discipline_chooser_dialog.h"
#include "data/credentials_file.h"
#include "app/personal_tab.h"
#include "media/media_player_window.h"
#include "session/question_page.h"
#include "student/sign_in_dialog.h"
#include "ui/vertical_grid.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>

#include <stdexcept>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace view {

TestTab *testTab(MainWindow &window)
{
    return window.findChild<TestTab *>(QStringLiteral("testTab"));
}

PersonalTab *personalTab(MainWindow &window)
{
    return window.findChild<PersonalTab *>(QStringLiteral("personalTab"));
}

QTabWidget *tabs(MainWindow &window)
{
    return window.findChild<QTabWidget *>(QStringLiteral("tabs"));
}

QAction *action(MainWindow &window, const char *name)
{
    return window.findChild<QAction *>(QString::fromLatin1(name));
}

QLabel *waitLabel(MainWindow &window)
{
    return window.statusBar()->findChild<QLabel *>(QStringLiteral("waitLabel"));
}

QuestionPage &page(MainWindow &window)
{
    auto *page = window.findChild<QuestionPage *>(QStringLiteral("questionPage"));
    if (!page)
        throw std::logic_error("no question page: nobody signed in yet");
    return *page;
}

MediaPlayerWindow *mediaPlayer(MainWindow &window)
{
    return window.findChild<MediaPlayerWindow *>();
}

} // namespace view

namespace {

// The user's data (the answer journal) lives beside the program folder, so that every fixture
// has its own and clients on one program folder, in this process or another, share it as on a
// workstation.
ClientSetup fixtureSetup(const QString &folder, const FileVersion &version, bool kiosk)
{
    ClientSetup setup = clientSetup(folder, version, kiosk);
    setup.journalFolder = setup.programFolder + QStringLiteral("user-data/quizorium-student");
    return setup;
}

void enter(QLineEdit *editor, const QString &text, bool typed)
{
    if (!typed) {
        editor->setText(text);
        return;
    }
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, editor, c.isDigit() ? Qt::Key(Qt::Key_0 + c.digitValue()) : Qt::Key_unknown,
                            QString(c), Qt::NoModifier);
}

} // namespace

ClientFixture::ClientFixture(const QString &folder, const FileVersion &version, bool interactive,
                             DatabaseFactory database, bool kiosk)
    : setup(fixtureSetup(folder, version, kiosk)), messages(setup.caption),
      window(setup, messages,
             database ? std::move(database)
                      : defaultDatabaseFactory(setup.programFolder, ServerDeadlines{}, {QStringLiteral("FreeTDS")}),
             defaultDatabaseFactory(setup.programFolder, kConnectionTestDeadlines, {QStringLiteral("FreeTDS")}),
             QStringList{QStringLiteral("--aout=dummy"), QStringLiteral("--vout=dummy")})
{
    if (!interactive)
        messages.interceptWith(&recorded);
}

bool ClientFixture::busy()
{
    // A sign-in goes on in the journal between the worker's steps, a save that found no server
    // after the worker is done with it, and a question's page after its document came.
    const auto *page = window.findChild<QuestionPage *>(QStringLiteral("questionPage"));
    return window.engine().busy() || window.engine().saving() || (page && page->rendering());
}

bool ClientFixture::settle(int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    // Twice idle in a row: a reply's step may submit the next job.
    int idle = 0;
    while (idle < 2) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QTest::qWait(5);
        idle = busy() || QApplication::activeModalWidget() ? 0 : idle + 1;
    }
    return true;
}

bool ClientFixture::awaitWorker(int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (busy()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QTest::qWait(5);
    }
    return true;
}

void ClientFixture::answerSignIn(const SignInAnswer &answer)
{
    onModal<SignInDialog>([this, answer](SignInDialog &d) {
        enter(d.card->editor(QStringLiteral("iks")), answer.iks, answer.typed);
        enter(d.card->editor(QStringLiteral("surname")), answer.surname, answer.typed);
        QTest::mouseClick(d.signInButton, Qt::LeftButton);
        QVERIFY(awaitWorker());
        if (answer.shown)
            answer.shown(d);
        QTest::mouseClick(answer.proceed ? d.continueButton : d.cancelButton, Qt::LeftButton);
        if (d.isVisible())
            d.reject();
    });
}

void ClientFixture::signIn(const SignInAnswer &answer)
{
    answerSignIn(answer);
    view::action(window, "connectAction")->trigger();
    settle();
    // A connect that failed opens no dialog: nothing is left waiting for one.
    for (QTimer *poll : findChildren<QTimer *>())
        poll->deleteLater();
}

void ClientFixture::choose(const std::function<void(DisciplineChooserDialog &)> &act)
{
    QTimer::singleShot(0, this, [this, act] {
        auto *chooser = qobject_cast<DisciplineChooserDialog *>(QApplication::activeModalWidget());
        QVERIFY(chooser);
        QVERIFY(awaitWorker()); // the list
        act(*chooser);
        QVERIFY(awaitWorker()); // a draw it started
        if (chooser->isVisible())
            chooser->reject();
    });
    QTest::mouseClick(view::find<QPushButton>(window, "chooseDisciplineButton"), Qt::LeftButton);
    settle();
}

void ClientFixture::startDiscipline(int resultRow)
{
    choose([resultRow](DisciplineChooserDialog &chooser) {
        QTest::mouseClick(chooser.runButton(resultRow), Qt::LeftButton);
    });
}

const TestRun &ClientFixture::test()
{
    const TestRun *run = window.engine().test();
    if (!run)
        throw std::logic_error("no test is running");
    return *run;
}

int ClientFixture::focusedRow()
{
    return window.engine().focusedRow();
}

bool ClientFixture::installRecordingViewer()
{
    QFile script(setup.programFolder + QStringLiteral("Runer"));
    if (!script.open(QIODevice::WriteOnly))
        return false;
    script.write("#!/bin/sh\nd=\"$(dirname \"$0\")\"\necho $$ > \"$d/runer-pid.txt\"\n"
                 "printf '%s\\n' \"$#\" \"$@\" > \"$d/runer-args.txt\"\nexec sleep 300\n");
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QStringList ClientFixture::recordedViewerArguments() const
{
    QFile args(setup.programFolder + QStringLiteral("runer-args.txt"));
    if (!args.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(args.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

qint64 ClientFixture::recordedViewerPid() const
{
    QFile pid(setup.programFolder + QStringLiteral("runer-pid.txt"));
    return pid.open(QIODevice::ReadOnly) ? pid.readAll().trimmed().toLongLong() : 0;
}
