/*
 * Drives the program's main window through start-up and unload against a fresh TempDataFolder, and
 * checks what each start does to the data and work database files. Each test points the program at
 * its folder through OVRELTA_DATA_DIR, installs a ScriptedPresenter to catch message boxes, and
 * loads the Ovrelta window that WindowRegistry holds. It then unloads that window and every other
 * registered window. Bad cases are set up with byte patches, SQL statements, chattr, whole-file
 * locks, single-instance markers and faults injected through WorkFile::setFaultAt. Hashes taken
 * before and after show the data file keeps every byte, whatever the start met.
 */
#include "core/Globals.h"
#include "core/WorkFile.h"
#include "masters/MasterWindows.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/ui/SingleInstance.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/KilledWrite.h"
#include "tests/support/ScriptedPresenter.h"
#include "tests/support/TestData.h"
#include "tests/support/WindowSteps.h"
#include "schema/ShippedDatabases.h"
#include "workspace/Ovrelta.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTest>

#include <optional>

#include <fcntl.h>
#include <unistd.h>

// Each slot is one Qt Test case; a slot ending in _data supplies the rows for the slot of the same
// name without that suffix.
class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsAndUnloadsCleanly();
    void missingWorkFileEndsBeforeUpgrade();
    void readOnlyDataFileIsToldAtStartUp();
    void damagedWorkFileIsMadeAgain_data();
    void damagedWorkFileIsMadeAgain();
    void masterListsDoNotStayBehind_data();
    void masterListsDoNotStayBehind();
    void rowsAKilledSessionSetAsideGoAtTheStart();
    void unloadClosesOtherWindowsLastFirst();
    void aFailedKeyFillIsToldByItsStep();
    void aFaultyStartLeavesTheNextStartSound_data();
    void aFaultyStartLeavesTheNextStartSound();
};

namespace {

// SHA-256 of the whole file, or an empty array when it cannot be opened, so a missing file never
// matches an existing file's hash.
QByteArray hashOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Marks a file immutable (chattr +i) while it lives, when `needed`; held()
// tells whether the file is now one this process cannot write.
class ImmutableFile
{
public:
    // m_set records whether chattr itself succeeded, so the destructor undoes only what this
    // object did; when `needed` is false held() is true at once, because nothing had to be made
    // unwritable.
    ImmutableFile(const QString& path, bool needed) : m_path(path)
    {
        // QProcess::execute returns chattr's exit status, and only 0 counts as set; a refused
        // chattr, or one that cannot be started, leaves m_set false and so held() false.
        m_set = needed && QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), m_path}) == 0;
        m_held = !needed || m_set;
    }
    // The flag is cleared so that the file, and the temporary folder around it, can be removed
    // afterwards; an immutable file cannot be deleted.
    ~ImmutableFile()
    {
        if (m_set)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
    }
    // Copying is barred because two copies would each run chattr -i on the same path.
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;
    bool held() const { return m_held; }

private:
    QString m_path;
    bool m_set = false;
    bool m_held = false;
};

// Another program holding a whole file locked, through an open file of its
// own as another process does.
class OtherProgramsLock
{
public:
    // The file is opened with a plain open() rather than QFile so that this object has its own
    // open file description, apart from any the program under test opens on the same path.
    explicit OtherProgramsLock(const QString& path) : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR))
    {
        // A zeroed flock has l_start and l_len of 0, which covers the whole file however long it
        // grows.
        struct flock lock{};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        // F_OFD_SETLK attaches the lock to this open file description, so it conflicts with locks
        // the program takes through its own descriptors even though both live in this process; a
        // classic per-process lock would not conflict there. It returns at once instead of
        // waiting, and held() is false when the open or the lock fails.
        m_held = m_fd >= 0 && ::fcntl(m_fd, F_OFD_SETLK, &lock) == 0;
    }
    // Closing the descriptor releases the lock, so the program can use the file once this object
    // goes out of scope.
    ~OtherProgramsLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OtherProgramsLock(const OtherProgramsLock&) = delete;
    OtherProgramsLock& operator=(const OtherProgramsLock&) = delete;
    bool held() const { return m_held; }

private:
    int m_fd;
    bool m_held = false;
};

// Compares the 16-byte header that SQLite writes at the start of every database, the text plus its
// NUL; a file shorter than 16 bytes or one that cannot be opened is not a database.
bool isDatabaseFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArrayLiteral("SQLite format 3\0");
}

// The variable stays set for every later start in this process until the next call replaces it, so
// each test calls this before loading the window.
void useFolder(const TempDataFolder& folder)
{
    qputenv("OVRELTA_DATA_DIR", folder.path().toUtf8());
}

