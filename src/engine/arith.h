#pragma once
// The maker's rules were computed on the x87 unit: every expression in 80-bit
// extended precision, rounded to double only where a value is stored. On
// x86-64 Linux that is `long double`. Write each formula as one `ext`
// expression (literals with the L suffix) and convert to double where the
// procedure stores the value. Constants that are *compared with* keep their
// decimal intent: write them without the suffix (they are the nearest double).

#include <cmath>
#include <cstdint>
#include <limits>

namespace orva::engine {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the engine reproduces x87 extended arithmetic; long double must have a 64-bit mantissa");

using ext = long double;

constexpr ext kPi = 3.14159265358979323846264338327950288L;

// Pascal Int: truncation toward zero, result stays a real.
inline ext pInt(ext x) { return std::trunc(x); }

// A float outside an integer type's range (or NaN) has no defined conversion.
// Where a caller can report it, the checked form says so; the Pascal helpers
// below saturate instead, so a value that slipped past the checks at the door
// gives a wrong number rather than undefined behaviour.
template <class Int>
bool integerFits(ext integral) {
    // Both limits are exact in the 64-bit mantissa for every type up to 64 bits;
    // the upper one is the first value past the range.
    constexpr ext lo = static_cast<ext>(std::numeric_limits<Int>::min());
    constexpr ext hiExclusive = static_cast<ext>(std::numeric_limits<Int>::max()) + 1.0L;
    return integral >= lo && integral < hiExclusive;
}
// The integral value `integral` (already truncated or rounded) as Int, or false.
template <class Int>
bool toInteger(ext integral, Int& out) {
    if (!integerFits<Int>(integral)) return false;
    out = static_cast<Int>(integral);
    return true;
}
template <class Int = std::int64_t>
Int saturatedInteger(ext integral) {
    if (integral != integral) return 0;
    if (integral < static_cast<ext>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    if (!integerFits<Int>(integral)) return std::numeric_limits<Int>::max();
    return static_cast<Int>(integral);
}

// Pascal Trunc: truncation toward zero to an integer.
inline std::int64_t pTrunc(ext x) { return saturatedInteger(std::trunc(x)); }
// Pascal Round: nearest, ties to even (the x87 default rounding mode).
inline std::int64_t pRound(ext x) { return saturatedInteger(std::nearbyint(x)); }
// Pascal Frac.
inline ext pFrac(ext x) { return x - std::trunc(x); }
inline std::int64_t pFloor(ext x) { return saturatedInteger(std::floor(x)); }
inline std::int64_t pCeil(ext x) { return saturatedInteger(std::ceil(x)); }
// The same into a narrower integer field (an int32 of a record).
template <class Int>
Int pTruncTo(ext x) { return saturatedInteger<Int>(std::trunc(x)); }
template <class Int>
Int pRoundTo(ext x) { return saturatedInteger<Int>(std::nearbyint(x)); }

// Storing into a double variable or record field.
inline double st(ext x) { return static_cast<double>(x); }

inline ext sqr(ext x) { return x * x; }
inline ext degToRad(ext deg) { return deg * kPi / 180.0L; }

}  // namespace orva::engine
