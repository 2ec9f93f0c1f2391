#pragma once

// Lets the other subsystems open the settings window: "Frm設定" by its name.
void registerSettingsWindows();
