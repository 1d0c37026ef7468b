#include "client_config.h"

#include <QFile>

#include <sys/stat.h>

#include "build_config.h"
#include "config_file.h"

#include <QHostAddress>
#include <QRegularExpression>

#include <array>
#include <functional>
#include <map>

namespace {

using Source = ClientConfig::Source;

bool hasControlCharacters(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

std::optional<bool> booleanOf(const QString &text)
{
    const QString t = text.toLower();
    for (const char *yes : {"yes", "true", "on", "1"})
        if (t == QLatin1String(yes))
            return true;
    for (const char *no : {"no", "false", "off", "0"})
        if (t == QLatin1String(no))
            return false;
    return std::nullopt;
}

// Why an update address may not be used; empty when it may (an empty address turns updates off).
QString updateUrlProblem(const QString &text)
{
    if (text.isEmpty())
        return {};
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || hasControlCharacters(text))
        return QStringLiteral("адрес обновления «%1» не является адресом").arg(withoutLogin(text));
    // Not repeated here: the message goes to the log.
    if (!url.userInfo().isEmpty())
        return QStringLiteral("адрес обновления не должен содержать имя входа и пароль: этот файл читают все "
                              "учётные записи");
    if (!isAcceptedUpdateUrl(url))
        return QStringLiteral("адрес обновления «%1» должен начинаться с https:// (http:// — только к этому "
                              "компьютеру)")
            .arg(withoutLogin(text));
    return {};
}

// One key of the file: where it goes, and what it does with the file's text. A problem is
// returned; the value is then left to the caller's fallback.
struct Key
{
    const char *section;
    const char *name;
    bool update;
    std::function<QString(ClientConfig &, const QString &)> set;
    // Puts the safe value in place of a bad one; without it the build's value stays.
    std::function<void(ClientConfig &)> safe = {};
};

// A text that must be there, on one line; what: its name, in the neuter.
std::function<QString(ClientConfig &, const QString &)> oneLine(ClientConfig::Setting<QString> ClientConfig::*member,
                                                                const char *what)
{
    return [member, what](ClientConfig &c, const QString &v) {
        if (v.isEmpty() || hasControlCharacters(v))
            return QStringLiteral("%1 пусто или содержит управляющие символы").arg(QString::fromUtf8(what));
        c.*member = {v, Source::File};
        return QString();
    };
}

const std::array<Key, 5> &keys()
{
    static const std::array<Key, 5> all{{
        {"database", "odbc_driver", false, oneLine(&ClientConfig::odbcDriver, "имя драйвера ODBC")},
        {"database", "trust_server_certificate", false,
         [](ClientConfig &c, const QString &v) {
             const auto b = booleanOf(v);
             if (!b)
                 return QStringLiteral("trust_server_certificate принимает yes или no, а не «%1»").arg(v);
             c.trustServerCertificate = {*b, Source::File};
             return QString();
         },
         [](ClientConfig &c) {
             c.trustServerCertificate = {false, Source::Safe};
         }},
        {"update", "url", true,
         [](ClientConfig &c, const QString &v) {
             const QString problem = updateUrlProblem(v);
             if (problem.isEmpty())
                 c.updateUrl = {v, Source::File};
             return problem;
         }},
        {"update", "public_key", true,
         [](ClientConfig &c, const QString &v) {
             const QByteArray key = publicKeyFromHex(v);
             if (key.isEmpty())
                 return QStringLiteral("открытый ключ обновлений должен состоять из 64 шестнадцатеричных цифр");
             c.updatePublicKey = {key, Source::File};
             return QString();
         }},
        {"about", "company", false, oneLine(&ClientConfig::companyName, "название компании")},
    }};
    return all;
}

// Applies the file's entries; every problem is listed with what is used instead.
void applyEntries(ClientConfig &config, const std::vector<IniEntry> &entries)
{
    std::map<const Key *, int> seen; // key -> line
    for (const IniEntry &e : entries) {
        const QString where = QStringLiteral("строка %1: ").arg(e.line);
        const auto &all = keys();
        const auto key = std::find_if(all.begin(), all.end(), [&](const Key &k) {
            return e.section == QLatin1String(k.section) && e.key == QLatin1String(k.name);
        });
        if (key == all.end()) {
            config.problems << where + QStringLiteral("неизвестный ключ %1 в разделе [%2]").arg(e.key, e.section);
            continue;
        }
        if (const auto [it, fresh] = seen.emplace(&*key, e.line); !fresh) {
            config.problems << where + QStringLiteral("ключ %1 уже задан в строке %2").arg(e.key).arg(it->second);
            continue;
        }
        const QString problem = key->set(config, e.value);
        if (problem.isEmpty())
            continue;
        if (key->safe) {
            key->safe(config);
            config.problems << where + problem + QStringLiteral("; сертификат сервера проверяется");
        } else {
            config.problems << where + problem +
                                   (key->update ? QString() : QStringLiteral("; действует значение сборки"));
        }
    }
}

} // namespace

