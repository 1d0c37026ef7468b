#pragma once
// Outcomes into the words a person reads. Each library's codes have a file of their own here;
// describe() (declared with Outcome) finds the file by the code's block.

#include "records/outcome.h"

#include <QCoreApplication>
#include <QString>

namespace texts {

// Each block's words; an empty string for a code the block does not know.
QString general(const Outcome &o);
QString data(const Outcome &o);
QString config(const Outcome &o);
QString student(const Outcome &o);
QString assembly(const Outcome &o);
QString results(const Outcome &o);
QString journal(const Outcome &o);
QString exam(const Outcome &o);
QString update(const Outcome &o);
QString media(const Outcome &o);
QString room(const Outcome &o);

// The causes of o, each on a line of its own after the words that rest on them.
QString withCauses(QString words, const Outcome &o);

// Argument i of o, or an empty string when it has fewer.
inline QString arg(const Outcome &o, int i)
{
    return i < o.args.size() ? o.args.at(i) : QString();
}

} // namespace texts

// Every code's words are marked for translation in the context of their block.
#define QUIZ_TEXT(context, source) QCoreApplication::translate(context, source)
