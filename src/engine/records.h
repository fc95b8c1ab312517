#pragma once
// The fitting records the calculations change in place. Field names and their
// order are a stored format (lens records, orders, orva-calc): keep them.

#include <array>
#include <cstdint>
#include <string>

namespace orva::engine {

// Corneal data of one eye, indices 0..14 (see TRadSatzIndex).
using TRadSatz = std::array<double, 15>;

namespace rad {
enum : int {
    centralA = 0, centralB = 1,
    periphA1 = 2, periphB1 = 3, periphA2 = 4, periphB2 = 5,
    iris = 6, hostValue7 = 7, flatAxis = 8, toricity = 9, hostValue10 = 10,
    eccA1 = 11, eccB1 = 12, eccA2 = 13, eccB2 = 14,
};
}

// Four half-meridian rows of 150 sagittal heights at 0.1 mm steps, row after row.
constexpr int kProfileRows = 4;
constexpr int kProfileCols = 150;
using SagProfile = std::array<double, kProfileRows * kProfileCols>;
inline double& profileAt(SagProfile& p, int row, int col) { return p[static_cast<std::size_t>(row * kProfileCols + col)]; }
inline double profileAt(const SagProfile& p, int row, int col) { return p[static_cast<std::size_t>(row * kProfileCols + col)]; }

// Measured meridians: 201 heights each, index 100 = centre.
using MeasuredMeridian = std::array<double, 201>;
using MeasuredProfile = std::array<MeasuredMeridian, 2>;

// Corneal sagittas at d0, d1 and dg - 2*bb, flat and steep meridian.
struct THHscht {
    double schtd0f = 0, schtd0s = 0, schtd1f = 0, schtd1s = 0, schtd2f = 0, schtd2s = 0;
    bool operator==(const THHscht&) const = default;
};

// The rotationally symmetric lens.
struct TScrolldaten {
    double r0 = 0, eps = 0, epshh = 0, dg = 0, d0 = 0, d1 = 0, d2 = 0, r1 = 0, r2 = 0, r3 = 0;
    double dpt = 0, dptgen = 0, dptrund = 0, bb = 0, rb = 0, epsper = 0;
    double scht = 0, scht2 = 0, schtd0 = 0, scht3 = 0;
    std::int32_t asw = 0, zrkctyp = 0, kerazahl = 0, fi1 = 0;
    THHscht HHST;
    bool operator==(const TScrolldaten&) const = default;
};

// The second lens record: flat/steep meridians of toric lenses, four-zone
// values of PEMTRO, per-meridian values of toric lumaNox and scleral lenses.
struct ToricLensRecord {
    double rfl = 0, rst = 0, eps = 0, eps2 = 0, eps3 = 0, eps4 = 0;
    double r1st = 0, r1fl = 0, r2fl = 0, r2st = 0, r3fl = 0, r3st = 0;
    double dg = 0, d0 = 0, d1 = 0, d2 = 0, ovalzone = 0;
    double lor1 = 0, lor2 = 0, lor3 = 0, lor4 = 0;
    double lo1 = 0, lo2 = 0, lo3 = 0, lo4 = 0;
    double axisCopy = 0;
    std::array<double, 4> afterAxis{};  // print copies of zone radii / toric lumaNox steep sagittas
    std::int32_t asw1 = 0, asw2 = 0, asw3 = 0, asw4 = 0;
    std::uint8_t axisClass = 0;
    std::array<std::array<double, 4>, 3> zr4Radii{};  // rows r1..r3, columns semi-meridians 1..4
    bool operator==(const ToricLensRecord&) const = default;
};

// The soft lens proposal: texts as the page shows them.
struct TWeidat {
    std::string lumiraDm, lumiraRad, feritDm, feritRad, sorelleDm, sorelleRad, sorelleD0, sorelleTyp;
    std::string solvaneDm, solvaneRad, tarloEps, tarloRad, tarloDm;
    bool operator==(const TWeidat&) const = default;
};

// Family page indices; stored in records and orders, so the values are fixed.
namespace FamilyPage {
enum : int {
    proposalChooses = -1,
    orbex = 0, kova = 1, zr = 2, keratoconus = 3, pemtro = 4, lumanox = 5, soft = 6,
    scleral = 7, verdantia = 8, lensKind = 9, orders = 10, masterData = 11, fileTransfer = 12,
};
}

}  // namespace orva::engine
