/*
 * Reads and writes the cover-sheet template table, one row per template name with text, font, left
 * and top columns for every block. Column names are built from fixed prefixes and a one-based
 * block number, so block 0 uses the columns ending in 1. store upserts only texts and fonts,
 * storeLayout only updates the positions of an existing row, and copyNames refills the work table
 * of names.
 */
#include "printing/CoverTemplates.h"

#include "platform/db/Transaction.h"


namespace CoverTemplates {

namespace {

// numbered("文字位置", 2, "left") gives "文字位置3left".
QString numbered(const char* prefix, int block, const char* suffix = "")
{
    return QString::fromUtf8(prefix) + QString::number(block + 1) + QString::fromUtf8(suffix);
}

} // namespace

const std::array<QString, CoverSheet::kBlocks>& textFields()
{
    // Index k is block k: textFields()[0] is タイトル1 and textFields()[7] is 自社情報2.
    static const std::array<QString, CoverSheet::kBlocks> fields{
        QStringLiteral("タイトル1"), QStringLiteral("タイトル2"), QStringLiteral("副題1"),
        QStringLiteral("副題2"),     QStringLiteral("自社名1"),   QStringLiteral("自社名2"),
        QStringLiteral("自社情報1"), QStringLiteral("自社情報2")};
    return fields;
}

DbRead<std::optional<CoverTemplateRow>> read(const Database& data, const QString& name)
{
    std::optional<CoverTemplateRow> found;
    const DbResult outcome = data.eachRow(QStringLiteral("select * from 表紙情報 where テンプレート名 = ?"), {name},
                                         [&found](const DbRow& r) {
                                             CoverTemplateRow& row = found.emplace();
                                             row.テンプレート名 = r.value(QStringLiteral("テンプレート名"));
                                             for (int k = 0; k < CoverSheet::kBlocks; ++k) {
                                                 row.texts[k] = r.value(textFields()[k]);
                                                 row.fonts[k] = r.value(numbered("文字情報", k));
                                                 row.lefts[k] = r.value(numbered("文字位置", k, "left"));
                                                 row.tops[k] = r.value(numbered("文字位置", k, "top"));
                                             }
                                             // Only the first row is taken; returning false stops
                                             // the read there.
                                             return false;
                                         });
    // A failed read returns nothing, even when a row was already filled.
    if (!outcome)
        return {std::nullopt, outcome};
    return {found, outcome};
}

DbResult store(const Database& data, const QString& name, const std::array<QString, CoverSheet::kBlocks>& texts,
               const std::array<QString, CoverSheet::kBlocks>& fonts)
{
    QStringList columns{QStringLiteral("テンプレート名")};
    QStringList updates;
    QVariantList values{name};
    for (int k = 0; k < CoverSheet::kBlocks; ++k) {
        columns << textFields()[k];
        values << texts[k];
    }
    for (int k = 0; k < CoverSheet::kBlocks; ++k) {
        columns << numbered("文字情報", k);
        values << fonts[k];
    }
    // Every listed column but the name, the conflict key, is overwritten on conflict; the position
    // columns are not listed, so they keep their values.
    for (const QString& c : columns.mid(1))
        updates << c + QStringLiteral(" = excluded.") + c;
    // One placeholder per column: the name plus a text and a font for each block.
    const QString sql = QStringLiteral("insert into 表紙情報 (%1) values (%2) on conflict (テンプレート名) do update set %3")
                            .arg(columns.join(u", "), QStringList(columns.size(), QStringLiteral("?")).join(u", "),
                                 updates.join(u", "));
    return data.exec(sql, values);
}

LayoutResult storeLayout(const Database& data, const QString& name,
                         const std::array<qint32, CoverSheet::kBlocks>& lefts,
                         const std::array<qint32, CoverSheet::kBlocks>& tops)
{
    QStringList sets;
    QVariantList values;
    for (int k = 0; k < CoverSheet::kBlocks; ++k) {
        sets << numbered("文字位置", k, "left = ?") << numbered("文字位置", k, "top = ?");
        values << lefts[k] << tops[k];
    }
    // The name binds last, matching the where placeholder that follows all the set placeholders.
    values << name;
    LayoutResult stored;
    qint64 changed = 0;
    stored.result = data.exec(QStringLiteral("update 表紙情報 set %1 where テンプレート名 = ?").arg(sets.join(u", ")),
                              values, &changed);
    // A failed update also reports found as false.
    stored.found = stored.result && changed > 0;
    return stored;
}

DbResult remove(const Database& data, const QString& name)
{
    return data.exec(QStringLiteral("delete from 表紙情報 where テンプレート名 = ?"), {name});
}

DbResult copyNames(const Database& work)
{
    // The delete and the insert commit together; any early return leaves the transaction
    // uncommitted.
    Transaction transaction(work, Transaction::Lock::AtFirstWrite);
    if (!transaction.isActive())
        return transaction.result();
    if (DbResult r = work.exec(QStringLiteral("delete from w表紙テンプレート名")); !r)
        return r;
    if (DbResult r = work.exec(QStringLiteral("insert into w表紙テンプレート名 (テンプレート名) "
                                              "select テンプレート名 from 表紙情報 order by テンプレート名"));
        !r)
        return r;
    return transaction.commit();
}

} // namespace CoverTemplates
