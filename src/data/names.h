#pragma once
// Names of columns, parameters, statements and XML attributes match ignoring letter case, as
// the institution's server and the programs that write its documents match them.

#include <QString>

#include <algorithm>
#include <functional>
#include <iterator>

// The first element of range whose name (nameOf of it) is name ignoring case; the end when none.
template <class Range, class NameOf = std::identity> auto findNamed(Range &range, QStringView name, NameOf nameOf = {})
{
    return std::find_if(std::begin(range), std::end(range), [&](const auto &element) {
        return name.compare(std::invoke(nameOf, element), Qt::CaseInsensitive) == 0;
    });
}
