#pragma once
// Work done on another thread comes back to its owner's thread here, one way for every worker:
// a queued delivery that a gone receiver never gets, and one guard around the reply: an
// exception that escapes it (a programming error) becomes an outcome to show, not a crash.

#include "outcome.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <unordered_map>

class Replies : public QObject
{
    Q_OBJECT
public:
    using Value = std::shared_ptr<void>;

    explicit Replies(QObject *parent = nullptr) : QObject(parent) {}

    // then(value) is to run on this object's thread, unless receiver is gone by then; the id
    // deliver() takes. Nothing then holds is touched or destroyed on another thread.
    quint64 expect(QObject *receiver, std::function<void(Value)> then);
    // From any thread: the reply to id, queued to this object's thread.
    void deliver(quint64 id, Value value);

    // Replies expected and not delivered yet.
    int waiting() const { return int(thens_.size()); }
    bool busy() const { return !thens_.empty(); }

Q_SIGNALS:
    void busyChanged(bool busy);
    // A reply failed by a programming error: OutcomeCode::UnexpectedFailure with its words.
    void unexpectedFailure(const Outcome &failure);

private:
    void run(quint64 id, const Value &value);

    std::unordered_map<quint64, std::function<void(Value)>> thens_; // this object's thread only
    quint64 lastId_ = 0;
};
