/*
 * Converts a double to text with up to 15 significant digits, in fixed notation for magnitudes
 * from 1e-5 up to below 1e15, with trailing zeros and a bare point removed.
 */
#include "orders/float_text.h"

#include <cmath>

#include "engine/numbers.h"

namespace orva::orders {

QString defaultFloatText(double value) {
    if (value == 0 || !std::isfinite(value)) return value == 0 ? QStringLiteral("0") : QString::number(value);
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    if (exponent >= 15 || exponent < -5) return QString::number(value, 'g', 15);
    // For example, 12.5 has exponent 1, so 13 decimals are written and the zeros are then stripped
    // to "12.5".
    const int decimals = std::max(0, 14 - exponent);
    QString text = QString::fromStdString(engine::formatFixed(value, 15, decimals, '.'));
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    return text;
}

}  // namespace orva::orders
