-- Tables of the data database OvreltaData2K.mdb: masters, stored quotations, settings, cover-sheet templates and help texts.

-- Header of a stored quotation; storing replaces the row of its number.
CREATE TABLE 見積書ヘッダ (
    伝票番号 INTEGER PRIMARY KEY,
    日付 DATETIME,
    顧客名 TEXT(255),
    顧客情報 LONGTEXT,
    敬称 TEXT(255),
    メモ LONGTEXT,
    件名 TEXT(255),
    有効期限 TEXT(255),
    支払条件 TEXT(255),
    受渡場所 TEXT(255),
    納期 TEXT(255),
    消費税 CURRENCY,
    税抜計 CURRENCY,
    合計 CURRENCY,
    調整額 CURRENCY,
    見積金額 CURRENCY,
    印鑑1 TEXT(255),
    印鑑2 TEXT(255),
    印鑑3 TEXT(255),
    印鑑4 TEXT(255),
    済 BOOLEAN NOT NULL DEFAULT 0
);

-- Lines of the stored quotations; the lines of one quotation share its number, so there is no key.
CREATE TABLE 見積書 (
    伝票番号 INTEGER,
    顧客名 TEXT(255),
    日付 DATETIME,
    行番号 INTEGER,
    伝票区分 INTEGER,
    名称 TEXT(255),
    品種 TEXT(255),
    規格 TEXT(255),
    数量 CURRENCY,
    単位 TEXT(255),
    単価 CURRENCY,
    金額 CURRENCY,
    備考 TEXT(255),
    非課税 BOOLEAN NOT NULL DEFAULT 0,
    ふりがな TEXT(255),
    小計 BOOLEAN NOT NULL DEFAULT 0,
    符号 TEXT(50)
);
CREATE INDEX 見積書_伝票 ON 見積書 (伝票番号, 伝票区分, 行番号);
-- The history lists the newest first, a page at a time, and counts the named quotations.
CREATE INDEX 見積書ヘッダ_日付_伝票番号 ON 見積書ヘッダ (日付, 伝票番号);
CREATE INDEX 見積書ヘッダ_顧客名 ON 見積書ヘッダ (顧客名);

-- A Null name may exist in data carried over from the old format, so the key does not forbid it.
CREATE TABLE 顧客マスタ (
    顧客名 TEXT(255) PRIMARY KEY,
    顧客情報 LONGTEXT,
    ふりがな TEXT(255),
    敬称 TEXT(255),
    顧客区分 TEXT(255),
    かなキー TEXT(255)
);

CREATE TABLE 商品マスタ (
    名称 TEXT(255) PRIMARY KEY,
    品種 TEXT(255),
    規格 TEXT(255),
    単位 TEXT(255),
    単価 CURRENCY,
    非課税 BOOLEAN NOT NULL DEFAULT 0,
    ふりがな TEXT(255),
    かなキー TEXT(255)
);

-- かなキー is the folded ふりがな (half-width and katakana as hiragana, voiced marks
-- dropped; empty for a Null reading), written by the program with every row:
-- searches and reading orders run on it and its indexes. A Null key is one not
-- written yet (a row from another tool); start-up fills those.
CREATE INDEX 顧客マスタ_かなキー ON 顧客マスタ (かなキー);
CREATE INDEX 商品マスタ_かなキー_名称 ON 商品マスタ (かなキー, 名称);
CREATE INDEX 商品マスタ_品種_かなキー_名称 ON 商品マスタ (品種, かなキー, 名称);
CREATE INDEX 商品マスタ_規格_かなキー_名称 ON 商品マスタ (規格, かなキー, 名称);
CREATE INDEX 商品マスタ_品種_規格_かなキー_名称 ON 商品マスタ (品種, 規格, かなキー, 名称);
CREATE INDEX 商品マスタ_品種_名称 ON 商品マスタ (品種, 名称);
CREATE INDEX 商品マスタ_規格_名称 ON 商品マスタ (規格, 名称);
CREATE INDEX 商品マスタ_品種_規格_名称 ON 商品マスタ (品種, 規格, 名称);
-- The lists in reading order read these in order: the key, ties by the exact
-- reading; the customer names list only the named customers.
CREATE INDEX 顧客マスタ_かなキー_ふりがな ON 顧客マスタ (かなキー, ふりがな) WHERE 顧客名 IS NOT NULL;
CREATE INDEX 商品マスタ_かなキー_ふりがな ON 商品マスタ (かなキー, ふりがな);
-- A reading changed without its key (by another tool) loses the key, so that
-- the next fill writes the key of the new reading.
CREATE TRIGGER 顧客マスタ_読み変更 AFTER UPDATE OF ふりがな ON 顧客マスタ
WHEN new.ふりがな IS NOT old.ふりがな AND new.かなキー IS old.かなキー
BEGIN UPDATE 顧客マスタ SET かなキー = NULL WHERE rowid = new.rowid; END;
CREATE TRIGGER 商品マスタ_読み変更 AFTER UPDATE OF ふりがな ON 商品マスタ
WHEN new.ふりがな IS NOT old.ふりがな AND new.かなキー IS old.かなキー
BEGIN UPDATE 商品マスタ SET かなキー = NULL WHERE rowid = new.rowid; END;

