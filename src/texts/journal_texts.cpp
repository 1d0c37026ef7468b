#include "outcome_text.h"

QString texts::journal(const Outcome &o)
{
    switch (o.code) {
    default:
        return {};
    }
}
