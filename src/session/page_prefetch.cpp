#include "page_prefetch.h"

#include "page_renderer.h"

#include <algorithm>
#include <memory>

namespace {

// Runs on the worker thread: its own Poppler document, never the interface's renderer.
std::optional<PreparedPage> prepare(QByteArray pdf, const QString &uidVop, const PagePrefetch::Fetch &fetch)
{
    if (pdf.isEmpty() && fetch)
        pdf = fetch(uidVop);
    auto renderer = std::make_unique<PageRenderer>();
    if (pdf.isEmpty() || !renderer->load(pdf))
        return std::nullopt;
    RenderedPage first = renderer->renderWithLinks(1);
    if (first.image.isNull())
        return std::nullopt;
    PreparedPage page;
    page.firstPage = std::move(first.image);
    page.links = std::move(first.links);
    page.pageCount = renderer->pageCount();
    page.pdf = std::move(pdf);
    page.document = std::move(renderer);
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
    // Rebuilt so that the new order counts. With A in flight and B prepared, wanting A, B, C
    // queues C alone; A is kept when it ends, since it is still wanted.
    queue_.clear();
    for (const Wanted &w : wanted_)
        if (!prepared_.count(w.uidVop) && (!inFlight_ || *inFlight_ != w.uidVop))
            queue_.push_back(w);
    startNext();
}

std::optional<PreparedPage> PagePrefetch::take(const QString &uidVop)
{
    if (isPreparing(uidVop)) {
        // Less to wait for than a render of its own beside the worker's; a page shown at once
        // when the switch returns is one a click can answer.
        {
            std::unique_lock lock(mutex_);
            jobDone_.wait(lock, [&] {
                return std::any_of(finished_.begin(), finished_.end(),
                                   [&](const auto &job) { return job->wanted.uidVop == uidVop; });
            });
        }
        // The call queued by the worker cannot run while this thread waits, so the result is filed
        // here; ready() is emitted from inside this call.
        collectFinished();
    }
    const auto it = prepared_.find(uidVop);
    if (it == prepared_.end())
        return std::nullopt;
    PreparedPage page = std::move(it->second);
    prepared_.erase(it);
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
    // The task does nothing itself: the pages go with its capture. The shared_ptr keeps the
    // closure copyable although PreparedPage can only be moved.
    worker_.post([pages = std::make_shared<std::vector<PreparedPage>>(std::move(pages))] {});
}

void PagePrefetch::release(std::unique_ptr<PageRenderer> document)
{
    if (!document || !document->hasDocument() || !worker_.started())
        return;
    worker_.post([document = std::shared_ptr<PageRenderer>(std::move(document))] {});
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
    worker_.post([this, job] {
        std::optional<PreparedPage> page = prepare(job->wanted.pdf, job->wanted.uidVop, job->fetch);
        {
            const std::lock_guard lock(mutex_);
            job->page = std::move(page);
            finished_.push_back(job);
        }
        jobDone_.notify_all();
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
    // Run without the lock: a slot of ready() may call take(), which locks mutex_ again.
    for (const std::shared_ptr<Job> &job : done)
        finished(*job);
}

void PagePrefetch::finished(Job &job)
{
    // Cleared before the signals: a slot that calls take() for this question would otherwise wait
    // for a job already gone from finished_.
    inFlight_.reset();
    const QString &uidVop = job.wanted.uidVop;
    // Late work for a question the student has moved away from is dropped.
    if (job.page && isWanted(uidVop)) {
        prepared_[uidVop] = std::move(*job.page);
        Q_EMIT ready(uidVop);
    } else if (job.page) {
        std::vector<PreparedPage> late;
        late.push_back(std::move(*job.page));
        discard(std::move(late));
    } else if (isWanted(uidVop)) {
        Q_EMIT unreadable(uidVop);
    }
    startNext();
}
