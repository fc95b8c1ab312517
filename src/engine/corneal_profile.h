#pragma once
// The sagittal-height profile of the cornea as the orthokeratology design
// reads it: first an eye model that carries the keratometry through the
// limbus onto a spherical sclera, then measured contour heights laid over it.

#include <cstdint>
#include <string>

#include "engine/records.h"

namespace orva::engine {

// Scleral fitting data derived from the keratometry. Only the fields the eye
// model needs; diameters and sagittas in mm.
struct TSkleraldaten {
    double rf = 0, rs = 0;                   // flat and steep central radius
    double e1 = 0, e2 = 0, e3 = 0, e4 = 0;   // half-meridian eccentricities
    double hhduh = 0, hhduv = 0;             // corneal diameters
    double duLEh = 0, duLEv = 0;             // limbus diameters
    double duLAh = 0, duLAv = 0;             // landing diameters on the sclera
    double hhpfh = 0, hhpfv = 0;             // sagittas at hhduh / hhduv
    double pfLEh = 0, pfLEv = 0;             // sagittas at the limbus
    double pfLAh = 0, pfLAv = 0;             // sagittas at the landing
    double aflm = 0;                         // axis of the flat meridian
    double ra1 = 0, ra2 = 0, ra3 = 0, ra4 = 0;  // scleral radius towards 0, 90, 180, 270 degrees
    std::string csp0, csp90, csp180, csp270;    // scleral profile letter per direction
    std::string Name, vorname;
    std::int32_t patpos = 0;
    bool operator==(const TSkleraldaten&) const = default;
};

// The flat meridian counts as horizontal within 45 degrees of 0 or 180.
bool flatAxisHorizontal(double axis);

// Radius of the sclera for a profile letter ("A", "B", "C"); anything else is "B".
double scleralRadiusOfLetter(const std::string& letter);

TSkleraldaten scleralDataFromModel(const TRadSatz& cornea, const std::string& nameText, const std::string& eyeText);

// Fills entries 0..148 of all four rows; entry 149 of each row is left as it is.
void buildModelProfile(bool flatVertical, const TSkleraldaten& s, SagProfile& out);

// Rows of the measured meridians in the profile layout; entries 0..148 of each
// row are written, entry 149 is left as it is.
void measuredToRows(bool flatVertical, const MeasuredProfile& measured, SagProfile& rows);

// Measured heights (above -0.5) replace modelled ones; the step at each row's
// junction is smoothed out.
void mergeMeasured(const SagProfile& rows, SagProfile& profile);

}  // namespace orva::engine
