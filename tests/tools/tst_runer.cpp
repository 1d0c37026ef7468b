// The document viewer on documents made here.

#include "data/ansi_codepage.h"
#include "document_viewer.h"
#include "question_pdf.h"

#include <QFile>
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
        const auto w = openDocument(write(QStringLiteral("таблица.pdf"), buildQuestionPdf({first, second})), error);
        QVERIFY2(w, qPrintable(error));
        QCOMPARE(w->pageCount(), 2);
        QCOMPARE(w->windowTitle(), QStringLiteral("таблица.pdf"));
        QCOMPARE(w->find(QStringLiteral("ОТВЕТ")), 1);
        QCOMPARE(w->find(QStringLiteral("нет такого")), -1);
        w->zoom->setValue(150);
        QVERIFY(w->findChild<QWidget *>(QStringLiteral("page2")));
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
