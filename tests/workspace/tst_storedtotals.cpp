#include "core/Calc端数.h"
#include "core/Globals.h"
#include "core/WindowLinks.h"
#include "platform/message/MessagePresenter.h"
#include "platform/text/ExactAmount.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/NumberEdit.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TextField.h"
#include "tests/support/OvreltaFixture.h"
#include "workspace/SheetEntry.h"

#include <QApplication>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

#include <numeric>

using namespace SheetColumn;

namespace {

// Answers every box as a user going on would: Yes to the question before
// storing, OK to the completion and to every caution. Any other box is
// recorded as a failure.
class AnsweringPresenter final : public MessagePresenter
{
public:
    AnsweringPresenter() { setMessagePresenter(this); }
    ~AnsweringPresenter() override { setMessagePresenter(nullptr); }
    AnsweringPresenter(const AnsweringPresenter&) = delete;
    AnsweringPresenter& operator=(const AnsweringPresenter&) = delete;

    bool present(const MessageBoxRequest& request) override
    {
        shown << request.title;
        if (request.title != u"登録の確認" && request.title != u"登録完了" && request.title != u"注意")
            failures << request.title + QStringLiteral(": ") + request.text;
        return true;
    }

    QStringList shown;
    QStringList failures;
};

struct TaxSettings
{
    bool on = true;
    QString mode;      // 税区分
    QString taxRound;  // 税端数
    QString lineRound; // 行端数
};

Rounding roundingOf(const QString& mode)
{
    return mode == u"四捨五入" ? Rounding::Nearest : mode == u"切り捨て" ? Rounding::Down : Rounding::Up;
}

// The standard rate on the dates this test gives its quotations, today's included.
int ratePercentOn(const QDate& date)
{
    return date >= QDate(2019, 10, 1) ? 10 : date >= QDate(2014, 4, 1) ? 8 : 5;
}

QString shown(const std::optional<Money>& amount)
{
    return amount ? amount->format({}) : QStringLiteral("null");
}

struct StoredLine
{
    std::optional<Money> 金額;
    bool 非課税 = false;
    bool 小計 = false;
};

// The totals fields as the window must show them, worked out from the lines
// alone; nullopt is an empty field.
struct Totals
{
    std::optional<Money> 税抜計, 消費税, 合計, 見積金額;

    // As a header stores them: an empty amount field as 0, the quoted amount as Null.
    QString stored() const
    {
        const auto zero = [](const std::optional<Money>& m) { return shown(m.value_or(Money())); };
        return QStringLiteral("税抜計 %1, 消費税 %2, 合計 %3, 調整額 0, 見積金額 %4")
            .arg(zero(税抜計), zero(消費税), zero(合計), shown(見積金額));
    }

    // The totals the lines and the date make, the quoted amount aside.
    bool sameTotals(const Totals& other) const
    {
        return 税抜計 == other.税抜計 && 消費税 == other.消費税 && 合計 == other.合計;
    }
};

// What the quoted amount is: 合計 once an edit moved the totals or committed
// an amount since the last recall; before that the amount recalled, or typed
// by the user after the last edit.
struct Headline
{
    bool follows = false;
    std::optional<Money> kept;
};

Totals expectedTotals(const QVector<StoredLine>& lines, const TaxSettings& tax, const QDate& date,
                      const Headline& headline)
{
    Money total;
    Money taxable;
    for (const StoredLine& line : lines) {
        if (line.小計 || !line.金額)
            continue;
        total += *line.金額;
        if (!line.非課税)
            taxable += *line.金額;
    }
    const Rounding rounding = roundingOf(tax.taxRound);
    const int rate = ratePercentOn(date);
    Totals t;
    t.税抜計 = total;
    if (total == Money())
        return t;
    if (!tax.on) {
        t.税抜計.reset();
        t.合計 = total;
    } else if (tax.mode == u"外税") {
        t.消費税 = Calc端数(ExactAmount::percentOf(taxable, rate), rounding);
        if (t.消費税)
            t.合計 = total + *t.消費税;
    } else if (tax.mode == u"内税") {
        t.消費税 = Calc端数(ExactAmount::includedTax(taxable, rate), rounding);
        t.税抜計.reset();
        if (t.消費税) {
            t.税抜計 = total - *t.消費税;
            t.合計 = total;
        }
    } else {
        t.合計 = total;
    }
    t.見積金額 = headline.follows ? t.合計 : headline.kept;
    return t;
}

// Each subtotal line's amount must be the sum of the amounts since the subtotal line before it.
bool subtotalsAdd(const QVector<StoredLine>& lines)
{
    Money running;
    for (const StoredLine& line : lines) {
        if (line.小計) {
            if (line.金額 != running)
                return false;
            running = Money();
        } else if (line.金額) {
            running += *line.金額;
        }
    }
    return true;
}

void addProducts(const Database& db)
{
    exec(db, QStringLiteral("insert into 商品マスタ (名称, 単位, 単価, 非課税) values "
                            "('bolt', '本', 1250000, 0), ('zero', '個', 0, 0), ('half', '個', 5000, 0), "
                            "('free', '式', 10000000, 1), ('nul', null, null, 0), ('huge', '台', 999999999900, 0)"));
}

template <class T>
T pick(QRandomGenerator& random, std::initializer_list<T> values)
{
    return *(values.begin() + random.bounded(int(values.size())));
}

} // namespace

