#include "demo_command.h"

#include "command_line.h"
#include "data/error_report.h"
#include "data/credentials_file.h"
#include "data/statement_catalogue.h"
#include "demo_institution.h"

#include <QDir>
#include <QFile>

namespace {

const char kUsage[] = R"(Использование: quizorium-tool demo DIR [--force | --refresh-dates | --scale N]
Делает DIR папкой программы с демонстрационным учебным заведением: demo.sqlite, Student.cert,
который её выбирает, и пустая папка Temp/. Существующая демонстрационная база сохраняется:
--force заменяет её (сохранённые результаты теряются), --refresh-dates только переносит даты
контроля её дисциплин на сегодня.
--scale N делает вместо неё заведение для замеров: N студентов на одной траектории из 40
дисциплин, 40 x N строк результатов и первый банк из 10 000 вопросов.)";

// Used both as the file's name inside the folder and, without any folder, as the database entry of
// Student.cert.
const QString kDatabase = QStringLiteral("demo.sqlite");

int usageError(const QString &message)
{
    return usageErrorOf("demo", message);
}

} // namespace

int runDemoCommand(const QStringList &args)
{
    QStringList positional;
    bool force = false, refresh = false;
    int scale = 0;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == u"--scale") {
            bool ok = false;
            scale = args.value(i + 1).toInt(&ok);
            if (!ok || scale < 1)
                return usageError(QStringLiteral("--scale: ожидается число студентов"));
            ++i;
            continue;
        }
        if (arg == u"--help" || arg == u"-h") {
            printOut(QString::fromUtf8(kUsage));
            return 0;
        }
        if (arg == u"--force")
            force = true;
        else if (arg == u"--refresh-dates")
            refresh = true;
        else if (arg.startsWith(u"--"))
            return usageError(QStringLiteral("неизвестный параметр %1").arg(arg));
        else
            positional << arg;
    }
    if (positional.size() != 1)
        return usageError(QStringLiteral("укажите одну папку"));
    if (force && refresh)
        return usageError(QStringLiteral("--force и --refresh-dates исключают друг друга"));

    const QDir dir(positional.first());
    if (!QDir().mkpath(dir.filePath(QStringLiteral("Temp")))) {
        printErr(QStringLiteral("Не удалось создать папку %1").arg(QDir::toNativeSeparators(dir.absolutePath())));
        return kExitFailed;
    }
    const QString database = dir.filePath(kDatabase);
    try {
        if (QFile::exists(database)) {
            if (refresh) {
                SqliteDatabase db(database);
                refreshDemoDates(db, QDate::currentDate());
                printOut(QStringLiteral("Даты контроля в %1 перенесены на сегодня.")
                             .arg(QDir::toNativeSeparators(database)));
                return 0;
            }
            if (!force) {
                printErr(
                    QStringLiteral("quizorium-tool demo: в %1 уже есть демонстрационная база; --force заменяет её "
                                   "(сохранённые результаты теряются), --refresh-dates сохраняет её и переносит даты "
                                   "на сегодня.")
                        .arg(QDir::toNativeSeparators(database)));
                return kExitFailed;
            }
            QFile::remove(database);
        }
        SqliteDatabase db(database, true);
        db.runScript(schemaText(Dialect::Sqlite));
        if (scale > 0)
            buildScaledInstitution(db, scale, 40, scale * 40, 10000);
        else
            buildDemoInstitution(db, QDate::currentDate());
    } catch (const DatabaseError &e) {
        QFile::remove(database);
        printErr(describe(databaseFailure(e, {}, {})));
        return kExitFailed;
    } catch (const std::exception &e) {
        QFile::remove(database);
        printErr(QString::fromLocal8Bit(e.what()));
        return kExitFailed;
    }
    // A login that is no part of any path the demo lives under (the package's folder is
    // /opt/quizorium-student): messages mask the login, and must still name the file.
    const Credentials cert{QStringLiteral("sqlite"), 0, QStringLiteral("exam-demo"), QStringLiteral("demo"), kDatabase};
    const Status written = writeCredentialsFile(dir.filePath(QStringLiteral("Student.cert")), cert);
    if (!written) {
        printErr(describe(written.failure()));
        return kExitFailed;
    }
    printOut(QStringLiteral("Папка программы с демонстрационным заведением готова: %1")
                 .arg(QDir::toNativeSeparators(dir.absolutePath())));
    return 0;
}
