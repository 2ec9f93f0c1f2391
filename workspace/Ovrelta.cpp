#include "workspace/Ovrelta.h"

#include "workspace/OvreltaHeader.h"
#include "workspace/OvreltaHistory.h"
#include "workspace/OvreltaPrint.h"
#include "workspace/OvreltaSheet.h"
#include "workspace/OvreltaStore.h"

#include "core/CodeValues.h"
#include "core/ReadingKeys.h"
#include "core/ReadingOrder.h"
#include "core/Globals.h"
#include "core/MsgDisp.h"
#include "core/PrintFont.h"
#include "core/Read自社情報.h"
#include "core/UserAction.h"
#include "core/WorkFile.h"
#include "platform/text/Twips.h"
#include "platform/ui/TableSweep.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/widgets/BusyPanel.h"
#include "platform/widgets/ChoiceCombo.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/LineControl.h"
#include "platform/widgets/MemoField.h"
#include "platform/widgets/NumberEdit.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TextField.h"
#include "platform/widgets/WorkTableModel.h"
#include "workspace/CreateNewTable.h"
#include "workspace/HistoryList.h"
#include "workspace/QuotationCounter.h"
#include "workspace/SourceChanges.h"
#include "workspace/WorkTables.h"

#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QtDebug>

namespace {

// Moves a control sideways, keeping its top and height.
void setLeftWidth(QWidget* control, double left, double width)
{
    const QRect g = control->geometry();
    control->setGeometry(twips(left), g.top(), twips(left + width) - twips(left), g.height());
}

// A print font on a label; what the font text does not give keeps what the label had.
void applyPrintFont(QLabel* label, const typFontInfo& info)
{
    const PrintFont print = ReadPrintFont(info);
    QFont font = label->font();
    if (print.family)
        font.setFamily(*print.family);
    if (print.points)
        font.setPointSize(*print.points);
    if (print.bold)
        font.setBold(*print.bold);
    if (print.italic)
        font.setItalic(*print.italic);
    if (print.strikeOut)
        font.setStrikeOut(*print.strikeOut);
    if (print.underline)
        font.setUnderline(*print.underline);
    label->setFont(font);
    if (print.color) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, *print.color);
        label->setPalette(palette);
    }
}

} // namespace

Ovrelta::Ovrelta()
{
    setObjectName(QStringLiteral("Ovrelta"));
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    setFont(font);
    build(this);
    connect(cmd履歴クリア, &QPushButton::clicked, this, &Ovrelta::cmd履歴クリア_Click);
    OvreltaParts& parts = *this;
    sheet = std::make_unique<OvreltaSheet>(parts);
    store = std::make_unique<OvreltaStore>(parts);
    history = std::make_unique<OvreltaHistory>(parts);
    print = std::make_unique<OvreltaPrint>(parts);
    header = std::make_unique<OvreltaHeader>(parts);
}

Ovrelta::~Ovrelta()
{
    if (WindowLinks::receiver() == this)
        WindowLinks::setReceiver(nullptr);
}

OvreltaParts::~OvreltaParts() = default;

void Ovrelta::Receive顧客(const QString& 顧客名, const QString& 顧客情報)
{
    header->Receive顧客(顧客名, 顧客情報);
}

void Ovrelta::Receive商品(const QString& 名称, const QString& 単位, std::optional<Money> 単価,
                         const QString& ふりがな, bool 非課税)
{
    header->Receive商品(名称, 単位, 単価, ふりがな, 非課税);
}

void Ovrelta::Focus品名()
{
    header->focusSheetName();
}

PrnData Ovrelta::SetPrnData見積書A4L() const
{
    return print->SetPrnData見積書A4L();
}