class TestStoredTotals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void storedTotalsFollowTheLines_data();
    void storedTotalsFollowTheLines();

private:
    bool act();
    bool goTo(int line, int column);
    void typeInto(int line, int column, const QString& text);
    void handBack();
    void lineButton(const char* button);
    void typeDate();
    void typeIntoField(QLineEdit* field, const QString& text);
    void recall();
    void typeHeadline();
    void store(const std::optional<Money>& typed = std::nullopt);
    QVector<StoredLine> linesOnScreen() const;
    QList<int> pricedLines() const;
    void headlineNow(Headline* now) const;
    Totals totalsOnScreen() const;
    void checkScreen();
    void flush() { QCoreApplication::processEvents(); }

    StartedOvrelta* m_window = nullptr;
    AnsweringPresenter* m_answers = nullptr;
    QRandomGenerator m_random;
    quint32 m_seed = 0;
    TaxSettings m_tax;
    QStringList m_log;
    Headline m_headline;
    // The quoted amount of each quotation stored, by its number.
    QMap<int, std::optional<Money>> m_stored;
};

void TestStoredTotals::cleanup()
{
    if (QTest::currentTestFailed())
        qInfo().noquote() << "seed" << m_seed << "settings" << m_tax.on << m_tax.mode << m_tax.taxRound
                          << m_tax.lineRound << "\nactions:\n" + m_log.join(u'\n');
    m_log.clear();
}

void TestStoredTotals::storedTotalsFollowTheLines_data()
{
    QTest::addColumn<quint32>("seed");
    // A seed of one's own to explore with: OVRELTA_TOTALS_SEED=n.
    bool ok = false;
    const quint32 chosen = qEnvironmentVariable("OVRELTA_TOTALS_SEED").toUInt(&ok);
    if (ok) {
        QTest::newRow("chosen seed") << chosen;
        return;
    }
    for (quint32 seed : {2u, 6u, 7u, 8u, 13u, 19u, 26u, 30u})
        QTest::addRow("seed %u", seed) << seed;
}

// Random editing of the sheet through the window, stored and recalled now and
// then: every stored header holds the totals of its stored lines, under the
// settings and the quotation's date. The quoted amount follows them once an
// edit moved them or committed an amount; a quotation recalled and stored
// without such an edit keeps the quoted amount it was stored with, and one
// typed by the user after the last edit is stored as typed.
void TestStoredTotals::storedTotalsFollowTheLines()
{
    QFETCH(quint32, seed);
    m_seed = seed;
    m_random.seed(seed);
    m_stored.clear();
    m_headline = {};
    m_tax.on = m_random.bounded(4) != 0;
    m_tax.mode = pick(m_random, {QStringLiteral("外税"), QStringLiteral("内税"), QStringLiteral("非課税")});
    const std::initializer_list<QString> roundings{QStringLiteral("四捨五入"), QStringLiteral("切り捨て"),
                                                   QStringLiteral("切り上げ")};
    m_tax.taxRound = pick(m_random, roundings);
    m_tax.lineRound = pick(m_random, roundings);

    StartedOvrelta window([this](const Database& db) {
        addProducts(db);
        exec(db, QStringLiteral("update 自社情報 set 税計算 = ?, 税区分 = ?, 税端数 = ?, 行端数 = ?"),
             {m_tax.on ? 1 : 0, m_tax.mode, m_tax.taxRound, m_tax.lineRound});
    });
    QVERIFY(window.loaded);
    AnsweringPresenter answers;
    m_window = &window;
    m_answers = &answers;
    window.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.window));

    constexpr int kActions = 150;
    for (int i = 0; i < kActions && !QTest::currentTestFailed(); ++i) {
        const Totals before = totalsOnScreen();
        // An edit that moves the totals makes the quoted amount follow them.
        if (act() && !totalsOnScreen().sameTotals(before))
            m_headline.follows = true;
        if (!QTest::currentTestFailed())
            checkScreen();
        // Stored mostly with amounts, so that recalls bring some back.
        if (!QTest::currentTestFailed() && m_random.bounded(pricedLines().isEmpty() ? 30 : 6) == 0)
            store();
        QVERIFY2(answers.failures.isEmpty(), qPrintable(answers.failures.join(u'\n')));
    }
    if (QTest::currentTestFailed())
        return;
    store();
    QVERIFY(!m_stored.isEmpty());
    m_window = nullptr;
    m_answers = nullptr;
}

