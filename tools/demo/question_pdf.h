#pragma once
// Question documents as the client reads them: A4 pages of text with link annotations as
// zones. cairo draws the pages and their URI links; QPDF adds Launch links, which cairo
// cannot make, after the URI links of their page. For the demo institution and the tests.

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

struct PdfZone
{
    QRectF rect;         // points from the top-left corner of the page
    QString target;      // e.g. "chckbox_a", "file:///C:/Bank/chckbox_b", "звук.wav"
    bool launch = false; // a Launch action naming a file instead of a URI
};

struct PdfPage
{
    QStringList paragraphs; // drawn top to bottom, wrapped to the page width
    // Answer boxes drawn with their letter and text; each gets a zone unless noZone.
    struct Option
    {
        QChar letter;
        QString text;
        QString target; // zone target; empty for "chckbox_<letter>"
        bool launch = false;
    };
    std::vector<Option> options;
    std::vector<std::pair<QString, PdfZone>> buttons; // a labelled box with its zone
    std::vector<PdfZone> extraZones;                  // zones with nothing drawn
    // A full-page greyscale image at 300 dpi beneath the text, as a scanned page of a bank is:
    // the heavy page of the measurements.
    bool scanned = false;
};

inline constexpr double kA4Width = 595.28;
inline constexpr double kA4Height = 841.89;

// Builds the document; throws std::runtime_error when cairo or QPDF fails.
QByteArray buildQuestionPdf(const std::vector<PdfPage> &pages);
