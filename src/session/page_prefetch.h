#pragma once
// The questions beside the one shown, made ready on a worker thread while the student reads:
// the document fetched, its first page rendered and its zones read, so that a switch to one of
// them shows at once. One job runs at a time; a job that finishes for a question no longer
// wanted is dropped, so no more than the wanted pages are ever kept.

#include "page_renderer.h"
#include "records/records.h"
#include "records/task_thread.h"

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
#include <vector>

struct PreparedPage
{
    QByteArray pdf;
    int pageCount = 0;
    QImage firstPage; // at the render resolution, without answer marks
    std::vector<LinkArea> links;
    // The document loaded: the window takes it over for the other pages, and does not wait for
    // the worker's Poppler to load it again.
    std::unique_ptr<PageRenderer> document;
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
    // The worker is making the page of this question at this moment.
    bool isPreparing(const QString &uidVop) const { return inFlight_ && *inFlight_ == uidVop; }
    // Forgets everything; a job in flight is dropped when it ends.
    void clear();
    // Lets a document go on the worker: a release waits for the worker's Poppler.
    void release(std::unique_ptr<PageRenderer> document);

    int preparedCount() const { return int(prepared_.size()); }
    bool isPrepared(const QString &uidVop) const { return prepared_.count(uidVop) > 0; }
    bool busy() const { return inFlight_.has_value(); }

Q_SIGNALS:
    void ready(const QString &uidVop);      // a page was prepared and kept
    void unreadable(const QString &uidVop); // a wanted page could not be made

private:
    // A job on the worker; its page is handed back under mutex_.
    struct Job
    {
        Wanted wanted;
        Fetch fetch;
        std::optional<PreparedPage> page;
    };

    void startNext();
    // Takes the jobs the worker has finished; queued to the interface thread by the worker.
    Q_INVOKABLE void collectFinished();
    void finished(Job &job);
    bool isWanted(const QString &uidVop) const;
    // Frees pages on the worker thread.
    void discard(std::vector<PreparedPage> pages);
    // Results cross back under this standard lock, which ThreadSanitizer sees; a queued call
    // only wakes the interface thread and carries nothing.
    std::mutex mutex_;
    std::condition_variable jobDone_;
    std::vector<std::shared_ptr<Job>> finished_; // done on the worker, not yet collected

    Fetch fetch_;
    std::vector<Wanted> wanted_;
    std::deque<Wanted> queue_;
    std::optional<QString> inFlight_;
    std::map<QString, PreparedPage> prepared_;
    TaskThread worker_{"page prefetch", TaskThread::AtExit::DropQueued}; // last: ends first
};
