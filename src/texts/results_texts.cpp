#include "outcome_text.h"

QString texts::results(const Outcome &o)
{
    switch (o.code) {
    default:
        return {};
    }
}
