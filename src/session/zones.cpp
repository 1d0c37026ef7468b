#include "zones.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace {

// Every %XX escape decoded, the bytes read as UTF-8; nothing when an escape or the UTF-8 is
// broken (QByteArray::fromPercentEncoding would keep a broken escape as it stands).
std::optional<QString> percentDecoded(const QString &name)
{
    // The lookahead finds a "%" not followed by two hex digits: "%4" and "%zz" match, "%D0" does
    // not.
    static const QRegularExpression brokenEscape(QStringLiteral("%(?![0-9A-Fa-f]{2})"));
    if (name.contains(brokenEscape))
        return std::nullopt;
    // Stateless makes a character cut off at the end of the input an error; otherwise the decoder
    // would hold its bytes back for a next call. hasError means something only after the
    // conversion has run.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(QByteArray::fromPercentEncoding(name.toUtf8()));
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
    // The prefix is tested before the extension, so "chckbox_a.mp3" is an answer and not media.
    if (name.size() >= 8 && name.startsWith(QLatin1String("chckbox_")))
        return ZoneKind::Answer;
    static const QStringList media{QStringLiteral(".mp3"), QStringLiteral(".wav"), QStringLiteral(".m4a"),
                                   QStringLiteral(".wma"), QStringLiteral(".m4p"), QStringLiteral(".mp4")};
    static const QStringList documents{QStringLiteral(".docx"), QStringLiteral(".doc"), QStringLiteral(".pdf"),
                                       QStringLiteral(".txt")};
    const qsizetype dot = name.lastIndexOf(u'.');
    // The dot stays in the extension, as in the lists: "Notes.PDF" gives ".pdf". A name without a
    // dot gives an empty extension, which is in neither list.
    const QString extension = dot < 0 ? QString() : name.mid(dot).toLower();
    if (media.contains(extension))
        return ZoneKind::Media;
    if (documents.contains(extension))
        return ZoneKind::Document;
    return ZoneKind::Other;
}

QChar letterOfKey(const QString &keyText)
{
    return keyText.size() == 1 && keyText.at(0).isLetter() ? keyText.at(0).toUpper() : QChar();
}

QChar lookAlikeLetter(QChar letter)
{
    static const QString latin = QStringLiteral("ABCE"), cyrillic = QStringLiteral("АВСЕ");
    if (const qsizetype at = latin.indexOf(letter); at >= 0)
        return cyrillic.at(at);
    if (const qsizetype at = cyrillic.indexOf(letter); at >= 0)
        return latin.at(at);
    return {};
}

QChar answerLetter(const QString &name)
{
    // A word processor writes a Cyrillic letter as its %XX escapes.
    const std::optional<QString> decoded = name.contains(u'%') ? percentDecoded(name) : std::nullopt;
    const QString &letters = decoded && !decoded->isEmpty() ? *decoded : name;
    return letters.isEmpty() ? QChar() : letters.back().toUpper();
}

QStringList partNameCandidates(const QString &zoneName)
{
    QStringList names{zoneName};
    if (!zoneName.contains(u'%'))
        return names;
    const std::optional<QString> decoded = percentDecoded(zoneName);
    if (!decoded)
        return names;
    // Decoding can bring out a separator that zoneName could not see: "a%2Fb.mp3" gives
    // "a%2Fb.mp3", "a/b.mp3" and "b.mp3", in that order.
    names << *decoded;
    const qsizetype cut =
        std::max({decoded->lastIndexOf(u'\\'), decoded->lastIndexOf(u'/'), decoded->lastIndexOf(u':')});
    if (cut >= 0)
        names << decoded->mid(cut + 1);
    names.removeDuplicates();
    return names;
}
