#pragma once
// Contour points of the cornea left by a topography host: one point per line,
// segments of 3.6 degrees in ascending order. The text is an outside input:
// anything that does not parse makes the file unusable, never the program fail.

#include <string>
#include <string_view>

#include "engine/records.h"

namespace orva::engine {

enum class CorneaFileProblem {
    none,
    badLine,          // a line without its segment number, x or y, or one that is no number
    badSegment,       // a segment number outside 0..99 or out of ascending order
    missingPoints,    // a meridian needed for the check has too few points
    badAxis,          // the keratometry has no usable flat axis
    implausible,      // the radii disagree with the keratometry
};

struct CorneaFileResult {
    bool usable = false;
    CorneaFileProblem problem = CorneaFileProblem::none;
    int line = 0;            // 1-based line of a parse problem, 0 otherwise
    std::string detail;      // why the file was not used, for the log
    double flatRadius = 0;   // F and S of the plausibility test when it ran
    double steepRadius = 0;
};

// Parses the text and checks its radii against the keratometry. When the file
// passes, both meridians of `measured` are first set to -2.0 and then take the
// measured heights; otherwise `measured` is left untouched.
CorneaFileResult parseCorneaFile(std::string_view text, const TRadSatz& cornea, MeasuredProfile& measured);

}  // namespace orva::engine
