#pragma once
// The seat's state made from the exam engine's plain values. The service wires it so (engine e,
// builder b, publisher p, commands c):
//
//   connect(&e, &ExamEngine::stateChanged, &b, &SeatStateBuilder::setState);
//   connect(&e, &ExamEngine::signedInChanged, &b, [&](const SignedInStudent &s, auto &) {
//       b.setStudent(s.name, s.iks); });                      // the student's name and IKS
//   connect(&e, &ExamEngine::testStarted, &b, [&](auto &, const QList<ExamQuestion> &q, int) {
//       b.setTest(testId, disciplineName, q.size(), answeredOf(q)); });
//   connect(&e, &ExamEngine::answerChanged, &b, [&](int, auto &) { b.setAnswered(answeredNow); });
//   connect(&e, &ExamEngine::clockChanged, &b, &SeatStateBuilder::setClock);
//   connect(&e, &ExamEngine::testEnded, &b, &SeatStateBuilder::testEnded);
//   for notice, failure and operatorWarning: connect(..., &b, &SeatStateBuilder::takeOutcome);
//   kept results and journal commits: b.setKept(count, oldest), b.setJournalCommit(when);
//   connect(&b, &SeatStateBuilder::changed, p, &SeatPublisher::publish);
//   connect(&b, &SeatStateBuilder::happened, p, &SeatPublisher::tell);
//   connect(p, &SeatPublisher::commandArrived, &c, &SeatCommands::take);
//   connect(&c, &SeatCommands::answered, p, &SeatPublisher::answer);
//   connect(&c, &SeatCommands::happened, p, &SeatPublisher::tell);
//
// changed() follows every change at once, except the clock's seconds alone, which go at most
// every kClockEveryS (the board counts down from published while ticking).

#include "room_messages.h"
#include "seat_state.h"

#include "exam/exam_values.h"

#include <QObject>

class SeatStateBuilder : public QObject
{
    Q_OBJECT
public:
    static constexpr int kClockEveryS = 15;

    explicit SeatStateBuilder(SeatId seat, QObject *parent = nullptr);

    const SeatState &state() const { return state_; }

    void setState(ExamState state);
    // Empty iks: nobody is signed in.
    void setStudent(const QString &name, const QString &iks);
    // A test began (or resumed): its id, discipline, questions and those answered already.
    void setTest(const QString &test, const QString &discipline, int total, int answered = 0);
    void setAnswered(int answered);
    void setClock(const ExamClock &clock);
    void testEnded(ExamEnd end);
    // Results kept on the workstation; since: the oldest's time.
    void setKept(int count, const QDateTime &since);
    void setJournalCommit(const QDateTime &at);
    // A notice, failure or warning of the engine: the problems it says.
    void takeOutcome(const Outcome &outcome);

Q_SIGNALS:
    void changed(const SeatState &state);
    void happened(const SeatEvent &event);

private:
    void tell(SeatEvent::Kind kind);
    void changedNow();

    SeatState state_;
    qint64 clockSentAt_ = 0; // the spent seconds last sent
    bool resuming_ = false;
};
