// Extracting question files into a Temp folder that every account of the workstation shares:
// what another account plants under the names is never opened, written through or trusted.

#include "session/extracted_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t kStranger = 65534; // nobody

// A file that cannot be opened reads as empty, which fails a comparison with any expected text.
// Opening follows links, so a test that cares about links has to check for them separately.
QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file is closed when the function returns, so the bytes are on disk before the caller looks
// at its size or plants the next thing. A failed open is recorded as a test failure.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

} // namespace

class TestExtractedFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // The shared folder, the folder this account is expected to get inside it, and a file beyond
    // both that would show a write through a link. Here init() only names the last two; tests that
    // need them create them.
    QString temp, mine, outside;

    // Gives the path to another account. With lchown a link itself would change hands, not the
    // file it points to.
    void strange(const QString &path)
    {
        if (::getuid() != 0)
            QSKIP("another account's file needs root to make");
        QCOMPARE(::lchown(QFile::encodeName(path).constData(), kStranger, kStranger), 0);
    }

private Q_SLOTS:
    // Runs before each test and each data row, so no plant survives into the next one: replacing
    // the old QTemporaryDir deletes it with its content.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        temp = dir->filePath(QStringLiteral("Temp"));
        QVERIFY(QDir().mkpath(temp));
        QCOMPARE(::chmod(QFile::encodeName(temp).constData(), 01777), 0); // shared and sticky, as the package makes it
        mine = temp + u'/' + QString::number(::getuid());
        outside = dir->filePath(QStringLiteral("outside.txt"));
    }

    void extractsIntoAPrivateFolder()
    {
        // Each call in these tests goes through a new ExtractedFiles object, so whatever is reused
        // later has to be found on disk and not in the object's memory.
        const QString path = *ExtractedFiles(temp).place(QStringLiteral("{B}справка.txt"), "Справка");
        QCOMPARE(path, mine + QStringLiteral("/{B}справка.txt"));
        QCOMPARE(contentOf(path), QByteArray("Справка"));
        struct stat st = {};
        QCOMPARE(::lstat(QFile::encodeName(mine).constData(), &st), 0);
        // The folder's mode is compared exactly, while for the file only the group and other bits
        // must be clear.
        QCOMPARE(st.st_mode & 0777, 0700u);
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0077, 0u);
        // Nothing half-written is left beside it.
        QCOMPARE(QDir(mine).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("{B}справка.txt")});
        // The same content again: the file is reused as it is.
        const QDateTime written = QFileInfo(path).lastModified();
        // Lets the clock move on, so that rewriting the file would show as a later modification
        // time.
        QTest::qWait(20);
        QCOMPARE(*ExtractedFiles(temp).place(QStringLiteral("{B}справка.txt"), "Справка"), path);
        QCOMPARE(QFileInfo(path).lastModified(), written);
    }

    // A part name as long as a teacher may give (120 Cyrillic letters, 240 bytes) after the bank's
    // identifier is over what a file name may be: the file is still made, with its extension.
    void overlongNamesFit()
    {
        const QString name = QStringLiteral("{B}") + QString(120, QChar(0x0416)) + QStringLiteral(".mp3");
        const QString other = QStringLiteral("{C}") + QString(120, QChar(0x0416)) + QStringLiteral(".mp3");
        const QString path = *ExtractedFiles(temp).place(name, "звук");
        QVERIFY(path.startsWith(mine + u'/'));
        QVERIFY(path.endsWith(QStringLiteral(".mp3")));
        // The length is measured on the encoded name, because the limit counts bytes and a
        // Cyrillic letter takes two of them in UTF-8.
        QVERIFY(QFile::encodeName(QFileInfo(path).fileName()).size() <= 255);
        QCOMPARE(contentOf(path), QByteArray("звук"));
        // The two names differ in one letter near the start, so shortening must still keep them
        // apart.
        QVERIFY(*ExtractedFiles(temp).place(other, "другой") != path); // another bank's part, another file
        // The same long name must lead to the same path each time, or the file would not be found
        // again.
        QCOMPARE(*ExtractedFiles(temp).place(name, "звук"), path);
    }

    void plantedNamesAreReplaced_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::newRow("other content") << QStringLiteral("file");
        QTest::newRow("other content of the same size") << QStringLiteral("same size");
        QTest::newRow("same content of another account") << QStringLiteral("stranger");
        QTest::newRow("link to a file outside") << QStringLiteral("link");
        QTest::newRow("link to nowhere") << QStringLiteral("dangling");
    }

    // Each row puts one thing where the extracted file belongs. In every case place() must still
    // return that very path, now a plain file of this account with the right content.
    void plantedNamesAreReplaced()
    {
        QFETCH(QString, planted);
        QVERIFY(QDir().mkpath(mine));
        const QString path = mine + QStringLiteral("/{B}справка.txt");
        // Written for all rows, so the check at the end can show that nothing was written through
        // the link.
        writeFile(outside, "outside stays as it is");
        if (planted == u"file")
            writeFile(path, "planted note");
        if (planted == u"same size") {
            // Both words have seven Cyrillic letters, 14 bytes in UTF-8, and differ only in the
            // case of the first. Comparing sizes alone would take the wrong file for the right
            // one.
            writeFile(path, "справка"); // another bank's part of that name, as many bytes
            QCOMPARE(QFileInfo(path).size(), QByteArray("Справка").size());
        }
        if (planted == u"stranger") {
            // The content is already correct here, so the owner is the only reason to replace the
            // file.
            writeFile(path, "Справка");
            strange(path);
        }
        if (planted == u"link")
            QVERIFY(QFile::link(outside, path));
        if (planted == u"dangling")
            QVERIFY(QFile::link(dir->filePath(QStringLiteral("created-through-link.txt")), path));
        QCOMPARE(*ExtractedFiles(temp).place(QStringLiteral("{B}справка.txt"), "Справка"), path);
        // Checked apart from the content, which reads the same through a link.
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(QFileInfo(path).ownerId(), ::getuid());
        QCOMPARE(contentOf(path), QByteArray("Справка"));
        QCOMPARE(contentOf(outside), QByteArray("outside stays as it is"));
        QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("created-through-link.txt"))));
    }

    void aFolderNotOursGivesWayToAFreshOne_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::newRow("a link") << QStringLiteral("link");
        QTest::newRow("a file") << QStringLiteral("file");
        QTest::newRow("another account's folder") << QStringLiteral("stranger");
    }

    // With the expected folder's name taken by something else, place() falls back to a sibling
    // folder. A second ExtractedFiles object has to find that same sibling again.
    void aFolderNotOursGivesWayToAFreshOne()
    {
        QFETCH(QString, planted);
        const QString elsewhere = dir->filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere));
        if (planted == u"link")
            QVERIFY(QFile::link(elsewhere, mine));
        if (planted == u"file")
            writeFile(mine, "");
        if (planted == u"stranger") {
            QVERIFY(QDir().mkpath(mine));
            strange(mine);
        }
        // Nobody keeps the student from the question's files, and nothing goes through the plant.
        const QString path = *ExtractedFiles(temp).place(QStringLiteral("{B}a.wav"), "RIFF");
        // For uid 1000 this asks for a folder whose name starts with "1000-", which rules out the
        // planted "1000" itself.
        QVERIFY(path.startsWith(mine + u'-'));
        QCOMPARE(contentOf(path), QByteArray("RIFF"));
        struct stat st = {};
        // With lstat, a link to a directory would fail the S_ISDIR check below, where stat would
        // follow it and pass.
        QCOMPARE(::lstat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &st), 0);
        QVERIFY(S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 0077) == 0);
        QVERIFY(QDir(elsewhere).isEmpty());
        // The same folder for the rest of the session.
        QCOMPARE(*ExtractedFiles(temp).place(QStringLiteral("{B}b.wav"), "RIFF"),
                 QFileInfo(path).absolutePath() + QStringLiteral("/{B}b.wav"));
    }

    void aTempFolderOthersCanRearrangeIsRefused_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("missing") << QStringLiteral("missing");
        QTest::newRow("writable by all, not sticky") << QStringLiteral("open");
        QTest::newRow("a link") << QStringLiteral("link");
        QTest::newRow("another account's") << QStringLiteral("stranger");
    }

    void aTempFolderOthersCanRearrangeIsRefused()
    {
        QFETCH(QString, fault);
        const QString real = dir->filePath(QStringLiteral("real-temp"));
        if (fault == u"missing")
            QVERIFY(QDir(temp).removeRecursively());
        if (fault == u"open")
            QCOMPARE(::chmod(QFile::encodeName(temp).constData(), 0777), 0);
        if (fault == u"link") {
            QVERIFY(QDir(temp).removeRecursively());
            QVERIFY(QDir().mkpath(real));
            QVERIFY(QFile::link(real, temp));
        }
        if (fault == u"stranger")
            strange(temp);
        const Result<QString> placed = ExtractedFiles(temp).place(QStringLiteral("{B}a.wav"), "RIFF");
        QVERIFY2(!placed, "extracted into a Temp folder others can rearrange");
        QVERIFY(describe(placed.failure()).startsWith(QStringLiteral("Папка для файлов вопросов")));
        QVERIFY(describe(placed.failure()).endsWith(QStringLiteral("Обратитесь к оператору.")));
        QVERIFY(!QFileInfo::exists(mine));
    }

    // A folder with the right owner but a loose mode is kept and corrected in place, unlike one of
    // another account, which is left for a fresh folder.
    void aWideOpenFolderOfOursIsNarrowed()
    {
        QVERIFY(QDir().mkpath(mine));
        // Qt's flags are hexadecimal, one digit each for owner, user, group and other, so 0x7777
        // comes out as mode 0777.
        QVERIFY(QFile::setPermissions(mine, QFileDevice::Permissions(0x7777)));
        QVERIFY(ExtractedFiles(temp).place(QStringLiteral("{B}a.wav"), "RIFF").ok());
        struct stat st = {};
        QCOMPARE(::lstat(QFile::encodeName(mine).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0700u);
    }
};

QTEST_GUILESS_MAIN(TestExtractedFiles)
#include "tst_extracted_files.moc"
