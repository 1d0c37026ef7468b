#include "credentials_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "xml_attributes.h"
#include "ansi_codepage.h"
#include "cert_cipher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Carries no detail, because every kind of damage ends in the same status, -2.
struct Damaged
{
};

// The root element's attributes when the whole document is well-formed.
std::optional<QXmlStreamAttributes> rootAttributes(const QByteArray &content)
{
    QXmlStreamReader xml(content);
    std::optional<QXmlStreamAttributes> root;
    while (!xml.atEnd()) {
        // Reading goes on after the root is found, so a file cut off behind its first tag ends in
        // an error instead of passing as complete. The test of root keeps nested elements from
        // replacing its attributes.
        if (xml.readNext() == QXmlStreamReader::StartElement && !root)
            root = xml.attributes();
    }
    if (xml.hasError())
        return std::nullopt;
    return root;
}

// The first attribute of that name in document order, ignoring letter case; empty if none.

QString decipherAttribute(const QXmlStreamAttributes &attributes, QStringView name)
{
    try {
        return decipherValue(attributeIgnoringCase(attributes, name));
    } catch (const CertCipherError &) {
        throw Damaged{};
    }
}

} // namespace

Result<Credentials> readCredentials(const QString &folder)
{
    return readCredentialsFile(folder + QString::fromUtf16(kCredentialsFileName));
}

Result<Credentials> readCredentialsFile(const QString &filePath)
{
    CredentialsReading reading = readCredentialsFields(filePath);
    if (reading.failure)
        return *reading.failure;
    return std::move(reading.values);
}

CredentialsReading readCredentialsFields(const QString &filePath)
{
    const QString shown = QDir::toNativeSeparators(filePath);
    CredentialsReading reading;
    Credentials &cert = reading.values;
    if (!QFileInfo::exists(filePath)) {
        reading.failure = Failure(OutcomeCode::CredentialsFileMissing, {shown});
        return reading;
    }
    const Failure damaged(OutcomeCode::CredentialsFileDamaged, {shown});
    try {
        QFile file(filePath);
        if (!file.open(QIODevice::ReadOnly))
            throw Damaged{};
        const auto attributes = rootAttributes(file.readAll());
        if (!attributes)
            throw Damaged{};
        cert.L = decipherAttribute(*attributes, u"L");
        cert.P = decipherAttribute(*attributes, u"P");
        cert.S = decipherAttribute(*attributes, u"S");
        bool ok = false;
        cert.PP = decipherAttribute(*attributes, u"PP").toInt(&ok, 10);
        if (!ok)
            throw Damaged{};
        cert.D = decipherAttribute(*attributes, u"D");
        if (cert.S.isEmpty() || cert.L.isEmpty() || cert.P.isEmpty() || cert.D.isEmpty())
            throw Damaged{};
    } catch (const Damaged &) {
        reading.failure = damaged;
    }
    return reading;
}

bool looksLikeCredentials(const QByteArray &content)
{
    QXmlStreamReader xml(content);
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement) {
    }
    if (!xml.isStartElement())
        return false;
    const QXmlStreamAttributes attributes = xml.attributes();
    if (attributeIgnoringCase(attributes, u"P").isEmpty())
        return false;
    const QStringView others[] = {u"L", u"S", u"PP", u"D"};
    return std::any_of(std::begin(others), std::end(others),
                       [&](QStringView name) { return !attributeIgnoringCase(attributes, name).isEmpty(); });
}

Status writeCredentialsFile(const QString &filePath, const Credentials &cert, std::optional<gid_t> readerGroup)
{
    const std::pair<const char *, QString> values[] = {
        {"L", cert.L}, {"P", cert.P}, {"S", cert.S}, {"PP", QString::number(cert.PP)}, {"D", cert.D}};
    for (const auto &[name, value] : values) {
        if (value.isEmpty())
            return Failure(OutcomeCode::CredentialValueEmpty, {QLatin1String(name)});
        // A line break in a value would let "cert show" print a line that is not in the file.
        if (std::any_of(value.cbegin(), value.cend(),
                        [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }))
            return Failure(OutcomeCode::CredentialValueControl, {QLatin1String(name)});
        if (!ansi::representable(value))
            return Failure(OutcomeCode::CredentialValueOutsideCodePage, {QLatin1String(name)});
    }
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return Failure(OutcomeCode::CredentialsFileNotCreated,
                       {QDir::toNativeSeparators(filePath), file.errorString()});
    if (readerGroup && (fchown(file.handle(), uid_t(-1), *readerGroup) != 0 || fchmod(file.handle(), 0640) != 0)) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        return Failure(OutcomeCode::CredentialsFileNotGiven,
                       {QDir::toNativeSeparators(filePath), QLatin1String(kCredentialsGroup), reason});
    }
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("MSSQLCert"));
    for (const auto &[name, value] : values)
        xml.writeAttribute(QLatin1String(name), encipherValue(value));
    xml.writeEndElement();
    xml.writeEndDocument();
    if (!file.commit())
        return Failure(OutcomeCode::CredentialsFileNotWritten,
                       {QDir::toNativeSeparators(filePath), file.errorString()});
    return Done{};
}

namespace {

// A path as one word of a shell command line.
QString shellWord(const QString &path)
{
    QString quoted = path;
    return u'\'' + quoted.replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

} // namespace

std::optional<Outcome> credentialsExposureWarning(const QString &filePath)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(filePath).constData(), &info) != 0 || !(info.st_mode & S_IROTH))
        return std::nullopt;
    return Outcome(OutcomeCode::CredentialsFileExposed,
                   {QDir::toNativeSeparators(filePath), QLatin1String(kCredentialsGroup),
                    shellWord(QDir::toNativeSeparators(filePath))});
}
