#pragma once

#include "core/Globals.h"
#include "platform/db/LockWait.h"
#include "tests/support/OvreltaFixture.h"
#include "tests/support/ScriptedPresenter.h"
#include "tests/support/TestData.h"
#include "tests/support/WindowSteps.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// What the windows tried under another program's lock share: data rows that
// differ from every default, the data file's rows as another program sees
// them, and the busy panels an action shows.

// The wait for a lock of each action tried here: a table of actions that each
// wait it out runs in seconds, and a lock let go within a quarter of it is
// still taken on a loaded machine.
constexpr int kTriedLockWaitMs = 600;

// Rows that differ from every default, so that a default written over them shows.
inline void prepare(const Database& db)
{
    exec(db, QStringLiteral("update 自社情報 set 自社名 = 'ロック商事', 自社情報 = '東京都千代田区', 税端数 = '切り捨て', "
                            "税計算 = 0, TopMargin = 200, 印鑑タイトル1 = '承認', 自社名フォント = ?"),
         {QStringLiteral("フォント 游明朝\r\nサイズ 16\r\n太字 True\r\n斜体 False\r\n下線 False\r\n"
                         "取り消し線 False\r\nカラー 0\r\n")});
    const QStringList units{QStringLiteral("個"), QStringLiteral("本"), QStringLiteral("箱")};
    for (int i = 0; i < units.size(); ++i)
        exec(db, QStringLiteral("update コードマスタ set sname = ? where kcode = '単位' and code = ?"),
             {units.at(i), QStringLiteral("0%1").arg(i + 1)});
    exec(db, QStringLiteral("update コードマスタ set sname = kcode || '一' where kcode <> '単位' and code = '01'"));
    exec(db, QStringLiteral("insert into 商品マスタ (名称, 品種, 単位, 単価) values ('ボルト', '品種一', '個', 120)"));
    exec(db, QStringLiteral("insert into 顧客マスタ (顧客名, ふりがな, 顧客区分) values ('甲社', 'こうしゃ', '顧客区分一')"));
    exec(db, QStringLiteral("insert into 表紙情報 (テンプレート名, タイトル1) values ('見本', '御見積書')"));
}

// Every row of every table of the data file, read on a connection of its own.
inline QStringList dataFileRows(const QString& path)
{
    const QString name = QStringLiteral("dump");
    require(DbConnection::openReadOnly(name, path), "the data file for its dump");
    const Database file(name, QStringLiteral("main"));
    QStringList rows;
    for (const QString& table : columnValues(file, QStringLiteral("select name from sqlite_master where type = 'table' "
                                                                  "and name not like 'sqlite%' order by name"))) {
        require(file.eachRow(QStringLiteral("select * from ") + quoteIdentifier(table), {},
                             [&](const DbRow& row) {
                                 QStringList values{table};
                                 for (int i = 0; i < row.columnCount(); ++i)
                                     values << QString::fromLatin1(row.value(i).typeName()) + QLatin1Char(':')
                                             + row.value(i).toString();
                                 rows << values.join(QLatin1Char('|'));
                                 return true;
                             }),
                table.toUtf8().constData());
    }
    DbConnection::close(name);
    rows.sort();
    return rows;
}

inline QWidget* openFromMain(const StartedOvrelta& s, const char* button, const QString& window)
{
    QTest::mouseClick(s.find<QPushButton>(button), Qt::LeftButton);
    QWidget* shown = shownWindow(window);
    if (shown)
        QApplication::setActiveWindow(shown);
    return shown;
}

// The busy panels made for an action as they come up, with how many boxes had
// been shown by then.
class BusyPanelsShown : public QObject
{
public:
    // `panel` names the panel: a window's own, or the one made for the action.
    explicit BusyPanelsShown(const ScriptedPresenter& presenter, const QString& panel = QStringLiteral("busyPanel"))
        : m_presenter(presenter), m_panel(panel)
    {
        qApp->installEventFilter(this);
    }
    ~BusyPanelsShown() override { qApp->removeEventFilter(this); }
    BusyPanelsShown(const BusyPanelsShown&) = delete;
    BusyPanelsShown& operator=(const BusyPanelsShown&) = delete;

    QStringList shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == m_panel)
            if (const auto* label = watched->findChild<QLabel*>())
                shown << QStringLiteral("%1 after %2 boxes").arg(label->text()).arg(m_presenter.shown().size());
        return false;
    }

private:
    const ScriptedPresenter& m_presenter;
    QString m_panel;
};

