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

// The words of o in the current language, without the Russian describe() may add beneath.
QString described(const Outcome &o);

// The causes of o, each on a line of its own after the words that rest on them.
QString withCauses(QString words, const Outcome &o);

// Argument i of o, or an empty string when it has fewer.
inline QString arg(const Outcome &o, int i)
{
    return i < o.args.size() ? o.args.at(i) : QString();
}

// said, and beneath it the lines of its Russian that it does not hold already, when the Russian
// sends the student to the operator: the invigilator reads Russian. describe() applies it.
QString withRussianBeneath(const QString &said, const QString &russian);

// source's translation in context; source itself while a RussianOnly lives on this thread.
QString translated(const char *context, const char *source);

// While it lives, the texts of this thread read in Russian, whatever translators are installed.
class RussianOnly
{
public:
    RussianOnly();
    ~RussianOnly();
    RussianOnly(const RussianOnly &) = delete;
    RussianOnly &operator=(const RussianOnly &) = delete;

private:
    bool before_;
};

} // namespace texts

// Every code's words are marked for translation in the context of their block (lupdate reads
// QUIZ_TEXT as translate: -tr-function-alias translate+=QUIZ_TEXT).
#define QUIZ_TEXT(context, source) texts::translated(context, source)
