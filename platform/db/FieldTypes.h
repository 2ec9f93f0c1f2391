#pragma once

#include <QString>

#include <optional>

// The old engine's field type codes (10 = text, 4 = long, …) and the declared
// SQLite types that stand for them. The schema files use exactly these
// declarations, so the code and size of every column can be read back.
struct FieldType
{
    int code = 0;
    int size = 0;
};

// The declaration for an engine type code and size ("TEXT(50)", "INTEGER", …);
// nullopt for a code the program does not know.
std::optional<QString> declarationFor(int code, int size);

// The engine type code and size of a declared type; nullopt for an unknown declaration.
std::optional<FieldType> fieldTypeOf(const QString& declaration);

// Whether SQLite keeps every value of a column so declared as text (its text
// affinity): numbers written to it are stored as their text.
bool hasTextAffinity(const QString& declaration);
