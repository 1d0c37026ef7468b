/*
 * Runs jobs one at a time on a private thread and brings their values back by queued calls.
 * Callbacks wait in a map under the job's id and stay on this object's thread; only the id and the
 * value cross over, so the map needs no lock.
 */
#include "database_worker.h"

#include <QDebug>

#include <exception>

DatabaseWorker::DatabaseWorker(DatabaseFactory factory, QObject *parent)
    : QObject(parent), connection_(std::make_unique<MainConnection>(std::move(factory)))
{
    thread_.setObjectName(QStringLiteral("database"));
    inThread_ = new QObject;
    inThread_->moveToThread(&thread_);
    // Set before start(), while no other thread can be using the connection.
    connection_->keepOpen(true);
    thread_.start();
}

DatabaseWorker::~DatabaseWorker()
{
    thread_.quit();
    // quit() only ends the event loop, so the job under way finishes first; after that inThread_
    // can be deleted from here.
    thread_.wait();
    delete inThread_; // with the jobs still queued
    inThread_ = nullptr;
}

void DatabaseWorker::post(std::function<void(MainConnection &)> job)
{
    QMetaObject::invokeMethod(
        inThread_,
        [this, job = std::move(job)] {
            try {
                job(*connection_);
            } catch (const std::exception &e) {
                qCritical("A database job failed: %s", e.what());
            }
        },
        Qt::QueuedConnection);
}

void DatabaseWorker::enqueue(std::function<Value(MainConnection &)> job, std::function<void(Value)> then)
{
    const quint64 id = ++lastId_;
    const bool wasBusy = busy();
    thens_.emplace(id, std::move(then));
    post([this, id, job = std::move(job)](MainConnection &c) mutable {
        Value value;
        try {
            value = job(c);
        } catch (const std::exception &e) {
            qCritical("A database job failed: %s", e.what());
        }
        // After a throw the null value is still delivered, so the entry leaves the map and its
        // callback is dropped uncalled.
        QMetaObject::invokeMethod(
            this, [this, id, value] { deliver(id, value); }, Qt::QueuedConnection);
    });
    if (!wasBusy)
        Q_EMIT busyChanged(true);
}

void DatabaseWorker::deliver(quint64 id, Value value)
{
    const auto found = thens_.find(id);
    if (found == thens_.end())
        return;
    // Taken out before the call: then may submit again, and that insertion could rehash the map
    // and invalidate found.
    std::function<void(Value)> then = std::move(found->second);
    thens_.erase(found);
    // Idle once nothing is waiting, even when then fails or submits the next step.
    struct Settle
    {
        DatabaseWorker *worker;
        ~Settle()
        {
            if (!worker->busy())
                Q_EMIT worker->busyChanged(false);
        }
    } settle{this};
    if (value)
        then(std::move(value));
}
