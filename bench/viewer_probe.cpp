// The document viewer on a document of N pages: the time from opening to the first page drawn,
// then scrolled from the first page to the last, and the peak resident size; as JSON.

#include "document_viewer.h"
#include "question_pdf.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// Writes a PDF with the number of pages given as the first argument, opens it in the viewer
// window, waits for the first rendered page, then scrolls through and zooms in. Events are
// processed after each step, since the window can only draw then. The peak is read from the Linux
// process status at the very end, so it covers the whole process, building the document included,
// and is -1 if it cannot be read.
qint64 peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int pages = argc > 1 ? QByteArray(argv[1]).toInt() : 1;
    // A missing, zero or unreadable count still gives one page.
    std::vector<PdfPage> content(std::size_t(std::max(1, pages)));
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i].paragraphs << QStringLiteral("Страница %1 справочника: таблица значений и пояснения.").arg(i + 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("справочник.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(buildQuestionPdf(content)) < 0)
        return 1;
    // Closing flushes the file, which the viewer opens by path.
    file.close();

    // Started once the file is written, so that only opening and drawing are timed.
    QElapsedTimer clock;
    clock.start();
    QString error;
    const auto window = openDocument(path, error);
    if (!window)
        return 1;
    window->resize(900, 1000);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return 1;
    while (window->renderedPageCount() == 0)
        QCoreApplication::processEvents();
    const double firstPageMs = double(clock.nsecsElapsed()) / 1e6;
    QScrollBar *scroll = window->findChild<QScrollArea *>()->verticalScrollBar();
    for (int y = 0; y <= scroll->maximum(); y += scroll->pageStep()) {
        scroll->setValue(y);
        QCoreApplication::processEvents();
    }
    // The enlarged view comes after the first-page time is taken but before the peak is read.
    window->zoom->setValue(400);
    QCoreApplication::processEvents();
    std::printf("{\"pages\": %d, \"first_page_ms\": %.3f, \"peak_kb\": %lld}\n", pages, firstPageMs, peakKb());
    return 0;
}
