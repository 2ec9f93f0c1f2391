#pragma once

#include <QPlainTextEdit>

// The stand-in for the edit set's text field of several lines. Its text
// separates lines with CR LF, as the stored texts do, whatever line breaks
// it was given.
class MemoField : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit MemoField(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

Q_SIGNALS:
    void focusLost();
    // Before the field acts on a key; set *key to 0 to swallow it.
    void keyDown(int* key, Qt::KeyboardModifiers modifiers);

protected:
    // Only text is pasted or dropped, as plain text; an empty clipboard, or
    // one without text, inserts nothing.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
