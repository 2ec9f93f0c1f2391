#pragma once

#include <QDate>

// The standard consumption-tax rate in percent in force on `date` (today when
// the date is null); 0 before the tax began on 1989-04-01. Every tax the
// program computes takes its rate from here.
int TaxRatePercent(const QDate& date);