// Starts the program on `folder`, which shows one failure box and goes on
// to a loaded window; the box's text, empty when it went otherwise.
QString onlyStartUpFailure(const TempDataFolder& folder)
{
    // The variable is set before the window is fetched and loaded, so the load reads this folder.
    useFolder(folder);
    ScriptedPresenter presenter;
    // Scripts a true answer for the one box the start is expected to show.
    presenter.expect(true);
    Ovrelta& window = WindowRegistry::instance<Ovrelta>();
    const bool loaded = window.Form_Load();
    // Both a true result and the loaded title are required, so a start that stops early after its
    // box does not count as having gone on.
    const bool wentOn = loaded && window.windowTitle() == QStringLiteral("Ovrelta見積書 Ver 1.12");
    window.Form_Unload();
    // Unloading happens before the checks below, so even a failing case leaves no registered
    // windows behind for the next test.
    WindowRegistry::unloadAllExcept(nullptr);
    // Zero boxes, two boxes, or a box that is not Critical all give the empty string, which then
    // fails the callers' startsWith checks.
    if (!wentOn || presenter.shown().size() != 1 || presenter.last().icon != MessageIcon::Critical)
        return {};
    return presenter.last().text;
}

} // namespace

void TestStartup::loadsAndUnloadsCleanly()
{
    TempDataFolder folder;
    useFolder(folder);
    ScriptedPresenter presenter;
    Ovrelta& window = WindowRegistry::instance<Ovrelta>();
    QVERIFY(window.Form_Load());
    QCOMPARE(window.windowTitle(), QStringLiteral("Ovrelta見積書 Ver 1.12"));
    // dataDbPath, workDbPath and zipDbPath are globals the load fills; the zip path is the folder
    // path with the file name appended and no separator, so folder.path() must end in one.
    QCOMPARE(dataDbPath, folder.dataPath());
    QCOMPARE(workDbPath, folder.workPath());
    QCOMPARE(zipDbPath, folder.path() + QStringLiteral("yubin2000.mdb"));
    QVERIFY(dbData.isOpen() && dbWork.isOpen());
    // The work file must already hold the sheet table w明細 once the window is loaded.
    QVERIFY(readValue(dbWork.hasTable(QStringLiteral("w明細"))));

    // The hashes are taken while both files are open, so unloading must write nothing to either.
    const QByteArray data = hashOf(folder.dataPath());
    const QByteArray work = hashOf(folder.workPath());
    window.Form_Unload();
    QVERIFY(!dbData.isOpen());
    QCOMPARE(hashOf(folder.dataPath()), data);
    QCOMPARE(hashOf(folder.workPath()), work);
    // unexpected() counts boxes that no expect() scripted; a clean start and unload may show none.
    QCOMPARE(presenter.unexpected(), 0);
    WindowRegistry::unloadAllExcept(nullptr);
}

void TestStartup::missingWorkFileEndsBeforeUpgrade()
{
    TempDataFolder folder;
    // With the work file gone the start must fail at once, and the checks below show it neither
    // makes a new work file nor touches the data file.
    QVERIFY(QFile::remove(folder.workPath()));
    useFolder(folder);
    const QByteArray data = hashOf(folder.dataPath());

    ScriptedPresenter presenter;
    presenter.expect(true);
    Ovrelta& window = WindowRegistry::instance<Ovrelta>();
    QVERIFY(!window.Form_Load());
    // Exactly one Critical box, naming the missing work file's path.
    QCOMPARE(presenter.shown().size(), 1);
    QVERIFY(presenter.last().text.contains(folder.workPath()));
    QCOMPARE(presenter.last().icon, MessageIcon::Critical);
    // A title other than the loaded one shows the load stopped before the window was set up.
    QVERIFY(window.windowTitle() != QStringLiteral("Ovrelta見積書 Ver 1.12"));
    QVERIFY(!QFile::exists(folder.workPath()));
    QCOMPARE(hashOf(folder.dataPath()), data);
    WindowRegistry::unloadAllExcept(nullptr);
}

