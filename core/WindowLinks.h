#pragma once

#include "platform/text/Money.h"

#include <QString>

#include <functional>
#include <optional>

// What the customer and product windows hand back to the quotation workspace.
class QuotationReceiver
{
public:
    // A name or information that is not empty replaces the header's, then the name takes the focus.
    virtual void Receive顧客(const QString& 顧客名, const QString& 顧客情報) = 0;
    // The whole product into the sheet's current row: every value replaces the
    // line's, an empty unit and a price of 0 or Null included.
    virtual void Receive商品(const QString& 名称, const QString& 単位, std::optional<Money> 単価,
                             const QString& ふりがな, bool 非課税) = 0;
    // A pick without a product: the sheet's current cell goes to 品名 of its current line.
    virtual void Focus品名() = 0;

protected:
    ~QuotationReceiver() = default;
};

// The windows one subsystem opens in another, named after their classes.
enum class LinkedWindow { Frm顧客情報, Frm商品情報, Frmコード, Frm設定, Frmデータ変換, Frm表紙 };

// How the windows of one subsystem reach those of another without including
// them: each window subsystem registers an opener for the windows it owns,
// and the main window registers itself as the receiver of what the customer
// and product windows hand back.
namespace WindowLinks {

// Shows the window, or brings up the loaded one; true when it is on screen.
using Opener = std::function<bool()>;

// The window's class name, which is also its objectName.
QString windowName(LinkedWindow window);

// An empty opener removes the window's entry.
void setOpener(LinkedWindow window, Opener opener);
// Opens the window. A window no subsystem registered, or one its opener could
// not show, gives false and a warning naming it; a button that opens it then
// stays without effect.
[[nodiscard]] bool open(LinkedWindow window);
// As open(), then puts the focus into the window's control `focusControl`;
// a control that cannot take the focus is left alone.
[[nodiscard]] bool open(LinkedWindow window, const QString& focusControl);

void setReceiver(QuotationReceiver* receiver);
// Null while the main window is not loaded.
QuotationReceiver* receiver();

} // namespace WindowLinks
