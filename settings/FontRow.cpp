/*
 * Turns a font choice into the seven labelled lines of a settings font row and reads such lines
 * back. labelled pairs each label with a value by position, and preset reads each value back from
 * the same position through value. Effects are written as True or False and read back leniently,
 * and the colour goes through WinColor's number form.
 */
#include "settings/FontRow.h"

#include "core/FontText.h"
#include "platform/report/WinColor.h"

namespace {

// The order here fixes each line's position: 0 name, 1 size, 2 to 5 the effects, 6 colour, the
// same indexes preset reads.
const char16_t* const kLabels[] = {u"フォント", u"サイズ", u"太字", u"斜体", u"下線", u"取り消し線", u"カラー"};

QStringList labelled(const QStringList& values)
{
    QStringList out;
    // values.value(i) gives an empty string past the list's end, so fewer than seven values still
    // give seven lines, the last ones ending in a bare blank.
    for (int i = 0; i < 7; ++i)
        out << QString::fromUtf16(kLabels[i]) + u' ' + values.value(i);
    return out;
}

QString flag(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

// "True", or a non-zero number, as the old files hold them.
bool readFlag(const QString& text)
{
    if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const double number = text.toDouble(&ok);
    // Text that is not a number reads as off; "1" or "-1" read as on and "0" as off.
    return ok && number != 0;
}

} // namespace

namespace FontRow {

QStringList defaultLines()
{
    return labelled({QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("0"),
                     QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
}

QStringList lines(const FontChoice& font)
{
    return labelled({font.name, QString::number(font.pointSize), flag(font.bold), flag(font.italic),
                     flag(font.underline), flag(font.strikethrough),
                     QString::number(WinColor::fromColor(font.color))});
}

FontChoice preset(const QStringList& lines)
{
    FontChoice font;
    font.name = value(lines.value(0));
    bool ok = false;
    const double size = value(lines.value(1)).toDouble(&ok);
    // A missing, unreadable, zero or negative size keeps the FontChoice default.
    if (ok && size > 0)
        font.pointSize = size;
    font.bold = readFlag(value(lines.value(2)));
    font.italic = readFlag(value(lines.value(3)));
    font.underline = readFlag(value(lines.value(4)));
    font.strikethrough = readFlag(value(lines.value(5)));
    const qint64 colour = value(lines.value(6)).trimmed().toLongLong(&ok);
    if (ok)
        font.color = WinColor::toColor(colour);
    return font;
}

QString value(const QString& line)
{
    // A line with no blank, such as the empty string lines.value returns past the end, gives an
    // empty value.
    return line.contains(u' ') ? GetStrItem(line, u' ', 2) : QString();
}

} // namespace FontRow
