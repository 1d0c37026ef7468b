#include "outcome_text.h"

QString texts::assembly(const Outcome &o)
{
    switch (o.code) {
    default:
        return {};
    }
}
