#pragma once
// The decisions of the start-up that depend on nothing but their inputs: the
// axis preparation, the language-dependent adjustments, the command line and
// the kind of stored lens record the host handed over.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orva::fitting {

struct PreparedAxis {
    double axis = 0;              // snapped away from the exact diagonals
    std::uint8_t axisClass = 0;   // 2: flat meridian more than 45 degrees from horizontal
    bool flatMeridianHorizontal = false;
};
PreparedAxis prepareAxis(double axis);

// Language of the order texts for a user-interface language code.
std::string CCTransformer(std::string_view code);

// Started to show the order list only: the first parameter decides.
bool orderListModeFrom(const std::vector<std::string>& args);

// A stored record is one of a rigid ("c", "h") or soft ("w") lens; anything
// else means "no stored lens", written "X".
std::string storedRecordKind(std::string_view record);

// What the user-interface language changes at start-up. Fields that stay at
// their initial value change nothing.
struct LanguageAdjustments {
    std::string languageFile;            // loaded by the translator, empty: none
    int showLensCalculate = -1;          // -1 unchanged, else the new value
    bool keepTransferPage = true;
    bool hidePemtroHints = false;
    std::vector<int> removedSoftTypes;   // indices of the soft type group, in removal order
    int softTypeGroupHeight = 0;         // 0: unchanged
    bool hideDemoPictures = false;       // "Demo Fluobild" groups and the lens-kind picture
    bool removeOrbexButton = false;
    bool kovaForOrbex = false;
    bool disableOpenOrdersButton = false;
    bool lumanoxZonesFromZr = false;     // lumaNox optic-zone list takes the ZR items
    std::string pemtroFlatMeridianLabel; // empty: unchanged
    bool operator==(const LanguageAdjustments&) const = default;
};
LanguageAdjustments languageAdjustments(std::string_view languageCode);

// "ZR 1 ", "ZR 2 Basis", "ZR 2 Indiv." and "KC 20", "KC 30" are not offered in Spanish.
bool spanishLimits(std::string_view languageCode);

}  // namespace orva::fitting
