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
// Pascal Trunc: truncation toward zero to an integer.
inline std::int64_t pTrunc(ext x) { return static_cast<std::int64_t>(std::trunc(x)); }
// Pascal Round: nearest, ties to even (the x87 default rounding mode).
inline std::int64_t pRound(ext x) { return static_cast<std::int64_t>(std::nearbyint(x)); }
// Pascal Frac.
inline ext pFrac(ext x) { return x - std::trunc(x); }
inline std::int64_t pFloor(ext x) { return static_cast<std::int64_t>(std::floor(x)); }
inline std::int64_t pCeil(ext x) { return static_cast<std::int64_t>(std::ceil(x)); }

// Storing into a double variable or record field.
inline double st(ext x) { return static_cast<double>(x); }

inline ext sqr(ext x) { return x * x; }
inline ext degToRad(ext deg) { return deg * kPi / 180.0L; }

}  // namespace orva::engine