// A data file that cannot be written is told before a quotation is typed,
// naming the file and what to do, with the engine's words after it.
void TestStartup::readOnlyDataFileIsToldAtStartUp()
{
    TempDataFolder folder;
    // The permission bits alone make the file unwritable for an ordinary user; ImmutableFile adds
    // chattr +i only when the file is still writable after them.
    QVERIFY(QFile::setPermissions(folder.dataPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Root writes read-only files; an immutable file it cannot write either.
    const ImmutableFile immutable(folder.dataPath(), QFileInfo(folder.dataPath()).isWritable());
    // The test is skipped, not failed, when neither way leaves a file this process cannot write,
    // for example when chattr is refused.
    if (!immutable.held())
        QSKIP("no file this user cannot write can be made here");
    const QString text = onlyStartUpFailure(folder);
    // The box must open with the data file's path in native separators and a line break, ahead of
    // anything else.
    QVERIFY2(text.startsWith(QStringLiteral("データファイル %1 に書き込むことができませんでした。\n")
                                 .arg(QDir::toNativeSeparators(folder.dataPath()))),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("読み取り専用")));
    // The engine's own text, which carries readonly, comes after the program's words in the same
    // box.
    QVERIFY(text.contains(QStringLiteral("readonly")));
}

// How the work file is damaged: its bytes from `offset` on replaced by
// `bytes`, or statements run on it before the start. A file holding the lists
// of a session that ended with its windows open, or one that keeps freed
// pages, is made again too, without being read page by page.
void TestStartup::damagedWorkFileIsMadeAgain_data()
{
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("statements");
    // Writes 21 bytes over the start of the file, where the SQLite header is, so the file is no
    // longer recognised as a database.
    QTest::newRow("not a database") << qint64(0) << QByteArray("not a database at all", 21) << QStringList();
    // Leaves the first 4096 bytes, header included, untouched and writes 8192 bytes of 0xA5 after
    // them, damaging the pages while the file still opens as a database.
    QTest::newRow("pages overwritten") << qint64(4096) << QByteArray(8192, '\xA5') << QStringList();
    // An offset of -1 means no byte patch; the damage comes only from the statements.
    QTest::newRow("sheet table missing") << qint64(-1) << QByteArray() << QStringList{QStringLiteral("drop table w明細")};
    // Inserts 30000 rows with 120-digit readings, several megabytes, so the later check that the
    // file is under 1 MiB shows that none of them were kept.
    QTest::newRow("lists left behind")
        << qint64(-1) << QByteArray()
        << QStringList{QStringLiteral(
               "insert into w商品マスタ (名称, ふりがな) "
               "with recursive n(i) as (select 1 union all select i + 1 from n where i < 30000) "
               "select printf('商品%07d', i), printf('しょうひん%0120d', i) from n")};
    // auto_vacuum = none takes effect only through the vacuum that follows, which rebuilds the
    // work file with mode 0; the rebuilt file must come back with mode 1.
    QTest::newRow("freed pages kept") << qint64(-1) << QByteArray()
                                      << QStringList{QStringLiteral("pragma work.auto_vacuum = none"),
                                                     QStringLiteral("vacuum work")};
}

void TestStartup::damagedWorkFileIsMadeAgain()
{
    QFETCH(qint64, offset);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, statements);
    TempDataFolder folder;
    // The statements run through their own connection, named damage, with the work file reachable
    // as schema work; it is closed before the start so nothing holds the file.
    if (!statements.isEmpty()) {
        const QString connection = QStringLiteral("damage");
        QVERIFY(DbConnection::open(connection, folder.dataPath(), folder.workPath(), {}, {}));
        for (const QString& statement : std::as_const(statements))
            QVERIFY(Database(connection, QStringLiteral("work")).exec(statement));
        DbConnection::close(connection);
    }
    if (offset >= 0) {
        // The byte patch goes through a plain QFile, so SQLite never sees the damage until the
        // start.
        QFile work(folder.workPath());
        QVERIFY(work.open(QIODevice::ReadWrite));
        QVERIFY(work.seek(offset));
        QCOMPARE(work.write(bytes), bytes.size());
    }
    useFolder(folder);
    const QByteArray data = hashOf(folder.dataPath());
    // The shipped maker lets the start build a new work file; the scope guard clears it on every
    // exit, including the early return of a failed QVERIFY.
    WorkFile::setMaker(&ShippedDatabases::createWorkFile);
    const auto unset = qScopeGuard([] { WorkFile::setMaker({}); });

    ScriptedPresenter presenter;
    Ovrelta& window = WindowRegistry::instance<Ovrelta>();
    QVERIFY(window.Form_Load());
    // A damaged work file is made again without any box.
    QCOMPARE(presenter.unexpected(), 0);
    QVERIFY(readValue(dbWork.hasTable(QStringLiteral("w明細"))));
    QCOMPARE(scalarOf(dbWork, QStringLiteral("pragma work.quick_check")).toString(), QStringLiteral("ok"));
    // The new file holds the 100 numbered sheet rows and an empty product list, whatever the old
    // one held.
    QCOMPARE(scalarOf(dbWork, QStringLiteral("select count(*) from w明細")).toInt(), 100);
    QCOMPARE(scalarOf(dbWork, QStringLiteral("select count(*) from w商品マスタ")).toInt(), 0);
    // 1 is full auto-vacuum, the mode a new file must have even when the old one was set to none.
    QCOMPARE(scalarOf(dbWork, QStringLiteral("pragma work.auto_vacuum")).toInt(), 1);
    QVERIFY(QFileInfo(folder.workPath()).size() < 1024 * 1024);
    // QTRY_VERIFY polls, because the .old copy may still exist when Form_Load returns.
    QTRY_VERIFY(!QFile::exists(folder.workPath() + QStringLiteral(".old")));
    window.Form_Unload();
    QCOMPARE(hashOf(folder.dataPath()), data);
    WindowRegistry::unloadAllExcept(nullptr);
}

