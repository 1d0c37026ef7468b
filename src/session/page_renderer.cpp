#include "page_renderer.h"

#include "page_links.h"
#include "poppler_lock.h"
#include "records/task_thread.h"

#include <poppler-qt6.h>

#include <cmath>
#include <future>
#include <memory>

double toBitmapPixels(double points)
{
    // At 144 dpi a point is two pixels: 10.126 points give 20.252, scaled to 2025.2, rounded to
    // 2025 and returned as 20.25.
    return std::round(points / 72 * kRenderDpi * 100) / 100;
}

std::vector<LinkArea> linkMap(const QByteArray &pdf, int pageIndex)
{
    std::vector<LinkArea> map;
    for (const PageLink &link : readPageLinks(pdf, pageIndex)) {
        LinkArea e;
        e.DPI = kRenderDpi;
        e.pageLeft = link.rect.left();
        e.pageTop = link.rect.top();
        e.pageWidth = link.rect.width();
        e.pageHeight = link.rect.height();
        e.pixelLeft = toBitmapPixels(e.pageLeft);
        e.pixelTop = toBitmapPixels(e.pageTop);
        e.pixelWidth = toBitmapPixels(e.pageWidth);
        e.pixelHeight = toBitmapPixels(e.pageHeight);
        e.target = link.target;
        map.push_back(e);
    }
    return map;
}

PageRenderer::PageRenderer() = default;

PageRenderer::~PageRenderer()
{
    if (!document_)
        return;
    // The last document's release tears down Poppler's global state.
    const std::lock_guard lock(popplerLock());
    // Reset by hand while the lock is held; the member's own destruction would come after the
    // guard is gone.
    document_.reset();
}

bool PageRenderer::load(const QByteArray &pdf)
{
    // The new document is made before the old one goes: Poppler tears down and rebuilds its
    // global state (font set-up included) whenever the last document is released.
    const std::lock_guard lock(popplerLock());
    std::unique_ptr<Poppler::Document> doc = pdf.isEmpty() ? nullptr : Poppler::Document::loadFromData(pdf);
    if (!doc || doc->isLocked() || doc->numPages() < 1) {
        // A failed load leaves nothing of the former document, so render() gives a null image
        // rather than an old page.
        document_.reset();
        bytes_.clear();
        pageCount_ = 0;
        return false;
    }
    doc->setRenderHint(Poppler::Document::Antialiasing);
    doc->setRenderHint(Poppler::Document::TextAntialiasing);
    pageCount_ = doc->numPages();
    document_ = std::move(doc);
    bytes_ = pdf;
    return true;
}

QImage PageRenderer::render(int pageNumber) const
{
    if (!document_ || pageNumber < 1 || pageNumber > pageCount())
        return {};
    const std::lock_guard lock(popplerLock());
    // Declared after the guard, so the page is freed before the lock is let go.
    std::unique_ptr<Poppler::Page> page(document_->page(pageNumber - 1));
    return page ? page->renderToImage(kRenderDpi, kRenderDpi) : QImage();
}

std::vector<LinkArea> PageRenderer::links(int pageNumber) const
{
    return linkMap(bytes_, pageNumber - 1);
}

RenderedPage PageRenderer::renderWithLinks(int pageNumber) const
{
    // The link map is QPDF's reading of the bytes alone: it needs neither Poppler nor its lock.
    static TaskThread linkReader("page links", TaskThread::AtExit::RunQueued);
    auto links = std::make_shared<std::promise<std::vector<LinkArea>>>();
    std::future<std::vector<LinkArea>> read = links->get_future();
    linkReader.post([links, bytes = bytes_, index = pageNumber - 1] { links->set_value(linkMap(bytes, index)); });
    RenderedPage page;
    page.image = render(pageNumber);
    page.links = read.get();
    return page;
}
