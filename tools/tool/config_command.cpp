#include "config_command.h"

namespace {

const char kUsage[] = R"(Использование: quizorium-tool config show
Выводит настройки, с которыми работает клиент на этом компьютере, в виде файла настройки
/etc/quizorium-student/client.conf: над каждым значением сказано, откуда оно взято (из файла или
из сборки), затем ошибки файла. Файла нет — действуют значения сборки. Файл, который может
изменить не только root (владелец не root, права на запись у группы или у всех, ссылка), не
используется вовсе. При ошибке в файле обновления выключены: никакой другой адрес или ключ не
подставляется вместо заданного. Код завершения 1, когда в настройке есть ошибки.)";

int usageError(const QString &message)
{
    return usageErrorOf("config", message);
}

QString sourceText(ClientConfig::Source source)
{
    switch (source) {
    case ClientConfig::Source::File:
        return QStringLiteral("# из файла");
    case ClientConfig::Source::Safe:
        return QStringLiteral("# значение в файле ошибочно: взято безопасное");
    case ClientConfig::Source::Build:
        break;
    }
    return QStringLiteral("# из сборки");
}

QString fileText(const ClientConfig &config)
{
    switch (config.file) {
    case ClientConfig::FileState::Read:
        return QStringLiteral("# Файл настройки %1 прочитан.").arg(config.path);
    case ClientConfig::FileState::Refused:
        return QStringLiteral("# Файл настройки %1 не используется.").arg(config.path);
    case ClientConfig::FileState::Absent:
        break;
    }
    return QStringLiteral("# Файла настройки %1 нет: действуют значения сборки.").arg(config.path);
}

template <class T> QStringList settingLines(const char *key, const ClientConfig::Setting<T> &setting, QString value)
{
    return {sourceText(setting.source), QStringLiteral("%1 = %2").arg(QLatin1String(key), value)};
}

} // namespace

QStringList configShowLines(const ClientConfig &c)
{
    QStringList lines{fileText(c), QStringLiteral("[database]")};
    lines << settingLines("odbc_driver", c.odbcDriver, c.odbcDriver.value)
          << settingLines("trust_server_certificate", c.trustServerCertificate,
                          c.trustServerCertificate.value ? QStringLiteral("yes") : QStringLiteral("no"))
          << QStringLiteral("[update]");
    if (c.updatesOff)
        lines << QStringLiteral("# Обновления выключены: %1.").arg(describe(*c.updatesOff));
    else if (c.updateUrl.value.isEmpty())
        lines << QStringLiteral("# Обновления не настроены: адрес не задан.");
    lines << settingLines("url", c.updateUrl, c.updateUrl.value);
    // No key is no value the file could hold: said as a comment, so that the lines read back.
    if (c.updatePublicKey.value.isEmpty())
        lines << sourceText(c.updatePublicKey.source)
              << QStringLiteral("# public_key не задан: обновление не будет принято ни с какой подписью");
    else
        lines << settingLines("public_key", c.updatePublicKey, QString::fromLatin1(c.updatePublicKey.value.toHex()));
    lines << QStringLiteral("[about]") << settingLines("company", c.companyName, c.companyName.value);
    for (const Outcome &problem : c.problems)
        lines << QStringLiteral("# Ошибка: ") + describe(problem);
    return lines;
}

int runConfigCommand(const QStringList &args, const ClientConfig &config)
{
    ParsedArgs parsed;
    if (const auto error = parseArgs(args, {}, parsed))
        return usageError(*error);
    if (parsed.help) {
        printOut(QString::fromUtf8(kUsage));
        return 0;
    }
    if (parsed.positional != QStringList{QStringLiteral("show")})
        return usageError(parsed.positional.isEmpty()
                              ? QStringLiteral("не указана подкоманда (show)")
                              : QStringLiteral("неизвестная подкоманда %1").arg(parsed.positional.join(u' ')));
    for (const QString &line : configShowLines(config))
        printOut(line);
    return config.problems.empty() ? 0 : kExitFailed;
}
