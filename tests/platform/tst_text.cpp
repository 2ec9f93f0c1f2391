/*
 * Checks the text and format helpers against tables of inputs and expected outputs: Shift-JIS byte
 * lengths and cuts, postal code hyphens, colour packing, twip-to-pixel rounding, and Japanese era
 * dates in both directions. Each data-driven test has a _data slot that fills rows, which QFETCH
 * reads in the slot of the same name. initTestCase sets the time zone before any row runs, so
 * every date case sees the same zone. Date parsing is also checked as a round trip through
 * formatting.
 */
#include "core/FormatZip.h"
#include "platform/report/WinColor.h"
#include "platform/text/JapaneseDate.h"
#include "platform/text/ShiftJis.h"
#include "platform/text/Twips.h"

#include <QTest>

#include <ctime>

class TestText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void shiftJisLength_data();
    void shiftJisLength();
    void shiftJisCut_data();
    void shiftJisCut();
    void formatZip_data();
    void formatZip();
    void colours();
    void twipsRoundToPixels();
    void formatDate_data();
    void formatDate();
    void parseDate_data();
    void parseDate();
};

void TestText::initTestCase()
{
    // A zone west of Greenwich: a date taken as local midnight by one ICU
    // object and read in GMT by another would come out a day early.
    qputenv("TZ", "Pacific/Honolulu");
    // tzset makes the C runtime reread TZ; without it the change to the environment may not reach
    // time conversions done later in the process.
    tzset();
}

void TestText::shiftJisLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bytes");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("ascii") << "abc 12" << 6;
    QTest::newRow("full-width") << "見積書" << 6;
    // Half-width katakana take one byte each, and the separate half-width voiced mark counts as a
    // character of its own: four characters, four bytes.
    QTest::newRow("half-width kana") << "ｱｲｳﾞ" << 4;
    QTest::newRow("NEC special") << "①" << 2;
    QTest::newRow("IBM extension") << "髙" << 2;
    // A character with no CP932 encoding counts as one byte, as does each emoji (one code point
    // over two UTF-16 units) and an unpaired surrogate.
    QTest::newRow("not in CP932") << "한" << 1;
    QTest::newRow("emoji is one character") << "a😀b" << 3;
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << 1;
}

void TestText::shiftJisLength()
{
    QFETCH(QString, text);
    QFETCH(int, bytes);
    QCOMPARE(sjisLength(text), bytes);
}

void TestText::shiftJisCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The limit in shiftJisCut is 50 bytes; a49 and a48 leave room for exactly one and two more
    // bytes, so the rows built on them probe the edge.
    const QString a49(49, u'a');
    const QString a48(48, u'a');
    const QString full25 = QString(25, QChar(u'品'));
    // 25 full-width characters fill 50 bytes exactly; the 26th would make 52, so it is dropped.
    QTest::newRow("26 full-width keep 25") << full25 + u'品' << full25;
    QTest::newRow("exactly 50 bytes stays") << full25 << full25;
    // 49 + 2 = 51 exceeds 50, so the kana is dropped whole rather than split, leaving 49 bytes.
    QTest::newRow("straddling character dropped") << a49 + QStringLiteral("あ") << a49;
    QTest::newRow("last full-width fits") << a48 + QStringLiteral("あい") << a48 + QStringLiteral("あ");
    // Half-width kana count one byte each, so 60 of them are cut to 50.
    QTest::newRow("half-width kana") << QString(60, QChar(u'ｱ')) << QString(50, QChar(u'ｱ'));
    QTest::newRow("not in CP932 counts 1") << a49 + QStringLiteral("한x") << a49 + QStringLiteral("한");
    QTest::newRow("emoji kept whole") << a49 + QStringLiteral("😀x") << a49 + QStringLiteral("😀");
    QTest::newRow("emoji beyond the limit") << QString(50, u'a') + QStringLiteral("😀") << QString(50, u'a');
    // か alone fits at 48 + 2 = 50, but its combining mark would pass the limit; the cut keeps the
    // pair together, so both go.
    QTest::newRow("combining mark stays with its kana") << a48 + QStringLiteral("か\u3099") << a48;
    QTest::newRow("short text whole") << "見積" << "見積";
}

