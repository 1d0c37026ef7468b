#pragma once
// The board's commands to this seat, checked before anything is done: sound numbers, a cause
// from the list, a test that runs here, a student who waits. Each command is answered once on
// .../acks (answered()); one repeated (the broker may deliver twice) is answered again and not
// done again. Nothing here touches an answer or a key: the service acts on the signals.

#include "room_messages.h"

#include <QObject>

#include <deque>
#include <functional>

class SeatCommands : public QObject
{
    Q_OBJECT
public:
    // What the service knows, asked at each command.
    struct Checks
    {
        // A test of that id runs here for the student of that IKS (test empty: any of theirs).
        std::function<bool(const QString &test, const QString &iks)> testRunning;
        // The student of that IKS waits for the invigilator's leave to resume.
        std::function<bool(const QString &iks)> resumeWaiting;
    };

    explicit SeatCommands(Checks checks, QObject *parent = nullptr);

    // A command's JSON as it arrived.
    void take(const QByteArray &json);

Q_SIGNALS:
    void extraTimeWanted(int minutes, const QString &cause);
    void resumeApproved();
    void messageWanted(const QString &text);
    // Publish these (SeatPublisher::answer, ::tell).
    void answered(const RoomAck &ack);
    void happened(const SeatEvent &event);

private:
    RoomAck decide(const RoomCommand &command);

    Checks checks_;
    std::deque<RoomAck> recent_; // the last commands' answers, by id
};
