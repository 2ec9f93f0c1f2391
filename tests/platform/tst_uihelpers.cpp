#include "platform/ui/InputMethod.h"
#include "platform/ui/ShowOpenDialog.h"
#include "tests/support/ScriptedFileDialog.h"

#include <QLineEdit>
#include <QTest>

class TestUiHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openDialogFilters_data();
    void openDialogFilters();
    void openDialogChoiceAndCancel();
    void setIME();
};

void TestUiHelpers::openDialogFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QStringList>("nameFilters");
    QTest::addColumn<int>("selected");
    QTest::newRow("exact file name, closing bar adds no piece")
        << QStringLiteral("MDB ファイル(*.mdb)|fendordata.mdb|") << 1
        << QStringList{QStringLiteral("MDB ファイル(*.mdb) (fendordata.mdb)")} << 0;
    QTest::newRow("two filters, second chosen, patterns by semicolon")
        << QStringLiteral("A|*.mdb;*.accdb|B|*.*") << 2
        << QStringList{QStringLiteral("A (*.mdb *.accdb)"), QStringLiteral("B (*.*)")} << 1;
    QTest::newRow("no filter lists every file") << QString() << 1 << QStringList() << 0;
    QTest::newRow("index beyond the filters takes the first") << QStringLiteral("A|a.mdb|") << 5
                                                              << QStringList{QStringLiteral("A (a.mdb)")} << 0;
}

void TestUiHelpers::openDialogFilters()
{
    QFETCH(QString, filter);
    QFETCH(int, filterIndex);
    QFETCH(QStringList, nameFilters);
    QFETCH(int, selected);
    ScriptedFileDialog dialogs;
    dialogs.expect(QString());
    OpenFileInfo info;
    info.Filter = filter;
    info.FilterIndex = filterIndex;
    info.DialogTitle = QStringLiteral("顧客リンクパスを指定する");
    info.InitDir = QStringLiteral("/data/");
    ShowOpenDialog(nullptr, info);
    QCOMPARE(dialogs.shown().size(), 1);
    const OpenFileRequest& request = dialogs.shown().first();
    QCOMPARE(request.title, QStringLiteral("顧客リンクパスを指定する"));
    QCOMPARE(request.initialFolder, QStringLiteral("/data/"));
    QCOMPARE(request.nameFilters, nameFilters);
    QCOMPARE(request.selectedFilter, selected);
}

void TestUiHelpers::openDialogChoiceAndCancel()
{
    ScriptedFileDialog dialogs;
    dialogs.expect(QStringLiteral("/home/user/リンク先/fendordata.mdb"));
    dialogs.expect(QString());
    OpenFileInfo info;
    QVERIFY(ShowOpenDialog(nullptr, info));
    QCOMPARE(info.FileName, QStringLiteral("/home/user/リンク先/fendordata.mdb"));
    QCOMPARE(info.FileTitle, QStringLiteral("fendordata.mdb"));
    QVERIFY(!ShowOpenDialog(nullptr, info));
    QCOMPARE(info.FileName, QString());
    QCOMPARE(info.FileTitle, QString());
    QCOMPARE(dialogs.unexpected(), 0);
}

void TestUiHelpers::setIME()
{
    QWidget grid;
    auto* editor = new QLineEdit(&grid);
    grid.show();
    editor->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), editor);

    SetIME(&grid, false);
    QVERIFY(!grid.testAttribute(Qt::WA_InputMethodEnabled));
    QVERIFY(!editor->testAttribute(Qt::WA_InputMethodEnabled));
    QVERIFY(editor->inputMethodHints() & Qt::ImhPreferLatin);

    SetIME(&grid, false, Qt::ImhDigitsOnly);
    QVERIFY(editor->inputMethodHints() & Qt::ImhDigitsOnly);

    SetIME(&grid, true);
    QVERIFY(grid.testAttribute(Qt::WA_InputMethodEnabled));
    QVERIFY(editor->testAttribute(Qt::WA_InputMethodEnabled));
    QCOMPARE(editor->inputMethodHints(), Qt::ImhNone);

    SetIME(nullptr, true);
}

QTEST_MAIN(TestUiHelpers)
#include "tst_uihelpers.moc"
