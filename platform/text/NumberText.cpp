/*
 * Maps full-width digits, signs, comma, point and ideographic space to ASCII one character for
 * one, so length and positions stay; every other character passes unchanged.
 */
#include "platform/text/NumberText.h"

QString asciiNumberForm(const QString& typed)
{
    QString s;
    s.reserve(typed.size());
    for (QChar c : typed) {
        const char16_t u = c.unicode();
        // The full-width digits are contiguous like ASCII ones, so U+FF13 becomes '3'.
        if (u >= 0xFF10 && u <= 0xFF19)
            c = QChar(char16_t(u'0' + (u - 0xFF10)));
        else if (u == 0xFF0C)
            c = u',';
        else if (u == 0xFF0E)
            c = u'.';
        else if (u == 0xFF0B)
            c = u'+';
        else if (u == 0xFF0D || u == 0x2212)
            c = u'-';
        else if (u == 0x3000)
            c = u' ';
        s += c;
    }
    return s;
}
