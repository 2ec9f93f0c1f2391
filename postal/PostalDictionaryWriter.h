#pragma once

#include "postal/PostalDictionary.h"

#include <QSqlQuery>
#include <QString>

#include <memory>

class Transaction;

// Writes a new postal-code dictionary. The rows go into a temporary file in
// the target folder, in one transaction, and the file takes the dictionary's
// name only once complete: the program never finds half a dictionary, and an
// existing file at that name is never touched.
class PostalDictionaryWriter
{
public:
    explicit PostalDictionaryWriter(const QString& path);
    // Removes the temporary file unless finish() succeeded.
    ~PostalDictionaryWriter();
    PostalDictionaryWriter(const PostalDictionaryWriter&) = delete;
    PostalDictionaryWriter& operator=(const PostalDictionaryWriter&) = delete;

    // Refuses a path that exists; otherwise creates the temporary file and its layout.
    DbResult begin();
    // An entry equal to one already added is skipped.
    DbResult add(const PostalEntry& entry);
    // Commits and gives the file its name.
    DbResult finish();

    // Entries written so far, skipped ones not counted.
    int count() const { return m_count; }

private:
    void discard();

    QString m_path;
    QString m_tempPath;
    QString m_connection;
    std::unique_ptr<Transaction> m_transaction;
    std::unique_ptr<QSqlQuery> m_insert;
    int m_count = 0;
};
