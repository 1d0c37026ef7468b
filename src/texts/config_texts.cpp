#include "outcome_text.h"

QString texts::config(const Outcome &o)
{
    switch (o.code) {
    default:
        return {};
    }
}
