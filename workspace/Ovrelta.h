#pragma once

#include <QWidget>

class QCloseEvent;

// The main window: the quotation workspace. It performs the whole start-up in
// Form_Load and the whole shut-down in Form_Unload.
class Ovrelta : public QWidget
{
public:
    Ovrelta();

    // False when a database could not be opened; the program then ends.
    bool Form_Load();
    void Form_Unload();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_unloaded = false;
};

inline const QString kProgramVersion = QStringLiteral("1.12");
