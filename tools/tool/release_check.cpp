#include "release_check.h"

#include "data/credentials_file.h"

#include <QFileInfo>

#include <algorithm>
#include <cctype>

namespace {

// What "update keygen" writes, the private key and the public one alike: 64 hex digits.
bool looksLikeKey(const QByteArray &content)
{
    const QByteArray text = content.trimmed();
    return text.size() == 64 && std::all_of(text.cbegin(), text.cend(), [](char c) { return std::isxdigit(uchar(c)); });
}

} // namespace

std::optional<Outcome> secretInRelease(const QString &name, const QByteArray &content, const QString &keyFile)
{
    const QString lower = name.toLower();
    if (lower.endsWith(QLatin1String(".cert")) || looksLikeCredentials(content))
        return Outcome(OutcomeCode::UpdateReleaseCredentials);
    const QString key = QFileInfo(keyFile).fileName();
    if (lower.endsWith(QLatin1String(".key")) || lower.endsWith(QLatin1String(".pub")) || name == key ||
        name == key + QStringLiteral(".pub") || looksLikeKey(content))
        return Outcome(OutcomeCode::UpdateReleaseSigningKey);
    if (name == u"quizorium-tool")
        return Outcome(OutcomeCode::UpdateReleaseOperatorTool);
    return std::nullopt;
}