void TestText::shiftJisCut()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString cut = sjisLeft(text, 50);
    QCOMPARE(cut, expected);
    // Whatever the row, a cut never measures more than the limit asked for.
    QVERIFY(sjisLength(cut) <= 50);
}

void TestText::formatZip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // A hyphen goes after the third character only when the text is exactly seven characters long;
    // other lengths, including the eight of an already hyphenated code, come back unchanged.
    QTest::newRow("seven digits") << "1234567" << "123-4567";
    QTest::newRow("already formatted") << "123-4567" << "123-4567";
    QTest::newRow("short") << "12345" << "12345";
    QTest::newRow("long") << "12345678" << "12345678";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("full-width digits") << "１２３４５６７" << "１２３-４５６７";
    // The emoji is one character of seven, so the hyphen still lands after 123.
    QTest::newRow("counted in characters") << "123456😀" << "123-456😀";
}

void TestText::formatZip()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(FormatZip(text), expected);
}

void TestText::colours()
{
    // The integer holds red in its low byte and blue in its third: 0x123456 gives red 0x56, green
    // 0x34 and blue 0x12.
    QCOMPARE(WinColor::toColor(255), QColor(Qt::red));
    QCOMPARE(WinColor::toColor(0xFF0000), QColor(Qt::blue));
    QCOMPARE(WinColor::toColor(0x123456), QColor(0x56, 0x34, 0x12));
    QCOMPARE(WinColor::toColor(0), QColor(Qt::black));
    // A negative value, or one with bits set above the low 24, gives an invalid QColor rather than
    // a colour.
    QVERIFY(!WinColor::toColor(-1).isValid());
    QVERIFY(!WinColor::toColor(0x80000005LL).isValid());
    QCOMPARE(WinColor::fromColor(Qt::red), 255);
    QCOMPARE(WinColor::fromColor(QColor(0x56, 0x34, 0x12)), 0x123456);
    // A colour given in HSV is converted to RGB before packing, so pure green comes out as
    // 0x00FF00.
    QCOMPARE(WinColor::fromColor(QColor::fromHsv(120, 255, 255)), 0x00FF00);
    // An invalid QColor packs to 0, the same value as black.
    QCOMPARE(WinColor::fromColor(QColor()), 0);
}

void TestText::twipsRoundToPixels()
{
    // The expected pixels match dividing by 15 and rounding to nearest: 9900 gives 660, 1065.26
    // gives 71.02 and so 71, −22 gives −1.47 and so −1; the static_assert also shows twips can run
    // at compile time.
    static_assert(twips(9900) == 660);
    QCOMPARE(twips(1065.26), 71);
    QCOMPARE(twips(-22), -1);
    // Two boxes that touch in twips touch on screen.
    const QRect left = twipsRect(0, 0, 1049.953, 300);
    const QRect right = twipsRect(1049.953, 0, 975.1182, 300);
    // The left box ends at 1049.953 twips and the right one starts there; both must round that
    // shared edge to the same pixel, so there is no gap and no overlap.
    QCOMPARE(left.right() + 1, right.left());
}

void TestText::formatDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    // In patterns, ggg is the full era name, gg its first character and g its letter; ee and e are
    // the era year padded and unpadded, mm/m and dd/d work the same way, and yyyy is the western
    // year.
    const QString field = QStringLiteral("gggee年mm月dd日");
    // The four dates bracket the era changes: 1989-01-07 is 昭和64, the next day is 平成1, 2019-04-30
    // is 平成31 and 2019-05-01 is 令和1.
    const QDate showaLast(1989, 1, 7), heiseiFirst(1989, 1, 8), heiseiLast(2019, 4, 30), reiwaFirst(2019, 5, 1);
    QTest::newRow("昭和 last day") << showaLast << field << "昭和64年01月07日";
    QTest::newRow("平成 first day") << heiseiFirst << field << "平成01年01月08日";
    QTest::newRow("平成 last day") << heiseiLast << field << "平成31年04月30日";
    QTest::newRow("令和 first day") << reiwaFirst << field << "令和01年05月01日";
    QTest::newRow("list, 昭和") << showaLast << "gee/mm/dd" << "S64/01/07";
    QTest::newRow("list, 平成") << heiseiFirst << "gee/mm/dd" << "H01/01/08";
    QTest::newRow("list, 令和") << reiwaFirst << "gee/mm/dd" << "R01/05/01";
    QTest::newRow("period field") << reiwaFirst << "ggg ee年mm月dd日" << "令和 01年05月01日";
    QTest::newRow("calendar title") << heiseiLast << "ggg ee年 mm月" << "平成 31年 04月";
    // 2024 is 令和6 (2024 − 2018), written unpadded and with the era's first character only.
    QTest::newRow("unpadded, first character") << QDate(2024, 3, 9) << "gge年m月d日" << "令6年3月9日";
    QTest::newRow("western field") << reiwaFirst << "yyyy年mm月dd日" << "2019年05月01日";
    QTest::newRow("western list") << showaLast << "yyyy/mm/dd" << "1989/01/07";
    QTest::newRow("compact") << QDate(2024, 12, 31) << "yyyymmdd" << "20241231";
    // An invalid date formats to an empty string rather than a partly filled pattern.
    QTest::newRow("invalid date") << QDate() << field << "";
}

