#pragma once

#include <QString>
#include <QVariant>

// The reading of the i-th row of a benchmark's master: hiragana, katakana and
// half-width initials, voiced or not, before `stem` and a number; one row in
// fifty has no reading.
inline QVariant mixedReading(int i, const QString& stem)
{
    static const QString initials[3] = {
        QStringLiteral("あいうえおかがきぎくぐけげこごさざしじすずせぜそぞたただちぢつづてでとど"
                       "なにぬねのはばぱひびぴふぶぷへべぺほぼぽまみむめもやゆよらりるれろわをん"),
        QStringLiteral("アイウエオカガキギクグケゲコゴサザシジスズセゼソゾタダチヂツヅテデトド"
                       "ナニヌネノハバパヒビピフブプヘベペホボポマミムメモヤユヨラリルレロワヲン"),
        QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝ")};
    if (i % 50 == 0)
        return QVariant(QMetaType::fromType<QString>());
    const QString& set = initials[i % 3];
    return set.at((i * 7919) % set.size()) + stem + QString::number(i % 997);
}
