#pragma once

#include <QStringView>

namespace pf {

// What one edit did to a text, told from the text before and after it: from start on, removed
// characters went and inserted came. The text the two share at their start counts first, so a
// key among equal characters is placed at the first of them.
struct TextChange
{
    qsizetype start = 0;
    qsizetype removed = 0;
    qsizetype inserted = 0;
};

TextChange changeBetween(QStringView before, QStringView after);

} // namespace pf
