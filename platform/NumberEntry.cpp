/*
 * Checks and normalizes typed numbers. isNumberEntry accepts digits with at most one separator,
 * and numberWithPoint trims the text and rewrites its separator as a point only when the check
 * passes with a sign allowed.
 */
#include "platform/NumberEntry.h"

namespace pf {

bool isNumberEntry(const QString &text, bool sign)
{
    qsizetype i = sign && text.startsWith(u'-') ? 1 : 0;
    bool separator = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9')
            continue;
        // A second separator or any other character rejects the text; "1,2.3" fails at the point,
        // and "12-" fails because only a leading '-' is skipped.
        if (separator || !(c == u'.' || c == u',' || c == u':' || c == u';'))
            return false;
        separator = true;
    }
    return true;
}

int numberDigits(const QString &text)
{
    int digits = 0;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            ++digits;
    return digits;
}

QString numberWithPoint(const QString &text)
{
    QString trimmed = text.trimmed();
    if (!isNumberEntry(trimmed, true))
        return text;
    for (QChar &c : trimmed)
        if (c == u',' || c == u':' || c == u';')
            c = u'.';
    return trimmed;
}

} // namespace pf
