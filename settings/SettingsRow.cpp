/*
 * Moves the first row of 自社情報 into a SettingsForm and back. A table of text rules fixes, for each
 * text field, what an empty control stores and what a Null field shows, and the field lists fix
 * the column order. read opens the table through Recordset and fills the form by kind. store
 * builds one column list and one parallel value list in the same order, then writes them with a
 * single update or insert inside a transaction.
 */
#include "settings/SettingsRow.h"

#include "core/FontText.h"
#include "core/Read自社情報.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/YesNo.h"

#include <QtDebug>

namespace {

// How an empty control is stored.
enum class Empty { Kept, Default, Null };

// One text field's rule: stored is used only when empty is Default, and shown only when the field
// reads as Null.
struct TextRule
{
    const char16_t* field;
    Empty empty;
    const char16_t* stored; // stored for an empty control when Empty::Default
    const char16_t* shown;  // shown for Null
};

// In the order the fields are assigned.
const TextRule kTextRules[] = {
    {u"自社名", Empty::Kept, u"", u""},
    {u"自社情報", Empty::Kept, u"", u""},
    {u"年号", Empty::Default, u"和暦", u"和暦"},
    {u"税端数", Empty::Default, u"四捨五入", u"四捨五入"},
    {u"税区分", Empty::Default, u"外税", u"外税"},
    {u"印刷用紙", Empty::Default, u"A4白紙", u"A4白紙"},
    // Not the list's "しない": an empty choice matches none of the decimal choices.
    {u"小数", Empty::Default, u"使用しない", u"使用しない"},
    {u"行端数", Empty::Default, u"四捨五入", u"四捨五入"},
    {u"顧客リンクアプリ", Empty::Null, u"", u""},
    {u"顧客リンクパス", Empty::Null, u"", u""},
    {u"商品リンクアプリ", Empty::Null, u"", u""},
    {u"商品リンクパス", Empty::Null, u"", u""},
    {u"商品表示順", Empty::Default, u"品名順", u"品名順"},
    {u"支払条件", Empty::Null, u"", u""},
    {u"納期", Empty::Null, u"", u""},
    {u"有効期限", Empty::Null, u"", u""},
    {u"受渡場所", Empty::Null, u"", u""},
    {u"タイトル印字位置", Empty::Null, u"", u"右"},
    {u"印鑑タイトル1", Empty::Kept, u"", u""},
    {u"印鑑タイトル2", Empty::Kept, u"", u""},
    {u"印鑑タイトル3", Empty::Kept, u"", u""},
    {u"印鑑タイトル4", Empty::Kept, u"", u""},
};

// Copies UTF-16 literals into a QStringList, keeping their order.
QStringList names(std::initializer_list<const char16_t*> list)
{
    QStringList out;
    for (const char16_t* name : list)
        out << QString::fromUtf16(name);
    return out;
}

QVariant textValue(const TextRule& rule, const QString& text)
{
    // A non-empty text is stored as it is, whatever the rule.
    if (!text.isEmpty())
        return text;
    switch (rule.empty) {
    case Empty::Kept:
        // Kept stores the empty text, not Null.
        return QStringLiteral("");
    case Empty::Default:
        return QString::fromUtf16(rule.stored);
    case Empty::Null:
        break;
    }
    // Null, but typed as a string rather than an invalid QVariant.
    return QVariant(QMetaType::fromType<QString>());
}

QVariant numberValue(const std::optional<qint64>& value)
{
    // An empty box becomes a long long typed Null, not 0.
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<qlonglong>());
}

} // namespace

