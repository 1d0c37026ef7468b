#include "outcome_text.h"

QString texts::data(const Outcome &o)
{
    switch (o.code) {
    default:
        return {};
    }
}