// Each master window fills its work list with the whole master as it opens.
// Closed, it leaves the list to be emptied after the close, and the work file
// back at its size before. Open when the program ends, it leaves the list to
// the next start, after which the window's next opening and close leave the
// file at its size before again: it never grows from session to session.
// Rows its クリア set aside just before the end go at the next start.
void TestStartup::masterListsDoNotStayBehind_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("closedFirst");
    QTest::addColumn<bool>("clearedAtTheEnd");
    // For each master there are three rows: closed before the end, left open at the end, and left
    // open after クリア.
    QTest::newRow("products, closed") << "cmd商品" << "Frm商品情報" << "w商品マスタ" << true << false;
    QTest::newRow("products, open at the end") << "cmd商品" << "Frm商品情報" << "w商品マスタ" << false << false;
    QTest::newRow("products, クリア at the end") << "cmd商品" << "Frm商品情報" << "w商品マスタ" << false << true;
    QTest::newRow("customers, closed") << "cmd顧客" << "Frm顧客情報" << "w顧客マスタ" << true << false;
    QTest::newRow("customers, open at the end") << "cmd顧客" << "Frm顧客情報" << "w顧客マスタ" << false << false;
    QTest::newRow("customers, クリア at the end") << "cmd顧客" << "Frm顧客情報" << "w顧客マスタ" << false << true;
}

