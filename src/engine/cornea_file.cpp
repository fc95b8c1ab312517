/*
 * Turns a topography host's contour text into measured corneal heights, once the file passes a
 * plausibility check. Each line becomes a segment number and a point, and up to 101 points are
 * collected for each of 100 segments in ascending order. The keratometry's flat axis picks the
 * segments of the flat meridian and of the meridian a quarter turn on. Radii taken from two points
 * of each half are averaged and compared with the central radii. Only a passing file writes into
 * `measured`; every failure returns the problem and a detail text.
 */
#include "engine/cornea_file.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/arith.h"
#include "engine/numbers.h"

namespace orva::engine {

namespace {

// 100 segments of 3.6 degrees make a full turn, so segments s and s + 50 are the two halves of one
// meridian.
constexpr int kSegments = 100;
constexpr std::size_t kMaxPointsPerSegment = 101;

struct Point {
    double x = 0, y = 0;
};

struct Segment {
    std::vector<Point> points;  // the first 101 points only
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool blankLine(std::string_view s) {
    for (char c : s)
        if (!isBlank(c)) return false;
    return true;
}

// An integer as the segment field holds it: optional sign and digits, nothing else.
bool parseInteger(std::string_view s, int& out) {
    // Accepts an optional sign followed by at least one digit; an empty text or a lone sign fails.
    // Stopping above 1,000,000 keeps the sum from overflowing, and such values would fail the
    // 0..99 range check anyway.
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == s.size()) return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
        if (v > 1000000) return false;
    }
    out = static_cast<int>(negative ? -v : v);
    return true;
}

bool parseReal(std::string_view s, double& out) {
    const ParsedNumber n = numberFromText(s);
    if (n.error || !std::isfinite(n.value)) return false;
    out = n.value;
    return true;
}

struct ParsedLine {
    int segment = 0;
    Point point;
};

// "<label>: <segment> <label>= <x> <label>=<y>": the text up to the first ':'
// and one blank, the segment up to the next blank, then up to and including
// '=' and one more character, x up to the next blank, then up to and
// including the next '=' and y to the end of the line.
bool parseLine(std::string_view line, ParsedLine& out, std::string& why) {
    // Traced on "Seg: 12 X= 3.5 Y=0.25": after the colon and blank, the segment text is "12". The
    // rest loses everything through '=' and the blank after it, which leaves x as "3.5". y is the
    // text after the next '=', which is "0.25". A line without a colon is read from its start.
    std::string_view rest = line;
    if (auto colon = rest.find(':'); colon != std::string_view::npos) rest.remove_prefix(colon + 1);
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    const auto segEnd = rest.find(' ');
    const std::string_view segText = rest.substr(0, segEnd);
    if (!parseInteger(segText, out.segment)) {
        why = "segment number is no integer";
        return false;
    }
    if (segEnd == std::string_view::npos) {
        why = "line ends after the segment number";
        return false;
    }
    rest.remove_prefix(segEnd);
    const auto eqX = rest.find('=');
    if (eqX == std::string_view::npos || eqX + 2 > rest.size()) {
        why = "line has no x value";
        return false;
    }
    rest.remove_prefix(eqX + 2);
    const auto xEnd = rest.find(' ');
    if (!parseReal(rest.substr(0, xEnd), out.point.x)) {
        why = "x is no number";
        return false;
    }
    if (xEnd == std::string_view::npos) {
        why = "line has no y value";
        return false;
    }
    rest.remove_prefix(xEnd);
    const auto eqY = rest.find('=');
    if (eqY == std::string_view::npos) {
        why = "line has no y value";
        return false;
    }
    rest.remove_prefix(eqY + 1);
    if (!parseReal(rest, out.point.y)) {
        why = "y is no number";
        return false;
    }
    return true;
}

// Sagittal radius through two contour points.
double radiusBetween(const Point& a, const Point& b) {
    // m is the slope between the two points, and m/√(m²+1) is the sine of its angle. For a sphere
    // centred on the axis, the radius is the distance from the axis over that sine, taken here at
    // the points' mean x.
    const double m = st((static_cast<ext>(a.y) - b.y) / (static_cast<ext>(a.x) - b.x));
    return st(((static_cast<ext>(a.x) + b.x) / 2.0L) / (m / std::sqrt(sqr(m) + 1.0L)));
}

CorneaFileResult failure(CorneaFileProblem p, int line, std::string detail) {
    CorneaFileResult r;
    r.problem = p;
    r.line = line;
    r.detail = std::move(detail);
    return r;
}

}  // namespace

