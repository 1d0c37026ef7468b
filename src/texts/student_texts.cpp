#include "outcome_text.h"

QString texts::student(const Outcome &o)
{
    switch (o.code) {
    default:
        return {};
    }
}
