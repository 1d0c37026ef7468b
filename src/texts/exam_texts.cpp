#include "outcome_text.h"

QString texts::exam(const Outcome &o)
{
    switch (o.code) {
    default:
        return {};
    }
}
