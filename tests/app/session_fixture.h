#pragma once
// A test taken in the main window: the fixture bank with its five questions, its parts and its
// scale, and the window on it, with what the test programs of the running test share.

#include "journal_read.h"
#include "client_fixture.h"
#include "fixture_db.h"
#include "log_capture.h"
#include "question_pdf.h"
#include "recording_messenger.h"
#include "wav_file.h"

#include "app/answer_delegate.h"
#include "app/personal_tab.h"
#include "app/main_window.h"
#include "ui/result_set_model.h"
#include "app/startup.h"
#include "app/test_tab.h"
#include "assembly/discipline_chooser_dialog.h"
#include "data/credentials_file.h"
#include "media/media_player_window.h"
#include "records/number_text.h"
#include "session/page_links.h"
#include "session/answer_marks.h"
#include "session/page_renderer.h"
#include "session/page_view.h"
#include "session/zones.h"
#include "exam/pending_store.h"
#include "session/question_page.h"
#include "app/test_view.h"
#include "student/sign_in_dialog.h"
#include "ui/grid_view.h"
#include "ui/message_box.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QAction>
#include <QSpinBox>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QXmlStreamReader>

#include <csignal>
#include <unistd.h>
#include <QTimer>

#include <sqlite3.h>

// Zones of the fixture questions, in points.
inline const QRectF kZoneA(100, 200, 24, 24), kZoneB(100, 250, 24, 24), kZoneC(100, 300, 24, 24);
inline const QRectF kMedia(100, 400, 120, 24), kDocument(100, 450, 120, 24), kMissing(100, 500, 120, 24);

inline PdfPage answerPage(const QString &text)
{
    PdfPage p;
    p.paragraphs << text;
    p.extraZones = {{kZoneA, QStringLiteral("chckbox_a"), false},
                    {kZoneB, QStringLiteral("file:///C:/Bank/chckbox_b"), false},
                    {kZoneC, QStringLiteral("chckbox_c"), true}};
    return p;
}
class SessionFixture : public QObject
{
protected:
    std::unique_ptr<FixtureDb> f;
    std::unique_ptr<ClientFixture> client;
    QString bank;

    ExamEngine *session() const { return &client->window.engine(); }
    qint64 clockMs = 0;
    // Time passes on the test's own clock; the timer's tick reads it.
    void pass(int seconds)
    {
        clockMs += qint64(seconds) * 1000;
        session()->tick();
        QVERIFY(client->awaitWorker()); // a save the time began
    }
    GridView *grid() const { return view::find<GridView>(client->window, "questionGrid"); }
    int zoom() const { return view::find<QSpinBox>(client->window, "zoomSpin")->value(); }

    void question(int idvop, int typeshab, const char *key, std::vector<PdfPage> pages)
    {
        f->insert("LocalTable_DocumentPart", {{"uid_bank", bank},
                                              {"uid_vop", guid(8000 + idvop)},
                                              {"idvop", idvop},
                                              {"Tema", QStringLiteral("Тема")},
                                              {"PravOtv", QString::fromUtf8(key)},
                                              {"typeshab", typeshab},
                                              {"Ball", 1},
                                              {"PDFStream", buildQuestionPdf(pages)}});
    }

    void setScale(const char *bands)
    {
        f->db().runText(QStringLiteral("DELETE FROM TableRazBall"));
        f->insert("TableRazBall",
                  {{"uid_razball", guid(81)}, {"defaultraz", 1}, {"razdetail", QString::fromUtf8(bands)}});
    }

    // Signs in and starts the test of the fixture bank through the windows.
    void startTest()
    {
        client->signIn({QStringLiteral("1234567"), QStringLiteral("Иванов")});
        client->startDiscipline(0);
        QVERIFY(session()->testRunning());
    }

    // A test begun and one question answered right, then kept as a server that never answered leaves it.
    void keepATest(PreparedResult &prepared)
    {
        startTest();
        show(1);
        click(kZoneB);
        prepared = prepareResult(client->test());
        std::optional<bool> kept;
        session()->journal().keepPending(pendingSummaryRecord(prepared, false), prepared.insert,
                                         [&](bool k) { kept = k; });
        QTRY_VERIFY(kept.has_value());
        QVERIFY(*kept);
    }

