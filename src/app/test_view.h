#pragma once
// The running test on the test tab, as a view of the exam engine: the question list, the page
// and the timer show what the engine hands out; the list's selection, answers and the buttons
// go to it. The view keeps its own copy of the questions (no keys) and their documents.

#include "test_tab.h"

#include "exam/exam_engine.h"
#include "session/attachment_opener.h"
#include "session/question_list_model.h"
#include "session/question_page.h"

#include <QObject>

#include <memory>

class MediaPlayerWindow;

class TestView : public QObject
{
    Q_OBJECT
public:
    TestView(ExamEngine &engine, TestTab &tab, Messenger &messenger, BuiltOnFirstUse<MediaPlayerWindow> &player,
             const ClientSetup &setup, QObject *parent = nullptr);

    // "Завершить тест": the answer still open in its cell is committed first, so that the
    // engine counts and stores it.
    void finish();
    // The window would close: the same, then the engine says whether it may now.
    bool closeRequested();
    void nextQuestion();
    void previousQuestion();
    // The question in view, from 0; 0 without a test.
    int focusedRow() const;
    // Whether a test shows, its controls enabled.
    bool showing() const { return shown_ != nullptr && engine_.testRunning(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showTest(const QString &uidBank, const QList<ExamQuestion> &questions, int row);
    void hideTest();
    void showClock(const ExamClock &clock);
    void focusRow(int row);
    void questionChanged(int row);
    void focusForAnswer();
    void freeze(bool frozen);

    ExamEngine &engine_;
    Messenger &messenger_;
    TestTab &tab_;
    QuestionListModel list_;
    QuestionPage page_;
    AttachmentOpener attachments_;
    std::unique_ptr<TestRun> shown_; // the view's copy of the running test
    QString bank_;
    bool applying_ = false; // an answer the engine kept is being shown
    bool frozen_ = false;
    ExamClock clock_; // as last shown
};
