#pragma once
// The questions beside the one shown, made ready on a worker thread while the student reads:
// the document fetched, its first page rendered and its zones read, so that a switch to one of
// them shows at once. One job runs at a time; a job that finishes for a question no longer
// wanted is dropped, so no more than the wanted pages are ever kept.

#include "records/records.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct PreparedPage
{
    QByteArray pdf;
    int pageCount = 0;
    QImage firstPage; // at the render resolution, without answer marks
    std::vector<LinkArea> links;
};

class PagePrefetch : public QObject
{
    Q_OBJECT
public:
    // Reads a question's document; runs on the worker thread, so it must not touch the user
    // interface or the main connection's reports. Empty when the document cannot be read.
    using Fetch = std::function<QByteArray(const QString &uidVop)>;

    struct Wanted
    {
        QString uidVop;
        QByteArray pdf; // the document when it is at hand already; else it is fetched
    };

    explicit PagePrefetch(QObject *parent = nullptr);
    ~PagePrefetch() override;

    // The questions to have ready, nearest first. Prepared pages of others are let go.
    void want(std::vector<Wanted> questions, Fetch fetch);
    // Takes the prepared page of a question out; nothing when it is not prepared. When the
    // worker is making it at this moment, waits for that rather than have it rendered twice.
    std::optional<PreparedPage> take(const QString &uidVop);
    // Forgets everything; a job in flight is dropped when it ends.
    void clear();

    int preparedCount() const { return int(prepared_.size()); }
    bool isPrepared(const QString &uidVop) const { return prepared_.count(uidVop) > 0; }
    bool busy() const { return inFlight_.has_value(); }

Q_SIGNALS:
    void ready(const QString &uidVop); // a page was prepared and kept

private:
    // The job on the worker: its result, handed over by whoever comes first, the interface
    // thread waiting in take() or collectFinished().
    struct Job
    {
        Wanted wanted;
        Fetch fetch;
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        std::optional<PreparedPage> page;
    };

    void startNext();
    // Takes the jobs the worker has finished; queued to the interface thread by the worker.
    Q_INVOKABLE void collectFinished();
    void finished(const std::shared_ptr<Job> &job);
    bool isWanted(const QString &uidVop) const;
    // Frees pages on the worker thread.
    void discard(std::vector<PreparedPage> pages);
    // Runs a task on the worker, started with the first.
    void post(std::function<void()> task);
    void work();

    // Work and results cross between the threads under these standard locks, which
    // ThreadSanitizer sees; a queued call only wakes the interface thread and carries nothing.
    // Qt is not built for ThreadSanitizer: a hand-over through its locks would show as a race.
    std::mutex mutex_;
    std::condition_variable tasksChanged_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::shared_ptr<Job>> finished_; // done on the worker, not yet collected
    bool stopping_ = false;
    std::thread thread_;

    Fetch fetch_;
    std::vector<Wanted> wanted_;
    std::deque<Wanted> queue_;
    std::optional<QString> inFlight_;
    std::shared_ptr<Job> job_; // the one in flight
    std::map<QString, PreparedPage> prepared_;
};
