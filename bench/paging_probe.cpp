// Question switches through the real main window, on heavy (scanned) and light pages: a switch
// to the next question after the student has read the current one for up to a second, a jump to
// a question not prepared, and the bare Poppler load+render of the same page as the reference,
// in milliseconds (medians), with the most pages kept prepared at once, as JSON.

#include "client_fixture.h"
#include "fixture_db.h"
#include "question_pdf.h"

#include "app/main_window.h"
#include "app/startup.h"
#include "app/test_tab.h"
#include "session/poppler_lock.h"
#include "exam/exam_engine.h"
#include "ui/grid_view.h"

#include <poppler-qt6.h>

#include <QPushButton>
#include <QTest>
#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kQuestions = 12;

QByteArray questionPdf(int n, bool scanned)
{
    PdfPage page;
    page.scanned = scanned;
    page.paragraphs << QStringLiteral("Вопрос %1. Отметьте верный ответ.").arg(n);
    for (const char *letter : {"A", "B", "C", "D"})
        page.options.push_back(
            {QChar::fromLatin1(letter[0]), QStringLiteral("Вариант %1").arg(QLatin1String(letter)), {}, false});
    return buildQuestionPdf({page});
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double bareLoadRender(const QByteArray &pdf)
{
    // The worker may still be preparing beside this; waiting for it is not part of the figure.
    const std::lock_guard lock(popplerLock());
    QElapsedTimer t;
    t.start();
    auto doc = Poppler::Document::loadFromData(pdf);
    doc->setRenderHint(Poppler::Document::Antialiasing);
    doc->setRenderHint(Poppler::Document::TextAntialiasing);
    std::unique_ptr<Poppler::Page> page(doc->page(0));
    const QImage image = page->renderToImage(144, 144);
    return double(t.nsecsElapsed()) / 1e6 + (image.isNull() ? 1e9 : 0);
}

// One kind of page: a fresh institution, a test of kQuestions, every switch measured.
QString measure(bool scanned)
{
    FixtureDb f;
    const QString bank = addBankForToday(f, kQuestions);
    std::vector<QByteArray> pdfs;
    for (int i = 1; i <= kQuestions; ++i) {
        pdfs.push_back(questionPdf(i, scanned));
        f.insert("LocalTable_DocumentPart", {{"uid_bank", bank},
                                             {"uid_vop", guid(8000 + i)},
                                             {"idvop", i},
                                             {"Tema", QStringLiteral("Тема")},
                                             {"PravOtv", QStringLiteral("A")},
                                             {"typeshab", 100},
                                             {"Ball", 1},
                                             {"PDFStream", pdfs.back()}});
    }
    writeSqliteCredentials(f.folder(), QStringLiteral("fixture.sqlite"));
    ClientFixture client(f.folder(), buildFileVersion());
    MainWindow &w = client.window;
    w.resize(1366, 768);
    w.show();
    QApplication::processEvents();
    client.signIn({QStringLiteral("1234567"), QStringLiteral("Иванов")});
    client.startDiscipline(0);
    QuestionPage &page = view::page(w);
    const TestRun &test = client.test();
    GridView *grid = view::find<GridView>(w, "questionGrid");
    const auto rowIndex = [&](int r) { return grid->model()->index(r, QuestionListModel::NumberColumn); };
    const auto read = [&](int milliseconds) { // the student reads; the worker prepares
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < milliseconds && (page.prefetch().busy() || page.prefetch().preparedCount() == 0))
            QApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    std::vector<double> prepared, unprepared, reference;
    int mostKept = 0;
    for (int round = 0; round < 3; ++round) {
        grid->setCurrentIndex(rowIndex(0));
        for (int r = 0; r + 1 < test.count(); ++r) {
            read(1000);
            mostKept = std::max(mostKept, page.prefetch().preparedCount());
            QElapsedTimer t;
            t.start();
            view::find<QPushButton>(w, "nextQuestionButton")->click();
            prepared.push_back(double(t.nsecsElapsed()) / 1e6);
            QApplication::processEvents();
        }
        // Jumps of five and more questions, after reading, land where nothing was made ready.
        for (int r = 0; r < test.count(); ++r) {
            const int target = (client.focusedRow() + 5 + r % 3) % test.count();
            read(1000);
            QElapsedTimer t;
            t.start();
            grid->setCurrentIndex(rowIndex(target));
            unprepared.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        for (const QByteArray &pdf : pdfs)
            reference.push_back(bareLoadRender(pdf));
    }
    w.engine().signOut();
    return QStringLiteral("{\"prepared_ms\": %1, \"unprepared_ms\": %2, \"reference_ms\": %3, \"most_kept\": %4, "
                          "\"pdf_bytes\": %5}")
        .arg(median(prepared))
        .arg(median(unprepared))
        .arg(median(reference))
        .arg(mostKept)
        .arg(pdfs.front().size());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Poppler's global state set up, as in a running client.
    const auto warm = Poppler::Document::loadFromData(questionPdf(0, false));
    // One kind alone when named, for a profile of it.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString heavy = only == u"light" ? QStringLiteral("null") : measure(true);
    const QString light = only == u"heavy" ? QStringLiteral("null") : measure(false);
    std::printf("{\"heavy\": %s, \"light\": %s}\n", qPrintable(heavy), qPrintable(light));
    return 0;
}
