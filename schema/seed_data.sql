-- Seed rows of a new data database OvreltaData2K.mdb.

-- Every pick-list kind gets its 99 free positions; registration only fills free positions and never adds rows.
WITH RECURSIVE
    position(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM position WHERE n < 99),
    kind(kcode, ord) AS (VALUES
        ('単位', 1), ('顧客区分', 2), ('品種', 3), ('敬称', 4), ('規格', 5), ('備考', 6),
        ('有効期限', 7), ('支払条件', 8), ('受渡場所', 9), ('納期', 10), ('商品区分', 11))
INSERT INTO コードマスタ (kcode, code, sname)
SELECT kind.kcode, printf('%02d', position.n), NULL
FROM kind, position
ORDER BY kind.ord, position.n;

-- Stamped as up to date so the start-up adds no fields; every other setting is Null and loads as its default.
INSERT INTO 自社情報 (Version, LastUpdate) VALUES ('1.12', '2005/11/04');