void TestStartup::masterListsDoNotStayBehind()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(QString, list);
    QFETCH(bool, closedFirst);
    QFETCH(bool, clearedAtTheEnd);
    // 5000 rows in each master; copied into a work list they must grow the work file by more than
    // 100 KiB.
    constexpr int kRows = 5000;
    TempDataFolder folder;
    // fillFolder seeds both masters before the first start; i % 50 spreads the products over 50
    // 品種.
    fillFolder(folder, [](const Database& db) {
        const QString rows = QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n "
                                            "where i < %1) ").arg(kRows);
        exec(db, QStringLiteral("insert into 商品マスタ (名称, 品種, ふりがな, かなキー) ") + rows
                     + QStringLiteral("select printf('商品%05d', i), '品種' || (i % 50), printf('しょうひん%05d', i), "
                                      "printf('しょうひん%05d', i) from n"));
        exec(db, QStringLiteral("insert into 顧客マスタ (顧客名, 顧客情報, ふりがな, かなキー) ") + rows
                     + QStringLiteral("select printf('顧客%05d', i), printf('東京都千代田区丸の内%05d', i), "
                                      "printf('こきゃく%05d', i), printf('こきゃく%05d', i) from n"));
    });
    // The work file's size before any list is filled is the baseline for every size check that
    // follows.
    const qint64 sizeBefore = QFileInfo(folder.workPath()).size();
    const QByteArray data = hashOf(folder.dataPath());
    registerMasterWindows();
    useFolder(folder);
    ScriptedPresenter presenter;
    Ovrelta& window = WindowRegistry::instance<Ovrelta>();
    QVERIFY(window.Form_Load());

    const QString count = QStringLiteral("select count(*) from ") + list;
    // The button click must open the named master window and copy the whole master into its work
    // list.
    QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
    const QPointer<QWidget> opened = shownWindow(name);
    QVERIFY(opened);
    QCOMPARE(scalarOf(dbWork, count).toInt(), kRows);
    // The 100 KiB growth shows the list really reached the file, so the later bound of 16 KiB
    // above the baseline shows it was taken out again.
    QVERIFY(QFileInfo(folder.workPath()).size() > sizeBefore + 100 * 1024);
    if (closedFirst) {
        control<QPushButton>(opened, QStringLiteral("cmd閉じる"))->click();
        QTRY_VERIFY(!opened);
        // Polled, because the list is emptied after the close and not during it.
        QTRY_COMPARE(scalarOf(dbWork, count).toInt(), 0);
        QVERIFY(QFileInfo(folder.workPath()).size() <= sizeBefore + 16 * 1024);
    }
    // Tables set aside by クリア are counted by names beginning with '~'.
    const QString setAside = QStringLiteral("select count(*) from work.sqlite_master where name glob '~*'");
    // クリア empties the list at once, while the window stays open until the unload.
    if (clearedAtTheEnd) {
        control<QPushButton>(opened, QStringLiteral("cmdクリア"))->click();
        QCOMPARE(scalarOf(dbWork, count).toInt(), 0);
    }
    window.Form_Unload();
    WindowRegistry::unloadAllExcept(nullptr);
    // Unloading the main window also closes the master window left open, so the QPointer becomes
    // null.
    QVERIFY(!opened);
    QCOMPARE(presenter.unexpected(), 0);
    QCOMPARE(hashOf(folder.dataPath()), data);

    // Between the two sessions exactly one set-aside table remains after a クリア and none otherwise;
    // int(bool) gives the 1 or 0.
    fillFolder(folder, [&](const Database& db) { QCOMPARE(scalarOf(db, setAside).toInt(), int(clearedAtTheEnd)); });

    // The second start is given the maker, so it can make the work file again when the first
    // session left its lists in it.
    WorkFile::setMaker(&ShippedDatabases::createWorkFile);
    const auto unset = qScopeGuard([] { WorkFile::setMaker({}); });
    Ovrelta& next = WindowRegistry::instance<Ovrelta>();
    QVERIFY(next.Form_Load());
    // The set-aside table goes during this start, possibly after Form_Load returns, hence the
    // polling.
    QTRY_COMPARE(scalarOf(dbWork, setAside).toInt(), 0);
    QTest::mouseClick(next.findChild<QPushButton*>(button), Qt::LeftButton);
    const QPointer<QWidget> reopened = shownWindow(name);
    QVERIFY(reopened);
    QCOMPARE(scalarOf(dbWork, count).toInt(), kRows);
    control<QPushButton>(reopened, QStringLiteral("cmd閉じる"))->click();
    QTRY_COMPARE(scalarOf(dbWork, count).toInt(), 0);
    // After a full open and close in the second session the file is back within 16 KiB of its
    // first size, so nothing carries over from session to session.
    QVERIFY(QFileInfo(folder.workPath()).size() <= sizeBefore + 16 * 1024);
    QCOMPARE(presenter.unexpected(), 0);
    next.Form_Unload();
    WindowRegistry::unloadAllExcept(nullptr);
    QCOMPARE(hashOf(folder.dataPath()), data);
}

// A session killed before it deleted the rows クリア set aside leaves them in
// the work file; the next start deletes them without being asked.
void TestStartup::rowsAKilledSessionSetAsideGoAtTheStart()
{
    TempDataFolder folder;
    const qint64 sizeBefore = QFileInfo(folder.workPath()).size();
    const QString setAside = QStringLiteral("select count(*) from work.sqlite_master where name glob '~*'");
    fillFolder(folder, [&](const Database& db) {
        // A set-aside table named with the '~' prefix and the ~1 suffix, copied from the customer
        // list's columns, as a killed session leaves one.
        exec(db, QStringLiteral("create table work.\"~w顧客マスタ~1\" as select * from w顧客マスタ"));
        exec(db, QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 5000) "
                                "insert into work.\"~w顧客マスタ~1\" (顧客名, 顧客情報) "
                                "select printf('顧客%05d', i), printf('東京都千代田区丸の内%05d', i) from n"));
        // Exactly one set-aside table exists before the start.
        QCOMPARE(scalarOf(db, setAside).toInt(), 1);
    });
    // The 5000 rows make the file more than 100 KiB larger, so the shrink back to within 16 KiB of
    // the baseline can be measured.
    QVERIFY(QFileInfo(folder.workPath()).size() > sizeBefore + 100 * 1024);
    useFolder(folder);
    ScriptedPresenter presenter;
    Ovrelta& window = WindowRegistry::instance<Ovrelta>();
    QVERIFY(window.Form_Load());
    // Polled, since the start may delete the set-aside table after Form_Load returns.
    QTRY_COMPARE(scalarOf(dbWork, setAside).toInt(), 0);
    QVERIFY(QFileInfo(folder.workPath()).size() <= sizeBefore + 16 * 1024);
    QCOMPARE(presenter.unexpected(), 0);
    window.Form_Unload();
    WindowRegistry::unloadAllExcept(nullptr);
}

