// Peak memory of a 100-question test with every page viewed, through the real main window:
// prints the growth of the peak resident size over the moment before the test, and the sum of
// the question documents, in bytes, as JSON.

#include "client_fixture.h"
#include "demo_bank.h"

#include "app/main_window.h"
#include "app/startup.h"
#include "app/test_tab.h"
#include "exam/exam_engine.h"
#include "ui/grid_view.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

namespace {

constexpr int kQuestions = 100;

qint64 statusKb(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Forgets the peak so far (the fixture's own building), so that the peak measured is the test's.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FixtureDb f;
    const qint64 pdfBytes = addTodaysDemoBank(f, kQuestions);

    ClientFixture client(f.folder(), buildFileVersion());
    MainWindow &w = client.window;
    w.resize(1200, 900);
    w.show();
    QApplication::processEvents();
    client.signIn({QStringLiteral("1234567"), QStringLiteral("Иванов")});
    QApplication::processEvents();
    resetPeak();
    const qint64 before = statusKb("VmRSS");
    client.startDiscipline(0);
    if (!w.engine().testRunning() || client.test().count() != kQuestions) {
        std::fprintf(stderr, "the test did not start with %d questions\n", kQuestions);
        return 1;
    }
    GridView *grid = view::find<GridView>(w, "questionGrid");
    for (int r = 0; r < kQuestions; ++r) {
        grid->setCurrentIndex(grid->model()->index(r, QuestionListModel::NumberColumn));
        QApplication::processEvents();
    }
    for (const TestQuestion &q : client.test().questions())
        if (q.document.isEmpty()) {
            std::fprintf(stderr, "question %d was not viewed\n", q.position);
            return 1;
        }
    const qint64 peak = statusKb("VmHWM");
    std::printf("{\"before_kb\": %lld, \"peak_kb\": %lld, \"pdf_bytes\": %lld}\n", before, peak, pdfBytes);
    w.engine().signOut();
    return 0;
}
