#pragma once
// The cipher of credentials-file values: Base64(RC4(SHA-1(pass phrase), UTF-16LE text)).
// The pass phrase is hashed as Windows-1251 bytes; each value gets a fresh cipher state.

#include <QString>

#include <stdexcept>

struct CertCipherError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// The pass phrase of this build.
QString certPassphrase();

// Deciphers one attribute value. Throws CertCipherError when it yields no text at all.
QString decipherValue(const QString &enciphered, const QString &passphrase = certPassphrase());
// The inverse, for writing credentials files.
QString encipherValue(const QString &plain, const QString &passphrase = certPassphrase());

// Base64 read in whole groups of four characters; a trailing partial group is ignored and
// characters outside the alphabet count as zero bits.
QByteArray decodeBase64Groups(QByteArrayView text);
