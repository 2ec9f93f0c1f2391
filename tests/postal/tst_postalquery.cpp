/*
 * Tests the postal dictionary without any dialog: opening a file read-only under a named
 * connection, turning typed codes into digits, and finding rows by code prefix, address text or
 * both. initTestCase writes the fixture dictionary and opens it as kConnection. find() and its
 * cases share that connection until cleanupTestCase closes it, while the capping and refusal tests
 * use connections of their own. found() flattens rows to code:address:business strings, so each
 * case compares a whole list in order.
 */
#include "postal/PostalDictionary.h"
#include "postal/PostalQuery.h"
#include "tests/support/PostalFixture.h"
#include "tests/support/TestData.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kConnection = QStringLiteral("tst_postalquery");

// An empty business name leaves a trailing colon, as in 1234567:A:.
QStringList found(const PostalRows& rows)
{
    QStringList out;
    for (const PostalRow& row : rows.rows)
        out << row.郵便番号 + QLatin1Char(':') + row.住所 + QLatin1Char(':') + row.事業所名;
    return out;
}

} // namespace

// The dictionary's layout check and the searches of the postal-code look-up.
class TestPostalQuery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void codeDigits_data();
    void codeDigits();
    void find_data();
    void find();
    void listIsCappedAndSaysSo();
    void refusesFilesThatAreNoDictionary_data();
    void refusesFilesThatAreNoDictionary();

private:
    QTemporaryDir m_dir;
};

void TestPostalQuery::initTestCase()
{
    const QString path = m_dir.filePath(QStringLiteral("yubin2000.mdb"));
    QVERIFY(writeDictionary(path, fixtureEntries()).ok);
    QVERIFY(PostalDictionary::openReadOnly(kConnection, path).ok);
}

void TestPostalQuery::cleanupTestCase()
{
    DbConnection::close(kConnection);
}

void TestPostalQuery::codeDigits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<bool>("valid");
    QTest::newRow("digits") << "1234567" << "1234567" << true;
    QTest::newRow("hyphen") << "123-4567" << "1234567" << true;
    // Full-width digits, the postal mark, the full-width hyphen and the surrounding spaces all
    // fold away to 1234567.
    QTest::newRow("full width with mark and spaces") << "〒 １２３－４５６７ " << "1234567" << true;
    QTest::newRow("long vowel mark as hyphen") << "123ー4567" << "1234567" << true;
    // A partial code stays valid, since find() matches it as a prefix of the seven digits.
    QTest::newRow("first digits") << "12" << "12" << true;
    // Empty input is valid and gives an empty string, which find() takes as no code condition.
    QTest::newRow("empty") << "" << "" << true;
    // A letter or a wildcard sign makes the whole input invalid (no value) instead of being
    // dropped.
    QTest::newRow("letter") << "12a" << "" << false;
    QTest::newRow("like wildcard") << "1%" << "" << false;
}

void TestPostalQuery::codeDigits()
{
    QFETCH(QString, typed);
    QFETCH(QString, digits);
    QFETCH(bool, valid);
    const std::optional<QString> got = PostalQuery::codeDigits(typed);
    QCOMPARE(got.has_value(), valid);
    if (valid)
        QCOMPARE(*got, digits);
}

void TestPostalQuery::find_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("whole code") << "1234567" << "" << QStringList{"1234567:A:"};
    QTest::newRow("one code, two towns, published order")
        << "0040000" << "" << QStringList{"0040000:北海道札幌市厚別区:", "0040000:北海道札幌市清田区:"};
    QTest::newRow("first digits")
        << "100" << "" << QStringList{"1000005:東京都千代田区丸の内:", "1008111:東京都千代田区千代田１－１:宮内庁"};
    // Eight digits match nothing rather than being cut down to seven.
    QTest::newRow("code longer than seven digits") << "12345678" << "" << QStringList{};
    QTest::newRow("unknown code") << "2222222" << "" << QStringList{};
    QTest::newRow("address text")
        << "" << "千代田" << QStringList{"1000005:東京都千代田区丸の内:", "1008111:東京都千代田区千代田１－１:宮内庁"};
    // Code and address conditions both apply: 100 alone gives two rows, and 丸の内 narrows them to
    // one.
    QTest::newRow("code and address") << "100" << "丸の内" << QStringList{"1000005:東京都千代田区丸の内:"};
    // % and _ in the address are matched as plain characters, not as wildcards.
    QTest::newRow("% is literal") << "" << "100%" << QStringList{"9990001:試験県試験市100%引町:"};
    QTest::newRow("_ is literal") << "" << "A_B" << QStringList{"9990003:試験県試験市A_B町:"};
    // Half-width 1 finds the entry's full-width １, and in the next row hiragana finds the same
    // katakana entry.
    QTest::newRow("width folded") << "" << "スクエア1階" << QStringList{"4506201:愛知県名古屋市中村区名駅ミッドランドスクエア１階:"};
    QTest::newRow("kana folded") << "" << "みっどらんど" << QStringList{"4506201:愛知県名古屋市中村区名駅ミッドランドスクエア１階:"};
    // Business names come back with their row but are not searched as address text.
    QTest::newRow("business name is no address") << "" << "宮内庁" << QStringList{};
    QTest::newRow("nothing matches") << "" << "存在しない町" << QStringList{};
}

