#pragma once

#include "settings/SettingsRow.h"

#include <QWidget>

#include <array>

class EditableCombo;
class MemoField;
class NumberEdit;
class Panel3D;
class PictureButton;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class TabControl;
class TextField;

// The settings window: edits the settings row. Its controls are its own; the
// rest of the program reads the live settings, which change only when the
// window loads and after a store succeeds.
class Frm設定 : public QWidget
{
public:
    Frm設定();

    // FormInit, Clear設定, Read設定, then the live settings and print fonts
    // from the row. False when a read failed: the user has been told, and the
    // window must not be shown with defaults that could be stored over the row.
    [[nodiscard]] bool Form_Load();

    void FormInit();
    // The controls' defaults; nothing stored, nothing live changes.
    void Clear設定();
    void FontInit();
    [[nodiscard]] DbResult SetCmb();

    enum class StoreOutcome { Stored, Declined, Failed };
    // Confirms and stores the controls; a failure is reported here.
    StoreOutcome Entry設定();
    // Shows the stored row. A failed read is told and leaves 登録 without
    // effect until a read succeeds: the next click or key in the window reads
    // again. The result says whether it was read.
    [[nodiscard]] bool Read設定();
    void Delete設定();
    void Data初期化();

    void cmd登録_Click();
    void cmdクリア_Click();
    void cmd削除_Click();
    void cmd情報_Click();
    void cmdデータ変換_Click();
    void cmd閉じる_Click();
    void cmdHint_Click();
    void cmd初期化_Click();
    void cmdFont_Click(int index);
    void Pic罫線色_DblClick();
    void cmb顧客リンクアプリ_Click();
    void cmb商品リンクアプリ_Click();
    void cmd顧客リンクパス_Click();
    void cmd商品リンクパス_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void buildFirstTab(QWidget* page);
    void buildSecondTab(QWidget* page);
    void connectHandlers();
    SettingsForm formFromControls() const;
    void showForm(const SettingsForm& form);
    void setColour(std::optional<qint64> colour);
    void choosePath(EditableCombo* application, TextField* path, const QString& side);
    QHash<QString, EditableCombo*> textCombos() const;
    // The read owed since one failed, as one action.
    void readAgain();
    // Shows the stored row, then takes the live settings from it when a
    // store went before.
    void readStored();

    bool m_readOwed = false;
    bool m_readPosted = false;
    bool m_liveOwed = false;

    TabControl* Tab1 = nullptr;
    PictureButton* cmdHint = nullptr;
    Panel3D* Container3D8 = nullptr;
    QPushButton* cmd閉じる = nullptr;
    QPushButton* cmd登録 = nullptr;
    QPushButton* cmd削除 = nullptr;
    QPushButton* cmdクリア = nullptr;

    TextField* txt自社名 = nullptr;
    MemoField* txt自社情報 = nullptr;
    EditableCombo* cmb年号 = nullptr;
    EditableCombo* cmb税区分 = nullptr;
    EditableCombo* cmb税端数 = nullptr;
    EditableCombo* cmb行端数 = nullptr;
    EditableCombo* cmb小数 = nullptr;
    QCheckBox* chk税計算 = nullptr;
    EditableCombo* cmb商品表示順 = nullptr;
    EditableCombo* cmbタイトル印字位置 = nullptr;
    QHash<QString, QCheckBox*> m_switches; // by field, 税計算 included
    EditableCombo* cmb顧客リンクアプリ = nullptr;
    TextField* txt顧客リンクパス = nullptr;
    QPushButton* cmd顧客リンクパス = nullptr;
    EditableCombo* cmb商品リンクアプリ = nullptr;
    TextField* txt商品リンクパス = nullptr;
    QPushButton* cmd商品リンクパス = nullptr;
    QPushButton* cmd情報 = nullptr;
    QPushButton* cmd初期化 = nullptr;

    EditableCombo* cmb印刷用紙 = nullptr;
    NumberEdit* num白紙罫線色 = nullptr;
    QFrame* Pic罫線色 = nullptr;
    NumberEdit* numTopMargin = nullptr;
    NumberEdit* numLeftMargin = nullptr;
    EditableCombo* cmb納期 = nullptr;
    EditableCombo* cmb受渡場所 = nullptr;
    EditableCombo* cmb支払条件 = nullptr;
    EditableCombo* cmb有効期限 = nullptr;
    QPushButton* cmdデータ変換 = nullptr;
    QLabel* Msg変換 = nullptr;
    std::array<EditableCombo*, 4> cmb文字情報{};
    std::array<QPushButton*, 4> cmdFont{};
    std::array<TextField*, 4> txt印鑑タイトル{};
};
