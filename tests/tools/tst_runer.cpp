// The document viewer on documents made here.

#include "data/ansi_codepage.h"
#include "document_viewer.h"
#include "question_pdf.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

class TestRuner : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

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
                                          buildQuestionPdf({first, second})), error);
        QVERIFY2(w, qPrintable(error));
        QCOMPARE(w->pageCount(), 2);
        QCOMPARE(w->windowTitle(), QStringLiteral("таблица.pdf"));
        QCOMPARE(w->find(QStringLiteral("ОТВЕТ")), 1);
        QCOMPARE(w->find(QStringLiteral("нет такого")), -1);
        w->zoom->setValue(150);
        QVERIFY(w->findChild<QWidget *>(QStringLiteral("page2")));
    }

    void aLongDocumentDrawsOnlyWhatIsInView()
    {
        std::vector<PdfPage> pages(60);
        for (int i = 0; i < 60; ++i)
            pages[std::size_t(i)].paragraphs << QStringLiteral("Страница %1").arg(i + 1);
        pages[49].paragraphs << QStringLiteral("искомое слово");
        QString error;
        const auto w = openDocument(write(QStringLiteral("длинный.pdf"), buildQuestionPdf(pages)), error);
        QVERIFY2(w, qPrintable(error));
        w->resize(900, 1000);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTRY_VERIFY(w->renderedPageCount() > 0);
        QVERIFY(w->renderedPageCount() <= 4);
        QVERIFY2(w->pagesDrawn() <= 4, qPrintable(QString::number(w->pagesDrawn()))); // none drawn only to be dropped
        const auto drawn = [&](int page) { return !w->findChild<QLabel *>(QStringLiteral("page%1").arg(page))->pixmap().isNull(); };
        QVERIFY(drawn(1) && !drawn(30));

        auto *scroll = w->findChild<QScrollArea *>()->verticalScrollBar();
        scroll->setValue(scroll->maximum());
        QVERIFY(drawn(60) && !drawn(1));
        QVERIFY(w->renderedPageCount() <= 4);

        w->zoom->setValue(400);
        QTRY_VERIFY(w->renderedPageCount() > 0);
        QVERIFY(w->renderedPageCount() <= 4);

        QCOMPARE(w->find(QStringLiteral("искомое")), 49);
        QVERIFY(drawn(50));
        QVERIFY(w->renderedPageCount() <= 4);
    }

    void textInEitherEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("UTF-8") << QStringLiteral("Справка: 3 × 4 = 12").toUtf8();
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
        for (const char *name : {"data/applications", "config", "dirs", "config-dirs"})
            QVERIFY(QDir(desktop.path()).mkpath(QString::fromLatin1(name)));
        qunsetenv("XDG_CURRENT_DESKTOP");
        qputenv("XDG_DATA_HOME", QFile::encodeName(desktop.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(desktop.filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(desktop.filePath(QStringLiteral("dirs"))));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(desktop.filePath(QStringLiteral("config-dirs"))));
        const QString document = write(QStringLiteral("{6C135260-ED5D-57BE-90FC-BCA5F2B62EDD}отчёт.doc"), "not run, only shown");
        QCOMPARE(defaultApplicationFor(document), std::optional<QString>(QString()));
        QString error;
        QVERIFY(!openDocument(document, error));
        QCOMPARE(error, QStringLiteral("Не найдено приложение для просмотра документа:\nотчёт.doc"));

        QFile entry(desktop.filePath(QStringLiteral("data/applications/viewer.desktop")));
        QVERIFY(entry.open(QIODevice::WriteOnly));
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
        QTest::newRow("not a PDF") << QStringLiteral("плохой.pdf") << QByteArray("MZ\x90") << QStringLiteral("Файл не является");
        QTest::newRow("a program") << QStringLiteral("run.sh") << QByteArray("#!/bin/sh\ntouch /tmp/x") << QStringLiteral("Документы этого типа");
    }

    void refusals()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString path = name == u"нет.pdf" ? dir.filePath(name) : write(name, bytes);
        QString error;
        QVERIFY(!openDocument(path, error));
        QVERIFY2(error.startsWith(message), qPrintable(error));
    }
};

QTEST_MAIN(TestRuner)
#include "tst_runer.moc"
