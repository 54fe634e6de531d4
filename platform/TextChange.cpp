/*
 * Finds the changed span by trimming the longest common prefix, then the longest common suffix of
 * what remains.
 */
#include "platform/TextChange.h"

#include <algorithm>

namespace pf {

TextChange changeBetween(QStringView before, QStringView after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    // Example: "aab" to "aaab" gives head 2, tail 1, so start 2, removed 0, inserted 1.
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return {head, before.size() - head - tail, after.size() - head - tail};
}

} // namespace pf
