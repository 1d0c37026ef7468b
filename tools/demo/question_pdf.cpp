/*
 * Lays out question pages with cairo and returns them as PDF bytes, with clickable areas over
 * answer boxes and buttons. drawPage draws a page from top to bottom, writes URI links at once and
 * hands back the launch zones, which addLaunchLinks then inserts into the finished bytes through
 * QPDF. The two passes are joined by page index alone, so the zone lists must stay in page order,
 * with an empty list for a page that has none. Zones are measured from the top-left corner until
 * launchAnnotation converts them to PDF coordinates.
 */
#include "question_pdf.h"

// Has to stand before the qpdf headers, which read it. At this level they use std::shared_ptr in
// place of their older PointerHolder.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cairo-pdf.h>
#include <cairo.h>

#include <stdexcept>

namespace {

// Sizes are in points, 72 to the inch, as in the PDF page itself. kLine is the distance between
// baselines and kBox the side of an answer box.
constexpr double kMargin = 56;
constexpr double kFontSize = 13;
constexpr double kLine = 19;
constexpr double kBox = 24;

// cairo hands over the document in pieces, so each one is appended. The closure is the byte array
// in buildQuestionPdf, which must live until the surface is finished.
cairo_status_t appendBytes(void *closure, const unsigned char *data, unsigned int length)
{
    static_cast<QByteArray *>(closure)->append(reinterpret_cast<const char *>(data), qsizetype(length));
    return CAIRO_STATUS_SUCCESS;
}

// Uses the advance, which counts trailing spaces, rather than the width of the inked shape. The
// result depends on the font and size set on the context at that moment.
double textWidth(cairo_t *cr, const QString &text)
{
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.toUtf8().constData(), &e);
    return e.x_advance;
}

// Draws text wrapped to width from (x, y) on the baseline; returns the next baseline.
double drawWrapped(cairo_t *cr, const QString &text, double x, double y, double width)
{
    QString line;
    // Works on y by reference, so each flushed line moves the baseline that the function finally
    // returns.
    const auto flush = [&] {
        cairo_move_to(cr, x, y);
        cairo_show_text(cr, line.toUtf8().constData());
        y += kLine;
        line.clear();
    };
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString candidate = line.isEmpty() ? word : line + u' ' + word;
        // A line is flushed only when it has something in it. A single word wider than the limit
        // therefore gets a line of its own and runs past the edge, instead of producing an empty
        // line first.
        if (!line.isEmpty() && textWidth(cr, candidate) > width)
            flush(), line = word;
        else
            line = candidate;
    }
    // Writes the last line, which the loop never flushes. Text without words draws nothing and
    // returns y unchanged.
    if (!line.isEmpty())
        flush();
    return y;
}

QString escapeTagValue(const QString &value)
{
    // Backslashes go first. The other way round, the backslash put before an apostrophe would
    // itself be doubled, and the apostrophe would end the quoted value early.
    return QString(value).replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
}

void uriLink(cairo_t *cr, const PdfZone &zone)
{
    const QString attributes = QStringLiteral("uri='%1' rect=[%2 %3 %4 %5]")
                                   .arg(escapeTagValue(zone.target))
                                   .arg(zone.rect.x())
                                   .arg(zone.rect.y())
                                   .arg(zone.rect.width())
                                   .arg(zone.rect.height());
    // Nothing is drawn between begin and end; the clickable area comes from the rect attribute
    // alone.
    cairo_tag_begin(cr, CAIRO_TAG_LINK, attributes.toUtf8().constData());
    cairo_tag_end(cr, CAIRO_TAG_LINK);
}

void drawBox(cairo_t *cr, const QRectF &r)
{
    cairo_set_line_width(cr, 1.2);
    cairo_rectangle(cr, r.x(), r.y(), r.width(), r.height());
    cairo_stroke(cr);
}

