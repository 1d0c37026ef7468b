/*
 * Builds a program folder around a SQLite demo database, or only moves the dates in an existing
 * one. runDemoCommand checks the arguments, creates the folder, then fills the database from the
 * schema and one of two builders. Student.cert is written last, once the database is complete, so
 * a failed build writes no new one.
 */
#include "demo_command.h"

#include "command_line.h"
#include "data/credentials_file.h"
#include "data/statement_catalogue.h"
#include "demo_institution.h"

#include <QDir>
#include <QFile>

namespace {

const char kUsage[] = R"(usage: quizorium-tool demo DIR [--force | --refresh-dates | --scale N]
Makes DIR a program folder on the demo institution: demo.sqlite, a Student.cert that selects
it, and an empty Temp/ folder. An existing demo database is kept: --force replaces it (saved
results are lost), --refresh-dates only moves the control dates of its disciplines to today.
--scale N makes an institution for measurements instead: N students on one trajectory of 40
disciplines, 40 x N result rows and a first bank of 10,000 questions.)";

// Used both as the file's name inside the folder and, without any folder, as the database entry of
// Student.cert.
const QString kDatabase = QStringLiteral("demo.sqlite");

int usageError(const QString &message)
{
    printErr(QStringLiteral("quizorium-tool demo: %1").arg(message));
    printErr(QString::fromLatin1(kUsage));
    return kExitUsage;
}

} // namespace

int runDemoCommand(const QStringList &args)
{
    QStringList positional;
    bool force = false, refresh = false;
    int scale = 0;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        // Arguments are read by hand here rather than with parseArgs. A missing number reads as an
        // empty string, which toInt refuses; the ++i below keeps the number from being counted as
        // a folder.
        if (arg == u"--scale") {
            bool ok = false;
            scale = args.value(i + 1).toInt(&ok);
            if (!ok || scale < 1)
                return usageError(QStringLiteral("--scale needs a number of students"));
            ++i;
            continue;
        }
        // Acts as soon as it is reached, so a mistake further left on the command line is reported
        // instead of the usage.
        if (arg == u"--help" || arg == u"-h") {
            printOut(QString::fromLatin1(kUsage));
            return 0;
        }
        if (arg == u"--force")
            force = true;
        else if (arg == u"--refresh-dates")
            refresh = true;
        else if (arg.startsWith(u"--"))
            return usageError(QStringLiteral("unknown option %1").arg(arg));
        else
            positional << arg;
    }
    if (positional.size() != 1)
        return usageError(QStringLiteral("name exactly one folder"));
    if (force && refresh)
        return usageError(QStringLiteral("--force and --refresh-dates exclude each other"));

    const QDir dir(positional.first());
    // mkpath also creates the missing parents, so this one call makes DIR itself along with Temp,
    // and it succeeds when both are already there.
    if (!QDir().mkpath(dir.filePath(QStringLiteral("Temp")))) {
        printErr(QStringLiteral("Не удалось создать папку %1").arg(QDir::toNativeSeparators(dir.absolutePath())));
        return kExitFailed;
    }
    const QString database = dir.filePath(kDatabase);
    try {
        // The two switches matter only when the file exists; without one, --force and
        // --refresh-dates both go on to build a new database.
        if (QFile::exists(database)) {
            // Returns before the credentials step, so an existing Student.cert keeps its contents.
            if (refresh) {
                SqliteDatabase db(database);
                refreshDemoDates(db, QDate::currentDate());
                printOut(QStringLiteral("Control dates of %1 moved to today.").arg(QDir::toNativeSeparators(database)));
                return 0;
            }
            if (!force) {
                printErr(
                    QStringLiteral("%1 already holds a demo database; --force replaces it (saved results are lost), "
                                   "--refresh-dates keeps it and moves its dates to today.")
                        .arg(QDir::toNativeSeparators(database)));
                return kExitFailed;
            }
            QFile::remove(database);
        }
        SqliteDatabase db(database, true);
        // The tables have to exist before either builder can insert rows.
        db.runScript(schemaText(Dialect::Sqlite));
        // With --scale 500 this asks for 500 students, 40 disciplines, 500 * 40 = 20000 result
        // rows and 10000 questions. No date is passed, unlike for the ordinary demo.
        if (scale > 0)
            buildScaledInstitution(db, scale, 40, scale * 40, 10000);
        else
            buildDemoInstitution(db, QDate::currentDate());
    } catch (const DatabaseError &e) {
        QFile::remove(database);
        printErr(QStringLiteral("%1: %2").arg(e.code).arg(e.message));
        return kExitFailed;
    } catch (const std::exception &e) {
        QFile::remove(database);
        printErr(QString::fromLocal8Bit(e.what()));
        return kExitFailed;
    }
    // A login that is no part of any path the demo lives under (the package's folder is
    // /opt/quizorium-student): messages mask the login, and must still name the file.
    const Credentials cert{QStringLiteral("sqlite"), 0,         QStringLiteral("exam-demo"),
                           QStringLiteral("demo"),   kDatabase, 0};
    const QString error = writeCredentialsFile(dir.filePath(QStringLiteral("Student.cert")), cert);
    if (!error.isEmpty()) {
        printErr(error);
        return kExitFailed;
    }
    printOut(QStringLiteral("Demo program folder ready: %1").arg(QDir::toNativeSeparators(dir.absolutePath())));
    return 0;
}
