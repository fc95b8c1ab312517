#pragma once
// The fitted rigid lens as the maker names it: type code, sub-type text and
// the geometry values of the lens data list, for the order and the contour
// program.

#include <string>

#include "engine/lens_data_list.h"
#include "engine/records.h"

namespace orva::engine {

// The fitting state's choices that decide how a lens is described.
struct LensSelections {
    int page = FamilyPage::orbex;
    bool fSelection = false;      // KOVA: the F item of the N/F choice
    std::string kcVariantSuffix;  // "-N", "-F" or "-I"
    bool reverseWarning = false;  // the ZR radii are not reverse: an individual ZR4
    bool toricLens = false;
    int geometryType = 0;  // 0 spherical, 1 MAC, 2 toric (lumaNox, PEMTRO: their own meaning)
    int subType = 0;
    int subType2 = 0;      // ZR: oval code of the steep optic zone
    int opticZoneIndex = 0;
    int proType = 0;       // keratoconus PRO variant 0 or 1
};

// A fresh list: the common values, then those of the family page. The
// records are read only; the zone completions run on copies.
LensDataList describeLens(const LensSelections& sel, const TScrolldaten& lens, const ToricLensRecord& toric);

}  // namespace orva::engine
