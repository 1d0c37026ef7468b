#include "data/cert_cipher.h"
#include "data/credentials_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const Credentials kSomeCredentials{QStringLiteral("srv"), 1433, QStringLiteral("user"), QStringLiteral("p"),
                                   QStringLiteral("db")};

// How the reading went, in the workstation's numbers: 0 read, -1 no file, -2 damaged.
int nErrorOf(const CredentialsReading &reading)
{
    if (!reading.failure)
        return 0;
    return reading.failure->code == OutcomeCode::CredentialsFileMissing ? -1 : -2;
}

// The words of a warning, empty when there is none.
QString wordsOf(const std::optional<Outcome> &warning)
{
    return warning ? describe(*warning) : QString();
}

// The words of a refused write, empty when it was written.
QString refusalOf(const Status &written)
{
    return written ? QString() : describe(written.failure());
}

struct stat statOf(const QString &file)
{
    struct stat info = {};
    stat(QFile::encodeName(file).constData(), &info);
    return info;
}

} // namespace

// Builds credentials documents from templates: {L} {P} {S} {PP} {D} stand for enciphered
// plain values, {enc:text} for any other enciphered text.
class TestCredentials : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // The cipher text is plain ASCII, so the callers' conversion to Latin-1 loses nothing.
    static QString enc(const char *plain) { return encipherValue(QString::fromUtf8(plain)); }

    // Fills in the template, saves it and returns the folder with a trailing slash, the form in
    // which readCredentials is given its path throughout.
    QString writeDoc(const QByteArray &doc)
    {
        QByteArray text = doc;
        const std::pair<const char *, const char *> plain[] = {
            {"{L}", "sa"}, {"{P}", "Секрет-1"}, {"{S}", "db.college.local"}, {"{PP}", "1433"}, {"{D}", "Quorvanta"}};
        // The braces belong to the key, so {P} does not match inside {PP}, and the order of
        // replacement does not matter.
        for (const auto &[key, value] : plain)
            text.replace(key, enc(value).toLatin1());
        // Replaces one marker per pass until none is left. For {enc:abc} at offset 0 the closing
        // brace is at 8: the text is the 3 bytes from offset 5, and 9 bytes are replaced. The text
        // itself cannot contain a closing brace.
        while (text.contains("{enc:")) {
            const qsizetype from = text.indexOf("{enc:");
            const qsizetype to = text.indexOf('}', from);
            const QByteArray inner = text.mid(from + 5, to - from - 5);
            text.replace(from, to - from + 1, enc(inner.constData()).toLatin1());
        }
        // The file is closed, and so flushed, when this object goes out of scope, before the
        // caller can read it.
        QFile f(dir.filePath(QStringLiteral("Student.cert")));
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return dir.path() + u'/';
    }

