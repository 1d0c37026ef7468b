// Peak memory of a 100-question test with every page viewed, through the real main window:
// prints the growth of the peak resident size over the moment before the test, and the sum of
// the question documents, in bytes, as JSON.

#include "demo_questions.h"
#include "fixture_db.h"
#include "recording_messenger.h"

#include "app/main_window.h"
#include "app/startup.h"
#include "app/test_tab.h"
#include "assembly/discipline_chooser_dialog.h"
#include "data/credentials_file.h"
#include "session/session_controller.h"
#include "student/sign_in_dialog.h"
#include "ui/grid_view.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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
    fillMiniInstitution(f);
    BankOptions options;
    options.controlDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00.000"));
    const QString bank = addBank(f, options);
    f.db().runText(QStringLiteral("UPDATE LocalTable_Vib SET B1 = %1, B2 = 0, B3 = 0, B4 = 0, allvop = %1").arg(kQuestions));
    qint64 pdfBytes = 0;
    int idvop = 0;
    for (quint32 seed = 1; idvop < kQuestions; ++seed)
        for (const DemoQuestion &q : demoQuestions(DemoLanguage::Ru, QStringLiteral("Математика"), seed)) {
            if (idvop == kQuestions)
                break;
            ++idvop;
            pdfBytes += q.pdf.size();
            f.insert("LocalTable_DocumentPart", {{"uid_bank", bank}, {"uid_vop", guid(8000 + idvop)}, {"idvop", idvop},
                                                 {"Tema", q.topic}, {"PravOtv", q.correctAnswer}, {"typeshab", q.typeshab},
                                                 {"Ball", 1}, {"PDFStream", q.pdf}});
        }
    const Credentials cert{QStringLiteral("SQLite"), 0, QStringLiteral("student"), QStringLiteral("pw"),
                          QStringLiteral("fixture.sqlite"), 0};
    writeCredentialsFile(f.folder() + QStringLiteral("Student.cert"), cert);

    SessionState st;
    initSession(st, f.folder(), buildFileVersion());
    RecordingMessenger recorded;
    MessageBox messages(st.caption);
    messages.interceptWith(&recorded);
    MainWindow w(st, messages, defaultDatabaseFactory(st.programFolder, 3), defaultDatabaseFactory(st.programFolder, 15),
                                QStringList{QStringLiteral("--aout=dummy"), QStringLiteral("--vout=dummy")});
    w.resize(1200, 900);
    w.show();
    QApplication::processEvents();

    QTimer::singleShot(0, &app, [] {
        auto *d = qobject_cast<SignInDialog *>(QApplication::activeModalWidget());
        d->card->editor(QStringLiteral("iks"))->setText(QStringLiteral("1234567"));
        d->card->editor(QStringLiteral("surname"))->setText(QStringLiteral("Иванов"));
        QTest::mouseClick(d->signInButton, Qt::LeftButton);
        QTest::mouseClick(d->continueButton, Qt::LeftButton);
    });
    w.connectAction->trigger();
    QApplication::processEvents();
    resetPeak();
    const qint64 before = statusKb("VmRSS");
    QTimer::singleShot(0, &app, [] {
        auto *chooser = qobject_cast<DisciplineChooserDialog *>(QApplication::activeModalWidget());
        QTest::mouseClick(chooser->runButton(0), Qt::LeftButton);
    });
    QTest::mouseClick(w.testTab->chooseDisciplineButton, Qt::LeftButton);
    if (!w.session()->testRunning() || st.testQuestions.rowCount() != kQuestions) {
        std::fprintf(stderr, "the test did not start with %d questions\n", kQuestions);
        return 1;
    }
    GridView *grid = w.testTab->questionGrid;
    for (int r = 0; r < kQuestions; ++r) {
        grid->setCurrentIndex(grid->model()->index(r, 1));
        QApplication::processEvents();
    }
    for (const auto &row : st.testQuestions.allRows())
        if (row.PDFStream.isEmpty()) {
            std::fprintf(stderr, "question %d was not viewed\n", row.rowid);
            return 1;
        }
    const qint64 peak = statusKb("VmHWM");
    std::printf("{\"before_kb\": %lld, \"peak_kb\": %lld, \"pdf_bytes\": %lld}\n", before, peak, pdfBytes);
    w.session()->stopTimer();
    return 0;
}
