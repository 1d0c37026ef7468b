#include "page_prefetch.h"

#include "page_renderer.h"

#include <memory>

namespace {

// Runs on the worker thread: its own Poppler document, never the interface's renderer.
std::optional<PreparedPage> prepare(QByteArray pdf, const QString &uidVop, const PagePrefetch::Fetch &fetch)
{
    if (pdf.isEmpty() && fetch)
        pdf = fetch(uidVop);
    PageRenderer renderer;
    if (pdf.isEmpty() || !renderer.load(pdf))
        return std::nullopt;
    PreparedPage page;
    page.firstPage = renderer.render(1);
    if (page.firstPage.isNull())
        return std::nullopt;
    page.pageCount = renderer.pageCount();
    page.links = renderer.links(1);
    page.pdf = std::move(pdf);
    return page;
}

} // namespace

PagePrefetch::PagePrefetch(QObject *parent) : QObject(parent)
{
    worker_ = new QObject;
    worker_->moveToThread(&thread_);
    thread_.setObjectName(QStringLiteral("page prefetch"));
}

PagePrefetch::~PagePrefetch()
{
    thread_.quit();
    thread_.wait();
    delete worker_; // its thread has ended, or never started
}

void PagePrefetch::want(std::vector<Wanted> questions, Fetch fetch)
{
    wanted_ = std::move(questions);
    fetch_ = std::move(fetch);
    std::vector<PreparedPage> dropped;
    for (auto it = prepared_.begin(); it != prepared_.end();) {
        if (isWanted(it->first)) {
            ++it;
            continue;
        }
        dropped.push_back(std::move(it->second));
        it = prepared_.erase(it);
    }
    discard(std::move(dropped));
    queue_.clear();
    for (const Wanted &w : wanted_)
        if (!prepared_.count(w.uidVop) && (!inFlight_ || *inFlight_ != w.uidVop))
            queue_.push_back(w);
    startNext();
}

std::optional<PreparedPage> PagePrefetch::take(const QString &uidVop)
{
    const auto it = prepared_.find(uidVop);
    if (it != prepared_.end()) {
        PreparedPage page = std::move(it->second);
        prepared_.erase(it);
        return page;
    }
    if (!inFlight_ || *inFlight_ != uidVop || !job_)
        return std::nullopt;
    // Less to wait for than a render of its own beside the worker's.
    const std::shared_ptr<Job> job = std::move(job_);
    inFlight_.reset();
    std::optional<PreparedPage> page;
    {
        QMutexLocker lock(&job->mutex);
        while (!job->finished)
            job->done.wait(&job->mutex);
        page = std::move(job->page);
    }
    startNext();
    return page;
}

void PagePrefetch::clear()
{
    wanted_.clear();
    queue_.clear();
    std::vector<PreparedPage> dropped;
    for (auto &[uid, page] : prepared_)
        dropped.push_back(std::move(page));
    prepared_.clear();
    discard(std::move(dropped));
}

void PagePrefetch::discard(std::vector<PreparedPage> pages)
{
    // Giving back a page image's memory takes milliseconds: not on the thread the student waits on.
    if (pages.empty() || !thread_.isRunning())
        return;
    QMetaObject::invokeMethod(worker_, [pages = std::move(pages)] {}, Qt::QueuedConnection);
}

bool PagePrefetch::isWanted(const QString &uidVop) const
{
    for (const Wanted &w : wanted_)
        if (w.uidVop == uidVop)
            return true;
    return false;
}

void PagePrefetch::startNext()
{
    if (inFlight_ || queue_.empty())
        return;
    Wanted wanted = std::move(queue_.front());
    queue_.pop_front();
    // Started with the first job: a client that never shows a question has no thread to start.
    if (!thread_.isRunning())
        thread_.start(QThread::LowPriority);
    inFlight_ = wanted.uidVop;
    job_ = std::make_shared<Job>();
    QMetaObject::invokeMethod(worker_, [this, wanted, fetch = fetch_, job = job_] {
        std::optional<PreparedPage> page = prepare(wanted.pdf, wanted.uidVop, fetch);
        {
            QMutexLocker lock(&job->mutex);
            job->page = std::move(page);
            job->finished = true;
            job->done.wakeAll();
        }
        QMetaObject::invokeMethod(this, [this, uid = wanted.uidVop, job] { finished(uid, job); }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
}

void PagePrefetch::finished(const QString &uidVop, const std::shared_ptr<Job> &job)
{
    // A job take() has waited for was handed over there already.
    if (job != job_) {
        startNext();
        return;
    }
    job_.reset();
    inFlight_.reset();
    std::optional<PreparedPage> page;
    {
        QMutexLocker lock(&job->mutex);
        page = std::move(job->page);
    }
    // Late work for a question the student has moved away from is dropped.
    if (page && isWanted(uidVop)) {
        prepared_[uidVop] = std::move(*page);
        Q_EMIT ready(uidVop);
    } else if (page) {
        std::vector<PreparedPage> late;
        late.push_back(std::move(*page));
        discard(std::move(late));
    }
    startNext();
}