private Q_SLOTS:
    void reads_data()
    {
        // The expected values show the order of reading: L, P, S, PP, D. The first bad value ends
        // it with -2; the fields before it keep what was read, and those after it stay empty or 0.
        QTest::addColumn<QByteArray>("doc");
        QTest::addColumn<int>("nError");
        QTest::addColumn<QString>("L");
        QTest::addColumn<QString>("S");
        QTest::addColumn<int>("PP");
        QTest::addColumn<QString>("D");
        const QString l = QStringLiteral("sa"), s = QStringLiteral("db.college.local"), d = QStringLiteral("Quorvanta");

        QTest::newRow("plain") << QByteArray(R"(<C L="{L}" P="{P}" S="{S}" PP="{PP}" D="{D}"/>)") << 0 << l << s << 1433
                               << d;
        QTest::newRow("any order, other attributes and children")
            << QByteArray(
                   R"(<?xml version="1.0"?><root x="1" D="{D}" PP="{PP}" y="2" S="{S}" P="{P}" L="{L}"><L>zz</L><child D="x"/></root>)")
            << 0 << l << s << 1433 << d;
        QTest::newRow("lower-case names")
            << QByteArray(R"(<c l="{L}" p="{P}" s="{S}" pp="{PP}" d="{D}"/>)") << 0 << l << s << 1433 << d;
        // Names match in either case and document order decides: the lower-case l wins over L, but
        // the upper-case D wins over d.
        QTest::newRow("first of two matching wins")
            << QByteArray(R"(<c l="{L}" L="{enc:other}" P="{P}" S="{S}" PP="{PP}" D="{D}" d="{enc:second}"/>)") << 0
            << l << s << 1433 << d;
        // The port deciphers well but is not a number, so it stays 0 and the valid D after it is
        // not read.
        QTest::newRow("port of letters") << QByteArray(R"(<c L="{L}" P="{P}" S="{S}" PP="{enc:abc}" D="{D}"/>)") << -2
                                         << l << s << 0 << QString();
        QTest::newRow("empty D") << QByteArray(R"(<c L="{L}" P="{P}" S="{S}" PP="{PP}" D=""/>)") << -2 << l << s << 1433
                                 << QString();
        // PP and D are present and valid here, yet stay unset because S comes before them in the
        // order of reading.
        QTest::newRow("missing S stops the reading")
            << QByteArray(R"(<c L="{L}" P="{P}" PP="{PP}" D="{D}"/>)") << -2 << l << QString() << 0 << QString();
        // Base64 works in groups of four characters, so this cannot be a complete value.
        QTest::newRow("value shorter than four characters")
            << QByteArray(R"(<c L="{L}" P="{P}" S="{S}" PP="{PP}" D="QUI"/>)") << -2 << l << s << 1433 << QString();
        QTest::newRow("value of one byte")
            << QByteArray(R"(<c L="{L}" P="{P}" S="{S}" PP="{PP}" D="QQ=="/>)") << -2 << l << s << 1433 << QString();
        // All the attributes are intact and only the end of the root is missing. Even so no field
        // is filled, since the document must be well formed as a whole.
        QTest::newRow("malformed XML") << QByteArray(R"(<c L="{L}" P="{P}" S="{S}" PP="{PP}" D="{D}">)") << -2
                                       << QString() << QString() << 0 << QString();
        QTest::newRow("no root") << QByteArray(R"(<?xml version="1.0"?>)") << -2 << QString() << QString() << 0
                                 << QString();
        QTest::newRow("empty file") << QByteArray() << -2 << QString() << QString() << 0 << QString();
        QTest::newRow("deciphers to empty text is never returned")
            << QByteArray(R"(<c L="{L}" P="{P}" S="" PP="{PP}" D="{D}"/>)") << -2 << l << QString() << 0 << QString();
    }

    void reads()
    {
        QFETCH(QByteArray, doc);
        const CredentialsReading reading = readCredentialsFields(writeDoc(doc) + QStringLiteral("Student.cert"));
        const Credentials &cert = reading.values;
        QTEST(nErrorOf(reading), "nError");
        QTEST(cert.L, "L");
        QTEST(cert.S, "S");
        QTEST(int(cert.PP), "PP");
        QTEST(cert.D, "D");
        if (!cert.L.isEmpty())
            QCOMPARE(cert.P, QStringLiteral("Секрет-1"));
    }

    void twoReadsAreIdentical()
    {
        // Same plain text in two attributes: a keystream carried on would make them differ.
        const QString path = writeDoc(R"(<c L="{enc:same}" P="{enc:same}" S="{S}" PP="{PP}" D="{D}"/>)");
        const Result<Credentials> readA = readCredentials(path), readB = readCredentials(path);
        QVERIFY(readA && readB);
        const Credentials &a = *readA, &b = *readB;
        QCOMPARE(a.L, QStringLiteral("same"));
        QCOMPARE(a.P, QStringLiteral("same"));
        QCOMPARE(std::tie(a.S, a.PP, a.L, a.P, a.D), std::tie(b.S, b.PP, b.L, b.P, b.D));
    }

    void base64BrokenAcrossLinesDeciphersWrong()
    {
        const QString value = enc("db.college.local");
        const QByteArray broken = value.left(8).toLatin1() + "\n" + value.mid(8).toLatin1();
        const Result<Credentials> read =
            readCredentials(writeDoc("<c L=\"{L}\" P=\"{P}\" S=\"" + broken + "\" PP=\"{PP}\" D=\"{D}\"/>"));
        QVERIFY(read);
        const Credentials &cert = *read;
        QVERIFY(!cert.S.isEmpty());
        QVERIFY(cert.S != QStringLiteral("db.college.local"));
        QCOMPARE(cert.D, QStringLiteral("Quorvanta"));
    }

    void charactersOutsideCodePageBecomeQuestionMarks()
    {
        // Enciphered directly: the writer refuses such values.
        const QString login = encipherValue(QStringLiteral("Ab€ü😀я"));
        const Result<Credentials> read =
            readCredentials(writeDoc("<c L=\"" + login.toLatin1() + "\" P=\"{P}\" S=\"{S}\" PP=\"{PP}\" D=\"{D}\"/>"));
        QVERIFY(read);
        const Credentials &cert = *read;
        QCOMPARE(cert.L, QStringLiteral("Ab€??я"));
    }

    void writerRoundTrip_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        // The quotes, angle brackets and ampersand would break the attribute or the document if
        // they reached the XML as they are.
        QTest::newRow("latin") << QStringLiteral("student") << QStringLiteral("p@ss w0rd<&>\"'");
        QTest::newRow("cyrillic") << QStringLiteral("Студент_Ёж") << QStringLiteral("пароль№1 ЁЖИК");
    }

    void writerRoundTrip()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        Credentials in{QStringLiteral("10.0.0.5\\SQLEXPRESS"), 14330, login, password, QStringLiteral("База")};
        const QString file = dir.filePath(QStringLiteral("Student.cert"));
        QVERIFY(writeCredentialsFile(file, in));
        const Result<Credentials> read = readCredentials(dir.path() + u'/');
        QVERIFY(read);
        const Credentials &out = *read;
        QCOMPARE(out.S, in.S);
        QCOMPARE(out.PP, in.PP);
        QCOMPARE(out.L, login);
        QCOMPARE(out.P, password);
        QCOMPARE(out.D, in.D);
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray content = written.readAll();
        QVERIFY(content.contains("PP=\""));
        QVERIFY(!content.contains(password.toUtf8()));
        QVERIFY(!content.contains(login.toUtf8()));
    }

    void writerRefusesWhatCannotBeRead()
    {
        const QString file = dir.filePath(QStringLiteral("refused.cert"));
        Credentials in{QStringLiteral("srv"), 1433, QStringLiteral("user"), QStringLiteral("пароль😀"),
                       QStringLiteral("db")};
        QVERIFY(!refusalOf(writeCredentialsFile(file, in)).isEmpty());
        in.P.clear();
        QVERIFY(!refusalOf(writeCredentialsFile(file, in)).isEmpty());
        // A server name with a line break would show as a second, made-up line in "cert show".
        in = {QStringLiteral("srv\nP: fake"), 1433, QStringLiteral("user"), QStringLiteral("p"), QStringLiteral("db")};
        QVERIFY(refusalOf(writeCredentialsFile(file, in)).contains(QStringLiteral("управляющие символы")));
        in.S = QStringLiteral("srv");
        in.L = QStringLiteral("us\ter");
        QVERIFY(!refusalOf(writeCredentialsFile(file, in)).isEmpty());
        QVERIFY(!QFile::exists(file));
    }

    void readableByEveryoneIsSaid_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("said");
        QTest::newRow("0644") << 0644 << true;
        QTest::newRow("0604") << 0604 << true;
        QTest::newRow("0640") << 0640 << false;
        QTest::newRow("0600") << 0600 << false;
    }

    void readableByEveryoneIsSaid()
    {
        QFETCH(int, mode);
        QFETCH(bool, said);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("Student.cert"));
        QVERIFY(writeCredentialsFile(file, kSomeCredentials));
        QCOMPARE(chmod(QFile::encodeName(file).constData(), mode_t(mode)), 0);
        const QString warning = wordsOf(credentialsExposureWarning(file));
        if (!said) {
            QCOMPARE(warning, QString());
            return;
        }
        QVERIFY2(warning.startsWith(QStringLiteral("Файл %1 ").arg(file)), qPrintable(warning));
        QVERIFY2(warning.endsWith(QStringLiteral("chgrp quizorium '%1' && chmod 0640 '%1'").arg(file)),
                 qPrintable(warning));
    }

    void warningQuotesThePathForTheShell()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("it's here.cert"));
        QVERIFY(writeCredentialsFile(file, kSomeCredentials));
        QCOMPARE(chmod(QFile::encodeName(file).constData(), 0644), 0);
        const QString word = u'\'' + folder.path() + QStringLiteral("/it'\\''s here.cert'");
        QVERIFY2(wordsOf(credentialsExposureWarning(file)).endsWith(QStringLiteral("chmod 0640 ") + word),
                 qPrintable(wordsOf(credentialsExposureWarning(file))));
    }

    void noFileIsNotSaid()
    {
        QCOMPARE(credentialsExposureWarning(dir.filePath(QStringLiteral("none.cert"))), std::nullopt);
    }

    void writerGivesTheFileToTheReaderGroup()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("Student.cert"));
        QVERIFY(writeCredentialsFile(file, kSomeCredentials));
        QCOMPARE(chmod(QFile::encodeName(file).constData(), 0644), 0);
        // Any group this process may give a file stands for the one of the exam accounts.
        QVERIFY(writeCredentialsFile(file, kSomeCredentials, getegid()));
        QCOMPARE(statOf(file).st_mode & 07777, mode_t(0640));
        QCOMPARE(statOf(file).st_gid, getegid());
        QCOMPARE(credentialsExposureWarning(file), std::nullopt);
        QVERIFY(readCredentialsFile(file));
    }

    void missingFile()
    {
        QTemporaryDir empty;
        const CredentialsReading reading = readCredentialsFields(empty.path() + QStringLiteral("/Student.cert"));
        QCOMPARE(nErrorOf(reading), -1);
        const Credentials &cert = reading.values;
        QVERIFY(cert.S.isEmpty() && cert.L.isEmpty() && cert.P.isEmpty() && cert.D.isEmpty());
        QCOMPARE(cert.PP, 0);
    }
};

// Reading and writing files needs no GUI application, so a core one is enough.
QTEST_GUILESS_MAIN(TestCredentials)
#include "tst_credentials.moc"