bool Ovrelta::Form_Load()
{
    show();
    // The start-up is one action: a file held locked by another program is
    // waited for once, not at every statement, and told once.
    const UserAction action;

    dataFolder = resolveDataFolder();
    zipDbPath = dataFolder + kZipDbName;
    dataDbPath = dataFolder + kDataDbName;
    workDbPath = dataFolder + kWorkDbName;

    const auto openBoth = [] {
        return DbConnection::open(kMainConnection, dataDbPath, workDbPath, QStringLiteral("自社情報"),
                                  QStringLiteral("w明細"));
    };
    // A work file that could not be made again is still the old one: the
    // program goes on with it when it can, after saying why.
    if (const DbResult prepared = WorkFile::prepare(workDbPath); !prepared)
        MsgDispFailure(QStringLiteral("作業ファイル %1 を作り直すことが").arg(prepared.what), prepared);
    DbResult opened = openBoth();
    // A damaged work file is made again; a missing one, or one that another
    // program holds or the user cannot write, still ends the start-up.
    const DbFailure kind = opened.failureKind();
    if (!opened && opened.what == workDbPath && QFileInfo::exists(workDbPath)
        && (kind == DbFailure::Damaged || kind == DbFailure::Other)) {
        const DbResult remade = WorkFile::remake(workDbPath);
        opened = remade ? openBoth() : remade;
    }
    if (!opened) {
        MsgDispFailure(QStringLiteral("データベース %1 を開くことが").arg(opened.what), opened);
        return false;
    }
    dbData = Database(kMainConnection, QStringLiteral("main"));
    dbWork = Database(kMainConnection, QStringLiteral("work"));
    // Rows an earlier session set aside and did not live to delete go now, a stretch at a time.
    TableSweep::resume(dbWork);

    setWindowTitle(QStringLiteral("Ovrelta見積書 Ver ") + kProgramVersion);

    // Said before the user types a quotation that could then not be stored.
    for (const auto& [db, path] : {std::pair(dbData, dataDbPath), std::pair(dbWork, workDbPath)}) {
        if (const DbResult writable = db.probeWrite(); !writable) {
            MsgDispFailure(QStringLiteral("データファイル %1 に書き込むことが").arg(QDir::toNativeSeparators(path)),
                           writable.about(path));
            break;
        }
    }

    DbResult upgraded;
    {
        // A file whose reading keys were never written takes a while at its first start.
        std::unique_ptr<BusyPanel> busy;
        upgraded = CreateNewTable(dbData, dbWork, [&](const QString& step) {
            if (!busy)
                busy = std::make_unique<BusyPanel>(CnEntryMsg, EntryMsg, step);
            else
                busy->setText(step);
        });
    }
    if (!upgraded)
        MsgDispFailure(upgraded.what + QStringLiteral("が"), upgraded);

    // Quotations are worked out and stored under the settings: without them
    // the program does not go on with defaults in their place.
    const DbRead<CompanySettings> settingsRead = Read自社情報(liveSettings(), dbData);
    if (!settingsRead.result) {
        MsgDispFailure(QStringLiteral("設定を読込"), settingsRead.result);
        return false;
    }
    setLiveSettings(settingsRead.value);
    if (const DbResult init = FormInit(); !init) {
        MsgDispFailure(QStringLiteral("見積書の明細を読込"), init);
        return false;
    }
    Clear見積書(true);
    cmd履歴クリア_Click();
    styleSyokeiLine = QStringLiteral("SyokeiLine");
    Grid明細->setNamedStyle(styleSyokeiLine, GridStyle{QColor(0xE0, 0xE0, 0xE0), {}});
    cmb顧客名->setFocus();
    WindowLinks::setReceiver(this);
    return true;
}

void Ovrelta::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    WindowLinks::setReceiver(nullptr);
    // The other windows go first, while the connection they let go of their lists on is open.
    WindowRegistry::unloadAllExcept(this);
    dbData.close();
    dbWork.close();
    DbConnection::close(kMainConnection);
}

void Ovrelta::closeEvent(QCloseEvent* event)
{
    // Reached once no action or box runs: the registry holds a close until then.
    Form_Unload();
    event->accept();
}