void TestStartup::unloadClosesOtherWindowsLastFirst()
{
    TempDataFolder folder;
    useFolder(folder);
    ScriptedPresenter presenter;
    Ovrelta& window = WindowRegistry::instance<Ovrelta>();
    QVERIFY(window.Form_Load());

    QStringList unloaded;
    // Two plain widgets are registered after the main window, Frm顧客情報 before Frm設定.
    for (const QString& name : {QStringLiteral("Frm顧客情報"), QStringLiteral("Frm設定")}) {
        auto* other = new QWidget;
        other->setObjectName(name);
        // Each widget records its name when it is destroyed, which gives the order of unloading;
        // the list outlives them because close() below deletes them before the function returns.
        connect(other, &QObject::destroyed, this, [&unloaded, name] { unloaded << name; });
        WindowRegistry::add(other);
    }
    // Closing the main window must delete the other windows in the reverse of their registration
    // order.
    window.close();
    QCOMPARE(unloaded, (QStringList{QStringLiteral("Frm設定"), QStringLiteral("Frm顧客情報")}));
    // Only the main window remains registered afterwards; the final unloadAllExcept removes it
    // too.
    QCOMPARE(WindowRegistry::windows().size(), size_t(1));
    WindowRegistry::unloadAllExcept(nullptr);
}

// The reading keys cannot be written: the start-up says so, naming that
// step, and goes on with the window usable.
void TestStartup::aFailedKeyFillIsToldByItsStep()
{
    TempDataFolder folder;
    fillFolder(folder, [](const Database& db) {
        exec(db, QStringLiteral("insert into 顧客マスタ (顧客名, ふりがな) values ('甲', 'こう')"));
        // Every reading key is cleared, so the start has keys to fill in.
        exec(db, QStringLiteral("update 顧客マスタ set かなキー = null"));
        // The trigger aborts every write to かなキー with the text refused, which must then appear in
        // the start-up box after the step's own words.
        exec(db, QStringLiteral("create trigger refuse before update of かなキー on 顧客マスタ "
                                "begin select raise(abort, 'refused'); end"));
    });
    const QString text = onlyStartUpFailure(folder);
    QVERIFY2(text.startsWith(QStringLiteral("顧客の読みの整理ができませんでした。")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("refused")));
}

namespace {

// FullAt and KilledAt inject a fault at one WorkFile step; the other values are set up by the test
// around the start.
enum class StartFault { FullAt, KilledAt, ReadOnlyFolder, LockedWork, LockedData, Marker, MarkerOfKilledCopy };
// What the last session left in the work file: nothing, the lists of its
// windows left open, or those lists half deleted by a 閉じる it was killed in.
enum class WorkLeft { Nothing, Lists, KilledClose };

// Text expected somewhere in the box when the disk is full, matched as a substring.
const char* const kFull = "ディスクに空きがありません";
// Text expected somewhere in the box when another program holds a file.
const char* const kBusy = "ファイルを他のプログラムが使っています";

} // namespace