void TestPostalQuery::find()
{
    QFETCH(QString, digits);
    QFETCH(QString, address);
    QFETCH(QStringList, expected);
    const PostalRows rows = PostalQuery(Database(kConnection, QStringLiteral("main"))).find(digits, address);
    QVERIFY(rows.result.ok);
    // None of these cases reach the cap, so truncated must stay false.
    QVERIFY(!rows.truncated);
    QCOMPARE(found(rows), expected);
}

void TestPostalQuery::listIsCappedAndSaysSo()
{
    QTemporaryDir dir;
    QVector<PostalEntry> many;
    // Writes kMaxRows + 1 entries whose codes are 55 followed by the index padded to five digits
    // (index 7 gives 5500007), so the prefix 55 matches one entry more than the cap.
    for (int i = 0; i <= PostalQuery::kMaxRows; ++i)
        many.append({QStringLiteral("55%1").arg(i, 5, 10, QLatin1Char('0')), "試験県", "", "", "", ""});
    const QString path = dir.filePath(QStringLiteral("many.mdb"));
    QVERIFY(writeDictionary(path, many).ok);
    const QString connection = QStringLiteral("tst_postalquery_many");
    QVERIFY(PostalDictionary::openReadOnly(connection, path).ok);
    const PostalQuery query(Database(connection, QStringLiteral("main")));

    PostalRows rows = query.find(QStringLiteral("55"), {});
    QCOMPARE(rows.rows.size(), PostalQuery::kMaxRows);
    QVERIFY(rows.truncated);
    // The rows kept are the first in code order, ending at 5500999; the entry past the cap is
    // dropped and truncated is set.
    QCOMPARE(rows.rows.last().郵便番号, QStringLiteral("5500999"));

    // The prefix 5500 leaves out only the highest code, so exactly kMaxRows rows match: the list
    // is full but truncated is not set.
    rows = query.find(QStringLiteral("5500"), {});
    QCOMPARE(rows.rows.size(), PostalQuery::kMaxRows);
    QVERIFY(!rows.truncated);
    DbConnection::close(connection);
}

void TestPostalQuery::refusesFilesThatAreNoDictionary_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("text file") << "text";
    QTest::newRow("another database of ours") << "data";
}

void TestPostalQuery::refusesFilesThatAreNoDictionary()
{
    QFETCH(QString, kind);
    TempDataFolder data;
    // The missing, empty and text cases use the dictionary's own file name, so only the contents
    // differ from a real dictionary.
    QString path = data.path() + QStringLiteral("yubin2000.mdb");
    if (kind == "data") {
        // The folder's data database, which is a real database whose layout is not the
        // dictionary's.
        path = data.dataPath();
    } else if (kind != "missing") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (kind == "text")
            file.write("not a dictionary\n");
    }
    const QString connection = QStringLiteral("tst_postalquery_refused");
    // Every kind must fail with the path in what and leave no connection registered under the
    // name.
    const DbResult r = PostalDictionary::openReadOnly(connection, path);
    QVERIFY(!r.ok);
    QCOMPARE(r.what, path);
    QVERIFY(!QSqlDatabase::contains(connection));
    // Opening read-only must not create the missing file as a side effect.
    if (kind == "missing")
        QVERIFY(!QFileInfo::exists(path));
}

QTEST_GUILESS_MAIN(TestPostalQuery)
#include "tst_postalquery.moc"