DbResult Ovrelta::FormInit()
{
    m_listStamps.clear();
    if (const DbResult r = SourceChanges(dbData).watch(); !r)
        qWarning().noquote() << "lists are rebuilt on every clear:" << r.engineText;
    const std::pair<WorkTableModel*, const char16_t*> lists[] = {
        {dat履歴, u"w履歴リスト"}, {dat品種参照, u"w品種参照"}, {dat規格参照, u"w規格参照"},
        {dat備考参照, u"w備考参照"}, {dat単位参照, u"w単位参照"}};
    DbResult bound = wkDat->bind(dbWork, QStringLiteral("w明細"), QStringLiteral("行番号, rowid"));
    for (const auto& [list, table] : lists)
        if (bound)
            bound = list->bind(dbWork, QString::fromUtf16(table));

    const CompanySettings& settings = liveSettings();
    // Only "和暦" selects era dates; every other value, "西暦" included, western ones.
    if (settings.cfg年号 == u"和暦") {
        dt日付->setFormat(QStringLiteral("gggee年mm月dd日"));
        dt日付->setCalendarTitleFormat(QStringLiteral("gggee年mm月"));
        setLeftWidth(dt日付, 9900, 2235);
        Grid履歴リスト->setColumnFormat(2, QStringLiteral("gee/mm/dd"));
        for (DateEdit* period : {txt開始, txt終了}) {
            period->setFormat(QStringLiteral("ggg ee年mm月dd日"));
            period->setCalendarTitleFormat(QStringLiteral("ggg ee年 mm月"));
        }
        setLeftWidth(txt開始, 5085, 2370);
        setLeftWidth(txt終了, 7800, 2370);
        Label1->move(twips(7530), Label1->y());
    } else {
        dt日付->setFormat(QStringLiteral("yyyy年mm月dd日"));
        dt日付->setCalendarTitleFormat(QStringLiteral("yyyy年mm月"));
        setLeftWidth(dt日付, 10500, 1755);
        Grid履歴リスト->setColumnFormat(2, QStringLiteral("yyyy/mm/dd"));
        for (DateEdit* period : {txt開始, txt終了}) {
            period->setFormat(QStringLiteral("yyyy/mm/dd"));
            period->setCalendarTitleFormat(QStringLiteral("yyyy年 mm月"));
        }
        setLeftWidth(txt開始, 5085, 1590);
        setLeftWidth(txt終了, 7140, 1590);
        Label1->move(twips(6810), Label1->y());
    }

    const QString whole = QStringLiteral("#,###");
    const QString standard = QStringLiteral("Standard");
    for (int column : {4, 6, 7})
        Grid明細->setColumnFormat(column, whole);
    if (takesDecimals(settings.cfg小数, DecimalColumn::Quantity))
        Grid明細->setColumnFormat(4, standard);
    if (takesDecimals(settings.cfg小数, DecimalColumn::Price))
        Grid明細->setColumnFormat(6, standard);

    for (QWidget* taxField : {static_cast<QWidget*>(Lbl消費税), static_cast<QWidget*>(lbl税抜計),
                              static_cast<QWidget*>(num税抜計), static_cast<QWidget*>(num消費税)})
        taxField->setEnabled(settings.flg税計算);

    const int sealLines[8][4] = {{9900, 3000, 12270, 3000},  {9900, 3300, 12270, 3300},
                                 {9900, 3760, 12280, 3760},  {9900, 3000, 9900, 3760},
                                 {10480, 3000, 10480, 3760}, {11080, 3000, 11080, 3780},
                                 {11680, 3000, 11680, 3760}, {12260, 3000, 12260, 3780}};
    for (int i = 0; i < 8; ++i)
        印鑑Line[i]->setEnds(QPoint(twips(sealLines[i][0]), twips(sealLines[i][1])),
                             QPoint(twips(sealLines[i][2]), twips(sealLines[i][3])));
    const int sealTitleLefts[4] = {10000, 10600, 11200, 11800};
    for (int i = 0; i < 4; ++i)
        txt印鑑[i]->move(twips(sealTitleLefts[i]), twips(3060));

    // The line numbers are shown but never typed over.
    Grid明細->setColumnReadOnly(0, true);
    for (int column = 0; column < 12; ++column)
        Grid明細->setColumnVisible(column, column < 8 || column == 11);
    const struct
    {
        int column;
        double width;
        const char16_t* caption;
        std::optional<Qt::Alignment> alignment;
    } columns[] = {
        {0, 500, u"No", Qt::AlignHCenter},
        {1, 3700, u"品　　　　名", Qt::AlignLeft},
        {2, 1065.26, u"品　種", std::nullopt},
        {3, 1785.26, u"寸法および規格", std::nullopt},
        {4, 1049.953, u"数　量", Qt::AlignRight},
        {5, 975.1182, u"単位", Qt::AlignHCenter},
        {6, 1349.858, u"単　価", Qt::AlignRight},
        {7, 1340, u"金　額", Qt::AlignRight},
        {11, 1890.142, u"備　考", std::nullopt},
    };
    for (const auto& c : columns)
        Grid明細->setColumnWidth(c.column, twips(c.width));
    for (const auto& c : columns)
        Grid明細->setColumnCaption(c.column, QString::fromUtf16(c.caption));
    for (const auto& c : columns)
        if (c.alignment)
            Grid明細->setColumnAlignment(c.column, *c.alignment);

    // No and 品名 stay in view while the other columns scroll sideways.
    Grid明細->setFrozenColumns({0, 1});
    Grid明細->setRecordSelectors(1, false);
    ignoreResult(wkDat->refresh());
    return bound.about(workDbPath);
}

