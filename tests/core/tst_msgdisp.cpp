/*
 * Checks the message boxes that MsgDisp and MsgDispFailure build. For each typed kind this covers
 * the text, title, buttons, default answer and icon, and what the call returns for each answer.
 * For failures it covers the text with its advice and file names. Compile-time checks make sure
 * MsgDisp accepts only typed kinds, not loose texts. Every box goes through a ScriptedPresenter,
 * which hands out the scripted answers in order and records what it was shown.
 */
#include "core/Globals.h"
#include "core/MsgDisp.h"
#include "tests/support/ScriptedPresenter.h"

#include <QTest>

#include <sqlite3.h>

#include <utility>

// Lets QTest data columns and QFETCH hold these types.
Q_DECLARE_METATYPE(MessageIcon)
Q_DECLARE_METATYPE(MessageButtons)
Q_DECLARE_METATYPE(MsgKind)

// A box is chosen by a typed kind only: texts naming a category and a kind do not compile.
template <class... Args>
constexpr bool canShow = requires(Args... args) { MsgDisp(args...); };
// Each kind enum with a text can be called; two or three plain texts, or a number with a text,
// cannot. The requires expression decides this without calling anything.
static_assert(canShow<Msg::登録, QString> && canShow<Msg::その他, QString>);
static_assert(!canShow<QString, QString, QString> && !canShow<QString, QString>);
static_assert(!canShow<int, QString>);

class TestMsgDisp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void table_data();
    void table();
    void unknownPairShowsNothing_data();
    void unknownPairShowsNothing();
    void registrationHandlerShowsTheSameBox();
    void failureNamesActionAndEngineText();
    void failureNamesTheFilesAndWhatToDo_data();
    void failureNamesTheFilesAndWhatToDo();
};

// Each row gives the text passed in and the whole prompt expected. Most kinds put the text before
// fixed words and keep its blanks, so " 甲社" keeps its leading blank. The rows given "無視" show that
// those kinds ignore the text.
void TestMsgDisp::table_data()
{
    QTest::addColumn<MsgKind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("title");
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<bool>("defaultYes");
    QTest::addColumn<MessageIcon>("icon");

    const auto yn = MessageButtons::YesNo;
    const auto ok = MessageButtons::Ok;
    const auto q = MessageIcon::Question;
    const auto i = MessageIcon::Information;
    const auto x = MessageIcon::Exclamation;
    QTest::newRow("登録 確認") << MsgKind(Msg::登録::確認) << "見積書" << "見積書 を登録します。よろしいですか" << "登録の確認" << yn << true << q;
    QTest::newRow("登録 完了") << MsgKind(Msg::登録::完了) << " 甲社" << " 甲社 を登録しました。" << "登録完了" << ok << true << i;
    QTest::newRow("登録 チェック") << MsgKind(Msg::登録::チェック) << "無視" << "入力必須項目が空白です。" << "入力項目のチェック" << ok << true << i;
    // Every 削除 box and the 印刷 box default to no; the other yes/no boxes default to yes.
    QTest::newRow("削除 確認") << MsgKind(Msg::削除::確認) << "無視" << "すべてのデータを削除します。よろしいですか" << "削除の確認" << yn << false << q;
    QTest::newRow("削除 伝票確認") << MsgKind(Msg::削除::伝票確認) << "12" << "伝票 12 を削除します。よろしいですか" << "削除の確認" << yn << false << q;
    QTest::newRow("削除 伝票確認2") << MsgKind(Msg::削除::伝票確認2) << "雛形" << "雛形 を削除します。よろしいですか" << "削除の確認" << yn << false << q;
    QTest::newRow("削除 指定確認") << MsgKind(Msg::削除::指定確認) << "見積書" << "指定された 見積書 を削除します。よろしいですか" << "削除の確認" << yn << false << q;
    QTest::newRow("削除 完了") << MsgKind(Msg::削除::完了) << "ヒント" << "データ ヒント を削除しました。" << "削除の完了" << ok << true << i;
    QTest::newRow("入力 区分なし") << MsgKind(Msg::入力::区分なし) << "" << "区分が指定されていません。区分を指定してください" << "入力注意" << ok << true << x;
    QTest::newRow("入力 必須入力なし") << MsgKind(Msg::入力::必須入力なし) << "自社名が" << "自社名が指定されていません。確認してください" << "入力注意" << ok << true << x;
    QTest::newRow("入力 数字のみ") << MsgKind(Msg::入力::数字のみ) << "見積番号" << "見積番号には数字以外使用できません" << "入力注意" << ok << true << x;
    QTest::newRow("印刷 確認") << MsgKind(Msg::印刷::確認) << "見積書" << "見積書を印刷します。よろしいですか" << "印刷の確認" << yn << false << q;
    // With an empty text, the prompt starts with the comma.
    QTest::newRow("その他 確認") << MsgKind(Msg::その他::確認) << "" << "、よろしいですか" << "確認" << yn << true << q;
    QTest::newRow("その他 メッセージ") << MsgKind(Msg::その他::メッセージ) << "終わりました" << "終わりました" << "情報" << ok << true << i;
    QTest::newRow("その他 注意") << MsgKind(Msg::その他::注意) << "小計です" << "小計です" << "注意" << ok << true << i;
    QTest::newRow("その他 ファイルなし") << MsgKind(Msg::その他::ファイルなし) << "辞書" << "辞書がありません。確認してください。" << "ファイルチェック" << ok << true << i;
}

