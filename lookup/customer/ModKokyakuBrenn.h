#pragma once

#include "platform/db/Database.h"

#include <QVariant>

// What the customer search library keeps while it stays loaded: the pick of
// the last showing, the inputs of the current one and the name of its
// read-only connection, which is open only while the dialog is loaded.
class ModKokyakuBrenn
{
public:
    ModKokyakuBrenn();
    ~ModKokyakuBrenn();
    ModKokyakuBrenn(const ModKokyakuBrenn&) = delete;
    ModKokyakuBrenn& operator=(const ModKokyakuBrenn&) = delete;

    QVariant g顧客名;
    QVariant gDataFile;
    QVariant gDataMode;
    QVariant gColorSet;

    DbResult openData();
    void closeData();
    Database gKokyakuDB() const;

private:
    QString m_connection;
};