void Ovrelta::SetCmb()
{
    const std::pair<EditableCombo*, const char16_t*> lists[] = {
        {cmb有効期限, u"有効期限"}, {cmb納期, u"納期"}, {cmb支払条件, u"支払条件"}, {cmb受渡場所, u"受渡場所"}};
    for (const auto& [combo, kind] : lists) {
        // A list that could not be read keeps its items: it is not a list without any.
        const auto [values, r] = codeValues(dbData, QString::fromUtf16(kind));
        if (!r) {
            MsgDispFailure(QStringLiteral("%1の一覧を読込").arg(QString::fromUtf16(kind)), r);
            return;
        }
        combo->setItems(values);
    }
}

void Ovrelta::SetDD(const QString& kind)
{
    const SourceChanges sources(dbData);
    // One box for the lists of one call: a lock keeps them all from being
    // made, and is told at every call; a damaged table is told the first time only.
    bool told = false;
    const auto tell = [&](const QString& k, const DbResult& failure) {
        if (told || m_reportedDropDowns.contains(k))
            return;
        told = true;
        if (failure.failureKind() != DbFailure::Busy)
            m_reportedDropDowns.insert(k);
        MsgDispFailure(QStringLiteral("明細の選択リスト（%1）を作成").arg(k), failure);
    };
    // Every code list follows the one code table: its stamp is read once.
    std::optional<QString> codeStamp;
    QStringList stale;
    QHash<QString, QString> stamps;
    for (const QString& k : WorkTables::dropDownKinds(kind)) {
        if (k == u"商品") {
            const QString order = liveSettings().cfg商品表示順 == u"品名順" ? QStringLiteral("名称, rowid")
                                                                       : kReadingKeyOrder + QStringLiteral(", rowid");
            const DbResult read = followSource(dat商品参照, QStringLiteral("商品マスタ"), order, {});
            if (!read)
                tell(k, read);
            continue;
        }
        if (!codeStamp)
            codeStamp = sources.stamp(QStringLiteral("コードマスタ"));
        const QString& stamp = *codeStamp;
        if (stamp.isEmpty() || m_listStamps.value(k) != stamp) {
            stale << k;
            if (!stamp.isEmpty())
                stamps.insert(k, stamp);
            m_listStamps.remove(k);
        }
    }
    if (stale.isEmpty())
        return;
    // A table that failed is not stamped, so it is tried again at the next
    // clear; a damaged table is reported the first time only.
    for (const DropDownFailure& f : WorkTables(dbWork).rebuildDropDowns(stale)) {
        stamps.remove(f.kind);
        tell(f.kind, f.result);
    }
    m_listStamps.insert(stamps);
    for (const QString& k : std::as_const(stale)) {
        WorkTableModel* source = k == u"品種" ? dat品種参照
            : k == u"規格"                     ? dat規格参照
            : k == u"単位"                     ? dat単位参照
                                               : dat備考参照;
        ignoreResult(source->refresh());
    }
}

DbResult Ovrelta::followSource(WorkTableModel* list, const QString& table, const QString& orderBy, const QString& where)
{
    const SourceChanges sources(dbData);
    // Rows other tools wrote or changed get their keys first, so that the key order holds.
    // A fill that failed is told; the list is still read, in the order its keys allow.
    if (const DbResult filled = fillReadingKeys(dbData, table); !filled)
        MsgDispFailure(QStringLiteral("%1の読みの整理が").arg(table.chopped(3)), filled);
    // A list's stamp is its table's with the order it was read in.
    const QString source = sources.stamp(table);
    const QString inOrder = QLatin1Char('/') + orderBy;
    QString stamp = source.isEmpty() ? QString() : source + inOrder;
    const QString was = m_listStamps.take(table);
    if (!stamp.isEmpty() && stamp == was) {
        m_listStamps.insert(table, stamp);
        return {};
    }
    // The few rows this window changed itself move to their places; anything
    // else reads the list again.
    constexpr qsizetype kMovedRowsAtMost = 1000;
    const std::optional<QVector<qint64>> changed =
        stamp.isEmpty() || !was.endsWith(inOrder) ? std::nullopt
                                                  : sources.changedRows(table, was.chopped(inOrder.size()), source);
    DbResult r;
    if (changed && changed->size() <= kMovedRowsAtMost) {
        r = list->replaceRows(*changed);
    } else {
        r = list->bind(dbData, table, orderBy, where);
        if (r)
            r = list->refresh();
    }
    if (const DbResult forgotten = sources.forgetRows(table); !forgotten)
        stamp.clear();
    // A list that could not be read is read again at the next clear.
    if (r && !stamp.isEmpty())
        m_listStamps.insert(table, stamp);
    return r;
}

