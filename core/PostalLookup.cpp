/*
 * Checks that the postal dictionary file exists and tells the user when it does not. Otherwise it
 * creates the look-up component, points it at the data file and the dictionary, and runs its
 * search. The chosen code and address are then merged into the block by postalBlock().
 */
#include "core/PostalLookup.h"

#include "core/FormatZip.h"
#include "core/Globals.h"
#include "core/MsgDisp.h"
#include "lookup/api/ComponentLoader.h"
#include "lookup/api/YubinLookup.h"

#include <QFileInfo>

#include <memory>

std::optional<QString> lookUpPostalBlock(const QString& block)
{
    if (!QFileInfo(zipDbPath).isFile()) {
        MsgDisp(Msg::その他::ファイルなし, QStringLiteral("郵便番号辞書"));
        return std::nullopt;
    }
    const std::unique_ptr<YubinLookup> lookUp = ComponentLoader::create<YubinLookup>();
    if (!lookUp)
        return std::nullopt;
    lookUp->dataFilePath = dataDbPath;
    lookUp->dictionaryPath = zipDbPath;
    if (!lookUp->search())
        return std::nullopt;
    lookUp->takeResult();
    return postalBlock(block, lookUp->postalCode, lookUp->address);
}
