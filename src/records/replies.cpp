#include "replies.h"

#include "handoff.h"

#include <QDebug>

#include <exception>

quint64 Replies::expect(QObject *receiver, std::function<void(Value)> then)
{
    const quint64 id = ++lastId_;
    const bool wasBusy = busy();
    thens_.emplace(id, [target = QPointer<QObject>(receiver), then = std::move(then)](Value value) {
        if (target)
            then(std::move(value));
    });
    if (!wasBusy)
        Q_EMIT busyChanged(true);
    return id;
}

void Replies::deliver(quint64 id, Value value)
{
    handOver();
    QMetaObject::invokeMethod(
        this,
        [this, id, value = std::move(value)] {
            takeOver();
            run(id, value);
        },
        Qt::QueuedConnection);
}

void Replies::run(quint64 id, const Value &value)
{
    const auto found = thens_.find(id);
    if (found == thens_.end())
        return;
    std::function<void(Value)> then = std::move(found->second);
    thens_.erase(found);
    // Idle once nothing is waiting, even when then fails or expects the next reply.
    struct Settle
    {
        Replies *replies;
        ~Settle()
        {
            if (!replies->busy())
                Q_EMIT replies->busyChanged(false);
        }
    } settle{this};
    if (!value)
        return;
    try {
        then(value);
    } catch (const std::exception &e) {
        qCritical("A reply failed: %s", e.what());
        Q_EMIT unexpectedFailure(Outcome(OutcomeCode::UnexpectedFailure, {QString::fromLocal8Bit(e.what())}));
    } catch (...) {
        qCritical("A reply failed");
        Q_EMIT unexpectedFailure(Outcome(OutcomeCode::UnexpectedFailure));
    }
}
