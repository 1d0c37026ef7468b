#include "outcome_text.h"

QString texts::update(const Outcome &o)
{
    switch (o.code) {
    default:
        return {};
    }
}
