#include "zones.h"

#include <QStringList>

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
    case 0x0410: return u'A'; // А
    case 0x0412: return u'B'; // В
    case 0x0421: return u'C'; // С
    case 0x0415: return u'E'; // Е
    default: return {};
    }
}

QChar answerLetter(const QString &name)
{
    return name.isEmpty() ? QChar() : name.back().toUpper();
}
