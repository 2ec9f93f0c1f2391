#pragma once

#include "lookup/api/ComponentFactory.h"
#include "lookup/api/PickedProduct.h"
#include "platform/db/DbResult.h"
#include "platform/text/Money.h"

#include <QStringList>
#include <QVariant>
#include <QtPlugin>

// The product search component. A caller creates one instance per search
// (ComponentLoader::create<ClsSyohinOvrelta>()), sets pcFrmStyle, pc単数選択,
// pc小数モード and pcDataFileName, calls show() and Ret品名(), and reads the
// outputs. The members are plain storage. A new instance holds Empty (an
// invalid QVariant) in every QVariant member; Null is a QVariant whose
// isNull() is true.
class ClsSyohinOvrelta
{
public:
    virtual ~ClsSyohinOvrelta() = default;

    // Single mode: the picked product; pc品名 is Null when nothing was picked.
    QVariant pc品名;
    QVariant pc品種;
    QVariant pc規格;
    QVariant pc単位;
    Money pc単価;
    bool pc非課税 = false;
    QVariant pcふりがな;

    // The single-mode outputs as one product.
    PickedProduct picked() const { return {pc品名, pc品種, pc規格, pc単位, pc単価, pc非課税, pcふりがな}; }
    void setPicked(const PickedProduct& product)
    {
        pc品名 = product.名称;
        pc品種 = product.品種;
        pc規格 = product.規格;
        pc単位 = product.単位;
        pc単価 = product.単価;
        pc非課税 = product.非課税;
        pcふりがな = product.ふりがな;
    }

    // Kept and otherwise unused.
    QVariant pcアプリモード;
    // Full path of the data file to search; the component only reads it.
    QVariant pcDataFileName;
    // Kept and otherwise unused; callers pass 0.
    QVariant pcFrmStyle;
    // In: true asks for one product, false for several. Out: the mode the
    // dialog ended in (the user may switch it).
    QVariant pc単数選択;
    // True shows the unit prices with two decimals.
    QVariant pc小数モード;

    // Multiple mode: the picked names. pcCodes joins them with commas (a
    // trailing comma after 選択, a leading one after マーク) and cannot carry a
    // name that holds a comma; pc品名リスト holds each name intact, in order,
    // and pcMarkCnt is its length.
    QVariant pcMarkCnt;
    QVariant pcCodes;
    QStringList pc品名リスト;

    // Runs the search dialog modally and returns when it closes. A data file
    // that cannot be opened shows no dialog: a box naming the file tells the
    // user, and the failure is returned here.
    virtual DbResult show() = 0;
    // Copies the outcome of the last showing into the output members; the
    // result is always Empty.
    virtual QVariant Ret品名() = 0;
};

using ProductSearchFactory = ComponentFactory<ClsSyohinOvrelta>;

#define ClsSyohinOvrelta_iid "jp.ovrelta.ClsSyohinOvrelta/1.0"
Q_DECLARE_INTERFACE(ProductSearchFactory, ClsSyohinOvrelta_iid)