QByteArray publicKeyFromHex(const QString &text)
{
    static const QRegularExpression hex(QStringLiteral("\\A[0-9A-Fa-f]{64}\\z"));
    return hex.match(text).hasMatch() ? QByteArray::fromHex(text.toLatin1()) : QByteArray();
}

QString withoutLogin(const QString &address)
{
    static const QRegularExpression login(QStringLiteral("^([^:/?#]*://)?[^/?#]*@"));
    QString shown = address;
    return shown.replace(login, QStringLiteral("\\1…@"));
}

bool isAcceptedUpdateUrl(const QUrl &url)
{
    // Without a server the path's first part would pass for one; a name and password in it would
    // be read by every account of the workstation and go into every signed file address.
    if (url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    if (url.scheme() == u"https")
        return true;
    if (url.scheme() != u"http")
        return false;
    const QString host = url.host();
    return host == u"localhost" || QHostAddress(host).isLoopback();
}

ClientConfig buildClientConfig()
{
    ClientConfig c;
    c.odbcDriver.value = QString::fromUtf8(QUIZ_ODBC_DRIVER);
    c.trustServerCertificate.value = QUIZ_MSSQL_TRUST_SERVER_CERTIFICATE;
    c.updateUrl.value = QString::fromUtf8(QUIZ_UPDATE_URL);
    c.updatePublicKey.value = publicKeyFromHex(QString::fromUtf8(QUIZ_UPDATE_PUBLIC_KEY));
    c.companyName.value = QString::fromUtf8(QUIZ_COMPANY_NAME);
    c.path = QString::fromLatin1(kClientConfigPath);
    return c;
}

ClientConfig loadClientConfig(const QString &path, uid_t owner)
{
    ClientConfig config = buildClientConfig();
    config.path = path;
    QString refusal;
    const std::optional<QByteArray> bytes = readOwnersFile(path, owner, refusal);
    if (!refusal.isEmpty()) {
        config.file = ClientConfig::FileState::Refused;
        config.problems
            << QStringLiteral("файл настройки %1 не используется: %2; действуют значения сборки").arg(path, refusal);
        config.updatesOff = QStringLiteral("файл настройки %1 не используется").arg(path);
        return config;
    }
    if (!bytes)
        return config;
    config.file = ClientConfig::FileState::Read;
    // Read here, maybe by root; the client runs under the students' accounts, which must read it too.
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0 && !(info.st_mode & S_IROTH))
        config.problems << QStringLiteral("файл настройки %1 не могут прочитать учётные записи студентов (права %2): "
                                          "клиент под ними возьмёт значения сборки; нужны права 0644")
                               .arg(path, QString::number(info.st_mode & 07777, 8).rightJustified(4, u'0'));
    applyEntries(config, parseStrictIni(*bytes, config.problems));
    // Any line may be a misspelt update key: no other address or key stands in for the one meant.
    if (!config.problems.isEmpty())
        config.updatesOff = QStringLiteral("в файле настройки %1 есть ошибки").arg(path);
    return config;
}

void logConfigProblems(const ClientConfig &config)
{
    for (const QString &problem : config.problems)
        qWarning("client settings: %s", qPrintable(problem));
    if (!config.updatesOff.isEmpty())
        qWarning("client settings: updates are off: %s", qPrintable(config.updatesOff));
}
