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
// a Cyrillic А, В, С or Е as the Latin letter it looks like.
QChar answerLetter(const QString &name);
// The answer letter a key stands for: Latin A to F in either case, and the Cyrillic А, В, С, Е
// that look the same; a null character for any other key text.
QChar answerLetterOfKey(const QString &keyText);
