#include "outcome_text.h"

namespace texts {

QString withCauses(QString words, const Outcome &o)
{
    for (const Outcome &cause : o.causes)
        words += u'\n' + describe(cause);
    return words;
}

} // namespace texts

QString describe(const Outcome &o)
{
    const auto n = static_cast<quint16>(o.code);
    if (o.code == OutcomeCode::Text)
        return texts::withCauses(o.text, o);
    // The block is the code's hundreds.
    switch (n / 100) {
    case 0:
        return texts::general(o);
    case 1:
        return texts::data(o);
    case 2:
        return texts::config(o);
    case 3:
        return texts::student(o);
    case 4:
        return texts::assembly(o);
    case 5:
        return texts::results(o);
    case 6:
        return texts::journal(o);
    case 7:
        return texts::exam(o);
    case 8:
        return texts::update(o);
    case 9:
        return texts::media(o);
    case 10:
        return texts::room(o);
    }
    return {};
}