-- Every pick list: 99 positions "01" to "99" per kind; a Null or empty sname is a free position.
CREATE TABLE コードマスタ (
    kcode TEXT(50) NOT NULL,
    code TEXT(50) NOT NULL,
    sname TEXT(255),
    PRIMARY KEY (kcode, code)
);

-- The single settings row. A Null switch or 税計算 means "on", so those stay nullable.
CREATE TABLE 自社情報 (
    自社名 TEXT(255),
    自社情報 LONGTEXT,
    年号 TEXT(50),
    税端数 TEXT(50),
    税区分 TEXT(50),
    印刷用紙 TEXT(50),
    税計算 BOOLEAN,
    小数 TEXT(50),
    行端数 TEXT(50),
    顧客リンクアプリ TEXT(255),
    顧客リンクパス TEXT(255),
    商品リンクアプリ TEXT(255),
    商品リンクパス TEXT(255),
    TopMargin INTEGER,
    LeftMargin INTEGER,
    白紙罫線色 INTEGER,
    商品表示順 TEXT(50),
    顧客自動登録 BOOLEAN,
    商品自動登録 BOOLEAN,
    顧客区分自動登録 BOOLEAN,
    単位自動登録 BOOLEAN,
    敬称自動登録 BOOLEAN,
    有効期限自動登録 BOOLEAN,
    支払条件自動登録 BOOLEAN,
    納期自動登録 BOOLEAN,
    受渡場所自動登録 BOOLEAN,
    品種自動登録 BOOLEAN,
    規格自動登録 BOOLEAN,
    備考自動登録 BOOLEAN,
    支払条件 TEXT(255),
    納期 TEXT(255),
    有効期限 TEXT(255),
    受渡場所 TEXT(255),
    タイトル印字位置 TEXT(50),
    自社名フォント LONGTEXT,
    自社情報フォント LONGTEXT,
    顧客名フォント LONGTEXT,
    顧客情報フォント LONGTEXT,
    印鑑タイトル1 TEXT(255),
    印鑑タイトル2 TEXT(255),
    印鑑タイトル3 TEXT(255),
    印鑑タイトル4 TEXT(255),
    商品区分自動登録 BOOLEAN,
    最大見積書番号 INTEGER,
    Version TEXT(50),
    LastUpdate TEXT(50),
    郵便番号辞書パス TEXT(255),
    YubinDataPath TEXT(255),
    YubinLocalEria TEXT(255),
    YubinLocalEriaSw SMALLINT
);

-- Cover-sheet templates; positions are twips on the page mock-up and stay Null until a layout is stored.
CREATE TABLE 表紙情報 (
    テンプレート名 TEXT(255) PRIMARY KEY,
    タイトル1 TEXT(255),
    タイトル2 TEXT(255),
    副題1 TEXT(255),
    副題2 TEXT(255),
    自社名1 TEXT(255),
    自社名2 TEXT(255),
    自社情報1 LONGTEXT,
    自社情報2 LONGTEXT,
    文字情報1 LONGTEXT,
    文字情報2 LONGTEXT,
    文字情報3 LONGTEXT,
    文字情報4 LONGTEXT,
    文字情報5 LONGTEXT,
    文字情報6 LONGTEXT,
    文字情報7 LONGTEXT,
    文字情報8 LONGTEXT,
    文字位置1left INTEGER,
    文字位置2left INTEGER,
    文字位置3left INTEGER,
    文字位置4left INTEGER,
    文字位置5left INTEGER,
    文字位置6left INTEGER,
    文字位置7left INTEGER,
    文字位置8left INTEGER,
    文字位置1top INTEGER,
    文字位置2top INTEGER,
    文字位置3top INTEGER,
    文字位置4top INTEGER,
    文字位置5top INTEGER,
    文字位置6top INTEGER,
    文字位置7top INTEGER,
    文字位置8top INTEGER,
    文字位置1height INTEGER,
    文字位置2height INTEGER,
    文字位置3height INTEGER,
    文字位置4height INTEGER,
    文字位置5height INTEGER,
    文字位置6height INTEGER,
    文字位置7height INTEGER,
    文字位置8height INTEGER
);

-- One help text per (window, hint button).
CREATE TABLE ClHint (
    FormName TEXT(255) NOT NULL,
    CtlName TEXT(255) NOT NULL,
    FormTitle TEXT(255),
    Contents LONGTEXT,
    PRIMARY KEY (FormName, CtlName)
);