CorneaFileResult parseCorneaFile(std::string_view text, const TRadSatz& cornea, MeasuredProfile& measured) {
    std::array<Segment, kSegments> segments;
    // Starting at -1 lets any first segment through. Equal numbers may follow each other; only a
    // descending one fails.
    int lastSegment = -1;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Lines end at \r, \n or \r\n. The pair counts as one break so line numbers match the
        // text, while a lone \r also ends a line.
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end;
        if (pos < text.size()) pos += (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
        ++lineNo;
        if (blankLine(line)) continue;

        ParsedLine parsed;
        std::string why;
        if (!parseLine(line, parsed, why))
            return failure(CorneaFileProblem::badLine, lineNo, "line " + std::to_string(lineNo) + ": " + why);
        if (parsed.segment < 0 || parsed.segment >= kSegments)
            return failure(CorneaFileProblem::badSegment, lineNo,
                           "line " + std::to_string(lineNo) + ": segment " + std::to_string(parsed.segment) +
                               " is outside 0..99");
        if (parsed.segment < lastSegment)
            return failure(CorneaFileProblem::badSegment, lineNo,
                           "line " + std::to_string(lineNo) + ": segment " + std::to_string(parsed.segment) +
                               " follows segment " + std::to_string(lastSegment));
        lastSegment = parsed.segment;
        auto& pts = segments[static_cast<std::size_t>(parsed.segment)].points;
        // Points beyond the cap are dropped without an error. The cap keeps the fill below within
        // columns 0..200.
        if (pts.size() < kMaxPointsPerSegment) pts.push_back(parsed.point);
    }

    const double aflm = cornea[rad::flatAxis];
    if (!std::isfinite(aflm) || std::fabs(aflm) > 100000)
        return failure(CorneaFileProblem::badAxis, 0, "the flat axis of the keratometry is no angle");
    // Rounds the axis to a segment and folds it into the first half turn. 10° gives 3.28, so f = 3
    // and p = 28. 180° gives 50, which folds to 0. -10° gives -2, which wraps to 48.
    std::int64_t f = pTrunc(aflm / 3.6L + 0.5L);
    if (f > 49) f -= 50;
    // An axis of 358.2 degrees and more, or a negative one, lands outside the
    // 50 segments of a half turn; it is the same meridian one half turn on.
    f = ((f % 50) + 50) % 50;
    const std::int64_t p = f + 25 > 49 ? f - 25 : f + 25;

    auto pointOf = [&](std::int64_t seg, std::size_t k) -> const Point* {
        const auto& pts = segments[static_cast<std::size_t>(seg)].points;
        return k < pts.size() ? &pts[k] : nullptr;
    };
    struct Pair {
        std::int64_t seg;
        std::size_t inner;
    };
    // The flat meridian's halves use points 1 and 20. The first half of the perpendicular meridian
    // uses points 5 and 20, its second half 1 and 20. All four segments therefore need at least 21
    // points.
    const Pair pairs[4] = {{f, 1}, {f + 50, 1}, {p, 5}, {p + 50, 1}};
    double radii[4] = {};
    for (int n = 0; n < 4; ++n) {
        const Point* a = pointOf(pairs[n].seg, pairs[n].inner);
        const Point* b = pointOf(pairs[n].seg, 20);
        if (!a || !b)
            return failure(CorneaFileProblem::missingPoints, 0,
                           "segment " + std::to_string(pairs[n].seg) + " has fewer than 21 points");
        radii[n] = radiusBetween(*a, *b);
    }
    const double Ra = radii[0], Rb = radii[1], Rc = radii[2], Rd = radii[3];

    const double rf = cornea[rad::centralA] > cornea[rad::centralB] ? cornea[rad::centralA] : cornea[rad::centralB];
    const double rs = cornea[rad::centralA] > cornea[rad::centralB] ? cornea[rad::centralB] : cornea[rad::centralA];
    // F is the harmonic mean of the two halves: Ra 7.8 and Rb 8.0 give about 7.899. Halves more
    // than 1.5 mm apart fall back to rf, the larger central radius; S falls back to rs the same
    // way.
    double F = st(2.0L / (1.0L / Ra + 1.0L / static_cast<ext>(Rb)));
    if (std::fabs(static_cast<ext>(Ra) - Rb) > 1.5) F = rf;
    double S = st(2.0L / (1.0L / Rc + 1.0L / static_cast<ext>(Rd)));
    if (std::fabs(static_cast<ext>(Rc) - Rd) > 1.5) S = rs;

    CorneaFileResult result;
    result.flatRadius = F;
    result.steepRadius = S;
    // Written as a negated conjunction so that a NaN radius also fails. F and S are returned with
    // the failure for the log.
    if (!(std::fabs(static_cast<ext>(rf) - F) <= 0.3 && std::fabs(static_cast<ext>(rs) - S) <= 0.3)) {
        result.problem = CorneaFileProblem::implausible;
        result.detail = "radii of the file (" + formatFixed(F, 15, 3) + " / " + formatFixed(S, 15, 3) +
                        ") disagree with the keratometry";
        return result;
    }

    // -2.0 marks columns with no measured point. Column 100 is the centre; one half fills toward
    // higher columns and the opposite half toward lower ones.
    for (auto& m : measured) m.fill(-2.0);
    auto fill = [&](int meridian, int dir, std::int64_t seg) {
        const auto& pts = segments[static_cast<std::size_t>(seg)].points;
        for (std::size_t k = 0; k < pts.size(); ++k)
            measured[static_cast<std::size_t>(meridian)][static_cast<std::size_t>(100 + dir * static_cast<int>(k))] =
                pts[k].y;
    };
    fill(0, +1, f);
    // Row 0 takes the flat meridian's halves f and f + 50. Row 1 takes f + 25 and f + 75, the
    // latter wrapped below 100, so f = 30 gives 55 and 5.
    fill(0, -1, (f + 50) % 100);
    fill(1, +1, f + 25);
    fill(1, -1, (f + 75) % 100);
    result.usable = true;
    return result;
}

}  // namespace orva::engine
