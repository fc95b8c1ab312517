#pragma once
// The lens on the eye: the back surface of a rigid lens, zone by zone in each
// of the four semi-meridians, and the tear layer between it and the cornea,
// the quantity the fluorescein picture shows.
//
// The model: the lens is centred on the corneal apex with its flat meridian on
// the cornea's flat meridian, and lowered along the eye's axis until it first
// touches; the smallest thickness over the lens is then 0. Thickness is taken
// along the axis, not along the surface normal. Neglected: lens flexure (the
// lens keeps its back surface shape on the eye), the tear meniscus at the edge,
// lid pressure and decentration. Between the semi-meridians both surfaces are
// blended with cos^2/sin^2 weights, the way a toric surface's sagitta varies.

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/lens_description.h"
#include "engine/records.h"

namespace orva::engine {

// Bad lens or corneal data for the tear layer: the text says what is wrong.
struct TearLayerError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// One zone of the back surface, from the previous zone's outer diameter (or
// the centre) to its own; eccentricity 0 is a sphere. A zone continues the
// previous one at the same height.
struct LensZone {
    double radius = 0, eccentricity = 0, outerDiameter = 0;
    bool operator==(const LensZone&) const = default;
};
using ZoneList = std::vector<LensZone>;

// Semi-meridians 0, 90, 180 and 270 degrees of the cornea's frame.
struct LensBackSurface {
    std::array<ZoneList, 4> zones;
    double edge = 0;  // lens diameter
    bool operator==(const LensBackSurface&) const = default;
};

// The back surface of the lens the data list describes (the lens as it is
// ordered). A toric lens lies with its flat meridian on the corneal flat
// meridian, which the toric record's axis copy carries. Throws TearLayerError
// for pages without a rigid lens and for lists that leave a zone undefined.
LensBackSurface lensBackSurface(const LensSelections& sel, const TScrolldaten& lens, const ToricLensRecord& toric);

// Height of the back surface above its apex at distance y (mm) from the centre.
double zoneHeight(const ZoneList& zones, double y);

// The cornea's eye-model profile, as a hand-over without measured heights gets it.
SagProfile modelProfileOf(const TRadSatz& cornea);

// Per semi-meridian the distance from the centre beyond which model heights
// stand in for measured ones; empty where measured heights reach `reach` (mm).
using ModelFrom = std::array<std::optional<double>, 4>;
// From the measured rows (measuredToRows layout; -1 where nothing was measured).
ModelFrom modelFromMeasuredRows(const SagProfile& rows, double reach);
// From a merged profile alone: beyond the junction a merged row is the model
// row shifted by a constant, so the model starts where the offset stops changing.
ModelFrom modelFromMergedProfile(const SagProfile& profile, const SagProfile& model, double reach);

struct TouchRange {
    double from = 0, to = 0;  // mm from the centre
    bool operator==(const TouchRange&) const = default;
};

struct TearLayer {
    double step = 0.05;
    double lift = 0;                            // mm the lens apex stands above the corneal apex
    std::array<std::vector<double>, 4> meridians;  // µm, every step from the centre to the edge
    std::array<double, 4> centre{}, midPeriphery{}, minimum{}, edge{};  // µm
    std::array<std::vector<TouchRange>, 4> touch;  // thickness below 1 µm
    ModelFrom modelFrom;
    bool flatHorizontal = true;                 // semi-meridians 0 and 180 are the flat meridian
    std::vector<std::vector<double>> grid;      // 360 rows (one per degree) when asked, µm
    bool operator==(const TearLayer&) const = default;
};

// Thickness below which the lens counts as touching (µm).
constexpr double kTouchMicrons = 1.0;

// The tear layer of `surface` on the corneal `profile` (rows 0..3 = 0, 90, 180,
// 270 degrees, 0.1 mm steps). Mid-periphery is half way from the centre to
// the edge. Throws TearLayerError for a bad step, zones that do not describe
// a lens, or a profile that ends before the lens edge.
TearLayer tearLayer(const TRadSatz& cornea, const SagProfile& profile, const ModelFrom& modelFrom,
                    const LensBackSurface& surface, double step, bool withGrid);

}  // namespace orva::engine