void TestMsgDisp::table()
{
    QFETCH(MsgKind, kind);
    QFETCH(QString, text);
    QFETCH(QString, prompt);
    QFETCH(QString, title);
    QFETCH(MessageButtons, buttons);
    QFETCH(bool, defaultYes);
    QFETCH(MessageIcon, icon);

    ScriptedPresenter presenter;
    // The first box is answered yes and the second no.
    presenter.expect(true);
    presenter.expect(false);
    const bool first = MsgDisp(kind, text);
    const bool second = MsgDisp(kind, text);
    QCOMPARE(presenter.shown().size(), 2);
    const MessageBoxRequest& box = presenter.shown().first();
    QCOMPARE(box.text, prompt);
    QCOMPARE(box.title, title);
    QCOMPARE(box.buttons, buttons);
    QCOMPARE(box.icon, icon);
    // Only yes/no boxes return the answer: an Ok box returns false even when answered yes, and the
    // default is checked only where there is a choice.
    if (buttons == MessageButtons::YesNo) {
        QCOMPARE(box.defaultYes, defaultYes);
        QVERIFY(first);
    } else {
        QVERIFY(!first);
    }
    // Answered no, every kind returns false.
    QVERIFY(!second);
}

void TestMsgDisp::unknownPairShowsNothing_data()
{
    QTest::addColumn<MsgKind>("kind");
    // Numbers cast straight into the enums, as no named kind would give them.
    QTest::newRow("value outside the kinds of 登録") << MsgKind(static_cast<Msg::登録>(99));
    QTest::newRow("value outside the kinds of その他") << MsgKind(static_cast<Msg::その他>(-1));
}

// The kinds that exist are checked when compiling; a value cast from a number
// outside them still shows nothing.
void TestMsgDisp::unknownPairShowsNothing()
{
    QFETCH(MsgKind, kind);
    ScriptedPresenter presenter;
    // An answer is scripted, so an empty shown list means no box was built, not one left
    // unanswered.
    presenter.expect(true);
    QVERIFY(!MsgDisp(kind, QStringLiteral("x")));
    QVERIFY(presenter.shown().isEmpty());
}

// The storing of a quotation calls the handler of 登録 directly; it shows the same box.
void TestMsgDisp::registrationHandlerShowsTheSameBox()
{
    ScriptedPresenter presenter;
    presenter.expect(false);
    presenter.expect(true);
    // Answered no, the handler returns false; MsgDisp answered yes returns true, and both boxes
    // match in text and title.
    QVERIFY(!Msg登録(Msg::登録::確認, QStringLiteral("見積書")));
    QVERIFY(MsgDisp(Msg::登録::確認, QStringLiteral("見積書")));
    QCOMPARE(presenter.shown().size(), 2);
    QCOMPARE(presenter.shown().at(0).text, presenter.shown().at(1).text);
    QCOMPARE(presenter.shown().at(0).title, presenter.shown().at(1).title);
}