    // The client closed, its journal keeps nothing of prepared's test but, when setAside, its
    // result for the operator with its answers and score; the next start tells nobody anything
    // and stores nothing, the server holding its one row.
    void verifySetAsideOrNot(const QString &journalFolder, const PreparedResult &prepared, bool setAside)
    {
        client.reset();
        QString unreadable;
        const JournalContents journal = readJournal(journalFolder, unreadable);
        QVERIFY(journal.unfinished.empty());
        QVERIFY(journal.pending.empty());
        QCOMPARE(journal.setAsideResults.size(), std::size_t(setAside ? 1 : 0));
        if (setAside) {
            const PendingResult &aside = journal.setAsideResults.front();
            QCOMPARE(aside.uidStud, mini::student);
            QCOMPARE(aside.insert.value(u"oDetailres"), prepared.insert.value(u"oDetailres"));
            QCOMPARE(aside.insert.value(u"kp"), QVariant(1.0));
            QVERIFY(!aside.rejection.isEmpty());
        }
        client = std::make_unique<ClientFixture>(f->folder(), buildFileVersion());
        QVERIFY(client->settle());
        QVERIFY(client->recorded.shown.isEmpty());
        QCOMPARE(f->count("LocalTable_Res"), 1);
    }

    // "Завершить тест", as the student presses it.
    void finish() { QTest::mouseClick(view::find<QPushButton>(client->window, "finishButton"), Qt::LeftButton); }

    // Focuses the question with this number in the bank.
    void show(int idvop)
    {
        for (int r = 0; r < client->test().count(); ++r)
            if (client->test().at(r).number == idvop)
                grid()->setCurrentIndex(grid()->model()->index(r, QuestionListModel::NumberColumn));
        QCOMPARE(client->test().at(client->focusedRow()).number, idvop);
    }

    QPoint onScreen(const QRectF &zonePoints) const
    {
        const QPointF centre = zonePoints.center() * 2 * zoom() / 150.0;
        return centre.toPoint();
    }

    void click(const QRectF &zonePoints)
    {
        view::page(client->window).hoverAt(onScreen(zonePoints));
        view::page(client->window).pressAt(onScreen(zonePoints));
        QVERIFY(client->settle()); // a part the zone names
    }

    QString answerOf(int idvop) const
    {
        for (const TestQuestion &q : client->test().questions())
            if (q.number == idvop)
                return q.answer;
        return QStringLiteral("<none>");
    }

    // The page's colour at a zone's centre; an invalid colour when the screen shows another there.
    QColor pageAt(const QRectF &zonePoints) const
    {
        const PageView *view = view::find<PageView>(client->window, "pageScroll");
        const QPointF centre = zonePoints.center() * 2; // points at 144 dpi
        const double zoom = view::find<QSpinBox>(client->window, "zoomSpin")->value() / 150.0;
        const QColor screen(view->image()->grab().toImage().pixel((centre * zoom).toPoint()));
        if (view->bitmap().isNull()) // a blank page or a notice: painted, no image behind it
            return screen;
        const QColor bitmap(view->bitmap().pixel(centre.toPoint()));
        return bitmap == screen ? bitmap : QColor();
    }

    // The fixture bank, its questions and parts, and a main window on it, shown.
    void setUp()
    {
        client.reset(); // before the folder it keeps files in
        f = std::make_unique<FixtureDb>();
        fillMiniInstitution(*f);
        BankOptions options;
        options.controlDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00.000"));
        bank = addBank(*f, options);
        f->db().runText(QStringLiteral("UPDATE LocalTable_Vib SET B1 = 5, B2 = 0, B3 = 0, B4 = 0, allvop = 20"));
        question(1, 100, "B", {answerPage(QStringLiteral("Один ответ"))});
        question(2, 300, "AC", {answerPage(QStringLiteral("Несколько ответов"))});
        question(3, 200, "42", {answerPage(QStringLiteral("Введите ответ"))});
        PdfPage intro;
        intro.paragraphs << QStringLiteral("Первая страница без ответов");
        question(4, 100, "C", {intro, answerPage(QStringLiteral("Вторая страница"))});
        PdfPage parts;
        parts.paragraphs << QStringLiteral("Прослушайте и прочитайте");
        parts.extraZones = {{kMedia, QStringLiteral("file:///C:/Media/звук%201.wav"), false},
                            {kDocument, QStringLiteral("справка.txt"), true},
                            {kMissing, QStringLiteral("нет.wav"), false}};
        question(5, 100, "A", {parts});
        f->insert("LocalTable_MediaPart", {{"uid_bank", bank},
                                           {"mediafilename", QStringLiteral("звук 1.wav")},
                                           {"mediadata", buildToneWav(2.0, 440)}});
        f->insert("LocalTable_MediaPart", {{"uid_bank", bank},
                                           {"mediafilename", QStringLiteral("справка.txt")},
                                           {"mediadata", QByteArray("Справка")}});
        setScale("<S><B start=\"0\" end=\"100\" ocenka=\"зачтено\" kGPA=\"4\"/></S>");
        QDir(f->folder()).mkdir(QStringLiteral("Temp"));
        QCOMPARE(writeSqliteCredentials(f->folder(), QStringLiteral("fixture.sqlite")), QString());
        client = std::make_unique<ClientFixture>(f->folder(), buildFileVersion());
        clockMs = 0;
        session()->setClock([this] { return clockMs; });
        client->window.resize(1200, 900);
        client->window.show();
    }
};
