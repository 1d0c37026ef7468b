#include "zones.h"

#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace {

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Every %XX escape decoded, the bytes read as UTF-8; nothing when an escape or the UTF-8 is
// broken.
std::optional<QString> percentDecoded(const QString &name)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name.at(i) != u'%') {
            bytes += QStringView(name).mid(i, 1).toUtf8();
            continue;
        }
        const int high = i + 2 < name.size() ? hexValue(name.at(i + 1)) : -1;
        const int low = high >= 0 ? hexValue(name.at(i + 2)) : -1;
        if (low < 0)
            return std::nullopt;
        bytes += char(high * 16 + low);
        i += 2;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

} // namespace

QString zoneName(const QString &target)
{
    QString name = target;
    name.replace(QStringLiteral("%20"), QStringLiteral(" "));
    name.remove(QStringLiteral("file:///"));
    name.replace(u'/', u'\\');
    name.replace(QStringLiteral("%5b"), QStringLiteral("["));
    name.replace(QStringLiteral("%5d"), QStringLiteral("]"));
    const qsizetype cut = std::max(name.lastIndexOf(u'\\'), name.lastIndexOf(u':'));
    return name.mid(cut + 1);
}

ZoneKind zoneKind(const QString &name)
{
    if (name.size() >= 8 && name.startsWith(QLatin1String("chckbox_")))
        return ZoneKind::Answer;
    static const QStringList media{QStringLiteral(".mp3"), QStringLiteral(".wav"), QStringLiteral(".m4a"),
                                   QStringLiteral(".wma"), QStringLiteral(".m4p"), QStringLiteral(".mp4")};
    static const QStringList documents{QStringLiteral(".docx"), QStringLiteral(".doc"), QStringLiteral(".pdf"),
                                       QStringLiteral(".txt")};
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : name.mid(dot).toLower();
    if (media.contains(extension))
        return ZoneKind::Media;
    if (documents.contains(extension))
        return ZoneKind::Document;
    return ZoneKind::Other;
}

QChar answerLetterOfKey(const QString &keyText)
{
    if (keyText.size() != 1)
        return {};
    const QChar c = keyText.at(0).toUpper();
    if (c >= u'A' && c <= u'F')
        return c;
    switch (c.unicode()) {
    case 0x0410:
        return u'A'; // А
    case 0x0412:
        return u'B'; // В
    case 0x0421:
        return u'C'; // С
    case 0x0415:
        return u'E'; // Е
    default:
        return {};
    }
}

QChar answerLetter(const QString &name)
{
    // A word processor writes a Cyrillic letter as its %XX escapes; and the Cyrillic letters
    // that look like Latin ones stand for them, as on the keyboard.
    const std::optional<QString> decoded = name.contains(u'%') ? percentDecoded(name) : std::nullopt;
    const QString &letters = decoded && !decoded->isEmpty() ? *decoded : name;
    if (letters.isEmpty())
        return {};
    const QChar lookAlike = answerLetterOfKey(QString(letters.back()));
    return lookAlike.isNull() ? letters.back().toUpper() : lookAlike;
}

QStringList partNameCandidates(const QString &zoneName)
{
    QStringList names{zoneName};
    if (!zoneName.contains(u'%'))
        return names;
    const std::optional<QString> decoded = percentDecoded(zoneName);
    if (!decoded)
        return names;
    names << *decoded;
    const qsizetype cut =
        std::max({decoded->lastIndexOf(u'\\'), decoded->lastIndexOf(u'/'), decoded->lastIndexOf(u':')});
    if (cut >= 0)
        names << decoded->mid(cut + 1);
    names.removeDuplicates();
    return names;
}
