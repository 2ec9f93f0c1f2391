#pragma once

#include "platform/text/Money.h"

#include <QVariant>

#include <optional>

// The totals count an empty field as zero.
constexpr Money NullToZero(const std::optional<Money>& v)
{
    return v.value_or(Money());
}

// A Null database value becomes the number 0; any other value is returned unchanged.
inline QVariant NullToZero(const QVariant& v)
{
    return v.isNull() ? QVariant(qlonglong(0)) : v;
}
