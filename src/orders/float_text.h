#pragma once
// The default conversion of a real to text in the order data: up to 15
// significant digits, no trailing zeros, a point as decimal separator
// ("7.8", "12.5", "0.333333"). Lists and files keep the point.

#include <QString>

namespace orva::orders {

QString defaultFloatText(double value);

}  // namespace orva::orders
