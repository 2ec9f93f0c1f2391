#pragma once

#include "lookup/api/PickedProduct.h"
#include "platform/db/Database.h"

#include <QStringList>
#include <QVariant>

#include <memory>

class FrmSyohinOvrelta;

// "Equals True" for a Boolean held in a QVariant; Empty and Null are not true.
inline bool isTrue(const QVariant& value)
{
    return !value.isNull() && value.toBool();
}

// What the product search library keeps while it stays loaded: the outcome
// of the last showing, the inputs of the current one, its one read-only
// connection and its one dialog. Each instance of the component's class
// writes the inputs here and reads the outcome back.
class ModSyohinOvrelta
{
public:
    ModSyohinOvrelta();
    // Unloading the library closes the dialog and the connection.
    ~ModSyohinOvrelta();
    ModSyohinOvrelta(const ModSyohinOvrelta&) = delete;
    ModSyohinOvrelta& operator=(const ModSyohinOvrelta&) = delete;

    // The product picked in single mode.
    PickedProduct g選択商品;
    QVariant g単数選択;
    QVariant g小数モード;
    QVariant gDataFileName;
    QVariant gアプリモード;
    QVariant gFrmStyle;
    QVariant gMarkCnt;
    QVariant gCodes;
    QStringList g品名リスト;

    // Opens the connection on gDataFileName, unless it is already open on that file.
    DbResult openData();
    Database gSyohinDB() const;

    // The dialog, created on first use and reused by every showing.
    FrmSyohinOvrelta& dialog();

private:
    QString m_connection;
    QString m_openPath;
    std::unique_ptr<FrmSyohinOvrelta> m_dialog;
};
