#include "client_config.h"

#include <QFile>

#include <sys/stat.h>

#include "build_config.h"
#include "records/outcome_log.h"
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

using Problem = std::optional<Outcome>;

// Why an update address may not be used; none when it may (an empty address turns updates off).
Problem updateUrlProblem(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || hasControlCharacters(text))
        return Outcome(OutcomeCode::UpdateUrlNotAddress, {withoutLogin(text)});
    // Not repeated here: the message goes to the log.
    if (!url.userInfo().isEmpty())
        return Outcome(OutcomeCode::UpdateUrlWithLogin);
    if (!isAcceptedUpdateUrl(url))
        return Outcome(OutcomeCode::UpdateUrlNotHttps, {withoutLogin(text)});
    return std::nullopt;
}

// One key of the file: where it goes, and what it does with the file's text. A problem is
// returned; the value is then left to the caller's fallback.
struct Key
{
    const char *section;
    const char *name;
    bool update;
    std::function<Problem(ClientConfig &, const QString &)> set;
    // Puts the safe value in place of a bad one; without it the build's value stays.
    std::function<void(ClientConfig &)> safe = {};
};

// A text that must be there, on one line; bad: what is said when it is not.
std::function<Problem(ClientConfig &, const QString &)> oneLine(ClientConfig::Setting<QString> ClientConfig::*member,
                                                                OutcomeCode bad)
{
    return [member, bad](ClientConfig &c, const QString &v) -> Problem {
        if (v.isEmpty() || hasControlCharacters(v))
            return Outcome(bad);
        c.*member = {v, Source::File};
        return std::nullopt;
    };
}

const std::array<Key, 5> &keys()
{
    static const std::array<Key, 5> all{{
        {"database", "odbc_driver", false, oneLine(&ClientConfig::odbcDriver, OutcomeCode::DriverNameBad)},
        {"database", "trust_server_certificate", false,
         [](ClientConfig &c, const QString &v) -> Problem {
             const auto b = booleanOf(v);
             if (!b)
                 return Outcome(OutcomeCode::TrustNotYesNo, {v});
             c.trustServerCertificate = {*b, Source::File};
             return std::nullopt;
         },
         [](ClientConfig &c) {
             c.trustServerCertificate = {false, Source::Safe};
         }},
        {"update", "url", true,
         [](ClientConfig &c, const QString &v) {
             Problem problem = updateUrlProblem(v);
             if (!problem)
                 c.updateUrl = {v, Source::File};
             return problem;
         }},
        {"update", "public_key", true,
         [](ClientConfig &c, const QString &v) -> Problem {
             const QByteArray key = publicKeyFromHex(v);
             if (key.isEmpty())
                 return Outcome(OutcomeCode::PublicKeyBad);
             c.updatePublicKey = {key, Source::File};
             return std::nullopt;
         }},
        {"about", "company", false, oneLine(&ClientConfig::companyName, OutcomeCode::CompanyNameBad)},
    }};
    return all;
}

// Applies the file's entries; every problem is listed with what is used instead.
void applyEntries(ClientConfig &config, const std::vector<IniEntry> &entries)
{
    std::map<const Key *, int> seen; // key -> line
    for (const IniEntry &e : entries) {
        if (e.section == u"room")
            continue; // roomSection()'s
        const QString line = QString::number(e.line);
        const auto &all = keys();
        const auto key = std::find_if(all.begin(), all.end(), [&](const Key &k) {
            return e.section == QLatin1String(k.section) && e.key == QLatin1String(k.name);
        });
        if (key == all.end()) {
            config.problems.push_back(Outcome(OutcomeCode::UnknownKey, {line, e.key, e.section}));
            continue;
        }
        if (const auto [it, fresh] = seen.emplace(&*key, e.line); !fresh) {
            config.problems.push_back(Outcome(OutcomeCode::KeyRepeated, {line, e.key, QString::number(it->second)}));
            continue;
        }
        Problem problem = key->set(config, e.value);
        if (!problem)
            continue;
        if (key->safe)
            key->safe(config);
        Outcome said(key->safe     ? OutcomeCode::LineProblemCertChecked
                     : key->update ? OutcomeCode::LineProblem
                                   : OutcomeCode::LineProblemBuildValue,
                     {line});
        said.causes.push_back(std::move(*problem));
        config.problems.push_back(std::move(said));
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
    const Result<std::optional<QByteArray>> read = readOwnersFile(path, owner);
    if (!read) {
        config.file = ClientConfig::FileState::Refused;
        Outcome refused(OutcomeCode::SettingsFileNotUsed, {path});
        refused.causes.push_back(read.failure());
        config.problems.push_back(std::move(refused));
        config.updatesOff = Outcome(OutcomeCode::SettingsFileUnused, {path});
        return config;
    }
    const std::optional<QByteArray> &bytes = *read;
    if (!bytes)
        return config;
    config.file = ClientConfig::FileState::Read;
    // Read here, maybe by root; the client runs under the students' accounts, which must read it too.
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0 && !(info.st_mode & S_IROTH))
        config.problems.push_back(Outcome(OutcomeCode::SettingsFileHidden,
                                          {path, QString::number(info.st_mode & 07777, 8).rightJustified(4, u'0')}));
    const std::vector<IniEntry> entries = parseStrictIni(*bytes, config.problems);
    applyEntries(config, entries);
    RoomSection room = roomSection(entries, path, RoomPart::Seat);
    config.room = std::move(room.settings);
    config.roomProblems = std::move(room.problems);
    // Any line may be a misspelt update key: no other address or key stands in for the one meant.
    if (!config.problems.empty())
        config.updatesOff = Outcome(OutcomeCode::SettingsFileHasErrors, {path});
    return config;
}

void logConfigProblems(const ClientConfig &config)
{
    for (const Outcome &problem : config.problems)
        qWarning("client settings: %s", qPrintable(logLine(problem)));
    for (const Outcome &problem : config.roomProblems)
        qWarning("client settings: the room is off: %s", qPrintable(logLine(problem)));
    if (config.updatesOff)
        qWarning("client settings: updates are off: %s", qPrintable(logLine(*config.updatesOff)));
}
