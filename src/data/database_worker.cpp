#include "database_worker.h"

#include "records/handoff.h"

#include <QDebug>

#include <exception>

DatabaseWorker::DatabaseWorker(DatabaseFactory factory, QObject *parent)
    : QObject(parent), connection_(std::make_unique<MainConnection>(std::move(factory)))
{
    connect(&replies_, &Replies::busyChanged, this, &DatabaseWorker::busyChanged);
    thread_.setObjectName(QStringLiteral("database"));
    inThread_ = new QObject;
    inThread_->moveToThread(&thread_);
    connection_->keepOpen(true);
    thread_.start();
}

DatabaseWorker::~DatabaseWorker()
{
    thread_.quit();
    thread_.wait();
    takeOver();       // what the last job left, before the connection goes
    delete inThread_; // with the jobs still queued
    inThread_ = nullptr;
}

void DatabaseWorker::post(std::function<void(MainConnection &)> job)
{
    handOver();
    QMetaObject::invokeMethod(
        inThread_,
        [this, job = std::move(job)] {
            takeOver();
            try {
                job(*connection_);
            } catch (const std::exception &e) {
                qCritical("A database job failed: %s", e.what());
            }
            handOver();
        },
        Qt::QueuedConnection);
}

void DatabaseWorker::enqueue(QObject *receiver, std::function<Value(MainConnection &)> job,
                             std::function<void(Value)> then)
{
    const quint64 id = replies_.expect(receiver, std::move(then));
    post([this, id, job = std::move(job)](MainConnection &c) mutable {
        Value value;
        try {
            value = job(c);
        } catch (const std::exception &e) {
            qCritical("A database job failed: %s", e.what());
        }
        replies_.deliver(id, std::move(value));
    });
}
