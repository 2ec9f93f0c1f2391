#pragma once

#include "platform/text/Money.h"

#include <QString>
#include <QVector>

#include <optional>

class OvreltaParts;
struct Placement;

// The header fields, the customer look-up, the product search and postal
// buttons, and the window commands. Also the receivers through which the
// customer and product windows hand their choice back to the main window.
class OvreltaHeader
{
public:
    explicit OvreltaHeader(OvreltaParts& window);

    void cmb顧客名_LostFocus();
    void cmb顧客名_KeyDown(int key);
    void cmb敬称_KeyDown(int key);
    void cmb有効期限_KeyDown(int key);
    void cmb支払条件_KeyDown(int key);
    void cmb受渡場所_KeyDown(int key);
    void cmb納期_KeyDown(int key);
    void cmb有効期限_LostFocus();
    void cmb支払条件_LostFocus();
    void cmb受渡場所_LostFocus();
    void cmb納期_LostFocus();
    void cmd標準_Click();

    void cmd商品検索_Click();
    void cmd郵便_Click();

    void cmdクリア_Click();
    void cmd閉じる_Click();
    void lbl自社情報_DblClick();
    void cmdHint_Click();
    void cmdHint2_Click();

    // The customer window's choice: a name or information that is not empty
    // replaces the header's, then the name takes the focus. Nothing is looked
    // up here: the look-up runs when the focus leaves the name.
    void Receive顧客(const QString& 顧客名, const QString& 顧客情報);

    // The product window's choice into the sheet's current row: 名称, 単位,
    // 単価, ふりがな and 非課税 each replace the line's, empty ones included;
    // then the sheet takes the focus on 名称. No cell handler runs; on a line
    // with a quantity the amount follows the price, and the totals are worked
    // out again. A subtotal line is refused with a caution.
    void Receive商品(const QString& 名称, const QString& 単位, std::optional<Money> 単価, const QString& ふりがな,
                     bool 非課税);
    // The sheet takes the focus on 名称 of its current line.
    void focusSheetName();

private:
    void registerTerm(const QString& kind, const QString& value);
    QVector<bool> subtotalFlags() const;
    bool settleEditedCell();
    void place(const Placement& placement);

    OvreltaParts& w;
};
