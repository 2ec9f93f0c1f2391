#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Dates in the western and Japanese-era forms of the date fields and reports.
// Pattern letters: "ggg" the era's name (平成), "gg" its first character (平),
// "g" its letter (H); "ee" the year of the era in two digits, "e" without
// padding; "yyyy" the western year; "mm"/"m" the month and "dd"/"d" the day,
// with and without padding. Every other character stands for itself.
// Era boundaries come from ICU's Japanese calendar (1989-01-07 is 昭和64年,
// 1989-01-08 平成01年; 2019-04-30 平成31年, 2019-05-01 令和01年).
namespace JapaneseDate {

// An invalid date gives the empty text.
QString format(const QDate& date, const QString& pattern);

// Reads back a date typed in `pattern` ("yyyymmdd" included). Full-width
// digits, blanks between the parts, an era given by name, first character or
// letter, and "元" for the first year of an era are accepted. A date that
// does not exist, or an era year outside its era (平成32年), gives nullopt.
std::optional<QDate> parse(const QString& text, const QString& pattern);

} // namespace JapaneseDate