// Each start meets one fault; whatever it did, the next start opens a sound
// work file without a word, and the data file is never changed.
void TestStartup::aFaultyStartLeavesTheNextStartSound_data()
{
    QTest::addColumn<StartFault>("fault");
    QTest::addColumn<WorkFile::Step>("step");
    QTest::addColumn<QByteArray>("marker");
    QTest::addColumn<WorkLeft>("left");
    QTest::addColumn<QString>("told");
    QTest::addColumn<bool>("loads");
    using enum WorkFile::Step;
    // Each of the five WorkFile steps gets a full-disk row and a killed row, ten rows in all.
    const std::pair<WorkFile::Step, const char*> steps[] = {
        {Build, "build"}, {Sync, "sync"}, {KeepOld, "second name"}, {SetJournalAside, "journal set aside"}, {Replace, "rename"}};
    for (const auto& [step, name] : steps) {
        QTest::addRow("disk full at the %s", name)
            << StartFault::FullAt << step << QByteArray() << WorkLeft::KilledClose << QString::fromUtf8(kFull) << true;
        QTest::addRow("killed before the %s", name)
            << StartFault::KilledAt << step << QByteArray() << WorkLeft::KilledClose << QString::fromUtf8(kFull) << true;
    }
    // A read-only folder still loads, with one box naming 読み取り専用.
    QTest::newRow("read-only folder") << StartFault::ReadOnlyFolder << Build << QByteArray() << WorkLeft::Lists
                                      << QStringLiteral("読み取り専用") << true;
    // With the work file locked the load must fail (loads is false), and the work file's bytes
    // must stay as they were.
    QTest::newRow("work file held by another program")
        << StartFault::LockedWork << Build << QByteArray() << WorkLeft::Lists << QString::fromUtf8(kBusy) << false;
    // The data file locked: the load fails, with nothing left in the work file beforehand.
    QTest::newRow("data file held by another program")
        << StartFault::LockedData << Build << QByteArray() << WorkLeft::Nothing << QString::fromUtf8(kBusy) << false;
    // The last marker carries this machine's host name on its third line.
    const QByteArray thisHost = QSysInfo::machineHostName().toUtf8();
    const std::pair<const char*, QByteArray> markers[] = {
        {"empty", QByteArray()},
        {"garbage", QByteArray("\x00\xff\xfe garbage \x01", 14)},
        {"from another host", QByteArrayLiteral("4242\novrelta\nanother-host.example\n")},
        {"of a dead copy of an older version", QByteArrayLiteral("2147483600\novrelta\n") + thisHost + '\n'}};
    // Every marker row expects an empty told, so no box may show at all and the load must go on.
    for (const auto& [name, bytes] : markers)
        QTest::addRow("marker %s", name) << StartFault::Marker << Build << bytes << WorkLeft::Nothing << QString()
                                         << true;
    // The marker's lock is taken by another process that is then killed; no box may show, and the
    // lists it left must go.
    QTest::newRow("marker of a killed copy")
        << StartFault::MarkerOfKilledCopy << Build << QByteArray() << WorkLeft::Lists << QString() << true;
}

