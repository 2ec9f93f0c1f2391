#pragma once

// Lets the other subsystems open the settings windows by their names:
// "Frm設定" and the conversion window "Frmデータ変換".
void registerSettingsWindows();
