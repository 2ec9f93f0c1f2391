#pragma once

#include <QString>

#include <functional>

class QLabel;
class QWidget;

// A value typed into a pick-list field, registered in the code table as one
// user action of the window whose busy panel is `panel`: a lock is waited for
// once under the panel, and a failure to read the list or to write the value
// is told once. The field keeps what was typed either way. `written` runs
// under the same panel when the value filled a free row.
void registerTypedCode(const QString& kind, const QString& value, QWidget* panel, QLabel* label,
                       const std::function<void()>& written = {});
