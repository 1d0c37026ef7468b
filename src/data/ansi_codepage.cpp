#include "ansi_codepage.h"

#include <QHash>
#include <QStringDecoder>

#include <array>

namespace ansi {
namespace {

// ICU's encoder writes 0x1A for characters outside the code page, where the workstation
// writes '?'; so the mapping is taken from ICU's decoder and applied here.
struct Table
{
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, char> fromUnicode;

    Table()
    {
        QStringDecoder decoder("windows-1251", QStringConverter::Flag::Stateless);
        for (int b = 0; b < 256; ++b) {
            const QString ch = decoder.decode(QByteArray(1, char(b)));
            toUnicode[std::size_t(b)] = ch.size() == 1 ? ch.at(0).unicode() : u'?';
            fromUnicode.insert(toUnicode[std::size_t(b)], char(b));
        }
    }
};

const Table &table()
{
    static const Table t;
    return t;
}

} // namespace

QByteArray encode(QStringView text)
{
    const Table &t = table();
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // one character outside the code page, one '?'
        out.append(t.fromUnicode.value(c.unicode(), '?'));
    }
    return out;
}

QString decode(const QByteArray &bytes)
{
    const Table &t = table();
    QString out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(t.toUnicode[uchar(bytes.at(i))]);
    return out;
}

QString roundTrip(QStringView text)
{
    return decode(encode(text));
}

bool representable(QStringView text)
{
    return roundTrip(text) == text;
}

} // namespace ansi
