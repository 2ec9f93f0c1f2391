#pragma once

#include "platform/db/Database.h"

#include <QVariant>

// A product as the benchmarks write it: sold by the piece, its reading key
// made from its reading.
struct BenchProduct
{
    QString name;
    QString kind;
    QString size;
    qint64 price = 0;
    bool taxFree = false;
    QVariant reading;
};

// A customer as the benchmarks write it: addressed 様, its reading key made
// from its reading; the details and the category stay Null when not given.
struct BenchCustomer
{
    QString name;
    QString info{};
    QVariant reading;
    QString kind{};
};

// Customer number `i` with every field filled: an address block as typed,
// a mixed reading, one of ten categories.
BenchCustomer fullCustomer(int i, const QString& name);

// One row of the master; a failed write ends the run.
void writeProduct(const Database& data, const BenchProduct& product);
void writeCustomer(const Database& data, const BenchCustomer& customer);

// Products and customers of a real business: readings mixed as typed (many
// tie once folded), kinds and sizes that repeat, each row with its reading key.
void fillMixedMasters(const Database& data, int rows);
