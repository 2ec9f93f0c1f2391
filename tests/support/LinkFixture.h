/*
 * Builds, in a temporary folder of its own, the Access files that linked applications keep, for
 * tests of the 参照 buttons: each method writes one table into one file through AccessWriter, for
 * the Jet version asked, and returns its path. notAccess and missing give the path of a plain text
 * file and of no file at all. A failed write ends the run with qFatal rather than return a path
 * with no file behind it. setCustomerLink and setProductLink store an application and a path in
 * the live settings.
 */
#pragma once

#include "core/CompanySettings.h"
#include "tests/support/AccessWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QMetaType>

// Lets a Version be held in a QVariant, as QTest's data columns need.
Q_DECLARE_METATYPE(AccessWriter::Version)

// Linked applications' files for the 参照 buttons. Their rows are not in
// reading order, and one has no reading, so that the import's order shows.
struct LinkedFiles
{
    // 顧客マスタ laid out as Tarnel販売仕入在庫管理 keeps it.
    QString customers(AccessWriter::Version version) const
    {
        using namespace Qt::StringLiterals;
        using AccessWriter::Type;
        AccessWriter::Table t{u"顧客マスタ"_s,
                              {{u"名称"_s, Type::Text}, {u"郵便番号"_s, Type::Text}, {u"住所1"_s, Type::Text},
                               {u"住所2"_s, Type::Text}, {u"電話番号"_s, Type::Text}, {u"fax"_s, Type::Text},
                               {u"ふりがな"_s, Type::Text}, {u"敬称"_s, Type::Text}},
                              {}};
        t.rows.append({u"北海商事㈱"_s, u"1234567"_s, u"港町1-2"_s, QVariant(), u"0000"_s, u"1111"_s,
                       u"ほっかいしょうじ"_s, u"御中"_s});
        // The row without a reading: every value but 名称 and 敬称 is Null.
        t.rows.append({u"無名"_s, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), u"様"_s});
        // QString() is empty text while QVariant() is Null, so this row holds both kinds of blank
        // value.
        t.rows.append({u"アオイ"_s, QVariant(), QString(), QVariant(), QString(), QVariant(), u"ｱｵｲ"_s, QVariant()});
        t.rows.append({u"桜"_s, QVariant(), u"桜町"_s, QVariant(), QVariant(), u"2222"_s, u"さくら"_s, u"様"_s});
        return file(u"customers.mdb"_s, version, t);
    }

    // 商品マスタ laid out as Calvex請求書 keeps it.
    QString products(AccessWriter::Version version) const
    {
        using namespace Qt::StringLiterals;
        using AccessWriter::Type;
        AccessWriter::Table t{u"商品マスタ"_s,
                              {{u"品名"_s, Type::Text}, {u"単位"_s, Type::Text}, {u"単価"_s, Type::Currency},
                               {u"非課税"_s, Type::YesNo}, {u"ふりがな"_s, Type::Text}},
                              {}};
        // Four decimal places, as many as an Access currency value keeps.
        t.rows.append({u"ボルト①"_s, u"本"_s, u"12.3456"_s, true, u"ぼると"_s});
        t.rows.append({u"ナット"_s, QVariant(), QVariant(), false, u"なっと"_s});
        // A Null yes/no value.
        t.rows.append({u"アンカー"_s, u"個"_s, u"100"_s, QVariant(), u"あんかー"_s});
        t.rows.append({u"ワッシャ"_s, u"個"_s, u"0.5"_s, false, u"わっしゃ"_s});
        return file(u"products.mdb"_s, version, t);
    }

    // A file that is there but is no Access database.
    QString notAccess() const
    {
        using namespace Qt::StringLiterals;
        const QString path = dir.filePath(u"text.mdb"_s);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write("no database\n") < 0)
            qFatal("cannot write the text file");
        return path;
    }

    QString missing() const { return dir.filePath(QStringLiteral("none.mdb")); }

    // Every path returned lies in this folder, which QTemporaryDir removes when the object goes,
    // so the files last only as long as it does.
    QTemporaryDir dir;

private:
    QString file(const QString& name, AccessWriter::Version version, const AccessWriter::Table& table) const
    {
        const QString path = dir.filePath(name);
        if (!AccessWriter::write(path, version, {table}))
            qFatal("cannot write the linked file");
        return path;
    }
};

inline void setCustomerLink(const QString& application, const QString& path)
{
    // Read, change the two link fields, write back, so that the other settings keep their values.
    CompanySettings settings = liveSettings();
    settings.cfg顧客リンクアプリ = application;
    settings.cfg顧客リンクパス = path;
    setLiveSettings(settings);
}

inline void setProductLink(const QString& application, const QString& path)
{
    CompanySettings settings = liveSettings();
    settings.cfg商品リンクアプリ = application;
    settings.cfg商品リンクパス = path;
    setLiveSettings(settings);
}