// Draws one page and returns its launch zones, which QPDF adds afterwards.
// Paper grain and a few darker blocks, as a scanner leaves them; deterministic.
void drawScan(cairo_t *cr)
{
    constexpr int kWidth = 2480, kHeight = 3508; // A4 at 300 dpi
    cairo_surface_t *scan = cairo_image_surface_create(CAIRO_FORMAT_A8, kWidth, kHeight);
    unsigned char *data = cairo_image_surface_get_data(scan);
    // Rows are stepped by the stride, since cairo may pad a row beyond its visible width.
    const int stride = cairo_image_surface_get_stride(scan);
    // The generator needs a start other than zero, because shifts and exclusive-or would keep zero
    // at zero. A fixed start makes the grain the same on each call.
    quint32 noise = 2463534242u;
    for (int y = 0; y < kHeight; ++y) {
        unsigned char *line = data + std::ptrdiff_t(y) * stride;
        for (int x = 0; x < kWidth; ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            // Integer division cuts the page into tiles of 300 by 420 pixels, and the tiles whose
            // column and row add up to a multiple of five are darker: column 0, row 0 or column 3,
            // row 2.
            const bool block = (x / 300 + y / 420) % 5 == 0;
            // The value is opacity: 8 to 23 on plain paper and 40 to 55 in a block, so black
            // painted through it gives light greys.
            line[x] = static_cast<unsigned char>((block ? 40 : 8) + (noise & 15));
        }
    }
    // The pixels were written behind cairo's back, so it has to be told before it uses the
    // surface.
    cairo_surface_mark_dirty(scan);
    // The scale from 300 dots to 72 points an inch must not reach the text drawn afterwards, so it
    // is confined between save and restore.
    cairo_save(cr);
    cairo_scale(cr, 72.0 / 300, 72.0 / 300);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_mask_surface(cr, scan, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(scan);
}

std::vector<PdfZone> drawPage(cairo_t *cr, const PdfPage &page)
{
    std::vector<PdfZone> zones;
    // URI links have to be tagged while their page is being drawn, whereas launch zones wait for
    // the second pass.
    const auto place = [&](const PdfZone &zone) {
        if (zone.launch)
            zones.push_back(zone);
        else
            uriLink(cr, zone);
    };
    // Drawn before the text, which would otherwise lie under the grain.
    if (page.scanned)
        drawScan(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kFontSize);
    // y is a baseline, so the first one sits a font size below the margin. It is not checked
    // against the page height: text that should continue on another page needs its own PdfPage.
    double y = kMargin + kFontSize;
    const double width = kA4Width - 2 * kMargin;
    for (const QString &paragraph : page.paragraphs)
        y = drawWrapped(cr, paragraph, kMargin, y, width) + kLine / 2;
    y += kLine / 2;
    for (const auto &option : page.options) {
        const QRectF box(kMargin, y - kBox + 6, kBox, kBox);
        drawBox(cr, box);
        const double textX = kMargin + kBox + 10;
        const double next =
            drawWrapped(cr, QString(option.letter) + QStringLiteral(") ") + option.text, textX, y, width - kBox - 10);
        place({box, option.target.isEmpty() ? QStringLiteral("chckbox_") + option.letter.toLower() : option.target,
               option.launch});
        // The next option clears both the text and the box. One line of text ends at y + 19, less
        // than the box's 24, so the step is 32; two lines end at y + 38 and the step is 46.
        y = std::max(next, y + kBox) + 8;
    }
    for (const auto &[label, zone] : page.buttons) {
        const QRectF box(kMargin, y - kBox + 6, textWidth(cr, label) + 20, kBox);
        cairo_set_source_rgb(cr, 0.88, 0.93, 1.0);
        cairo_rectangle(cr, box.x(), box.y(), box.width(), box.height());
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_stroke(cr);
        cairo_move_to(cr, box.x() + 10, y);
        cairo_show_text(cr, label.toUtf8().constData());
        PdfZone placed = zone;
        // The rectangle from the layout replaces whatever the caller set; only extraZones keep
        // their own.
        placed.rect = box;
        place(placed);
        y += kBox + 12;
    }
    for (const PdfZone &zone : page.extraZones)
        place(zone);
    return zones;
}

QPDFObjectHandle launchAnnotation(QPDF &pdf, const PdfZone &zone, double pageHeight)
{
    QPDFObjectHandle rect = QPDFObjectHandle::newArray();
    rect.appendItem(QPDFObjectHandle::newReal(zone.rect.left(), 2));
    // PDF counts y upwards from the bottom edge, so top and bottom are flipped: a box from 100 to
    // 124 on a page 841.89 high becomes 717.89 to 741.89.
    rect.appendItem(QPDFObjectHandle::newReal(pageHeight - zone.rect.bottom(), 2));
    rect.appendItem(QPDFObjectHandle::newReal(zone.rect.right(), 2));
    rect.appendItem(QPDFObjectHandle::newReal(pageHeight - zone.rect.top(), 2));
    QPDFObjectHandle fileSpec = QPDFObjectHandle::newDictionary();
    fileSpec.replaceKey("/Type", QPDFObjectHandle::newName("/Filespec"));
    fileSpec.replaceKey("/F", QPDFObjectHandle::newString(zone.target.toStdString()));
    fileSpec.replaceKey("/UF", QPDFObjectHandle::newUnicodeString(zone.target.toStdString()));
    QPDFObjectHandle action = QPDFObjectHandle::newDictionary();
    action.replaceKey("/S", QPDFObjectHandle::newName("/Launch"));
    action.replaceKey("/F", fileSpec);
    QPDFObjectHandle annotation = QPDFObjectHandle::newDictionary();
    annotation.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
    annotation.replaceKey("/Subtype", QPDFObjectHandle::newName("/Link"));
    annotation.replaceKey("/Rect", rect);
    annotation.replaceKey("/Border", QPDFObjectHandle::parse("[0 0 0]"));
    annotation.replaceKey("/A", action);
    return pdf.makeIndirectObject(annotation);
}

// Adds the launch links, and writes a clean document in every case.
QByteArray addLaunchLinks(const QByteArray &drawn, const std::vector<std::vector<PdfZone>> &launches)
{
    QPDF pdf;
    // cairo 1.16 leaves a reference to an object it never writes when links are tagged; the
    // rewrite below drops it, so the warning about it says nothing new.
    pdf.setSuppressWarnings(true);
    // QPDF reads from this memory without copying it, so drawn must stay alive and unchanged until
    // the writer is done.
    pdf.processMemoryFile("drawn", drawn.constData(), std::size_t(drawn.size()));
    auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
    for (std::size_t i = 0; i < pages.size() && i < launches.size(); ++i) {
        if (launches[i].empty())
            continue;
        QPDFObjectHandle page = pages[i].getObjectHandle();
        QPDFObjectHandle annotations = page.getKey("/Annots");
        // A page without URI links may have no annotation array yet. An existing one is extended,
        // which keeps cairo's links and puts the launch links after them.
        if (!annotations.isArray()) {
            annotations = QPDFObjectHandle::newArray();
            page.replaceKey("/Annots", annotations);
        }
        for (const PdfZone &zone : launches[i])
            annotations.appendItem(launchAnnotation(pdf, zone, kA4Height));
    }
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    // Derives the document ID from the content instead of from the time.
    writer.setDeterministicID(true);
    writer.write();
    auto buffer = writer.getBufferSharedPointer();
    // Makes a deep copy, because the buffer is released when the function returns.
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

} // namespace

QByteArray buildQuestionPdf(const std::vector<PdfPage> &pages)
{
    QByteArray drawn;
    cairo_surface_t *surface = cairo_pdf_surface_create_for_stream(appendBytes, &drawn, kA4Width, kA4Height);
    cairo_t *cr = cairo_create(surface);
    std::vector<std::vector<PdfZone>> launches;
    for (const PdfPage &page : pages) {
        // Pushes an entry for each page, even an empty one, to keep the index equal to the page
        // number.
        launches.push_back(drawPage(cr, page));
        cairo_show_page(cr);
    }
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    // Finishing the surface writes out the rest of the document, so drawn is complete only after
    // this call.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    // Thrown only after context and surface are released, so a failure leaks neither.
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(cairo_status_to_string(status));
    return addLaunchLinks(drawn, launches);
}
