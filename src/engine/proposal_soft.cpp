/*
 * Computes, from one eye's corneal record, the soft-lens proposal for all five types at once and
 * writes it as display text into a TWeidat. Diameters come from the iris value
 * (cornea[rad::iris]). Base curves come from the weighted central radius, or for TARLO from the
 * flatter central radius, and TARLO's flattening class comes from the mean eccentricity. LUMIRA
 * and FERIT read their diameter back from the text already written, so the diameter fields must be
 * filled before the base curves.
 */
#include "engine/proposal_soft.h"

#include <algorithm>

#include "engine/cornea_model.h"
#include "engine/numbers.h"

namespace orva::engine {
namespace {

// Soft diameters share one delivery range.
double limitDiameter(double d) {
    // Clamps to 12.5..15.5; a computed 15.9 becomes 15.5.
    if (d < 12.5) return 12.5;
    if (d > 15.5) return 15.5;
    return d;
}

// The page shows four significant digits.
std::string show(double v, int decimals, char sep) { return formatFixed(v, 4, decimals, sep); }

const char* const kFeritCategories[] = {"ES", "S", "N", "F", "EF"};

// Returns only 1, 2 or 3, so "ES" and "EF" are never picked here. Example: d 13.9 and rw 7.5 first
// give 1 (d ≥ 13.5), then the 13.5..14.0 window turns it into 2 ("N").
int feritCategory(double d, double rw) {
    int index;
    if (d >= 13.5)
        index = 1;
    else if (rw <= 7.6)
        index = 1;
    else if (rw <= 8.19)
        index = 2;
    else
        index = 3;
    if (d > 13.5 && d < 14.0) {
        if (rw > 7.4 && rw <= 7.99)
            index = 2;
        else if (rw > 7.99)
            index = 3;
    }
    // This window only matters for the 14.5 diameter, since FERIT's diameter is only ever 13.3,
    // 13.9 or 14.5.
    if (d > 14.1) {
        if (rw > 7.29 && rw <= 7.9)
            index = 2;
        else if (rw > 7.9)
            index = 3;
    }
    return index;
}

// Example: an eccentricity of 0.6 gives "N"; 0.3 or below gives "XS".
const char* tarloFlattening(double e) {
    if (e > 0.75) return "F";
    if (e > 0.5) return "N";
    if (e > 0.3) return "S";
    return "XS";
}

struct TarloBase {
    double radius;
    bool outOfRange;
};

// Whether the flat radius is a multiple of 0.05 is decided on its binary
// value: 7.8 and 7.85 lie just below their decimals and so are not.
TarloBase tarloBase(double x) {
    // Example: 7.83 gives hundredths 783 (or 782), so the remainder is nonzero. c is then 7.85 and
    // the base is 7.90.
    const ext hundredths = std::trunc(x * 100.0L);
    const ext b = std::fmod(hundredths, 5.0L);
    const double c = st(std::floor((x + 0.025L) * 20.0L + 0.5L) / 20.0L);
    double base = st(b == 0 ? c + 0.1L : c + 0.05L);
    // Anything below the delivery range is raised to 7.2 and flagged, so the caller can decide
    // whether to warn.
    if (base < 7.2) return {7.2, true};
    return {base, false};
}

}  // namespace

Messages proposeSoft(const TRadSatz& cornea, TWeidat& result, bool tarloSelected, char separator) {
    const double h = cornea[rad::iris];
    // The larger of the two central radii is the flatter meridian.
    const double flat = std::max(cornea[rad::centralA], cornea[rad::centralB]);
    const double rw = weightedRadius(cornea[rad::centralA], cornea[rad::centralB]);
    const double e = meanEccentricity(cornea);
    Messages messages;

    // Diameters.
    const double lumiraDm = limitDiameter(st(pInt(h * 1.15L * 10.0L + 0.5L) / 10.0L));
    const double tarloDm = limitDiameter(st(h * 1.19L));
    const double sorelleDm = limitDiameter(st(h * 1.16L + 0.1L));
    double feritDm = 14.5;
    // Example: iris 12.0 gives 13.9, iris 11.0 gives 13.3, and 12.3 keeps 14.5.
    if (h < 12.2001) feritDm = 13.9;
    if (h < 11.19999) feritDm = 13.3;
    const double solvaneDm = h < 11.7999 ? 13.6 : 14.2;
    const double sorelleD0 = st(h + 0.4L);

    result.lumiraDm = show(lumiraDm, 1, separator);
    result.tarloDm = show(tarloDm, 1, separator);
    result.sorelleDm = show(sorelleDm, 1, separator);
    result.feritDm = show(feritDm, 1, separator);
    result.solvaneDm = show(solvaneDm, 1, separator);
    result.sorelleD0 = show(sorelleD0, 1, separator);

    // nLumira: the base curve follows the diameter as the page shows it.
    {
        // The base curve follows the rounded text, not the raw diameter. Example: a diameter shown
        // as 13.6 selects add 0.5, so rw 7.8 gives 8.3.
        const double d = numberFromText(result.lumiraDm).value;
        double add = 0.75;
        if (d < 13.49)
            add = 0.4;
        else if (d < 13.99)
            add = 0.5;
        else if (d < 14.49)
            add = 0.65;
        else if (d < 14.99)
            add = 0.7;
        double base = st(pInt((rw + static_cast<ext>(add)) * 10.0L + 0.5L) / 10.0L);
        base = std::clamp(base, 7.4, 9.6);
        result.lumiraRad = show(base, 1, separator);
    }

    result.feritRad = kFeritCategories[feritCategory(numberFromText(result.feritDm).value, rw)];

    {
        // Ties to even, as the x87 rounds.
        double base = st(std::nearbyint(rw * 10.0L) / 10.0L + 0.5L);
        if (base < 7.4) base = 7.4;
        result.sorelleRad = show(base, 1, separator);
    }

    // The same iris threshold as SOLVANE's diameter: 8.3 goes with 13.6, and 8.6 with 14.2.
    result.solvaneRad = show(h < 11.7999 ? 8.3 : 8.6, 1, separator);

    result.tarloEps = tarloFlattening(e);
    const TarloBase tarlo = tarloBase(flat);
    result.tarloRad = show(tarlo.radius, 2, separator);
    // The radius is still raised to 7.2; the message appears only when TARLO is the chosen type.
    if (tarlo.outOfRange && tarloSelected) messages.push_back({kTarloRangeId, kTarloRangeText});
    return messages;
}

}  // namespace orva::engine
