#pragma once

#include "core/Globals.h"

#include <optional>

// The help texts of ClHint, at most one per (window, button) pair.
class HintStore
{
public:
    explicit HintStore(const Database& db = dbData) : m_db(db) {}

    // The stored text of the pair; nullopt when there is none, it is Null or
    // the read failed (the caller then keeps what it shows).
    std::optional<QString> read(const QString& formName, const QString& ctlName) const;

    // Replaces the pair's row in one transaction: a failure leaves the old text.
    DbResult store(const QString& formName, const QString& ctlName, const QString& formTitle,
                   const QString& contents) const;

    DbResult remove(const QString& formName, const QString& ctlName) const;

private:
    Database m_db;
};
