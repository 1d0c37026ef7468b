#pragma once
// The client's main window on a program folder, connected and signed in the way a student
// does it: the set-up shared by the window tests, the end-to-end road and the memory probe.
// Messages are recorded unless the fixture is interactive; media play on dummy outputs.

#include "fixture_db.h"
#include "recording_messenger.h"

#include "app/main_window.h"
#include "session/question_list_model.h"
#include "session/question_page.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QObject>
#include <QTimer>

#include <functional>
#include <stdexcept>
#include <string>

class DisciplineChooserDialog;
class MediaPlayerWindow;
class PersonalTab;
class QAction;
class QLabel;
class QTabWidget;
class QuestionPage;
class TestTab;

// The main window's parts, found by their object names as a test reaches them; null (the page:
// an exception) until the window made them: the tabs at the first sign-in, the player at the
// first media zone.
namespace view {
TestTab *testTab(MainWindow &window);
PersonalTab *personalTab(MainWindow &window);
QTabWidget *tabs(MainWindow &window);
QAction *action(MainWindow &window, const char *name);
QLabel *waitLabel(MainWindow &window);
QuestionPage &page(MainWindow &window);
MediaPlayerWindow *mediaPlayer(MainWindow &window);
inline ExamEngine &engine(MainWindow &window)
{
    return window.engine();
}
// The widget (or model) of that object name under parent; an exception when there is none.
template <class T> T *find(const QObject &parent, const char *name)
{
    T *found = parent.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        throw std::logic_error(std::string("no ") + name + " here");
    return found;
}
} // namespace view

// What the student does in the sign-in dialog.
struct SignInAnswer
{
    QString iks;
    QString surname;
    bool proceed = true; // "Продолжить" after "Войти"; false presses "Отмена"
    bool typed = false;  // key by key as a keyboard would, instead of setting the texts
    std::function<void(QWidget &dialog)> shown = {}; // after "Войти", before the last button
};

class ClientFixture : public QObject
{
public:
    // folder: the program folder with Student.cert and the database. database: how the main
    // connection reaches it, instead of what Student.cert names. kiosk: the exam session's client.
    ClientFixture(const QString &folder, const FileVersion &version, bool interactive = false,
                  DatabaseFactory database = {}, bool kiosk = false);

    // Runs act on the first dialog of type Dialog that becomes the active modal one; dialogs open
    // once the server has answered what they follow.
    template <class Dialog> void onModal(std::function<void(Dialog &)> act)
    {
        auto *poll = new QTimer(this);
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, this, [poll, act] {
            auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll->stop();
            poll->deleteLater();
            act(*dialog);
        });
        poll->start();
    }
    // Waits inside a dialog's own loop for the database worker to answer.
    bool awaitWorker(int timeoutMs = 30000);
    // The database worker or a save is under way.
    bool busy();

    // Answers the sign-in dialog once it opens; a dialog still open afterwards is closed.
    void answerSignIn(const SignInAnswer &answer);
    // The connect button with the sign-in dialog answered.
    void signIn(const SignInAnswer &answer);
    // The chooser button; act works in the chooser while it is shown, which is closed after.
    void choose(const std::function<void(DisciplineChooserDialog &)> &act);
    // Starts the discipline of the chooser's row in the eligibility list.
    void startDiscipline(int resultRow = 0);

    // Waits until the window waits for nothing: every job of the database worker has come back
    // and no dialog is open. False when that took longer than timeoutMs.
    bool settle(int timeoutMs = 30000);

    // A stand-in viewer beside the client that records its arguments in runer-args.txt and its
    // process in runer-pid.txt, and stays open; false when it cannot be written.
    bool installRecordingViewer();
    // What the stand-in viewer was started with, a line each; empty until it was.
    QStringList recordedViewerArguments() const;
    // The stand-in viewer's process, 0 until it started.
    qint64 recordedViewerPid() const;

    // The running test; there must be one.
    const TestRun &test();
    // The question in focus, from 0.
    int focusedRow();

    // Who is signed in and what frames their work, the running test and its journal.
    ExamEngine &engine() { return window.engine(); }

    ClientSetup setup;
    RecordingMessenger recorded;
    MessageBox messages;
    MainWindow window;
};
