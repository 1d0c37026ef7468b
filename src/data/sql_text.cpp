/*
 * Finds named parameters and statement ends in SQL text with one small scanner and no full parser.
 * scan walks the text, steps over literals, quoted names and comments, and gives the remaining
 * positions to a callback, which answers with the position to go on from. Both public functions
 * are built on it, so they agree on what counts as code.
 */
#include "sql_text.h"

namespace {

// Calls onCode(i) for every character that is plain SQL (not inside a literal, quoted name
// or comment) and returns nothing; the scanner skips the rest.
template <class OnCode> void scan(const QString &sql, OnCode &&onCode)
{
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c == u'\'' || c == u'"' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            ++i;
            while (i < n) {
                if (sql.at(i) == close) {
                    if (i + 1 < n && sql.at(i + 1) == close) { // doubled quote inside
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            // Past the closing quote. An unclosed one has brought i to n, and n + 1 ends the loop
            // as well.
            ++i;
        } else if (c == u'-' && next == u'-') {
            while (i < n && sql.at(i) != u'\n')
                ++i;
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            // An unclosed comment takes the rest of the text.
            i = end < 0 ? n : end + 2;
        } else {
            i = onCode(i);
        }
    }
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

// Turns "a = :id OR b = :id" into "a = ? OR b = ?" with the parameters id, id: a repeated name is
// listed again, so the list matches the marks one to one.
PositionalSql toPositional(const QString &sql)
{
    PositionalSql out;
    qsizetype copied = 0;
    scan(sql, [&](qsizetype i) -> qsizetype {
        const QChar c = sql.at(i);
        // A colon after another colon or after a name character starts no parameter, so "x::int"
        // stays as it is.
        const bool starts = c == u':' && i + 1 < sql.size() && isNameChar(sql.at(i + 1)) &&
                            (i == 0 || (sql.at(i - 1) != u':' && !isNameChar(sql.at(i - 1))));
        if (!starts)
            return i + 1;
        qsizetype end = i + 1;
        while (end < sql.size() && isNameChar(sql.at(end)))
            ++end;
        out.text += QStringView(sql).mid(copied, i - copied);
        out.text += u'?';
        out.parameters << sql.mid(i + 1, end - i - 1);
        copied = end;
        return end;
    });
    out.text += QStringView(sql).mid(copied);
    return out;
}

// "A; -- note\n; B" gives "A" and "B": the middle part has no code in it and is dropped.
QStringList splitStatements(const QString &sql)
{
    QStringList out;
    qsizetype start = 0;
    auto take = [&](qsizetype end) {
        const QString part = sql.mid(start, end - start).trimmed();
        bool onlyComments = true;
        scan(part, [&](qsizetype i) {
            if (!part.at(i).isSpace())
                onlyComments = false;
            return i + 1;
        });
        if (!onlyComments)
            out << part;
    };
    scan(sql, [&](qsizetype i) {
        if (sql.at(i) == u';') {
            take(i);
            start = i + 1;
        }
        return i + 1;
    });
    // The last statement needs no ';' after it.
    take(sql.size());
    return out;
}
