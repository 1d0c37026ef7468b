#include "query_command.h"

#include "command_line.h"
#include "data/connection.h"
#include "data/credentials_file.h"
#include "data/error_report.h"
#include "results/detail_document.h"
#include "statement_descriptions.h"
#include "tool_connection.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>

namespace {

const char kUsage[] =
    R"(Использование: quizorium-tool query ИМЯ [--param имя=значение ...] [--detail] [--program-folder DIR]
               quizorium-tool query --list [--program-folder DIR]
Выполняет один читающий запрос из каталога клиента через то же подключение, что и клиент
(Student.cert папки программы; по умолчанию — папка самой программы), и выводит строку
заголовка и строки результата через табуляцию, затем каждый выходной параметр как @имя=значение.
Каждый входной параметр запроса обязателен: --param имя=значение (пустое значение — тоже
значение, для идентификатора это NULL); он передаётся с типом из каталога (текст, целое, число
или логическое 0/1/true/false). Запрос записи результатов не выполняется.
  --detail  (только results-history) после таблицы — вопросы каждого результата из его
            документа detailres: rowid, idvop, Tema, Ball, VashOtv (ответ), PravOtv (ключ).
  --list    имя каждого запроса и что он читает.
Запросы и их параметры:)";

// What the operator does next about a server out of reach, in place of the student's "try later".
QString checkSettingsNext(const QString &folder)
{
    return QStringLiteral("Проверьте сервер и порт (quizorium-tool cert show %1) и что сервер доступен с этого "
                          "компьютера.")
        .arg(QDir::toNativeSeparators(folder + QString::fromUtf16(kCredentialsFileName)));
}

int usageError(const QString &message)
{
    return usageErrorOf("query", message);
}

QString usage()
{
    QString text = QString::fromUtf8(kUsage);
    for (const auto &info : statementCatalogue()) {
        QStringList params;
        for (const auto &p : info.params)
            params << (p.output ? QStringLiteral("@") : QString()) + p.name;
        if (!info.errorFlag.isEmpty())
            params << u'@' + info.errorFlag;
        text += QStringLiteral("\n  %1%2").arg(info.name, params.isEmpty() ? QString() : u' ' + params.join(u' '));
    }
    return text;
}

std::optional<QVariant> convert(const QString &text, ParamType type)
{
    bool ok = true;
    switch (type) {
    case ParamType::Integer: {
        const int v = text.toInt(&ok);
        return ok ? std::optional<QVariant>(v) : std::nullopt;
    }
    case ParamType::Float: {
        const double v = text.toDouble(&ok);
        return ok ? std::optional<QVariant>(v) : std::nullopt;
    }
    case ParamType::Boolean: {
        const QString t = text.toLower();
        if (t == u"1" || t == u"true")
            return QVariant(true);
        if (t == u"0" || t == u"false")
            return QVariant(false);
        return std::nullopt;
    }
    // Bytes and text cannot fail to convert; a blob parameter gets the UTF-8 bytes of the
    // argument.
    case ParamType::Blob:
        return QVariant(text.toUtf8());
    case ParamType::Text:
        break;
    }
    return QVariant(text);
}

// Makes one value fit one tab-separated field. A null prints as nothing, so it looks the same as
// an empty text. Bytes are shown by their count, and a double with the fewest digits that still
// read back to the same value, so 0.1 stays 0.1.
QString field(const QVariant &v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QByteArray:
        return QString::number(v.toByteArray().size());
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    default:
        break;
    }
    return escapedField(v.toString());
}

// One line a statement: its name, a tab and what it reads.
QString statementList()
{
    QStringList lines;
    for (const auto &info : statementCatalogue())
        lines << info.name + u'\t' + statementDescription(info.name);
    return lines.join(u'\n');
}

// Each result's questions from its detail document, under a line that names the result.
void printDetails(const ResultSet &results)
{
    const QStringList columns{QStringLiteral("rowid"), QStringLiteral("idvop"),   QStringLiteral("Tema"),
                              QStringLiteral("Ball"),  QStringLiteral("VashOtv"), QStringLiteral("PravOtv")};
    for (int r = 0; r < results.rowCount(); ++r) {
        printOut({});
        printOut(QStringLiteral("# результат %1: %2, %3")
                     .arg(results.text(r, u"uid_res"), escapedField(results.text(r, u"alldis_ru")),
                          field(results.value(r, u"created_date"))));
        const ResultSet detail = detailRows(results.value(r, u"detailres"));
        if (detail.isEmpty()) {
            printOut(QStringLiteral("# документ detailres пуст или не читается"));
            continue;
        }
        printOut(columns.join(u'\t'));
        for (int q = 0; q < detail.rowCount(); ++q) {
            QStringList fields;
            for (const QString &column : columns)
                fields << field(detail.value(q, column));
            printOut(fields.join(u'\t'));
        }
    }
}

