#include "settings/Frmデータ変換.h"

#include "core/CompanySettings.h"
#include "core/Globals.h"
#include "core/MsgDisp.h"
#include "core/Read自社情報.h"
#include "platform/text/Twips.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/widgets/InputBlock.h"
#include "platform/widgets/Panel3D.h"
#include "settings/DataConversion.h"
#include "settings/Frm設定.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// For the length of a run no window takes input, so nothing else writes
// while the run yields to repaint its progress. Input that arrived meanwhile
// is swallowed before the block ends.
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
        QCoreApplication::processEvents();
        for (QWidget* b : m_buttons)
            b->setEnabled(true);
    }
    RunBlock(const RunBlock&) = delete;
    RunBlock& operator=(const RunBlock&) = delete;

private:
    InputBlock m_block;
    QList<QWidget*> m_buttons;
};

} // namespace

Frmデータ変換::Frmデータ変換()
{
    setObjectName(QStringLiteral("Frmデータ変換"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("データ変換"));
    setFixedSize(twips(7200), twips(3720));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    Container3D1 = new Panel3D(this);
    Container3D1->setObjectName(QStringLiteral("Container3D1"));
    Container3D1->setGeometry(twipsRect(0, 0, 7200, 3720));

    Container3D2 = new Panel3D(Container3D1);
    Container3D2->setObjectName(QStringLiteral("Container3D2"));
    Container3D2->setGeometry(twipsRect(120, 120, 6960, 600));
    Label1 = new QLabel(Container3D2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRect(120, 120, 6720, 360));
    Label1->setText(QStringLiteral("データ変換  Access97 →Access2000"));
    QFont title = font();
    title.setPointSize(12);
    title.setBold(true);
    Label1->setFont(title);

    Lbl説明 = new QLabel(Container3D1);
    Lbl説明->setObjectName(QStringLiteral("Lbl説明"));
    Lbl説明->setGeometry(twipsRect(240, 900, 6720, 1920));
    Lbl説明->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Lbl説明->setWordWrap(true);

    cmd実行 = new QPushButton(QStringLiteral("実　行"), Container3D1);
    cmd実行->setObjectName(QStringLiteral("cmd実行"));
    cmd実行->setGeometry(twipsRect(4440, 3000, 1200, 480));
    cmd実行->setAutoDefault(false);
    cmd閉じる = new QPushButton(QStringLiteral("閉じる"), Container3D1);
    cmd閉じる->setObjectName(QStringLiteral("cmd閉じる"));
    cmd閉じる->setGeometry(twipsRect(5760, 3000, 1200, 480));
    cmd閉じる->setToolTip(QStringLiteral("データ変換フォームを閉じます。"));
    cmd閉じる->setAutoDefault(false);

    connect(cmd実行, &QPushButton::clicked, this, &Frmデータ変換::cmd実行_Click);
    connect(cmd閉じる, &QPushButton::clicked, this, &Frmデータ変換::cmd閉じる_Click);
}

void Frmデータ変換::Form_Load()
{
    Lbl説明->setText(QStringLiteral(
        "データ変換を行います。\r\n"
        "旧形式のアクセス97のデータはアクセス2000と同じデータフォルダに置いてください。\r\n"
        "　Ovrelta Ver 2.00より以前から使用している場合は「実行」ボタンを押してデータ変換を行ってください。\r\n"
        "　Ovreltaを新規で使用する場合はデータ変換の必要はありません。"));
}

void Frmデータ変換::ExecChg97to2000()
{
    ConversionOutcome out;
    m_running = true;
    {
        const RunBlock block({cmd実行, cmd閉じる});
        out = ::ExecChg97to2000(dbData, dataFolder, [this](const QString& text) {
            Lbl説明->setText(text);
            Lbl説明->repaint();
            QCoreApplication::processEvents();
        }, m_reader);
    }
    m_running = false;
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
    if (WindowRegistry::isLoaded<Frm設定>())
        WindowRegistry::instance<Frm設定>().Read設定();
    setLiveSettings(Read印刷フォント(Read自社情報(liveSettings())));
    if (!out.skipped.isEmpty()) {
        constexpr qsizetype kListed = 20;
        QString text = QStringLiteral("次の行は変換しませんでした。\n")
                       + out.skipped.first(std::min(kListed, out.skipped.size())).join(QLatin1Char('\n'));
        if (out.skipped.size() > kListed)
            text += QStringLiteral("\nほか %1 件").arg(out.skipped.size() - kListed);
        MsgDisp(Msg::その他::注意, text);
    }
    MsgDisp(Msg::その他::メッセージ, QStringLiteral("コンバートが終了しました"));
    Lbl説明->setText(QString());
}

void Frmデータ変換::cmd実行_Click()
{
    ExecChg97to2000();
}

void Frmデータ変換::cmd閉じる_Click()
{
    close();
}

void Frmデータ変換::closeEvent(QCloseEvent* event)
{
    if (m_running) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
