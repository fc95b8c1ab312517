#pragma once
// The refraction calculation record and the design types of rigid lenses.
// The field order is a stored format (dialogs, orva-calc): keep it.

#include <cstdint>
#include <string_view>

namespace orva::engine {

struct TBrefdaten {
    std::int32_t typml = 0;    // design type of the worn trial lens
    std::int32_t typbest = 0;  // design type of the lens to be ordered
    std::int32_t zuf = 0;      // order key of the lens list, kept for the dialog
    double r0flHH = 0, r0stHH = 0, axisHH = 0, astigHH = 0;        // cornea
    double rflml = 0, rstml = 0, fflml = 0, fstml = 0;             // trial lens back surface and powers
    double sphmel = 0, cylml = 0, inklml = 0, axisml = 0;          // trial lens power, rotation, axis
    double sphue = 0, cylue = 0, axisue = 0, hsaue = 0, stabue = 0;  // spectacle refraction
    double sph0 = 0, cyl0 = 0, sph0exakt = 0;                      // refraction at the corneal plane
    double sphe = 0, cyle = 0, axise = 0;                          // result power
    double rrfl = 0, rrst = 0;                                     // back radii of the lens to order
    double ffle = 0, fste = 0;                                     // result back vertex powers
    double prise = 0, radiuse = 0, rfle = 0, rste = 0;             // carried, not computed here
    double briml = 0, bribest = 0;                                 // refractive indices
    bool operator==(const TBrefdaten&) const = default;
};

// Design types; the index is stored in the record, so the values are fixed.
namespace DesignType {
enum : std::int32_t { rotSymm = 0, RT = 1, BT = 2, BTC = 3, BTX = 4, VP = 5, VPT = 6 };
}
constexpr int kDesignTypeCount = 7;

// "Rot.-symm.", "RT", "BT", "BTC", "BTX", "VP", "VPT"; an index outside the
// table gives an empty name.
std::string_view designTypeName(int type);

}  // namespace orva::engine