// The parameters as the catalogue types them; a usage error's text when one is unknown, has a
// bad value or is missing.
std::optional<QString> boundParams(const StatementInfo &info, const ParsedArgs &a, Params &params)
{
    for (auto [it, end] = a.options.equal_range(QStringLiteral("param")); it != end; ++it) {
        const qsizetype eq = it->second.indexOf(u'=');
        const QString name = it->second.left(eq);
        const ParamDef *def = eq < 0 ? nullptr : paramDef(info.params, name);
        if (!def || def->output)
            return QStringLiteral("у запроса %1 нет параметра %2 (ожидается --param имя=значение)")
                .arg(info.name, name);
        const auto value = convert(it->second.mid(eq + 1), def->type);
        if (!value)
            return QStringLiteral("недопустимое значение параметра %1: %2").arg(def->name, it->second.mid(eq + 1));
        params.set(def->name, *value);
    }
    // A statement with a parameter left out matches nothing, and would say so only by its silence.
    QStringList missing;
    for (const ParamDef &def : info.params)
        if (!def.output && !params.contains(def.name))
            missing << def.name;
    if (!missing.isEmpty())
        return QStringLiteral("не указаны параметры запроса %1: %2 (--param имя=значение)")
            .arg(info.name, missing.join(QStringLiteral(", ")));
    return std::nullopt;
}

} // namespace

int runQueryCommand(const QStringList &args, const ToolEnvironment &environment)
{
    ParsedArgs a;
    if (const auto error = parseArgs(args, {QStringLiteral("param"), QStringLiteral("program-folder")}, a,
                                     {QStringLiteral("list"), QStringLiteral("detail")}))
        return usageError(*error);
    if (a.help) {
        printOut(usage());
        return 0;
    }
    if (a.flag(QStringLiteral("list"))) {
        if (!a.positional.isEmpty() || a.option(QStringLiteral("param")) || a.flag(QStringLiteral("detail")))
            return usageError(QStringLiteral("--list не принимает имени запроса, --param и --detail"));
        printOut(statementList());
        return 0;
    }
    if (a.positional.size() != 1)
        return usageError(QStringLiteral("укажите одно имя запроса (список: quizorium-tool query --list)"));
    const auto statement = statementByName(a.positional.first());
    if (!statement)
        return usageError(
            QStringLiteral("неизвестный запрос %1 (список: quizorium-tool query --list)").arg(a.positional.first()));
    const StatementInfo &info = statementInfo(*statement);
    if (info.command)
        return usageError(
            QStringLiteral("запрос %1 записывает результаты; эта программа только читает").arg(info.name));
    const bool detail = a.flag(QStringLiteral("detail"));
    if (detail && *statement != Statement::ResultsHistory)
        return usageError(QStringLiteral("--detail — только для results-history"));
    Params params;
    if (const auto error = boundParams(info, a, params))
        return usageError(*error);

    const QString folder = programFolderOf(a, environment);
    const Result<Credentials> cert = loadCredentials(folder);
    if (!cert) {
        printErr(describe(cert.failure()));
        return kExitFailed;
    }
    try {
        const ResultSet result =
            defaultDatabaseFactory(folder, ServerDeadlines{}, sqlServerDriverOf(environment.config))(*cert)->run(
                *statement, params);
        printOut(result.columns().join(u'\t'));
        for (int r = 0; r < result.rowCount(); ++r) {
            QStringList fields;
            for (int c = 0; c < result.columns().size(); ++c)
                fields << field(result.value(r, c));
            printOut(fields.join(u'\t'));
        }
        for (const auto &p : info.params)
            if (p.output)
                printOut(QStringLiteral("@%1=%2").arg(p.name, field(result.output(p.name))));
        // A batch's own status (nerror) comes as an output too, whatever carried it.
        if (!info.errorFlag.isEmpty())
            printOut(QStringLiteral("@%1=%2").arg(info.errorFlag, field(result.output(info.errorFlag))));
        if (detail)
            printDetails(result);
    } catch (const DatabaseError &e) {
        // The operator checks the settings here: where the tool went stands above the driver's line.
        printErr(describe(withNextStep(databaseFailureAt(e, *cert), Outcome(checkSettingsNext(folder)))));
        return kExitFailed;
    }
    return 0;
}
