#pragma once

#include "core/Globals.h"
#include "platform/text/Money.h"

// The current product: the caller sets seek品名, Get商品情報 fills the rest.
extern QString seek品名;
extern QString seek品種;
extern QString seek規格;
extern QString seek単位;
extern Money seek単価;
extern bool seek非課税;
extern QString seekふりがな;

// Looks seek品名 up in 商品マスタ. Found: the other six take the product's
// values (Null as empty text, 0, false). Not found, or the look-up failed:
// all seven are cleared, the key included, so that no earlier product's values
// reach a new line. An empty key looks nothing up and changes nothing. The
// result says whether the look-up could be made.
DbResult Get商品情報(const Database& db = dbData);