void TestMsgDisp::failureNamesActionAndEngineText()
{
    ScriptedPresenter presenter;
    presenter.expect(true);
    // With no result code given, the box has no advice and no file names: only the action with
    // できませんでした。, a blank line, and the engine text.
    MsgDispFailure(QStringLiteral("見積書を登録"), DbResult::failure(QStringLiteral("insert"), QStringLiteral("disk I/O error")));
    QCOMPARE(presenter.shown().size(), 1);
    QCOMPARE(presenter.last().text, QStringLiteral("見積書を登録できませんでした。\n\ndisk I/O error"));
    QCOMPARE(presenter.last().icon, MessageIcon::Critical);
    QCOMPARE(presenter.last().buttons, MessageButtons::Ok);
}

void TestMsgDisp::failureNamesTheFilesAndWhatToDo_data()
{
    QTest::addColumn<QString>("engineText");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("advice");
    QTest::addColumn<bool>("workFileNamed");
    // Extended codes such as SQLITE_READONLY_DIRECTORY and SQLITE_LOCKED_SHAREDCACHE hold their
    // primary code in the low byte, and must get the same advice as that code.
    QTest::newRow("read-only") << "attempt to write a readonly database" << SQLITE_READONLY << "書き込めるようにしてから" << true;
    QTest::newRow("read-only, extended") << "attempt to write a readonly database" << SQLITE_READONLY_DIRECTORY
                                         << "書き込めるようにしてから" << true;
    QTest::newRow("disk full") << "database or disk is full" << SQLITE_FULL << "空きを作ってから" << true;
    // Busy and locked failures name only the data file; every other row names the work file as
    // well.
    QTest::newRow("locked by another program") << "database is locked" << SQLITE_BUSY << "プログラムを終了してから" << false;
    QTest::newRow("table locked") << "database table is locked" << SQLITE_LOCKED_SHAREDCACHE << "プログラムを終了してから"
                                  << false;
    QTest::newRow("cannot open") << "unable to open database file" << SQLITE_CANTOPEN << "読み書きできることを確かめて"
                                 << true;
    QTest::newRow("not a database") << "file is not a database" << SQLITE_NOTADB << "控えから戻して" << true;
    QTest::newRow("damaged") << "database disk image is malformed" << SQLITE_CORRUPT << "控えから戻して" << true;
}

void TestMsgDisp::failureNamesTheFilesAndWhatToDo()
{
    QFETCH(QString, engineText);
    QFETCH(int, code);
    QFETCH(QString, advice);
    QFETCH(bool, workFileNamed);
    // Both global paths are swapped for known ones so that the text can be matched, and they are
    // restored as soon as the text is taken, before any check can return early.
    const QString data = std::exchange(dataDbPath, QStringLiteral("/home/user/見積/OvreltaData2K.mdb"));
    const QString work = std::exchange(workDbPath, QStringLiteral("/home/user/見積/OvreltaWork2K.mdb"));
    ScriptedPresenter presenter;
    presenter.expect(true);
    MsgDispFailure(QStringLiteral("顧客情報を登録"), DbResult::failure(QStringLiteral("insert"), engineText, code));
    const QString text = presenter.last().text;
    dataDbPath = data;
    workDbPath = work;
    QVERIFY(text.startsWith(QStringLiteral("顧客情報を登録できませんでした。")));
    QVERIFY(text.contains(advice));
    QVERIFY(text.contains(QStringLiteral("/home/user/見積/OvreltaData2K.mdb")));
    QCOMPARE(text.contains(QStringLiteral("OvreltaWork2K.mdb")), workFileNamed);
    // The engine text ends the box, after the advice and file names.
    QVERIFY(text.endsWith(engineText));
}

QTEST_MAIN(TestMsgDisp)
#include "tst_msgdisp.moc"