// One step of a user; true when it was an edit of the quotation on screen.
bool TestStoredTotals::act()
{
    const int line = 1 + m_random.bounded(6);
    const int choice = m_random.bounded(100);
    if (choice < 13) {
        typeInto(line, 名称,
                 pick(m_random, {QStringLiteral("bolt"), QStringLiteral("zero"), QStringLiteral("half"),
                                 QStringLiteral("free"), QStringLiteral("nul"), QStringLiteral("huge"),
                                 QStringLiteral("a_b"), QStringLiteral("xyz"), QStringLiteral("  "), QString()}));
    } else if (choice < 27) {
        typeInto(line, 数量,
                 pick(m_random, {QStringLiteral("3"), QStringLiteral("2.5"), QStringLiteral("1,000"),
                                 QStringLiteral("-2"), QStringLiteral("0"), QStringLiteral("999999.99"),
                                 QStringLiteral("1000000"), QStringLiteral("abc"), QStringLiteral("100%"), QString()}));
    } else if (choice < 41) {
        typeInto(line, 単価,
                 pick(m_random, {QStringLiteral("33333"), QStringLiteral("0"), QStringLiteral("0.5"),
                                 QStringLiteral("12.345"), QStringLiteral("99999999.99"), QStringLiteral("100000000"),
                                 QStringLiteral("x1"), QString()}));
    } else if (choice < 52) {
        typeInto(line, 金額,
                 pick(m_random, {QStringLiteral("99999"), QStringLiteral("12.5"), QStringLiteral("-500"),
                                 QStringLiteral("1921"), QStringLiteral("15070"), QStringLiteral("9999999999"),
                                 QStringLiteral("10000000000"), QStringLiteral("100%"), QString()}));
    } else if (choice < 62) {
        if (goTo(line, pick(m_random, {名称, 数量, 単価, 金額, 備考})))
            handBack();
    } else if (choice < 67) {
        if (goTo(line, 数量))
            lineButton("cmd行挿入");
    } else if (choice < 74) {
        if (goTo(line, 名称))
            lineButton("cmd行削除");
    } else if (choice < 80) {
        if (goTo(line, 単価))
            lineButton("cmd小計");
    } else if (choice < 87) {
        typeDate();
    } else if (choice < 95) {
        recall();
        return false;
    } else {
        typeHeadline();
        return false;
    }
    flush();
    return true;
}

bool TestStoredTotals::goTo(int line, int column)
{
    SheetGrid* grid = m_window->find<SheetGrid>("Grid明細");
    grid->setFocus();
    const bool there = grid->setCurrentRow(line - 1) && grid->setCurrentColumn(column);
    if (!there)
        m_log << QStringLiteral("  (could not reach line %1 column %2)").arg(line).arg(column);
    return there;
}

// Typed as a user types: the keys of the text (Backspace for an emptied
// cell), then a key that leaves the cell.
void TestStoredTotals::typeInto(int line, int column, const QString& text)
{
    const Qt::Key leave = pick(m_random, {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Down});
    m_log << QStringLiteral("line %1 column %2: \"%3\" then key %4").arg(line).arg(column).arg(text).arg(int(leave));
    if (!goTo(line, column))
        return;
    if (text.isEmpty())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    else
        type(text);
    QTest::keyClick(QApplication::focusWidget(), leave);
}

// What the product window hands back, through the receiver it uses.
void TestStoredTotals::handBack()
{
    const QString name = pick(m_random, {QStringLiteral("bolt"), QStringLiteral("hand"), QString()});
    const std::optional<Money> price =
        pick(m_random, {std::optional<Money>(), std::optional<Money>(Money()), Money::parse(QStringLiteral("1234.5")),
                        Money::parse(QStringLiteral("33333")), Money::parse(QStringLiteral("0.5")),
                        Money::parse(QStringLiteral("99999999.99")), Money::parse(QStringLiteral("100000000"))});
    const bool exempt = m_random.bounded(3) == 0;
    const int row = m_window->find<SheetGrid>("Grid明細")->currentRow();
    m_log << QStringLiteral("hand back to line %1: %2 at %3%4").arg(row + 1).arg(name, shown(price),
                                                                           exempt ? QStringLiteral(", exempt") : QString());
    QuotationReceiver* receiver = WindowLinks::receiver();
    QVERIFY(receiver);
    receiver->Receive商品(name, QStringLiteral("個"), price, QString(), exempt);
}

