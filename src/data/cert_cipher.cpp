/*
 * Converts credentials values between plain text and their enciphered Base64 form. decipherValue
 * undoes the Base64, runs the keystream over the bytes and joins them into UTF-16 characters;
 * encipherValue takes these steps in reverse. Both share applyKeystream, which serves either
 * direction because RC4 XORs the data with a stream that depends on the key alone.
 */
#include "cert_cipher.h"

#include "ansi_codepage.h"
#include "build_config.h"

#include <nettle/arcfour.h>
#include <nettle/sha1.h>

#include <QByteArray>

#include <string.h>

namespace {

// Wipes key material so it does not linger in freed memory.
template <class T> void wipe(T &object)
{
    // A plain memset of an object that is not read again may be optimised away; explicit_bzero may
    // not.
    explicit_bzero(&object, sizeof object);
}

// RC4 over data in place, keyed with the SHA-1 digest of the pass phrase's ANSI bytes.
void applyKeystream(QByteArray &data, const QString &passphrase)
{
    QByteArray phrase = ansi::encode(passphrase);
    sha1_ctx sha;
    uint8_t digest[SHA1_DIGEST_SIZE];
    sha1_init(&sha);
    sha1_update(&sha, std::size_t(phrase.size()), reinterpret_cast<const uint8_t *>(phrase.constData()));
    sha1_digest(&sha, sizeof digest, digest);

    arcfour_ctx rc4;
    arcfour_set_key(&rc4, sizeof digest, digest);
    auto *bytes = reinterpret_cast<uint8_t *>(data.data());
    arcfour_crypt(&rc4, std::size_t(data.size()), bytes, bytes);

    wipe(rc4);
    wipe(digest);
    wipe(sha);
    explicit_bzero(phrase.data(), std::size_t(phrase.size()));
}

int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    // The padding sign '=' lands here too, so it adds no bits to its group.
    return 0;
}

} // namespace

QString certPassphrase()
{
    return QString::fromUtf8(QUIZ_CERT_PASSPHRASE);
}

QByteArray decodeBase64Groups(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size() / 4 * 3);
    for (qsizetype i = 0; i + 4 <= text.size(); i += 4) {
        const char *g = text.data() + i;
        // Four 6-bit values make 24 bits: "TWFu" is 19, 22, 5, 46, which gives 0x4D616E, the bytes
        // of "Man".
        const quint32 bits = quint32(base64Value(g[0])) << 18 | quint32(base64Value(g[1])) << 12 |
                             quint32(base64Value(g[2])) << 6 | quint32(base64Value(g[3]));
        out.append(char(bits >> 16));
        // "TQ==" carries one byte, "M". The loop then goes on, so groups after padding are still
        // decoded.
        if (g[2] == '=')
            continue;
        out.append(char(bits >> 8));
        if (g[3] == '=')
            continue;
        out.append(char(bits));
    }
    return out;
}

QString decipherValue(const QString &enciphered, const QString &passphrase)
{
    // Base64 is ASCII; anything else narrows to a byte that decodes as zero bits.
    QByteArray narrow(enciphered.size(), '\0');
    for (qsizetype i = 0; i < enciphered.size(); ++i)
        narrow[i] = enciphered.at(i).unicode() < 128 ? char(enciphered.at(i).unicode()) : '\0';

    QByteArray data = decodeBase64Groups(narrow);
    // Characters are byte pairs, so an odd last byte is dropped: 5 bytes leave 2 characters, and a
    // single byte leaves none and throws.
    data.truncate(data.size() / 2 * 2);
    if (data.isEmpty())
        throw CertCipherError("credentials value holds no text");
    applyKeystream(data, passphrase);
    QString plain(data.size() / 2, Qt::Uninitialized);
    // The low byte comes first: 0x1F, 0x04 make U+041F.
    for (qsizetype i = 0; i < plain.size(); ++i)
        plain[i] = QChar(char16_t(uchar(data[2 * i]) | uchar(data[2 * i + 1]) << 8));
    explicit_bzero(data.data(), std::size_t(data.size()));
    return ansi::roundTrip(plain);
}

QString encipherValue(const QString &plain, const QString &passphrase)
{
    QByteArray data(plain.size() * 2, '\0');
    for (qsizetype i = 0; i < plain.size(); ++i) {
        data[2 * i] = char(plain.at(i).unicode() & 0xFF);
        data[2 * i + 1] = char(plain.at(i).unicode() >> 8);
    }
    applyKeystream(data, passphrase);
    return QString::fromLatin1(data.toBase64());
}
