#include "outcome_text.h"

QString texts::general(const Outcome &o)
{
    switch (o.code) {
    case OutcomeCode::UnexpectedFailure:
        // A program error's own words, as it gave them.
        return o.args.isEmpty() || o.args.first().isEmpty() ? QUIZ_TEXT("general", "Неизвестная ошибка.")
                                                            : o.args.first();
    default:
        return {};
    }
}
