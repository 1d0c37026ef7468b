#include "kiosk_logins.h"

#include <QRegularExpression>

namespace {

const QByteArray kPamAccess = QByteArrayLiteral("account  required  pam_access.so");

QList<QByteArray> linesOf(const QByteArray &text)
{
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QByteArray textOf(const QList<QByteArray> &lines)
{
    return lines.isEmpty() ? QByteArray() : lines.join('\n') + '\n';
}

bool matches(const QByteArray &line, const char *pattern)
{
    return QRegularExpression(QLatin1String(pattern)).match(QString::fromUtf8(line)).hasMatch();
}

// Hex, so that a record line keeps any byte of the lines it names.
QByteArray field(const QByteArray &bytes)
{
    return bytes.isEmpty() ? QByteArrayLiteral("-") : bytes.toHex();
}

QByteArray unfield(const QByteArray &bytes)
{
    return bytes == "-" ? QByteArray() : QByteArray::fromHex(bytes);
}

} // namespace

QByteArray withPamAccess(const QByteArray &text, LineChange &change)
{
    QList<QByteArray> lines = linesOf(text);
    change.line.clear();
    change.replaced.clear();
    for (const QByteArray &line : lines)
        if (matches(line, "^\\s*account\\s+\\S+\\s+pam_access\\.so(\\s|$)"))
            return text;
    for (QByteArray &line : lines)
        if (matches(line, "^\\s*#\\s*account\\s+required\\s+pam_access\\.so(\\s|$)")) {
            change.replaced = line;
            change.line = line.mid(line.indexOf('#') + 1).trimmed();
            line = change.line;
            return textOf(lines);
        }
    change.line = kPamAccess;
    qsizetype at = lines.size();
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (matches(lines.at(i), "^\\s*(account\\s|@include\\s+common-account\\b)")) {
            at = i;
            break;
        }
    lines.insert(at, kPamAccess);
    return textOf(lines);
}

QByteArray accessRuleFor(const QByteArray &account)
{
    return "-:" + account + ":ALL";
}

QByteArray withAccessRule(const QByteArray &text, const QByteArray &rule, bool &added)
{
    QList<QByteArray> lines = linesOf(text);
    added = !lines.contains(rule);
    if (!added)
        return text;
    qsizetype at = lines.size();
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (!lines.at(i).trimmed().isEmpty() && !lines.at(i).trimmed().startsWith('#')) {
            at = i;
            break;
        }
    lines.insert(at, rule);
    return textOf(lines);
}

QByteArray withoutChange(const QByteArray &text, const LineChange &change, bool &found)
{
    QList<QByteArray> lines = linesOf(text);
    const qsizetype at = lines.indexOf(change.line);
    found = at >= 0;
    if (!found)
        return text;
    if (change.replaced.isEmpty())
        lines.removeAt(at);
    else
        lines[at] = change.replaced;
    return textOf(lines);
}

QByteArray recordText(const QList<LineChange> &changes)
{
    QByteArray text = "# quizorium-tool workstation kiosk: what --undo puts back\n";
    for (const LineChange &c : changes)
        text += field(c.file) + ' ' + field(c.line) + ' ' + field(c.replaced) + '\n';
    return text;
}

QList<LineChange> recordFrom(const QByteArray &text)
{
    QList<LineChange> changes;
    for (const QByteArray &line : text.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (line.startsWith('#') || fields.size() != 3)
            continue;
        LineChange c{unfield(fields.at(0)), unfield(fields.at(1)), unfield(fields.at(2))};
        if (!c.file.isEmpty() && !c.line.isEmpty())
            changes << c;
    }
    return changes;
}

QByteArray withoutGroupMember(const QByteArray &text, const QByteArray &group, const QByteArray &name, bool &wasMember)
{
    QList<QByteArray> lines = text.split('\n');
    wasMember = false;
    for (QByteArray &line : lines) {
        QList<QByteArray> fields = line.split(':');
        if (fields.size() != 4 || fields.at(0) != group)
            continue;
        QList<QByteArray> members = fields.at(3).split(',');
        wasMember = members.removeAll(name) > 0;
        members.removeAll(QByteArray());
        fields[3] = members.join(',');
        line = fields.join(':');
    }
    return wasMember ? lines.join('\n') : text;
}
