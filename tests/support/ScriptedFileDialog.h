#pragma once

#include "platform/ui/FileDialogPresenter.h"

#include <QList>
#include <QQueue>

// Answers file dialogs from a queue of paths (an empty path cancels) and
// records every request. A dialog the test did not expect fails the test; it is
// cancelled and counted in unexpected().
class ScriptedFileDialog final : public FileDialogPresenter
{
public:
    ScriptedFileDialog() { setFileDialogPresenter(this); }
    ~ScriptedFileDialog() override { setFileDialogPresenter(nullptr); }

    void expect(const QString& path) { m_answers.enqueue(path); }
    QString openFile(const OpenFileRequest& request) override;

    const QList<OpenFileRequest>& shown() const { return m_shown; }
    int unexpected() const { return m_unexpected; }

private:
    QQueue<QString> m_answers;
    QList<OpenFileRequest> m_shown;
    int m_unexpected = 0;
};
