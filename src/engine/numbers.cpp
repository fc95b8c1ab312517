/*
 * Rounds, parses and formats numbers for spin-button grids and order texts. Grid rounding comes in
 * two kinds: half up through pInt, and ties to even through nearbyint. roundToStep rounds halves
 * away from zero on any step. Parsing accepts a strict decimal form and retries once with the
 * first comma as the point. formatFixed rounds an 18-digit decimal string rather than the binary
 * value, and formatStepped chains scaling, step rounding, formatting and the plus sign.
 */
#include "engine/numbers.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace orva::engine {

// x*20 + 0.5 is cut to an integer and divided back: 8.62 gives 8.60, and 8.63 gives 8.65.
double roundTo005(double x) { return st(pInt(x * 20.0L + 0.5L) / 20.0L); }
double roundTo01(double x) { return st(pInt(x * 10.0L + 0.5L) / 10.0L); }
double roundTo0001(double x) { return st(pInt(x * 1000.0L + 0.5L) / 1000.0L); }
// Rounding stays in extended arithmetic: an integer type cannot hold every
// value a caller may pass, and the result is a real anyway.
double roundBankers01(double x) { return st(std::nearbyint(x * 10.0L) / 10.0L); }
// In the default rounding mode ties go to the even neighbour: 0.375 gives 0.38 and 0.125 gives
// 0.12.
double roundBankers001(double x) { return st(std::nearbyint(x * 100.0L) / 100.0L); }

// A step of zero or less returns x unchanged. With step 0.25 and x -1.13, n is 4 and the remainder
// 0.13 is at least half a step, so the result is -1.25. x 0 gives 0 whatever the step.
double roundToStep(double step, double x) {
    if (step <= 0) return x;
    const ext ax = std::fabs(static_cast<ext>(x));
    const ext n = pInt(ax / step);
    const double r = st(ax - n * static_cast<ext>(step));
    const ext sign = x > 0 ? 1.0L : (x < 0 ? -1.0L : 0.0L);
    if (r >= step / 2.0L) return st(sign * (n * static_cast<ext>(step) + step));
    return st(sign * (n * static_cast<ext>(step)));
}

namespace {

// Accepts what a Pascal StrToFloat accepts: blanks around, a sign, digits with
// an optional decimal point, an optional exponent.
bool parseStrict(std::string_view text, double& out) {
    // Only blanks and tabs are trimmed. At least one digit is needed before or after the point, so
    // "5.", ".5" and "-3" pass, while ".", "1e" and "1.2x" fail.
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    std::string_view s = text.substr(b, e - b);
    if (s.empty()) return false;
    std::size_t i = 0;
    if (s[i] == '+' || s[i] == '-') ++i;
    std::size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t ed = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++ed;
        if (ed == 0) return false;
    }
    if (i != s.size()) return false;
    // strtold needs a terminated string, which a string_view does not guarantee.
    std::string copy(s);
    // The text becomes an extended value first, then the stored double.
    const long double v = std::strtold(copy.c_str(), nullptr);
    // An exponent beyond the long double range fails here. A value that fits long double but not
    // double fails at the check after the cast.
    if (!std::isfinite(v)) return false;
    out = static_cast<double>(v);
    return std::isfinite(out);
}

}  // namespace

// "3,5" fails the strict parse and then reads as 3.5. "1,234.5" becomes "1.234.5" and fails,
// giving value 0 with the error flag.
ParsedNumber numberFromText(std::string_view text) {
    ParsedNumber r;
    if (parseStrict(text, r.value)) return r;
    const auto comma = text.find(',');
    if (comma != std::string_view::npos) {
        std::string t(text);
        t[comma] = '.';
        if (parseStrict(t, r.value)) return r;
    }
    r.value = 0;
    r.error = true;
    return r;
}

// Decimals below zero count as none, and a precision below one counts as one. The value 0.125 with
// 2 decimals keeps "12", sees 5 as the next digit and yields "0.13", where printf gives "0.12".
std::string formatFixed(ext value, int precision, int decimals, char separator) {
    if (decimals < 0) decimals = 0;
    if (precision < 1) precision = 1;
    const auto zeroText = [&] {
        std::string z = "0";
        if (decimals > 0) z += separator + std::string(static_cast<std::size_t>(decimals), '0');
        return z;
    };
    if (!std::isfinite(value)) return value != value ? "NAN" : (value > 0 ? "INF" : "-INF");
    if (value == 0) return zeroText();

    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", value);  // 18 significant digits, round to nearest
    std::string s(buf);
    const bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    const auto ePos = s.find('e');
    std::string digits = s.substr(0, 1) + s.substr(2, ePos - 2);  // 18 digits
    int exp10 = std::atoi(s.c_str() + ePos + 1);                     // value = d.ddd * 10^exp10
    int intDigits = exp10 + 1;                                       // digits before the point

    // keep counts the digits up to the last decimal, capped by precision: 123456789 with precision
    // 7 and 2 decimals keeps 1234568 and pads to "123456800.00". A first digit more than one place
    // beyond the last decimal makes keep negative and gives zero.
    int keep = std::min(precision, intDigits + decimals);
    if (keep < 0) return zeroText();
    // Round the digit string half away from zero at `keep`.
    std::string kept = digits.substr(0, static_cast<std::size_t>(keep));
    bool roundUp = static_cast<std::size_t>(keep) < digits.size() && digits[static_cast<std::size_t>(keep)] >= '5';
    if (roundUp) {
        int i = keep - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++kept[static_cast<std::size_t>(i)];
        } else {
            // A carry past the first digit adds a leading 1 and moves the point. 0.006 with 2
            // decimals has keep 0, rounds up to "1" and prints "0.01".
            kept.insert(kept.begin(), '1');
            ++intDigits;
        }
    }
    // A negative value that rounds to zero, such as -0.001 with 2 decimals, prints without its
    // sign.
    if (kept.find_first_not_of('0') == std::string::npos) return zeroText();

    // Lay the kept digits out around the point, padding with zeros.
    std::string intPart, fracPart;
    for (int pos = 0; pos < intDigits; ++pos)
        intPart += pos < static_cast<int>(kept.size()) ? kept[static_cast<std::size_t>(pos)] : '0';
    if (intPart.empty()) intPart = "0";
    for (int d = 0; d < decimals; ++d) {
        const int pos = intDigits + d;
        fracPart += (pos >= 0 && pos < static_cast<int>(kept.size())) ? kept[static_cast<std::size_t>(pos)] : '0';
    }
    std::string out = negative ? "-" : "";
    out += intPart;
    if (decimals > 0) out += separator + fracPart;
    return out;
}

// Any step below 1 is applied; a step of zero or less leaves the scaled value as it is. Precision
// is fixed at 7 significant digits. 1.13 with factor 1, step 0.25, 2 decimals and plus gives
// "+1.25".
std::string formatStepped(double value, int decimals, double factor, double step, bool plus, char separator) {
    double v = st(static_cast<ext>(value) * factor);
    if (step < 1) v = roundToStep(step, v);
    std::string text = formatFixed(v, 7, decimals, separator);
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    // The sign follows the value, not its text: 0.001 with the plus flag is "+0.00".
    if (plus && v > 0) out.insert(out.begin(), '+');
    return out;
}

std::string formatStepped(std::string_view text, int decimals, double factor, double step, bool plus, char separator) {
    const ParsedNumber n = numberFromText(text);
    // Text that is not a number yields "ERROR" instead of a formatted value.
    if (n.error) return "ERROR";
    return formatStepped(n.value, decimals, factor, step, plus, separator);
}

}  // namespace orva::engine
