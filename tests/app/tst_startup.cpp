// The caption and version the client starts with.

#include "app/startup.h"

#include <QTest>

// Checks the caption built from a four-part version, for explicit numbers, for the version built
// into the client and for a missing one.
class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void caption_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("release");
        QTest::addColumn<int>("build");
        QTest::addColumn<QString>("shown");
        const QString prefix = QStringLiteral("Квизориум - студент ");
        QTest::newRow("6.4.1.1") << 6 << 4 << 1 << 1 << prefix + QStringLiteral("6.4.1.1");
        // Each part wraps at 256, so 300 is shown as 300 - 256 = 44.
        QTest::newRow("modulo 256") << 2 << 300 << 1 << 0 << prefix + QStringLiteral("2.44.1.0");
        QTest::newRow("this build") << -2 << 0 << 0 << 0 << prefix + QStringLiteral("1.0.0.0");
        // Both halves are -1, all bits set, so each of the four parts reads 255.
        QTest::newRow("no version information") << -1 << 0 << 0 << 0 << prefix + QStringLiteral("255.255.255.255");
    }

    void caption()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, release);
        QFETCH(int, build);
        // A major of -1 or -2 is a marker that picks the version's source; the other three columns
        // are then ignored.
        const FileVersion v = major == -1   ? FileVersion{-1, -1}
                              : major == -2 ? buildFileVersion()
                                            : fileVersion(major, minor, release, build);
        QTEST(mainCaption(v), "shown");
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
