/*
 * Parses a PDF held in memory with QPDF and reads the annotations of its pages. readPageLinks()
 * gives one page's link areas with their targets, readLinkTargets() the targets of the whole
 * document; both take the target from linkTarget() and decode its text with pdfText(). Each call
 * parses the bytes anew and keeps nothing. Exceptions end in these two functions: the first then
 * returns no links, the second what it had gathered.
 */
#include "page_links.h"

// Has to stand before the first QPDF header, which reads it; 4 leaves the old PointerHolder type
// undefined.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <QStringDecoder>

#include <algorithm>

namespace {

// Authoring tools write URIs and byte-string file names as raw UTF-8; PDF text strings with a
// UTF-16 mark, or bytes that are not UTF-8, are decoded as PDF text.
QString pdfText(QPDFObjectHandle string)
{
    if (!string.isString())
        return {};
    const std::string raw = string.getStringValue();
    // The casts are needed where char is signed: the byte FE would be -2 there and never equal
    // 0xFE.
    const bool utf16 = raw.size() >= 2 && ((uchar(raw[0]) == 0xFE && uchar(raw[1]) == 0xFF) ||
                                           (uchar(raw[0]) == 0xFF && uchar(raw[1]) == 0xFE));
    if (!utf16) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        // The bytes E9 74 E9 are not valid UTF-8, so they fall through to getUTF8Value() and
        // become "été".
        const QString text = utf8.decode(QByteArrayView(raw.data(), qsizetype(raw.size())));
        if (!utf8.hasError())
            return text;
    }
    return QString::fromStdString(string.getUTF8Value());
}

QString launchFileName(QPDFObjectHandle action)
{
    // /F is either the name itself or a file specification dictionary, whose Unicode /UF is
    // preferred to its /F.
    QPDFObjectHandle file = action.getKey("/F");
    if (file.isString())
        return pdfText(file);
    if (!file.isDictionary())
        return {};
    const QString unicode = pdfText(file.getKey("/UF"));
    return unicode.isEmpty() ? pdfText(file.getKey("/F")) : unicode;
}

QString linkTarget(QPDFObjectHandle annotation)
{
    QPDFObjectHandle action = annotation.getKey("/A");
    if (!action.isDictionary())
        return {};
    // A non-empty /URI wins whatever the action's type; an action that is neither this nor a
    // launch gives an empty target.
    const QString uri = pdfText(action.getKey("/URI"));
    if (!uri.isEmpty())
        return uri;
    if (action.getKey("/S").isName() && action.getKey("/S").getName() == "/Launch")
        return launchFileName(action);
    return {};
}

double number(QPDFObjectHandle array, int index)
{
    QPDFObjectHandle item = array.getArrayItem(index);
    return item.isNumber() ? item.getNumericValue() : 0.0;
}

void open(QPDF &doc, const QByteArray &pdf)
{
    doc.setSuppressWarnings(true);
    // QPDF reads from the caller's buffer without copying it, so pdf must outlive doc. The name
    // only labels QPDF's messages.
    doc.processMemoryFile("question", pdf.constData(), std::size_t(pdf.size()));
}

} // namespace

std::vector<PageLink> readPageLinks(const QByteArray &pdf, int pageIndex)
{
    std::vector<PageLink> links;
    try {
        QPDF doc;
        open(doc, pdf);
        const auto pages = QPDFPageDocumentHelper(doc).getAllPages();
        if (pageIndex < 0 || std::size_t(pageIndex) >= pages.size())
            return links;
        QPDFPageObjectHelper page = pages[std::size_t(pageIndex)];
        // Without a crop box QPDF falls back to the media box. The corners may come in either
        // order, hence the min and max here and below.
        const QPDFObjectHandle box = page.getCropBox(false, true);
        const double boxLeft = std::min(number(box, 0), number(box, 2));
        const double boxTop = std::max(number(box, 1), number(box, 3));
        QPDFObjectHandle annotations = page.getObjectHandle().getKey("/Annots");
        if (!annotations.isArray())
            return links;
        for (int i = 0; i < annotations.getArrayNItems(); ++i) {
            QPDFObjectHandle a = annotations.getArrayItem(i);
            if (!a.isDictionary() || !a.getKey("/Subtype").isName())
                continue;
            if (QString::fromStdString(a.getKey("/Subtype").getName())
                    .compare(QLatin1String("/link"), Qt::CaseInsensitive) != 0)
                continue;
            QPDFObjectHandle r = a.getKey("/Rect");
            if (!r.isArray() || r.getArrayNItems() < 4)
                continue;
            const double left = std::min(number(r, 0), number(r, 2));
            const double right = std::max(number(r, 0), number(r, 2));
            const double bottom = std::min(number(r, 1), number(r, 3));
            const double top = std::max(number(r, 1), number(r, 3));
            // PDF's y grows upwards, so it is flipped: with a crop box of 0 0 595 842, the area
            // 100 700 200 720 becomes x 100, y 842 - 720 = 122, width 100, height 20. A link
            // without a usable target is still listed.
            links.push_back({QRectF(left - boxLeft, boxTop - top, right - left, top - bottom), linkTarget(a)});
        }
    } catch (const std::exception &) {
        // Links read before the failure are dropped too, so a page is given whole or not at all.
        links.clear();
    }
    return links;
}

QStringList readLinkTargets(const QByteArray &pdf)
{
    QStringList targets;
    try {
        QPDF doc;
        open(doc, pdf);
        for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(doc).getAllPages()) {
            QPDFObjectHandle annotations = page.getObjectHandle().getKey("/Annots");
            if (!annotations.isArray())
                continue;
            for (int i = 0; i < annotations.getArrayNItems(); ++i) {
                const QString target = linkTarget(annotations.getArrayItem(i));
                // Empty targets are left out, repeated ones kept.
                if (!target.isEmpty())
                    targets << target;
            }
        }
    } catch (const std::exception &) {
        // A document QPDF cannot read names nothing; its page shows the notice.
    }
    return targets;
}
