/*
 * Turns start-up inputs into decisions: the axis is folded and snapped, the interface language
 * code is mapped to an order-text language and to a set of adjustments, and the command line and
 * the stored record are each read from their first element or character. No function keeps state
 * or reads anything but its argument, so they can be called in any order.
 */
#include "fitting/start_up.h"

#include "engine/arith.h"

namespace orva::fitting {

using engine::ext;
using engine::st;

PreparedAxis prepareAxis(double axis) {
    PreparedAxis r;
    double a = axis;
    // Folds the axis into 0..90 for the class: 120 becomes 60 (class 2), 200 becomes 20 (class 0).
    // Exactly 45 gives class 0.
    if (a >= 180) a = st(static_cast<ext>(a) - 180.0L);
    if (a > 90) a = st(180.0L - static_cast<ext>(a));
    r.axisClass = a > 45 ? 2 : 0;

    // Near each diagonal 45, 135, 225 and 315, the axis moves off it. Values just below or at it
    // go to base + 44, and values just above go to base + 45.6. For example 45.0 becomes 44 and
    // 135.3 becomes 135.6. Each base checks the value left by the previous one.
    double snapped = axis;
    for (int base : {0, 90, 180, 270}) {
        const ext b = base;
        const ext x = snapped;
        if (x > b + 44.4 && x < b + 45.001)
            snapped = st(b + 44.0L);
        else if (x > b + 45.01 && x < b + 45.6)
            snapped = st(b + 45.6L);
    }
    r.axis = snapped;
    // Horizontal when the snapped axis lies within 45 degrees of 0, 180 or 360, bounds included.
    r.flatMeridianHorizontal = snapped <= 45 || snapped >= 315 || (snapped >= 135 && snapped <= 225);
    return r;
}

std::string CCTransformer(std::string_view code) {
    // "ESR" shares the Spanish order texts.
    if (code == "ESN" || code == "ESR" || code == "ESP") return "ESN";
    if (code == "ENG" || code == "ITA" || code == "PLK") return std::string(code);
    // Every other code, "RUS" and "ENU" included, gets German order texts.
    return "DEU";
}

bool orderListModeFrom(const std::vector<std::string>& args) {
    return !args.empty() && args.front() == "/ORDERLIST";
}

std::string storedRecordKind(std::string_view record) {
    // Only the first character decides. An empty record gives "X".
    if (!record.empty() && (record[0] == 'c' || record[0] == 'h' || record[0] == 'w')) return std::string(record);
    return "X";
}

bool spanishLimits(std::string_view code) { return code == "ESN" || code == "ESP"; }

// Codes not listed, such as "DEU", return the defaults, which change nothing. "ESN" and "ESP" get
// identical adjustments. Polish removes soft type 3 and Spanish removes 3 and 2, in that order.
LanguageAdjustments languageAdjustments(std::string_view code) {
    LanguageAdjustments a;
    if (code == "ESR") {
        a.languageFile = "Peruvian";
        a.showLensCalculate = 1;
        a.hidePemtroHints = true;
        a.keepTransferPage = false;
    } else if (code == "PLK") {
        a.languageFile = "Polish";
        a.removedSoftTypes = {3};
        a.softTypeGroupHeight = 106;
        a.hideDemoPictures = true;
        a.showLensCalculate = 0;
        a.hidePemtroHints = true;
        a.keepTransferPage = false;
        a.lumanoxZonesFromZr = true;
        a.pemtroFlatMeridianLabel = "Plaski poludnik w osi";
    } else if (code == "ESN" || code == "ESP") {
        a.languageFile = "Spanish";
        a.keepTransferPage = false;
        a.removeOrbexButton = true;
        a.removedSoftTypes = {3, 2};
        a.softTypeGroupHeight = 69;
        a.showLensCalculate = 0;
        a.hidePemtroHints = true;
        a.kovaForOrbex = true;
    } else if (code == "ITA") {
        a.languageFile = "Italian";
        a.keepTransferPage = false;
        a.showLensCalculate = 1;
        a.hidePemtroHints = true;
    } else if (code == "ENG" || code == "RUS") {
        a.languageFile = "English";
        a.disableOpenOrdersButton = true;
        a.keepTransferPage = false;
    } else if (code == "ENU") {
        // An American practice reads English too; the British practice's
        // other restrictions stay with the British code.
        a.languageFile = "English";
    }
    return a;
}

}  // namespace orva::fitting