void TestStartup::aFaultyStartLeavesTheNextStartSound()
{
    QFETCH(StartFault, fault);
    QFETCH(WorkFile::Step, step);
    QFETCH(QByteArray, marker);
    QFETCH(WorkLeft, left);
    QFETCH(QString, told);
    QFETCH(bool, loads);
    TempDataFolder folder;
    const QString work = folder.workPath();
    // 30000 rows with 120-digit readings make lists of several megabytes, which the sound start at
    // the end must drop to get under 1 MiB.
    const QString lists = QStringLiteral("insert into work.w商品マスタ (名称, ふりがな) "
                                         "with recursive n(i) as (select 1 union all select i + 1 from n where i < 30000) "
                                         "select printf('商品%07d', i), printf('しょうひん%0120d', i) from n");
    if (left != WorkLeft::Nothing)
        fillFolder(folder, [&](const Database& db) { exec(db, lists); });
    // The delete is left half done in the work file, as a 閉じる cut short by a kill leaves it.
    if (left == WorkLeft::KilledClose)
        QVERIFY(leaveKilledWrite(work, "delete from w商品マスタ"));
    // folder.path() ends in a separator, so the marker is the file .ovrelta.lock inside the
    // folder.
    const QString markerPath = folder.path() + QStringLiteral(".ovrelta.lock");
    if (fault == StartFault::Marker) {
        QFile file(markerPath);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(marker) == marker.size());
    }
    if (fault == StartFault::MarkerOfKilledCopy) {
        QProcess copy;
        // flock holds a lock on the marker while cat runs; cat waits on its open standard input,
        // so the lock stays held until the process is killed.
        copy.start(QStringLiteral("flock"), {QStringLiteral("-o"), markerPath, QStringLiteral("cat")});
        QVERIFY(copy.waitForStarted());
        // Polled until the lock is really held, so the kill below always finds a holder to end.
        QTRY_COMPARE(SingleInstance(folder.path()).role(), SingleInstance::Role::Secondary);
        copy.kill();
        copy.waitForFinished();
    }
    useFolder(folder);
    const QByteArray data = hashOf(folder.dataPath());
    // Compared only in the locked-work row, to show a start that meets the lock writes nothing to
    // the file.
    const QByteArray workBefore = hashOf(work);
    WorkFile::setMaker(&ShippedDatabases::createWorkFile);
    // The guard clears both the maker and any fault hook on every exit from the test.
    const auto unset = qScopeGuard([] {
        WorkFile::setMaker({});
        WorkFile::setFaultAt({});
    });
    if (fault == StartFault::FullAt || fault == StartFault::KilledAt)
        WorkFile::setFaultAt([fault, step](WorkFile::Step at) {
            if (at != step)
                return WorkFile::Fault::None;
            return fault == StartFault::FullAt ? WorkFile::Fault::Full : WorkFile::Fault::Killed;
        });

    {
        // Root writes read-only folders; an immutable one it cannot write either.
        const ImmutableFile readOnly(folder.path(), fault == StartFault::ReadOnlyFolder);
        // For any fault other than ReadOnlyFolder held() is true at once; for that fault it fails
        // when chattr cannot make the folder immutable.
        QVERIFY(readOnly.held());
        std::optional<OtherProgramsLock> held;
        if (fault == StartFault::LockedWork || fault == StartFault::LockedData) {
            held.emplace(fault == StartFault::LockedWork ? work : folder.dataPath());
            QVERIFY(held->held());
        }
        // The test takes the primary role itself, so the temporary SingleInstance on the next line
        // must report Secondary, which shows the marker is held for this start.
        SingleInstance single(folder.path());
        QVERIFY(single.isPrimary());
        QCOMPARE(SingleInstance(folder.path()).role(), SingleInstance::Role::Secondary);
        if (fault == StartFault::KilledAt) {
            // The process ends at the step: nothing after it runs. The start
            // after it meets a full disk and goes on with the old file.
            QVERIFY(!WorkFile::prepare(work));
            QVERIFY(isDatabaseFile(work));
            WorkFile::setFaultAt(
                [](WorkFile::Step at) { return at == WorkFile::Step::Build ? WorkFile::Fault::Full : WorkFile::Fault::None; });
        }
        {
            ScriptedPresenter presenter;
            presenter.expect(true);
            Ovrelta& window = WindowRegistry::instance<Ovrelta>();
            // loads is false only for the two locked rows.
            QCOMPARE(window.Form_Load(), loads);
            if (told.isEmpty()) {
                QCOMPARE(presenter.shown().size(), 0);
            } else {
                QCOMPARE(presenter.shown().size(), 1);
                const QString text = presenter.last().text;
                QVERIFY2(text.contains(told), qPrintable(text));
                // A full disk is told with the work file's path in the first sentence.
                if (fault == StartFault::FullAt)
                    QVERIFY(text.startsWith(QStringLiteral("作業ファイル %1 を作り直すことができませんでした。").arg(work)));
                // The held file is the one to look for.
                if (fault == StartFault::LockedWork || fault == StartFault::LockedData)
                    QVERIFY2(text.contains(QStringLiteral("やり直してください。\n%1\n\n")
                                               .arg(fault == StartFault::LockedWork ? work : folder.dataPath())),
                             qPrintable(text));
            }
            // The old file kept is whole: the killed 閉じる is undone.
            if (left == WorkLeft::KilledClose)
                QCOMPARE(scalarOf(dbWork, QStringLiteral("select count(*) from w商品マスタ")).toInt(), 30000);
            window.Form_Unload();
            WindowRegistry::unloadAllExcept(nullptr);
        }
        // The lock kept the program from writing, so the work file's bytes are unchanged.
        if (fault == StartFault::LockedWork)
            QCOMPARE(hashOf(work), workBefore);
        // The fault hook is cleared inside the block, before the second start, even though the
        // guard clears it again at the end.
        WorkFile::setFaultAt({});
    }

    // The immutable flag, the lock and the first SingleInstance have all gone with the block, so
    // this start meets no fault and must take the primary role.
    SingleInstance single(folder.path());
    QVERIFY(single.isPrimary());
    ScriptedPresenter presenter;
    Ovrelta& window = WindowRegistry::instance<Ovrelta>();
    QVERIFY(window.Form_Load());
    // Whatever the first start did, this one loads without a single box.
    QCOMPARE(presenter.shown().size(), 0);
    QCOMPARE(scalarOf(dbWork, QStringLiteral("select count(*) from w明細")).toInt(), 100);
    // An empty product list and a file under 1 MiB show that the lists left by the earlier session
    // are gone.
    QCOMPARE(scalarOf(dbWork, QStringLiteral("select count(*) from w商品マスタ")).toInt(), 0);
    QCOMPARE(scalarOf(dbWork, QStringLiteral("pragma work.quick_check")).toString(), QStringLiteral("ok"));
    QVERIFY(QFileInfo(work).size() < 1024 * 1024);
    window.Form_Unload();
    WindowRegistry::unloadAllExcept(nullptr);
    QCOMPARE(hashOf(folder.dataPath()), data);
    // .old may linger for a moment after the unload; .new must never be left behind.
    QTRY_VERIFY(!QFile::exists(work + QStringLiteral(".old")));
    QVERIFY(!QFile::exists(work + QStringLiteral(".new")));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
