#include "settings/Frmデータ変換.h"

#include "core/CompanySettings.h"
#include "core/Globals.h"
#include "core/MsgDisp.h"
#include "core/Read自社情報.h"
#include "core/UserAction.h"
#include "platform/ui/BusyScope.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/widgets/InputBlock.h"
#include "settings/DataConversion.h"
#include "settings/Frm設定.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// For the length of a run no window takes input, so nothing else writes
// while the run shows its progress; the run keeps the program busy, so no
// window goes meanwhile and the input made during it is dropped at its end.
class RunBlock
{
public:
    explicit RunBlock(const QList<QWidget*>& buttons) : m_buttons(buttons)
    {
        for (QWidget* b : m_buttons)
            b->setEnabled(false);
    }
    ~RunBlock()
    {
        for (QWidget* b : m_buttons)
            b->setEnabled(true);
    }
    RunBlock(const RunBlock&) = delete;
    RunBlock& operator=(const RunBlock&) = delete;

private:
    BusyScope m_busy;
    InputBlock m_block;
    QList<QWidget*> m_buttons;
};

} // namespace

Frmデータ変換::Frmデータ変換()
{
    setObjectName(QStringLiteral("Frmデータ変換"));
    setWindowTitle(QStringLiteral("データ変換"));
    build();

    connect(cmd実行, &QPushButton::clicked, this, &Frmデータ変換::cmd実行_Click);
    connect(cmd閉じる, &QPushButton::clicked, this, &Frmデータ変換::cmd閉じる_Click);
}

bool Frmデータ変換::Form_Load()
{
    Lbl説明->setText(QStringLiteral(
        "データ変換を行います。\r\n"
        "旧形式のアクセス97のデータはアクセス2000と同じデータフォルダに置いてください。\r\n"
        "　Ovrelta Ver 2.00より以前から使用している場合は「実行」ボタンを押してデータ変換を行ってください。\r\n"
        "　Ovreltaを新規で使用する場合はデータ変換の必要はありません。"));
    return true;
}

void Frmデータ変換::ExecChg97to2000()
{
    ConversionResult out;
    {
        const RunBlock block({cmd実行, cmd閉じる});
        out = ::ExecChg97to2000(dbData, dataFolder, [this](const QString& text) {
            Lbl説明->setText(text);
            Lbl説明->repaint();
            BusyScope::showPainted();
        }, m_reader);
    }
    if (!out.found) {
        MsgDisp(Msg::その他::メッセージ, QStringLiteral("Access97のデータは見つかりませんでした。"));
        return;
    }
    if (!out.result) {
        MsgDispFailure(out.result.what, out.result);
        Lbl説明->setText(QString());
        return;
    }
    // The settings row was replaced: an open settings window shows it, and the
    // live settings and print fonts are read from it again.
    // A failed read has been told; the settings window then keeps 登録 without effect.
    if (WindowRegistry::isLoaded<Frm設定>())
        static_cast<void>(WindowRegistry::instance<Frm設定>().Read設定());
    if (const DbResult reloaded = reloadLiveSettings(); !reloaded)
        MsgDispFailure(QStringLiteral("設定を読込"), reloaded);
    if (!out.skipped.isEmpty()) {
        constexpr qsizetype kListed = 20;
        QString text = QStringLiteral("次の行は変換しませんでした。\n")
                       + out.skipped.first(std::min(kListed, out.skipped.size())).join(QLatin1Char('\n'));
        if (out.skipped.size() > kListed)
            text += QStringLiteral("\nほか %1 件").arg(out.skipped.size() - kListed);
        MsgDisp(Msg::その他::注意, text);
    }
    // Older files may lack fields: the user learns which values were not
    // converted, rather than find them empty.
    QString end = QStringLiteral("コンバートが終了しました");
    if (!out.missing.isEmpty())
        end += QStringLiteral("\n\n旧データに次のフィールドがなかったため、その値は変換していません。\n")
               + out.missing.join(QLatin1Char('\n'));
    MsgDisp(Msg::その他::メッセージ, end);
    Lbl説明->setText(QString());
}

void Frmデータ変換::cmd実行_Click()
{
    // The conversion and the reads after it wait for a lock once.
    const UserAction action;
    ExecChg97to2000();
}

void Frmデータ変換::cmd閉じる_Click()
{
    close();
}
