/*
 * Checks RecordCount's text: one number when all rows are listed, "shown / total" with thousands
 * separators otherwise, an empty left side when none are listed, and an empty text when nothing is
 * stored.
 */
#include "core/RecordCount.h"

#include <QTest>

class TestRecordCount : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void text_data();
    void text();
};

void TestRecordCount::text_data()
{
    QTest::addColumn<qint64>("shown");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("text");
    QTest::newRow("all listed") << qint64(12) << qint64(12) << QStringLiteral("12");
    QTest::newRow("grouped") << qint64(1234) << qint64(5678) << QStringLiteral("1,234 / 5,678");
    QTest::newRow("none listed") << qint64(0) << qint64(12) << QStringLiteral(" / 12");
    QTest::newRow("nothing stored") << qint64(0) << qint64(0) << QString();
}

void TestRecordCount::text()
{
    QFETCH(qint64, shown);
    QFETCH(qint64, total);
    QFETCH(QString, text);
    // The extra parentheses keep the comma in the braces from splitting QCOMPARE's arguments.
    QCOMPARE((RecordCount{shown, total}.text()), text);
}

QTEST_MAIN(TestRecordCount)
#include "tst_recordcount.moc"