namespace SettingsRow {

const QStringList& textFields()
{
    // Built once, on the first call, from kTextRules, so its order matches the order read and
    // store use.
    static const QStringList fields = [] {
        QStringList out;
        for (const TextRule& rule : kTextRules)
            out << QString::fromUtf16(rule.field);
        return out;
    }();
    return fields;
}

const QStringList& switchFields()
{
    // Thirteen names: 税計算 and twelve automatic-registration switches.
    static const QStringList fields = names({u"税計算", u"顧客自動登録", u"商品自動登録", u"顧客区分自動登録",
                                             u"単位自動登録", u"敬称自動登録", u"有効期限自動登録",
                                             u"支払条件自動登録", u"納期自動登録", u"受渡場所自動登録",
                                             u"品種自動登録", u"規格自動登録", u"備考自動登録"});
    return fields;
}

const QStringList& numberFields()
{
    static const QStringList fields = names({u"TopMargin", u"LeftMargin", u"白紙罫線色"});
    return fields;
}

const QStringList& fontFields()
{
    // The list position is the index into SettingsForm::fonts that read and store use for k 0 to
    // 3.
    static const QStringList fields = names({u"自社名フォント", u"自社情報フォント", u"顧客名フォント", u"顧客情報フォント"});
    return fields;
}

DbRead<std::optional<SettingsForm>> read(const Database& db)
{
    const Recordset rs = Recordset::open(db, QStringLiteral("自社情報"));
    // When the table cannot be opened, the recordset's result comes back with nullopt.
    if (!rs.isOpen())
        return {std::nullopt, rs.result()};
    // An open but empty table returns a default-built result, not a form.
    if (rs.bof() || rs.eof())
        return {};

    SettingsForm form;
    for (const TextRule& rule : kTextRules) {
        const QString field = QString::fromUtf16(rule.field);
        const QVariant value = rs.value(field);
        // Null shows the rule's shown text. タイトル印字位置 stored as Null shows "右", yet that field's
        // rule stores Null again only when its control is left empty.
        form.texts.insert(field, value.isNull() ? QString::fromUtf16(rule.shown) : value.toString());
    }
    for (const QString& field : switchFields())
        form.switches.insert(field, readYesNo(rs.value(field)).value_or(true));
    // Shown as the program works with it, so that storing the window unchanged keeps tax as it was.
    form.switches.insert(QStringLiteral("税計算"), taxSwitch(rs.value(QStringLiteral("税計算"))));
    for (const QString& field : numberFields()) {
        bool ok = false;
        // A Null or non-numeric field shows as 0, so storing the window unchanged writes 0 where
        // Null stood.
        const qint64 number = rs.value(field).toLongLong(&ok);
        form.numbers.insert(field, ok ? number : 0);
    }
    for (int k = 0; k < 4; ++k) {
        const QVariant text = rs.value(fontFields().at(k));
        if (text.isNull())
            continue;
        // A text of fewer than seven lines would mix with the lines of the
        // font shown before; its row keeps what it holds, as for Null.
        const SplitFont split = SplitFontInfo(text.toString(), 7);
        if (!split.ok) {
            qWarning().noquote() << "font text of" << fontFields().at(k) << "has fewer than seven lines";
            continue;
        }
        QStringList lines;
        // Takes entries 1 to 7 of split.lines; entry 0 is not copied.
        for (int line = 1; line <= 7; ++line)
            lines << split.lines[line];
        form.fonts[k] = lines;
    }
    return {form, {}};
}

DbResult store(const Database& db, const SettingsForm& form)
{
    QStringList columns;
    QVariantList values;
    // Columns and values are appended in pairs, so each value sits at its column's index.
    for (const TextRule& rule : kTextRules) {
        const QString field = QString::fromUtf16(rule.field);
        columns << field;
        values << textValue(rule, form.texts.value(field));
    }
    for (const QString& field : switchFields()) {
        columns << field;
        // A switch missing from the form stores 0, from QHash's default false.
        values << int(form.switches.value(field));
    }
    for (const QString& field : numberFields()) {
        columns << field;
        // A number missing from the form reads as nullopt and is stored as Null.
        values << numberValue(form.numbers.value(field));
    }
    for (int k = 0; k < 4; ++k) {
        const std::optional<QStringList>& lines = form.fonts[k];
        // A skipped font row leaves its column out of the statement entirely, so the stored field
        // is untouched.
        if (!lines || lines->isEmpty())
            continue;
        columns << fontFields().at(k);
        values << joinFontLines(*lines);
    }

    Transaction transaction(db);
    if (!transaction.isActive())
        return transaction.result();
    // Only the first row by rowid is written, even when the table holds more.
    const auto [rowid, found] = db.scalar(QStringLiteral("select rowid from 自社情報 order by rowid limit 1"));
    if (!found)
        return found;

    QString statement;
    // An invalid rowid means the query found no row, so the form is inserted as a new row.
    if (rowid.isValid()) {
        QStringList assignments;
        for (const QString& column : columns)
            assignments << quoteIdentifier(column) + QStringLiteral(" = ?");
        statement = QStringLiteral("update 自社情報 set ") + assignments.join(QStringLiteral(", "))
            + QStringLiteral(" where rowid = ?");
        // The rowid is appended last, so it binds the trailing placeholder of the where clause.
        values << rowid;
    } else {
        QStringList quoted;
        for (const QString& column : columns)
            quoted << quoteIdentifier(column);
        statement = QStringLiteral("insert into 自社情報 (") + quoted.join(QStringLiteral(", "))
            + QStringLiteral(") values (") + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))
            + QStringLiteral(")");
    }
    // When the statement fails, its result is returned without committing.
    if (const DbResult written = db.exec(statement, values); !written)
        return written;
    return transaction.commit();
}

QString joinFontLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

} // namespace SettingsRow
