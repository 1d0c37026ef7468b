#pragma once
// Question documents: Poppler loads them from memory and renders a page at 144 dpi with
// antialiasing; the page's link annotations become the link map.

#include "records/records.h"

#include <QByteArray>
#include <QImage>

#include <memory>
#include <vector>

namespace Poppler {
class Document;
}

inline constexpr double kRenderDpi = 144;

// The size a page rendered at pixels is shown at zoom (100..150): zoom / 150 of it.
inline QSize shownSize(QSize pixels, int zoom)
{
    return {pixels.width() * zoom / 150, pixels.height() * zoom / 150};
}

// Points to bitmap pixels at 144 dpi, rounded half away from zero to two decimals.
double toBitmapPixels(double points);
// The link map entries of one page's links, in annotation order.
std::vector<LinkArea> linkMap(const QByteArray &pdf, int pageIndex);

// A page rendered with the link map of its zones.
struct RenderedPage
{
    QImage image; // null when the page does not exist
    std::vector<LinkArea> links;
};

class PageRenderer
{
public:
    PageRenderer();
    ~PageRenderer();

    // Replaces the loaded document; false (and no document) when the bytes do not load.
    bool load(const QByteArray &pdf);
    bool hasDocument() const { return document_ != nullptr; }
    int pageCount() const { return pageCount_; }
    // Renders page pageNumber (from 1); a null image when it does not exist.
    QImage render(int pageNumber) const;
    // The link map of page pageNumber (from 1).
    std::vector<LinkArea> links(int pageNumber) const;
    // Both at once: the links are read on a thread of their own while Poppler renders, so that a
    // page shown at once answers at once.
    RenderedPage renderWithLinks(int pageNumber) const;

private:
    std::unique_ptr<Poppler::Document> document_;
    QByteArray bytes_;
    int pageCount_ = 0;
};
