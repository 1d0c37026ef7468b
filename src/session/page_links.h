#pragma once
// The link annotations of a PDF page, read with QPDF from the document's bytes. Poppler's own
// link list loses non-ASCII launch file names and reports areas with a negative height.

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

struct PageLink
{
    QRectF rect;    // points, from the top-left corner of the page's crop box; y grows downwards
    QString target; // the URI action's URI, else the launch action's file name, else empty
};

// The links of page pageIndex (from 0), in annotation order. A document QPDF cannot read, or
// a page that does not exist, gives no links.
std::vector<PageLink> readPageLinks(const QByteArray &pdf, int pageIndex);
// The targets of every link of every page, in page and annotation order.
QStringList readLinkTargets(const QByteArray &pdf);
