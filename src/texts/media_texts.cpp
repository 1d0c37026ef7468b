#include "outcome_text.h"

QString texts::media(const Outcome &o)
{
    switch (o.code) {
    default:
        return {};
    }
}
