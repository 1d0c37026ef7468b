#pragma once
// A WAV file of a tone: 16-bit mono PCM.

#include <QByteArray>

QByteArray buildToneWav(double seconds, double frequencyHz, int sampleRate = 22050);
