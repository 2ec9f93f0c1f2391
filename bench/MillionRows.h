#pragma once

#include "tests/support/TestData.h"

// Data folders shaped like a large business's, made once per benchmark
// process: 1,000,000 products and 1,000,000 customers whose readings mix
// hiragana, katakana and half-width kana (about 22 rows share each folded
// reading), and 1,000,000 quotations of 10 lines, their dates rising with the
// number, every header field filled.
namespace MillionRows {

constexpr int kRows = 1000000;

// The masters and quotations with their reading keys written.
const TempDataFolder& folder();
// A copy of the masters alone whose reading keys were never written; an
// empty path when it could not be made.
QString unkeyedMastersDataPath();

// The name, reading and customer of the i-th product, customer and quotation (from 1).
QString productName(int i);
QString customerName(int i);
QString quotationCustomer(int number);
}
