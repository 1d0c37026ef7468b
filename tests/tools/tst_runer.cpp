// The document viewer on documents made here.

#include "data/ansi_codepage.h"
#include "document_viewer.h"
#include "question_pdf.h"
#include "http_server.h"
#include "word_conversion.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QFile>
#include <QStandardPaths>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

class TestRuner : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Puts the bytes under that name in the shared folder and returns the full path. A file of the
    // same name is overwritten.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

private Q_SLOTS:
    void pdfShowsPagesAndFinds()
    {
        PdfPage first, second;
        first.paragraphs << QStringLiteral("Таблица умножения");
        second.paragraphs << QStringLiteral("Здесь есть слово ответ");
        QString error;
        // Named as the client extracts it: the bank's identifier first.
        const auto w = openDocument(write(QStringLiteral("{6C135260-ED5D-57BE-90FC-BCA5F2B62EDD}таблица.pdf"),
                                          buildQuestionPdf({first, second})),
                                    error);
        QVERIFY2(w, qPrintable(error));
        QCOMPARE(w->pageCount(), 2);
        // The identifier in braces is dropped from the title.
        QCOMPARE(w->windowTitle(), QStringLiteral("таблица.pdf"));
        // The search ignores case and returns a page index from 0, so a word on the second page
        // gives 1; -1 means it was not found.
        QCOMPARE(w->find(QStringLiteral("ОТВЕТ")), 1);
        QCOMPARE(w->find(QStringLiteral("нет такого")), -1);
        w->zoom->setValue(150);
        QVERIFY(w->findChild<QWidget *>(QStringLiteral("page2")));
    }

    void aLongDocumentDrawsOnlyWhatIsInView()
    {
        // Long enough that its pages stand taller than any layout may be (524,287 pixels).
        constexpr int kPages = 600;
        std::vector<PdfPage> pages(kPages);
        for (int i = 0; i < kPages; ++i)
            pages[std::size_t(i)].paragraphs << QStringLiteral("Страница %1").arg(i + 1);
        // Index 449 is page 450: the search below returns 449, and the label to look at is
        // page450.
        pages[449].paragraphs << QStringLiteral("искомое слово");
        QString error;
        const auto w = openDocument(write(QStringLiteral("длинный.pdf"), buildQuestionPdf(pages)), error);
        QVERIFY2(w, qPrintable(error));
        w->resize(900, 1000);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTRY_VERIFY(w->renderedPageCount() > 0);
        // Four pages is the most that may hold a picture at once, checked again after every move
        // below.
        QVERIFY(w->renderedPageCount() <= 4);
        QVERIFY2(w->pagesDrawn() <= 4, qPrintable(QString::number(w->pagesDrawn()))); // none drawn only to be dropped
        const auto label = [&](int page) { return w->findChild<QLabel *>(QStringLiteral("page%1").arg(page)); };
        // A page out of view keeps its label but has no picture, so a null pixmap means it is not
        // drawn.
        const auto drawn = [&](int page) { return !label(page)->pixmap().isNull(); };
        QVERIFY(drawn(1) && !drawn(30));
        // One after another to the last, none over its neighbour.
        for (int page = 1; page < kPages; ++page)
            QVERIFY2(label(page + 1)->y() >= label(page)->geometry().bottom(), qPrintable(QString::number(page)));

        auto *scroll = w->findChild<QScrollArea *>()->verticalScrollBar();
        scroll->setValue(scroll->maximum());
        // Checked without waiting: the scroll itself has to draw the new pages and drop the old.
        // After a change of zoom the test lets events run first.
        QVERIFY(drawn(kPages) && !drawn(1));
        // The scroll value is the top of the view in the coordinates of the labels, so adding the
        // height of the viewport gives its lower edge. The last page must end above it, not be cut
        // off.
        QVERIFY(label(kPages)->geometry().bottom() <=
                scroll->value() + w->findChild<QScrollArea *>()->viewport()->height());
        QVERIFY(w->renderedPageCount() <= 4);

        // The page in view stays in view at another zoom.
        scroll->setValue(label(300)->y() + label(300)->height() / 2);
        w->zoom->setValue(200);
        QTRY_VERIFY(w->renderedPageCount() > 0);
        QVERIFY(w->renderedPageCount() <= 4);
        QVERIFY(label(300)->geometry().contains(label(300)->x(), scroll->value()));
        QVERIFY(drawn(300));

        QCOMPARE(w->find(QStringLiteral("искомое")), 449);
        QVERIFY(drawn(450));
        QVERIFY(w->renderedPageCount() <= 4);
    }

    void aPosterSizedPageIsDrawnWithinBounds()
    {
        // One page of 200 x 200 inches: drawn as it is, it would take gigabytes at 400 %.
        QByteArray pdf = "%PDF-1.4\n";
        QList<qsizetype> offsets;
        // A smallest possible PDF written by hand. The page is 14400 units a side, and at 72 units
        // to the inch that is 200 inches.
        for (const char *object : {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>",
                                   "<</Type/Page/Parent 2 0 R/MediaBox[0 0 14400 14400]>>"}) {
            // Noted before the object is written, since the cross-reference table needs the byte
            // where each begins. The list's new size is then also the object's number: 1, 2, 3.
            offsets << pdf.size();
            pdf += QByteArray::number(offsets.size()) + " 0 obj " + object + " endobj\n";
        }
        const qsizetype xref = pdf.size();
        pdf += "xref\n0 4\n0000000000 65535 f \n";
        // Each entry is a ten-digit offset. The header line takes 9 bytes, so the first object is
        // listed as 0000000009.
        for (const qsizetype offset : offsets)
            pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
        pdf += "trailer <</Size 4/Root 1 0 R>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        QString error;
        const auto w = openDocument(write(QStringLiteral("плакат.pdf"), pdf), error);
        QVERIFY2(w, qPrintable(error));
        // Even at 72 pixels to the inch, 400 % would make the page 57,600 pixels wide and as many
        // high.
        w->zoom->setValue(400);
        w->resize(900, 1000);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTRY_VERIFY(w->renderedPageCount() == 1);
        const QPixmap picture = w->findChild<QLabel *>(QStringLiteral("page1"))->pixmap();
        QVERIFY(!picture.isNull());
        // Multiplied as double, so that an oversized picture fails the check instead of
        // overflowing an int. The limit is about 4,950 by 4,950 pixels.
        QVERIFY(double(picture.width()) * picture.height() <= 24.5e6);
    }

    void textInEitherEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("UTF-8") << QStringLiteral("Справка: 3 × 4 = 12").toUtf8();
        // Windows-1251 has no multiplication sign, so this row has a plain x. The test compares
        // only the beginning, which both rows share.
        QTest::newRow("Windows-1251") << ansi::encode(QStringLiteral("Справка: 3 x 4 = 12"));
    }

    void textInEitherEncoding()
    {
        QFETCH(QByteArray, bytes);
        QString error;
        const auto w = openDocument(write(QStringLiteral("справка.txt"), bytes), error);
        QVERIFY(w);
        QVERIFY(w->text().startsWith(QStringLiteral("Справка: 3")));
    }

    void aWordDocumentNeedsTheDesktopsApplication()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
            QSKIP("xdg-utils is not installed");
        // A desktop of our own: first with no application for Word documents, then with one.
        QTemporaryDir desktop;
        // Folders for the user's and for the system's settings alike, so that no application
        // installed on this machine is found.
        for (const char *name : {"data/applications", "config", "dirs", "config-dirs"})
            QVERIFY(QDir(desktop.path()).mkpath(QString::fromLatin1(name)));
        // With a desktop named here, xdg-mime could turn to that desktop's own tools and settings.
        qunsetenv("XDG_CURRENT_DESKTOP");
        qputenv("XDG_DATA_HOME", QFile::encodeName(desktop.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(desktop.filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(desktop.filePath(QStringLiteral("dirs"))));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(desktop.filePath(QStringLiteral("config-dirs"))));
        const QString document =
            write(QStringLiteral("{6C135260-ED5D-57BE-90FC-BCA5F2B62EDD}отчёт.doc"), "not run, only shown");
        // An optional that holds an empty string: the question was answered, and the answer is
        // that there is no application. An empty optional would not compare equal.
        QCOMPARE(defaultApplicationFor(document), std::optional<QString>(QString()));
        QString error;
        QVERIFY(!openDocument(document, error));
        QCOMPARE(error, QStringLiteral("Не найдено приложение для просмотра документа:\nотчёт.doc"));

        QFile entry(desktop.filePath(QStringLiteral("data/applications/viewer.desktop")));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        // The entry has to claim the Word type, and the association below makes it the default.
        // Only the lookup is tested from here on; the document is not opened again.
        entry.write("[Desktop Entry]\nType=Application\nName=Viewer\nExec=true %f\nMimeType=application/msword;\n");
        entry.close();
        QFile associations(desktop.filePath(QStringLiteral("config/mimeapps.list")));
        QVERIFY(associations.open(QIODevice::WriteOnly));
        associations.write("[Default Applications]\napplication/msword=viewer.desktop\n");
        associations.close();
        QCOMPARE(defaultApplicationFor(document), std::optional<QString>(QStringLiteral("viewer.desktop")));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QStringLiteral("нет.pdf") << QByteArray() << QStringLiteral("Файл не найден");
        // The name says PDF but the content does not, so this row reaches the check of the
        // content.
        QTest::newRow("not a PDF") << QStringLiteral("плохой.pdf") << QByteArray("MZ\x90")
                                   << QStringLiteral("Файл не является");
        QTest::newRow("a program") << QStringLiteral("run.sh") << QByteArray("#!/bin/sh\ntouch /tmp/x")
                                   << QStringLiteral("Документы этого типа");
    }

    void refusals()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        // The missing file is the one that is not written, so that its path leads nowhere.
        const QString path = name == u"нет.pdf" ? dir.filePath(name) : write(name, bytes);
        QString error;
        QVERIFY(!openDocument(path, error));
        // Only the beginning is compared, as the message may go on with details.
        QVERIFY2(error.startsWith(message), qPrintable(error));
    }

    // The exam session's screen has no caption bars: the viewer closes by its own button and by Escape.
    void closesByItsButtonAndByEscape_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("escape");
        PdfPage page;
        page.paragraphs << QStringLiteral("Страница");
        const QByteArray pdf = buildQuestionPdf({page});
        QTest::newRow("PDF, the button") << QStringLiteral("a.pdf") << pdf << false;
        QTest::newRow("PDF, Escape") << QStringLiteral("a.pdf") << pdf << true;
        QTest::newRow("text, Escape") << QStringLiteral("a.txt") << QByteArray("Текст") << true;
    }

    void closesByItsButtonAndByEscape()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, escape);
        QString error;
        const auto w = openDocument(write(name, bytes), error, true);
        QVERIFY2(w, qPrintable(error));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(w->closeButton->isVisible());
        if (escape)
            QTest::keyClick(w->centralWidget(), Qt::Key_Escape);
        else
            QTest::mouseClick(w->closeButton, Qt::LeftButton);
        QVERIFY(!w->isVisible());
    }

    // In the exam session a Word document is never handed to another program: LibreOffice turns it
    // into PDF beside it, the viewer shows the pages, and nothing of the conversion stays.
    void aWordDocumentIsShownInTheExamSession()
    {
        QVERIFY2(!WordConversion::office().isEmpty(), "LibreOffice is not installed: scripts/install-deps.sh");
        QTemporaryDir mine;
        const QString document = mine.filePath(QStringLiteral("{6C135260-ED5D-57BE-90FC-BCA5F2B62EDD}справка.docx"));
        QVERIFY(QFile::copy(QStringLiteral(QUIZ_OFFICE_FIXTURES "/reference.docx"), document));
        QString error;
        auto w = openDocument(document, error, true);
        QVERIFY2(w, qPrintable(error));
        QCOMPARE(w->windowTitle(), QStringLiteral("справка.docx"));
        QVERIFY2(w->notice().contains(QStringLiteral("готовится к показу")), qPrintable(w->notice()));
        QTRY_VERIFY_WITH_TIMEOUT(!w->converting(), WordConversion::kDeadlineMs);
        QCOMPARE(w->notice(), QString());
        QCOMPARE(w->pageCount(), 1);
        QCOMPARE(w->find(QStringLiteral("Таблица значений")), 0);
        QCOMPARE(w->windowTitle(), QStringLiteral("справка.docx"));
        const auto left = [&] {
            return QDir(mine.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        };
        QTRY_COMPARE(left(), QStringList{QFileInfo(document).fileName()});

        // A document LibreOffice cannot read says so in the window, which still closes.
        const QString broken = mine.filePath(QStringLiteral("испорчен.docx"));
        QFile bad(broken);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("PK\x03\x04 not a document");
        bad.close();
        w = openDocument(broken, error, true);
        QVERIFY(w);
        QTRY_VERIFY_WITH_TIMEOUT(!w->converting(), WordConversion::kDeadlineMs);
        QVERIFY2(w->notice().contains(QStringLiteral("Обратитесь к оператору")), qPrintable(w->notice()));
        QCOMPARE(w->pageCount(), 0);
    }

    // A Word document made for the test by tests/tools/make_docx.py.
    QString makeDocx(const QStringList &args, const QString &name)
    {
        const QString out = dir.filePath(name);
        QProcess make;
        make.start(QStringLiteral("python3"), QStringList{QStringLiteral(QUIZ_MAKE_DOCX)} + args + QStringList{out});
        if (!make.waitForFinished(30000) || make.exitCode() != 0)
            return {};
        return out;
    }

    // Processes whose command line names text: LibreOffice working on a conversion's folder.
    static int processesNaming(const QString &text)
    {
        int found = 0;
        for (const QString &pid : QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs)) {
            QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
            if (cmdline.open(QIODevice::ReadOnly) &&
                QString::fromUtf8(cmdline.readAll().replace('\0', ' ')).contains(text))
                ++found;
        }
        return found;
    }

    // A document's pictures and fields may name other hosts: the conversion reaches none of them.
    void theConversionReachesNoNetwork()
    {
        HttpServer server;
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        server.serve(QStringLiteral("/image.png"), png);
        server.serve(QStringLiteral("/field.png"), png);
        const QString document = makeDocx({QStringLiteral("remote"), server.base()}, QStringLiteral("сеть.docx"));
        QVERIFY(!document.isEmpty());
        QString error;
        const auto w = openDocument(document, error, true);
        QVERIFY2(w, qPrintable(error));
        QTRY_VERIFY_WITH_TIMEOUT(!w->converting(), WordConversion::kDeadlineMs);
        QCOMPARE(w->notice(), QString());
        QCOMPARE(w->find(QStringLiteral("картинкой")), 0);
        QCOMPARE(server.requests(), 0);
    }

    // Closed while LibreOffice still works, in the window or from outside: no LibreOffice outlives the
    // viewer, and nothing of the conversion stays beside the document.
    void closingDuringAConversionLeavesNothing_data()
    {
        QTest::addColumn<bool>("fromOutside");
        QTest::newRow("the window closes") << false;
        QTest::newRow("the viewer is ended") << true;
    }

    void closingDuringAConversionLeavesNothing()
    {
        QFETCH(bool, fromOutside);
        QTemporaryDir mine;
        const QString document =
            makeDocx({QStringLiteral("long"), QStringLiteral("150000")}, QStringLiteral("long.docx"));
        QVERIFY(!document.isEmpty());
        const QString placed = mine.filePath(QStringLiteral("long.docx"));
        QVERIFY(QFile::rename(document, placed));
        const auto left = [&] {
            return QDir(mine.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        };
        // The launcher and its worker; slow to come on a busy machine. Once both were seen it holds:
        // the count flickers while one process starts the next, and QTRY asks more than once.
        bool bothSeen = false;
        const auto bothRunning = [&] {
            return bothSeen = bothSeen || processesNaming(mine.path() + QStringLiteral("/.pdf-")) >= 2;
        };
        if (fromOutside) {
            QProcess viewer;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            viewer.setProcessEnvironment(environment);
            viewer.start(QStringLiteral(QUIZ_RUNER_PATH), {QStringLiteral("--kiosk"), placed});
            QVERIFY(viewer.waitForStarted());
            QTRY_VERIFY_WITH_TIMEOUT(bothRunning(), 60000);
            viewer.terminate();
            QVERIFY(viewer.waitForFinished(10000));
        } else {
            QString error;
            auto w = openDocument(placed, error, true);
            QVERIFY(w);
            w->show();
            QTRY_VERIFY_WITH_TIMEOUT(bothRunning(), 60000);
            QVERIFY(w->converting());
            QTest::keyClick(w->centralWidget(), Qt::Key_Escape);
            w.reset();
        }
        QTRY_COMPARE_WITH_TIMEOUT(processesNaming(mine.path() + QStringLiteral("/.pdf-")), 0, 5000);
        QCOMPARE(left(), QStringList{QStringLiteral("long.docx")});
    }
};

// Widgets need a full QApplication, which this macro creates here.
QTEST_MAIN(TestRuner)
#include "tst_runer.moc"
