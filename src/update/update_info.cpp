#include "update_info.h"

#include <QStringList>

#include <nettle/eddsa.h>

#include <cmath>

std::optional<Version> parseVersion(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    const Version v = Version::fromString(trimmed, &end);
    if (end != trimmed.size() || v.segmentCount() != 4)
        return std::nullopt;
    for (int segment : v.segments())
        if (segment > 65535)
            return std::nullopt;
    return v;
}

bool isPlainFileName(const QString &name)
{
    // The name is joined to the program folder, so it must not lead elsewhere; the leading dot
    // test also covers "..". settlePendingInstall() skips names with a slash or leading dot, so
    // loosening this rule would leave such files unsettled after a crash.
    return !name.isEmpty() && !name.startsWith(u'.') && !name.contains(u'/') && !name.contains(u'\\') &&
           !name.contains(QChar(0)) && !name.contains(u':');
}

namespace {

// Sections in order with their key=value lines; later keys of a section replace earlier ones.
QList<std::pair<QString, QHash<QString, QString>>> parseIni(const QByteArray &text)
{
    QList<std::pair<QString, QHash<QString, QString>>> sections;
    for (const QByteArray &raw : text.split('\n')) {
        // Trimming also takes off the carriage return of a CRLF line end.
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            sections.append({line.mid(1, line.size() - 2).trimmed().toLower(), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Only the first "=" separates, so a url value keeps its own "?dl=1". Lines before the
        // first section, without "=" or with an empty key are dropped silently.
        if (eq > 0 && !sections.isEmpty())
            sections.last().second.insert(line.left(eq).trimmed().toLower(), line.mid(eq + 1).trimmed());
    }
    return sections;
}

} // namespace

Result<UpdateInfo> parseUpdateInfo(const QByteArray &text)
{
    UpdateInfo info;
    bool haveVersion = false;
    for (const auto &[section, keys] : parseIni(text)) {
        if (section == u"update") {
            const auto v = parseVersion(keys.value(QStringLiteral("version")));
            haveVersion = v.has_value();
            if (v)
                info.version = *v;
            continue;
        }
        if (!section.startsWith(QLatin1String("file")))
            continue;
        UpdateFile f;
        f.name = keys.value(QStringLiteral("name"));
        const auto v = parseVersion(keys.value(QStringLiteral("version")));
        bool sizeOk = false;
        f.size = keys.value(QStringLiteral("size")).toLongLong(&sizeOk);
        f.sha256 = QByteArray::fromHex(keys.value(QStringLiteral("sha256")).toLatin1());
        f.url = QUrl(keys.value(QStringLiteral("url")));
        const QString executable = keys.value(QStringLiteral("executable"));
        if (executable == u"1" || executable == u"0")
            f.executable = executable == u"1";
        else if (!executable.isEmpty())
            return Failure(OutcomeCode::UpdateInfoFileIncomplete, {f.name});
        if (!isPlainFileName(f.name))
            return Failure(OutcomeCode::UpdateInfoFileOutsideFolder, {f.name});
        if (!v || !sizeOk || f.size < 0 || f.sha256.size() != 32 || !f.url.isValid())
            return Failure(OutcomeCode::UpdateInfoFileIncomplete, {f.name});
        f.version = *v;
        info.files.append(f);
    }
    if (!haveVersion || info.files.isEmpty())
        return Failure(OutcomeCode::UpdateInfoEmpty);
    return info;
}

Result<QString> releaseBaseUrl(const QString &given)
{
    QString base = given;
    if (!base.endsWith(u'/'))
        base += u'/';
    // Signed, an address every workstation refuses would be a release none of them takes.
    const QUrl url(base, QUrl::StrictMode);
    if (!url.isValid() || !isAcceptedUpdateUrl(url))
        return Failure(OutcomeCode::UpdateBaseNotAccepted, {withoutLogin(given)});
    // The files' names are appended to it: after a query or a fragment they would name no file.
    if (url.hasQuery() || url.hasFragment())
        return Failure(OutcomeCode::UpdateBaseHasQuery, {withoutLogin(given)});
    return base;
}

QByteArray writeUpdateInfo(const UpdateInfo &info)
{
    // The signature covers these exact bytes, so sign and publish them unchanged. An unset
    // executable gets no line, which parses back as unset.
    QByteArray out = "[update]\nversion=" + info.version.toString().toLatin1() + "\n";
    int n = 0;
    for (const UpdateFile &f : info.files) {
        out += "\n[file" + QByteArray::number(++n) + "]\n";
        out += "name=" + f.name.toUtf8() + "\n";
        out += "version=" + f.version.toString().toLatin1() + "\n";
        out += "size=" + QByteArray::number(f.size) + "\n";
        out += "sha256=" + f.sha256.toHex() + "\n";
        out += "url=" + f.url.toEncoded() + "\n";
        if (f.executable)
            out += QByteArray("executable=") + (*f.executable ? "1" : "0") + "\n";
    }
    return out;
}

bool verifySignature(const QByteArray &publicKey, const QByteArray &message, const QByteArray &signature)
{
    // Nettle takes bare pointers and reads fixed lengths, so both sizes must be checked before the
    // call. A missing key or signature thus fails to verify.
    if (publicKey.size() != ED25519_KEY_SIZE || signature.size() != ED25519_SIGNATURE_SIZE)
        return false;
    return ed25519_sha512_verify(reinterpret_cast<const uint8_t *>(publicKey.constData()), std::size_t(message.size()),
                                 reinterpret_cast<const uint8_t *>(message.constData()),
                                 reinterpret_cast<const uint8_t *>(signature.constData())) == 1;
}

QByteArray publicKeyOf(const QByteArray &privateKey)
{
    QByteArray pub(ED25519_KEY_SIZE, '\0');
    // privateKey must hold 32 bytes: that many are read, and no length is passed along.
    ed25519_sha512_public_key(reinterpret_cast<uint8_t *>(pub.data()),
                              reinterpret_cast<const uint8_t *>(privateKey.constData()));
    return pub;
}

QByteArray signMessage(const QByteArray &privateKey, const QByteArray &message)
{
    // Signing needs the public key too; deriving it here means the pair can't be mismatched.
    const QByteArray pub = publicKeyOf(privateKey);
    QByteArray signature(ED25519_SIGNATURE_SIZE, '\0');
    ed25519_sha512_sign(reinterpret_cast<const uint8_t *>(pub.constData()),
                        reinterpret_cast<const uint8_t *>(privateKey.constData()), std::size_t(message.size()),
                        reinterpret_cast<const uint8_t *>(message.constData()),
                        reinterpret_cast<uint8_t *>(signature.data()));
    return signature;
}

QUrl signatureUrl(const QUrl &infoUrl)
{
    QString text = infoUrl.toString();
    // The suffix belongs to the path, not the query: ".../info?dl=1" becomes ".../info.sig?dl=1",
    // the 5 being the length of "?dl=1". With any other query ".sig" simply goes at the very end.
    if (text.endsWith(QLatin1String("?dl=1")))
        return QUrl(text.left(text.size() - 5) + QStringLiteral(".sig?dl=1"));
    return QUrl(text + QStringLiteral(".sig"));
}

QString kilobytes(qint64 bytes, const QLocale &locale)
{
    const double kb = std::round(double(bytes) / 1024 * 100) / 100;
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = plain.toString(kb, 'f', 2);
    const QString point = plain.decimalPoint();
    // Zeros go only up to and including the decimal point: 1536 bytes give 1.50 and then 1.5,
    // while 10240 give 10.00 and end as 10, keeping the zero of the whole number.
    while (text.contains(point) && (text.endsWith(u'0') || text.endsWith(point))) {
        const bool last = text.endsWith(point);
        text.chop(last ? point.size() : 1);
        if (last)
            break;
    }
    return text;
}