void TestStoredTotals::lineButton(const char* button)
{
    m_log << QStringLiteral("%1 on line %2")
                 .arg(QString::fromUtf8(button))
                 .arg(m_window->find<SheetGrid>("Grid明細")->currentRow() + 1);
    QTest::mouseClick(m_window->find<QPushButton>(button), Qt::LeftButton);
}

// Dates under each rate, two of them on either side of a change of rate.
void TestStoredTotals::typeDate()
{
    const QString date = pick(m_random, {QStringLiteral("2010/06/01"), QStringLiteral("2015/06/01"),
                                         QStringLiteral("2019/09/30"), QStringLiteral("2019/10/01"),
                                         QStringLiteral("2020/06/01")});
    m_log << QStringLiteral("date %1").arg(date);
    typeIntoField(m_window->find<DateEdit>("dt日付"), date);
}

// Typed over a field's text as a user types; then the sheet takes the focus.
void TestStoredTotals::typeIntoField(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    type(text);
    m_window->find<SheetGrid>("Grid明細")->setFocus();
}

// A quotation stored before, other than the one on screen, is recalled.
// Then it is stored again at once without any edit, or first given one edit
// that needs no typed amount (a date, a line deleted, inserted or made a
// subtotal, a product handed back), or left to the steps that follow.
void TestStoredTotals::recall()
{
    QList<int> numbers = m_stored.keys();
    numbers.removeAll(m_window->find<TextField>("txtNo")->text().toInt());
    if (numbers.isEmpty())
        return;
    const int number = numbers.at(m_random.bounded(int(numbers.size())));
    m_window->recall(number);
    flush();
    const QList<int> priced = pricedLines();
    m_log << QStringLiteral("recall %1: amounts on lines %2").arg(number).arg(
        std::accumulate(priced.begin(), priced.end(), QString(),
                        [](const QString& text, int n) { return text + QLatin1Char(' ') + QString::number(n); }));
    m_headline = {false, m_stored.value(number)};
    QVERIFY2(!m_window->window->flg明細変更, "a recall leaves the quotation unedited");
    checkScreen();
    const int next = m_random.bounded(3);
    if (QTest::currentTestFailed() || next == 2)
        return;
    if (next == 1) {
        const Totals before = totalsOnScreen();
        // Mostly a line that carries an amount, whose deletion or new
        // exemption moves the totals.
        const int line = !priced.isEmpty() && m_random.bounded(5) != 0 ? priced.at(m_random.bounded(int(priced.size())))
                                                                       : 1 + m_random.bounded(6);
        switch (m_random.bounded(5)) {
        case 0:
            typeDate();
            break;
        case 1:
            if (goTo(line, 名称))
                lineButton("cmd行削除");
            break;
        case 2:
            if (goTo(line, 数量))
                lineButton("cmd行挿入");
            break;
        case 3:
            if (goTo(line, 単価))
                lineButton("cmd小計");
            break;
        default:
            if (goTo(line, 備考))
                handBack();
        }
        flush();
        if (!totalsOnScreen().sameTotals(before))
            m_headline.follows = true;
        checkScreen();
    }
    if (!QTest::currentTestFailed())
        store();
}

// The user types a quoted amount of their own and stores the quotation.
void TestStoredTotals::typeHeadline()
{
    const QString typed = pick(m_random, {QStringLiteral("15000"), QStringLiteral("1"), QStringLiteral("-300")});
    m_log << QStringLiteral("quoted amount %1").arg(typed);
    auto* field = m_window->find<NumberEdit>("num見積金額");
    typeIntoField(field, typed);
    flush();
    QCOMPARE(field->value(), Money::parse(typed));
    store(Money::parse(typed));
}

