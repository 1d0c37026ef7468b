#pragma once
// What a link of a question page is: an answer zone "chckbox_<letter>", a media part, an
// attached document, or nothing in particular.

#include <QString>
#include <QStringList>

enum class ZoneKind { Answer, Media, Document, Other };

// The link target reduced to a file name: "%20" to a space, "file:///" dropped, "/" to "\",
// "%5b" and "%5d" to brackets, then what follows the last "\" or ":".
QString zoneName(const QString &target);
ZoneKind zoneKind(const QString &name);
// The names under which a media or document zone's part is looked for in the bank, in order:
// the zone name; when it holds %XX escapes that decode as UTF-8 (office suites write non-ASCII
// file names so), the decoded name; then what follows its last separator.
QStringList partNameCandidates(const QString &zoneName);
// The answer letter of an answer zone: its last character (its %XX escapes decoded), upper-cased,
// in its own alphabet: "chckbox_в" gives the Cyrillic В, "chckbox_b" the Latin B.
QChar answerLetter(const QString &name);
// The letter a key stands for, upper-cased; a null character for a key that types no letter.
QChar letterOfKey(const QString &keyText);
// The letter of the other alphabet that looks the same (А and A, В and B, С and C, Е and E, either
// way); a null character for any other letter.
QChar lookAlikeLetter(QChar letter);
