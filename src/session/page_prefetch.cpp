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

PagePrefetch::PagePrefetch(QObject *parent) : QObject(parent) {}

// The worker ends after the task it is on; the tasks left are dropped.
PagePrefetch::~PagePrefetch() = default;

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
        std::unique_lock lock(job->mutex);
        job->done.wait(lock, [&] { return job->finished; });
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
    if (pages.empty() || !worker_.started())
        return;
    worker_.post([pages = std::make_shared<std::vector<PreparedPage>>(std::move(pages))] {});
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
    auto job = std::make_shared<Job>();
    job->wanted = std::move(queue_.front());
    job->fetch = fetch_;
    queue_.pop_front();
    inFlight_ = job->wanted.uidVop;
    job_ = job;
    worker_.post([this, job] {
        std::optional<PreparedPage> page = prepare(job->wanted.pdf, job->wanted.uidVop, job->fetch);
        {
            const std::lock_guard lock(job->mutex);
            job->page = std::move(page);
            job->finished = true;
        }
        job->done.notify_all();
        {
            const std::lock_guard lock(mutex_);
            finished_.push_back(job);
        }
        QMetaObject::invokeMethod(this, "collectFinished", Qt::QueuedConnection);
    });
}

void PagePrefetch::collectFinished()
{
    std::vector<std::shared_ptr<Job>> done;
    {
        const std::lock_guard lock(mutex_);
        done.swap(finished_);
    }
    for (const std::shared_ptr<Job> &job : done)
        finished(job);
}

void PagePrefetch::finished(const std::shared_ptr<Job> &job)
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
        const std::lock_guard lock(job->mutex);
        page = std::move(job->page);
    }
    const QString &uidVop = job->wanted.uidVop;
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
