-- Tables of the work database OvreltaWork2K.mdb: scratch tables that the windows edit and the grids show, and the field list of the start-up upgrade.
-- rowseq keeps the insertion order of the tables whose grids show rows as they were inserted; inserts into them name their columns.
-- Pages freed by emptying a list go back to the system at once: a window's million-row list does not stay behind as free space.
PRAGMA auto_vacuum = FULL;

-- The 100 lines of the quotation sheet, in 行番号 order. 行番号 is not unique while a line is being inserted.
CREATE TABLE w明細 (
    行番号 INTEGER,
    名称 TEXT(255),
    品種 TEXT(255),
    規格 TEXT(255),
    数量 CURRENCY,
    単位 TEXT(255),
    単価 CURRENCY,
    金額 CURRENCY,
    非課税 BOOLEAN NOT NULL DEFAULT 0,
    ふりがな TEXT(255),
    小計 BOOLEAN NOT NULL DEFAULT 0,
    備考 TEXT(255),
    Bold BOOLEAN NOT NULL DEFAULT 0
);

-- Copy of w明細 while the sheet is rebuilt; rows move between the two with select *, so the columns match exactly.
CREATE TABLE w明細ソート (
    行番号 INTEGER,
    名称 TEXT(255),
    品種 TEXT(255),
    規格 TEXT(255),
    数量 CURRENCY,
    単位 TEXT(255),
    単価 CURRENCY,
    金額 CURRENCY,
    非課税 BOOLEAN NOT NULL DEFAULT 0,
    ふりがな TEXT(255),
    小計 BOOLEAN NOT NULL DEFAULT 0,
    備考 TEXT(255),
    Bold BOOLEAN NOT NULL DEFAULT 0
);

-- Stored quotations listed newest first.
CREATE TABLE w履歴リスト (
    rowseq INTEGER PRIMARY KEY,
    チェック BOOLEAN NOT NULL DEFAULT 0,
    伝票番号 INTEGER,
    日付 DATETIME,
    顧客名 TEXT(255),
    件名 TEXT(255)
);

-- Drop-down sources of the quotation sheet, in name or reading order and in code order.
CREATE TABLE w商品参照 (
    rowseq INTEGER PRIMARY KEY,
    名称 TEXT(255),
    品種 TEXT(255),
    規格 TEXT(255),
    単位 TEXT(255),
    単価 CURRENCY,
    非課税 BOOLEAN NOT NULL DEFAULT 0,
    ふりがな TEXT(255)
);

CREATE TABLE w品種参照 (
    rowseq INTEGER PRIMARY KEY,
    sname TEXT(255)
);

CREATE TABLE w規格参照 (
    rowseq INTEGER PRIMARY KEY,
    sname TEXT(255)
);

CREATE TABLE w単位参照 (
    rowseq INTEGER PRIMARY KEY,
    sname TEXT(255)
);

CREATE TABLE w備考参照 (
    rowseq INTEGER PRIMARY KEY,
    sname TEXT(255)
);

-- Every field the data tables must have; the start-up upgrade appends the missing ones in rowseq order, which is column order.
CREATE TABLE テーブル更新情報 (
    rowseq INTEGER PRIMARY KEY,
    テーブル名 TEXT(255),
    フィールド名 TEXT(255),
    型 INTEGER,
    長さ INTEGER,
    存在 BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE 更新テーブル名 (
    テーブル名 TEXT(255)
);

-- The 99 positions of the pick list being edited, shown in code order.
CREATE TABLE wコードマスタ (
    rowseq INTEGER PRIMARY KEY,
    行番号 INTEGER,
    チェック BOOLEAN NOT NULL DEFAULT 0,
    code TEXT(50),
    sname TEXT(255)
);

CREATE TABLE w顧客マスタ (
    rowseq INTEGER PRIMARY KEY,
    チェック BOOLEAN NOT NULL DEFAULT 0,
    顧客名 TEXT(255),
    顧客情報 LONGTEXT,
    ふりがな TEXT(255),
    敬称 TEXT(255),
    顧客区分 TEXT(255)
);

CREATE TABLE w商品マスタ (
    rowseq INTEGER PRIMARY KEY,
    チェック BOOLEAN NOT NULL DEFAULT 0,
    名称 TEXT(255),
    品種 TEXT(255),
    規格 TEXT(255),
    単位 TEXT(255),
    単価 CURRENCY,
    非課税 BOOLEAN NOT NULL DEFAULT 0,
    ふりがな TEXT(255)
);

-- Drop-down sources of the product window's grid, in code order.
CREATE TABLE w商品品種参照 (
    rowseq INTEGER PRIMARY KEY,
    sname TEXT(255)
);

CREATE TABLE w商品規格参照 (
    rowseq INTEGER PRIMARY KEY,
    sname TEXT(255)
);

CREATE TABLE w商品単位参照 (
    rowseq INTEGER PRIMARY KEY,
    sname TEXT(255)
);

-- Names of the stored cover-sheet templates, in name order.
CREATE TABLE w表紙テンプレート名 (
    rowseq INTEGER PRIMARY KEY,
    チェック BOOLEAN NOT NULL DEFAULT 0,
    テンプレート名 TEXT(255)
);
