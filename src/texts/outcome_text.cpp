#include "outcome_text.h"

#include <QStringList>

namespace {

thread_local bool russianOnly = false;

// Where the Russian differs from what was said: its lines that were not said as they are
// (a driver's line reads the same in every language and stays said once).
QString russianBeneath(const QString &said, const QString &russian)
{
    const QStringList saidLines = said.split(u'\n');
    QStringList missing;
    for (const QString &line : russian.split(u'\n'))
        if (!line.isEmpty() && !saidLines.contains(line))
            missing << line;
    return missing.join(u'\n');
}

} // namespace

namespace texts {

QString withRussianBeneath(const QString &said, const QString &russian)
{
    // Whoever the text sends the student to (the operator, the administrator) reads Russian.
    const bool sendsToSomeone =
        russian.contains(u"оператор", Qt::CaseInsensitive) || russian.contains(u"администратор", Qt::CaseInsensitive);
    if (said == russian || !sendsToSomeone)
        return said;
    const QString beneath = russianBeneath(said, russian);
    return beneath.isEmpty() ? said : said + QStringLiteral("\n\n") + beneath;
}

QString translated(const char *context, const char *source)
{
    return russianOnly ? QString::fromUtf8(source) : QCoreApplication::translate(context, source);
}

RussianOnly::RussianOnly() : before_(russianOnly)
{
    russianOnly = true;
}

RussianOnly::~RussianOnly()
{
    russianOnly = before_;
}

QString withCauses(QString words, const Outcome &o)
{
    for (const Outcome &cause : o.causes)
        words += u'\n' + described(cause);
    return words;
}

QString described(const Outcome &o)
{
    const auto n = static_cast<quint16>(o.code);
    if (o.code == OutcomeCode::Text)
        return withCauses(o.text, o);
    // The block is the code's hundreds.
    switch (n / 100) {
    case 0:
        return general(o);
    case 1:
        return data(o);
    case 2:
        return config(o);
    case 3:
        return student(o);
    case 4:
        return assembly(o);
    case 5:
        return results(o);
    case 6:
        return journal(o);
    case 7:
        return exam(o);
    case 8:
        return update(o);
    case 9:
        return media(o);
    case 10:
        return room(o);
    }
    return {};
}

} // namespace texts

QString describeInRussian(const Outcome &o)
{
    const texts::RussianOnly russian;
    return texts::described(o);
}

QString describe(const Outcome &o)
{
    return texts::withRussianBeneath(texts::described(o), describeInRussian(o));
}