void TestStoredTotals::store(const std::optional<Money>& typed)
{
    m_window->find<EditableCombo>("cmb顧客名")->setText(QStringLiteral("甲社"));
    const QString number = m_window->find<TextField>("txtNo")->text();
    Headline headline;
    headlineNow(&headline);
    if (QTest::currentTestFailed())
        return;
    const qsizetype boxes = m_answers->shown.size();
    m_log << QStringLiteral("store %1").arg(number);
    QTest::mouseClick(m_window->find<QPushButton>("cmd登録"), Qt::LeftButton);
    flush();

    QString header;
    QDate date;
    std::optional<Money> quoted;
    QVERIFY(dbData.eachRow(QStringLiteral("select 税抜計, 消費税, 合計, 調整額, 見積金額, 日付 from 見積書ヘッダ "
                                          "where 伝票番号 = ?"),
                           {number}, [&](const DbRow& row) {
                               quoted = Money::fromDb(row.value(4));
                               header = QStringLiteral("税抜計 %1, 消費税 %2, 合計 %3, 調整額 %4, 見積金額 %5")
                                            .arg(shown(Money::fromDb(row.value(0))), shown(Money::fromDb(row.value(1))),
                                                 shown(Money::fromDb(row.value(2))), shown(Money::fromDb(row.value(3))),
                                                 shown(quoted));
                               date = QDate::fromString(row.value(5).toString().left(10), Qt::ISODate);
                               return false;
                           }));
    if (header.isEmpty() || m_answers->shown.mid(boxes).contains(QStringLiteral("注意"))) {
        // Refused only for a total that could not be worked out, and said so;
        // a quotation stored before under the number keeps what it held.
        QCOMPARE(m_answers->shown.mid(boxes), QStringList{QStringLiteral("注意")});
        return;
    }
    QVector<StoredLine> lines;
    QVERIFY(dbData.eachRow(QStringLiteral("select 金額, 非課税, 小計 from 見積書 where 伝票番号 = ? order by 行番号"),
                           {number}, [&](const DbRow& row) {
                               lines.append({Money::fromDb(row.value(0)), row.value(1).toInt() != 0,
                                             row.value(2).toInt() != 0});
                               return true;
                           }));
    QVERIFY(date.isValid());
    Totals expected = expectedTotals(lines, m_tax, date, headline);
    if (typed)
        expected.見積金額 = typed;
    QCOMPARE(header, expected.stored());
    QVERIFY(subtotalsAdd(lines));
    m_stored.insert(number.toInt(), quoted);
    // The workspace is cleared for the next quotation.
    m_headline.kept.reset();
}

QVector<StoredLine> TestStoredTotals::linesOnScreen() const
{
    const SheetGrid* grid = m_window->find<SheetGrid>("Grid明細");
    QVector<StoredLine> lines;
    for (int row = 0; row < grid->rowCount(); ++row)
        lines.append({Money::fromDb(grid->value(row, 金額)), grid->value(row, 非課税).toInt() != 0,
                      grid->value(row, 小計).toInt() != 0});
    return lines;
}

// The quoted amount as the window must treat it now. An edit that moved the
// totals must have set the window's flag; the flag set by a committed amount
// that moved nothing makes the quoted amount follow the totals as well.
void TestStoredTotals::headlineNow(Headline* now) const
{
    const bool flagged = m_window->window->flg明細変更;
    QVERIFY2(flagged || !m_headline.follows, "an edit moved the totals: the quoted amount follows them");
    *now = {m_headline.follows || flagged, m_headline.kept};
}

// The numbers of the lines on screen that carry an amount of their own.
QList<int> TestStoredTotals::pricedLines() const
{
    QList<int> priced;
    const QVector<StoredLine> lines = linesOnScreen();
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).金額 && !lines.at(i).小計)
            priced << i + 1;
    }
    return priced;
}

// The totals the sheet's lines, the row being edited included, and the date on screen make.
Totals TestStoredTotals::totalsOnScreen() const
{
    const QDate date = m_window->find<DateEdit>("dt日付")->date().value_or(QDate());
    return expectedTotals(linesOnScreen(), m_tax, date, m_headline);
}

// What the totals fields hold after each step, as storing would take them,
// is the totals of the sheet's lines, and the quoted amount is 合計 once an
// edit moved them.
void TestStoredTotals::checkScreen()
{
    Headline headline;
    headlineNow(&headline);
    if (QTest::currentTestFailed())
        return;
    Totals onScreen;
    onScreen.税抜計 = m_window->find<NumberEdit>("num税抜計")->value();
    onScreen.消費税 = m_window->find<NumberEdit>("num消費税")->value();
    onScreen.合計 = m_window->find<NumberEdit>("num合計")->value();
    onScreen.見積金額 = m_window->find<NumberEdit>("num見積金額")->value();
    const QDate date = m_window->find<DateEdit>("dt日付")->date().value_or(QDate());
    QCOMPARE(onScreen.stored(), expectedTotals(linesOnScreen(), m_tax, date, headline).stored());
    QVERIFY(subtotalsAdd(linesOnScreen()));
}

QTEST_MAIN(TestStoredTotals)
#include "tst_storedtotals.moc"
