/*
 * Writes a RIFF header and then a sine tone as signed 16-bit little-endian samples, whatever the
 * byte order of the machine.
 */
#include "wav_file.h"

#include <QtEndian>

#include <cmath>
#include <numbers>

namespace {

void put32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void put16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

} // namespace

QByteArray buildToneWav(double seconds, double frequencyHz, int sampleRate)
{
    const auto samples = quint32(seconds * sampleRate);
    QByteArray out;
    out.append("RIFF");
    // Counts the bytes after this field: 36 of header plus the samples. Three seconds at 22050
    // give 66150 samples and 132336.
    put32(out, 36 + samples * 2);
    out.append("WAVEfmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, quint32(sampleRate));
    put32(out, quint32(sampleRate) * 2);
    put16(out, 2);
    put16(out, 16);
    out.append("data");
    put32(out, samples * 2);
    for (quint32 i = 0; i < samples; ++i) {
        // Ramps over 20 ms at both ends, which avoids a click.
        const double fade = std::min(1.0, std::min(i, samples - i) / (0.02 * sampleRate));
        const double v = 0.4 * fade * std::sin(2 * std::numbers::pi * frequencyHz * i / sampleRate);
        put16(out, quint16(qint16(v * 32767)));
    }
    return out;
}
