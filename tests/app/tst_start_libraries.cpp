// What the client's start brings into the process: its window shows without the engines that
// only a sound or a picture needs; they come with their first use.

#include "app/client.h"
#include "ui/client_icon.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QStyleOption>

class TestStartLibraries : public QObject
{
    Q_OBJECT

    static QStringList mappedFiles()
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (!maps.open(QIODevice::ReadOnly))
            return {};
        QStringList files;
        for (const QByteArray &line : maps.readAll().split('\n'))
            if (const qsizetype slash = line.indexOf('/'); slash >= 0)
                files << QString::fromLocal8Bit(line.mid(slash));
        files.removeDuplicates();
        return files;
    }

private Q_SLOTS:
    void theShownWindowHasLoadedNoneOfThem_data()
    {
        QTest::addColumn<QString>("part");
        QTest::newRow("libVLC") << QStringLiteral("/libvlc");
        QTest::newRow("an image-format plugin") << QStringLiteral("/imageformats/");
    }

    void theShownWindowHasLoadedNoneOfThem()
    {
        static const QStringList mapped = [] {
            EarlyFonts fonts;
            applyClientLook(*qApp, &fonts);
            Client client(QApplication::applicationDirPath(), false, buildClientConfig());
            client.show();
            if (!QTest::qWaitForWindowExposed(&client.window))
                return QStringList{QStringLiteral("the window did not show")};
            QTest::qWait(50);
            return mappedFiles();
        }();
        QFETCH(QString, part);
        QVERIFY(!mapped.isEmpty());
        const QStringList found = mapped.filter(part);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u' ')));
    }

    // The same arrows as the style's own, in every size and direction.
    void theToolBarsArrowsAreTheStylesOwn_data()
    {
        QTest::addColumn<int>("arrow");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("across") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << Qt::LeftToRight;
        QTest::newRow("across, right to left") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << Qt::RightToLeft;
        QTest::newRow("down") << int(QStyle::SP_ToolBarVerticalExtensionButton) << Qt::LeftToRight;
    }

    void theToolBarsArrowsAreTheStylesOwn()
    {
        QFETCH(int, arrow);
        QFETCH(Qt::LayoutDirection, direction);
        ClientStyle client(QStringLiteral("fusion"));
        QProxyStyle own(QStringLiteral("fusion"));
        QStyleOption option;
        option.direction = direction;
        const auto icon = QStyle::StandardPixmap(arrow);
        const QIcon read = client.standardIcon(icon, &option), expected = own.standardIcon(icon, &option);
        QVERIFY(!read.isNull());
        QCOMPARE(read.availableSizes(), expected.availableSizes());
        for (const QSize &size : expected.availableSizes())
            QCOMPARE(read.pixmap(size).toImage(), expected.pixmap(size).toImage());
    }
};

QTEST_MAIN(TestStartLibraries)
#include "tst_start_libraries.moc"
