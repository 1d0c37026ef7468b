#pragma once
// Every statement of the client runs here, one after another, on a thread of its own: the window
// never waits on the server. A job gets the connection on the worker's thread; its value comes
// back to the thread that made the worker, by a queued call, unless its receiver is gone by then.
// The worker keeps its login between jobs; one that broke or timed out is made anew by the next
// statement.

#include "connection.h"
#include "records/replies.h"

#include <QObject>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>

// How long to wait before trying the server again after failures tries in a row: growing from a
// second to half a minute.
inline int retryDelayMs(int failures)
{
    return std::min(30000, 1000 << std::clamp(failures - 1, 0, 5));
}

class DatabaseWorker : public QObject
{
    Q_OBJECT
public:
    explicit DatabaseWorker(DatabaseFactory factory, QObject *parent = nullptr);
    // Waits for the job under way (bounded by the server deadlines); queued ones are dropped.
    ~DatabaseWorker() override;

    // job(MainConnection &) runs on the worker after every job submitted before it; then(value)
    // runs on this object's thread afterwards, unless receiver was destroyed meanwhile. Both
    // must be copyable. Nothing captured by then is touched or destroyed on the worker.
    template <class Job, class Then> void submit(QObject *receiver, Job job, Then then);
    // A job whose value nobody waits for.
    void post(std::function<void(MainConnection &)> job);

    // Jobs submitted whose value has not come back yet.
    int waiting() const { return replies_.waiting(); }
    bool busy() const { return replies_.busy(); }
    // Where the values come back; its unexpectedFailure tells of a reply that failed.
    Replies &replies() { return replies_; }

Q_SIGNALS:
    void busyChanged(bool busy);

private:
    using Value = Replies::Value;
    void enqueue(QObject *receiver, std::function<Value(MainConnection &)> job, std::function<void(Value)> then);

    Replies replies_;
    QThread thread_;
    QObject *inThread_ = nullptr; // lives on thread_: the queue is its event queue
    std::unique_ptr<MainConnection> connection_;
};

template <class Job, class Then> void DatabaseWorker::submit(QObject *receiver, Job job, Then then)
{
    using T = std::decay_t<std::invoke_result_t<Job &, MainConnection &>>;
    enqueue(
        receiver,
        [job](MainConnection &c) mutable -> Value {
            try {
                return std::make_shared<T>(job(c));
            } catch (const std::exception &e) {
                // A programming error: the waiting step still learns that nothing came.
                if constexpr (std::is_constructible_v<T, Failure>)
                    return std::make_shared<T>(Failure(OutcomeCode::JobFailed, {QString::fromUtf8(e.what())}));
                else if constexpr (std::is_default_constructible_v<T>)
                    return std::make_shared<T>();
                else
                    throw;
            }
        },
        [then](Value value) mutable { then(std::move(*std::static_pointer_cast<T>(value))); });
}
