#include "tests/support/AccessWriter.h"
#include "tests/support/MutatedCopies.h"
#include "tools/mdbread/JetPages.h"
#include "tools/mdbread/JetValues.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cstring>

using namespace AccessWriter;
using MutatedCopies::twelveCustomers;

namespace {

// The pages of a file held in memory, as Access writes them without a database key.
class FilePages : public jet::PageSource
{
public:
    FilePages(const QByteArray& file, int pageSize) : m_file(file), m_pageSize(pageSize) {}

    void read(std::uint32_t n, std::vector<unsigned char>& into) override
    {
        const auto* start = reinterpret_cast<const unsigned char*>(m_file.constData()) + qsizetype(n) * m_pageSize;
        into.assign(start, start + m_pageSize);
    }

private:
    const QByteArray& m_file;
    int m_pageSize;
};

// Reads `table` of `file` with the reader's own units, in this process, and
// takes the printed lines back as the program does.
AccessReadResult readHere(const QByteArray& file, const QString& table, int codePage = 932)
{
    AccessReadResult r;
    std::string text;
    try {
        if (file.size() < 0x15 || std::memcmp(file.constData() + 4, "Standard Jet DB", 15) != 0)
            jet::fail(jet::NotAccess, "not an Access database");
        const bool jet3 = file[0x14] == 0;
        FilePages source(file, jet::formatOf(jet3).pageSize);
        jet::Pages pages(source, jet3, jet::pageCount(file.size(), jet3), codePage);
        jet::printTable(pages, table.toStdString(), {}, {}, [&](const std::string& piece) { text += piece; });
    } catch (const jet::Failure& f) {
        r.failure = f.code == jet::Damaged ? AccessReadFailure::Damaged : AccessReadFailure::Failed;
        r.detail = QString::fromStdString(f.reason);
        return r;
    }
    const QList<QByteArray> lines = QByteArray::fromStdString(text).split('\n');
    for (const QJsonValue c : QJsonDocument::fromJson(lines.first()).object().value(QLatin1String("columns")).toArray())
        r.table.columns.append({c[QLatin1String("name")].toString(), c[QLatin1String("type")].toString()});
    for (qsizetype i = 1; i + 2 < lines.size(); ++i)
        r.table.rows.append(QJsonDocument::fromJson(lines[i]).array().toVariantList());
    return r;
}

} // namespace

class TestJetStructure : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheWrittenTable();
    void mutatedCopiesFailOrReadAsIntact();
    void mutatedCopiesOfATableThatLostColumns();
};

void TestJetStructure::readsTheWrittenTable()
{
    for (const Version v : {Version::Jet3, Version::Jet4}) {
        const AccessReadResult r = readHere(build(v, {twelveCustomers()}), QStringLiteral("顧客マスタ"));
        QVERIFY2(r.ok(), qPrintable(r.detail));
        QCOMPARE(r.table.columns.size(), 4);
        QCOMPARE(r.table.rows.size(), 12);
        QCOMPARE(r.table.rows[11],
                 QVariantList({QStringLiteral("顧客11"), QStringLiteral("1000001"), QStringLiteral("11.5000"),
                               QStringLiteral("備考")}));
    }
}

// The same copies as the reader program's test, read here: a fault of the
// structure checks shows with its stack, and under the sanitizers at once.
void TestJetStructure::mutatedCopiesFailOrReadAsIntact()
{
    const MutatedCopies::Outcome out = MutatedCopies::run({twelveCustomers()}, 20000, [](const QByteArray& file) {
        return readHere(file, QStringLiteral("顧客マスタ"));
    });
    QVERIFY2(out.fault.isEmpty(), qPrintable(out.fault));
    QVERIFY(out.exact > 0);
    QVERIFY(out.failed > 0);
}

// A table that lost a text and a currency column after its last ones: a
// changed number or offset never reads their old values as a live column's.
void TestJetStructure::mutatedCopiesOfATableThatLostColumns()
{
    Table t = twelveCustomers();
    t.columns += {{QStringLiteral("旧名称"), Type::Text, true}, {QStringLiteral("旧単価"), Type::Currency, true}};
    for (qsizetype i = 0; i < t.rows.size(); ++i)
        t.rows[i] += {QStringLiteral("旧%1").arg(i), QStringLiteral("%1.25").arg(i)};
    const MutatedCopies::Outcome out = MutatedCopies::run({t}, 20000, [](const QByteArray& file) {
        return readHere(file, QStringLiteral("顧客マスタ"));
    });
    QVERIFY2(out.fault.isEmpty(), qPrintable(out.fault));
    QVERIFY(out.exact > 0);
    QVERIFY(out.failed > 0);
}

QTEST_GUILESS_MAIN(TestJetStructure)
#include "tst_jetstructure.moc"