void TestText::formatDate()
{
    QFETCH(QDate, date);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(JapaneseDate::format(date, pattern), expected);
}

void TestText::parseDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QDate>("expected");
    const QString field = QStringLiteral("gggee年mm月dd日");
    QTest::newRow("compact") << "20190501" << "yyyymmdd" << QDate(2019, 5, 1);
    QTest::newRow("western unpadded") << "2019/5/1" << "yyyy/mm/dd" << QDate(2019, 5, 1);
    // Full-width digits, 元 for year one, a lower-case era letter, an era letter where the name is
    // expected, and blanks around parts are all accepted.
    QTest::newRow("western full-width") << "２０１９年０５月０１日" << "yyyy年mm月dd日" << QDate(2019, 5, 1);
    QTest::newRow("昭和 last day") << "昭和64年01月07日" << field << QDate(1989, 1, 7);
    QTest::newRow("平成 first day") << "平成01年01月08日" << field << QDate(1989, 1, 8);
    QTest::newRow("平成元年") << "平成元年1月8日" << field << QDate(1989, 1, 8);
    QTest::newRow("令和 first day") << "令和01年05月01日" << field << QDate(2019, 5, 1);
    QTest::newRow("era letter") << "h31/4/30" << "gee/mm/dd" << QDate(2019, 4, 30);
    QTest::newRow("era letter for full name") << "R1年5月1日" << field << QDate(2019, 5, 1);
    QTest::newRow("blank optional") << "令和01年05月01日" << "ggg ee年mm月dd日" << QDate(2019, 5, 1);
    QTest::newRow("blanks around parts") << " 令和 1 年 5 月 1 日 " << field << QDate(2019, 5, 1);

    // A date past its era's end, an impossible day, leftover text, a two-digit year for yyyy, an
    // unknown era, a different separator or empty text each give no date.
    QTest::newRow("平成 after its end") << "平成31年05月01日" << field << QDate();
    QTest::newRow("平成32年") << "平成32年01月01日" << field << QDate();
    QTest::newRow("昭和 after its end") << "昭和64年01月08日" << field << QDate();
    QTest::newRow("no such day") << "2019/02/29" << "yyyy/mm/dd" << QDate();
    QTest::newRow("trailing text") << "2019/05/01x" << "yyyy/mm/dd" << QDate();
    QTest::newRow("short year") << "19/05/01" << "yyyy/mm/dd" << QDate();
    QTest::newRow("unknown era") << "大化01年01月01日" << field << QDate();
    QTest::newRow("wrong separator") << "2019-05-01" << "yyyy/mm/dd" << QDate();
    QTest::newRow("empty") << "" << "yyyymmdd" << QDate();
}

void TestText::parseDate()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QDate, expected);
    const std::optional<QDate> date = JapaneseDate::parse(text, pattern);
    // A failed parse becomes the invalid QDate, so it compares equal to the expected value of the
    // failing rows.
    QCOMPARE(date.value_or(QDate()), expected);
    // Any date that parses must come back unchanged when formatted and parsed again with the same
    // pattern.
    if (date)
        QCOMPARE(JapaneseDate::parse(JapaneseDate::format(*date, pattern), pattern), date);
}

QTEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"