void Ovrelta::Clear見積書(bool full)
{
    cmb敬称->setItems({QStringLiteral("様"), QStringLiteral("御中"), QStringLiteral("殿")});
    cmb敬称->setText(QStringLiteral("様"));
    cmb用紙選択->setItems(paperNames());
    cmb用紙選択->setText(liveSettings().cfg印刷用紙);

    for (NumberEdit* amount : {num見積金額, num税抜計, num調整額, num消費税, num合計})
        amount->clearValue();
    cmb顧客名->setText({});
    txt件名->clear();
    for (EditableCombo* term : {cmb有効期限, cmb納期, cmb受渡場所, cmb支払条件})
        term->setText({});
    const CompanySettings& loaded = liveSettings();
    const QString titles[4] = {loaded.cfg印鑑タイトル1, loaded.cfg印鑑タイトル2, loaded.cfg印鑑タイトル3,
                               loaded.cfg印鑑タイトル4};
    for (int i = 0; i < 4; ++i)
        txt印鑑[i]->setText(titles[i]);
    txtメモ->setText({});
    txt顧客情報->setText({});
    (void)dt日付->setDateText(QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))); // today always names a date
    Clear明細ワーク();

    if (full) {
        SetDD(QStringLiteral("すべて"));
        Clear履歴();
        if (const DbRead<CompanySettings> fonts = Read印刷フォント(liveSettings()); fonts.result)
            setLiveSettings(fonts.value);
        else
            MsgDispFailure(QStringLiteral("印刷フォントを読込"), fonts.result);
        AddCmb顧客名();
        SetCmb();
        const auto [next, read] = QuotationCounter(dbData).next();
        txtNo->setText(next ? QString::number(*next) : QString());
        if (!read)
            MsgDispFailure(QStringLiteral("次の見積書番号を読込"), read);
    }

    const CompanySettings& settings = liveSettings();
    lbl自社名->setText(settings.cfg自社名);
    lbl自社情報->setText(settings.cfg自社情報);
    applyPrintFont(lbl自社名, settings.fonts[kFont自社名]);
    applyPrintFont(lbl自社情報, settings.fonts[kFont自社情報]);
}

void Ovrelta::AddCmb顧客名()
{
    // Without any customer row the lists keep the names they had; rows
    // whose names are all Null leave them empty.
    const auto [anyRow, read] = dbData.scalar(QStringLiteral("select exists (select 1 from 顧客マスタ)"));
    if (!read)
        MsgDispFailure(QStringLiteral("顧客名の一覧を読込"), read);
    if (!read || !anyRow.toBool())
        return;
    const DbResult r = followSource(customerNames, QStringLiteral("顧客マスタ"),
                                    kReadingKeyOrder + QStringLiteral(", rowid"), QStringLiteral("顧客名 is not null"));
    if (!r)
        MsgDispFailure(QStringLiteral("顧客名の一覧を読込"), r);
    for (EditableCombo* names : {cmb顧客名, cmb履歴顧客名})
        if (names->model() != customerNames)
            names->setItemSource(customerNames, 0);
}

void Ovrelta::Clear明細ワーク()
{
    if (const DbResult r = WorkTables(dbWork).resetLines(); !r)
        MsgDispFailure(QStringLiteral("明細行を消去"), r);
    else
        sheet->linesCleared();
    ignoreResult(wkDat->refresh());
    Grid明細->setCurrentRow(0);
}

void Ovrelta::Clear履歴()
{
    if (const DbResult r = HistoryList(dbWork).Clear履歴(); !r)
        qWarning().noquote() << "cannot empty the history list:" << r.engineText;
    dat履歴->setFilledByPosition({}, {});
    ignoreResult(dat履歴->refresh());
}

void Ovrelta::cmd履歴クリア_Click()
{
    Clear履歴();
    txt開始->clearDate();
    txt終了->clearDate();
    cmb履歴顧客名->setText({});
    txt登録数->clear();
}
