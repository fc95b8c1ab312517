#pragma once
// Writes the text of a small cornea contour file: 100 segments of 3.6 degrees,
// each a sphere whose radius moves from the flat radius on the flat axis to
// the steep radius perpendicular to it. Tests change single lines to make the
// faults they need.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace orva::testing {

struct CorneaFileShape {
    double flatRadius = 7.8;
    double steepRadius = 7.6;
    double flatAxis = 0;       // degrees
    int pointsPerSegment = 41;
    double heightOffset = 0;   // added to every height (a measured step)
};

inline double segmentRadius(const CorneaFileShape& s, int segment) {
    const double pi = 3.14159265358979323846;
    const double a = (segment * 3.6 - s.flatAxis) * pi / 180.0;
    const double c = std::cos(a);
    return s.flatRadius * c * c + s.steepRadius * (1 - c * c);
}

inline double pointHeight(const CorneaFileShape& s, int segment, int k) {
    const double r = segmentRadius(s, segment);
    const double x = 0.1 * k;
    // The value as the file holds it, with six decimals.
    char buf[32];
    // Far out, beyond the sphere, the heights just keep rising.
    const double h = x < r ? r - std::sqrt(r * r - x * x) : r + x;
    std::snprintf(buf, sizeof buf, "%.6f", h + (k == 0 ? 0 : s.heightOffset));
    return std::strtod(buf, nullptr);
}

inline std::string corneaLine(int segment, double x, double y) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "Segment: %d x= %.4f y= %.6f", segment, x, y);
    return buf;
}

inline std::vector<std::string> corneaFileLines(const CorneaFileShape& s) {
    std::vector<std::string> lines;
    for (int seg = 0; seg < 100; ++seg)
        for (int k = 0; k < s.pointsPerSegment; ++k) lines.push_back(corneaLine(seg, 0.1 * k, pointHeight(s, seg, k)));
    return lines;
}

inline std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return text;
}

inline std::string corneaFileText(const CorneaFileShape& s) { return joinLines(corneaFileLines(s)); }

}  // namespace orva::testing
