#pragma once

#include "platform/db/AccessReader.h"

#include <QWidget>

class Panel3D;
class QLabel;
class QPushButton;

// The conversion window: brings the data of an old-format data file in the
// data folder into the current data file with one click.
class Frmデータ変換 : public QWidget
{
public:
    Frmデータ変換();

    // Reads nothing: it always loads.
    [[nodiscard]] bool Form_Load();
    void ExecChg97to2000();
    void cmd実行_Click();
    void cmd閉じる_Click();

    // The reader of the old file; the one beside the program unless set.
    void setReader(const AccessReader& reader) { m_reader = reader; }

private:
    void build();

    Panel3D* Container3D1 = nullptr;
    Panel3D* Container3D2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Lbl説明 = nullptr;
    QPushButton* cmd実行 = nullptr;
    QPushButton* cmd閉じる = nullptr;
    AccessReader m_reader;
};
