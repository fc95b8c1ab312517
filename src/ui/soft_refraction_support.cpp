/*
 * Maps a soft-lens type read from the lens list to the types and materials the dialog offers, and
 * says which chosen types are toric. It also converts an axis for a lens rotation, steps the
 * rotation spinner and filters the two-step type list by cylinder. The functions keep no state of
 * their own; softTypeChoice supplies both the offered lists and the full list tarloTypesFor starts
 * from. A family is found by a substring test on the normalised type, checked in a fixed order, so
 * the first family that matches wins.
 */
#include "ui/soft_refraction_support.h"

#include <cmath>

#include "ui/refraction_support.h"

namespace orva::ui {

namespace {

// Built once and shared by the two families that offer the same materials.
const QStringList& contactMaterials() {
    static const QStringList m = {"Benz-G3X-UV", "Benz-G5X-UV", "Benz-G4X", "HW-67-UV", "SiH-74-UV", "SiH-74"};
    return m;
}

}  // namespace

SoftTypeChoice softTypeChoice(const QString& listType) {
    SoftTypeChoice c;
    c.cltyp = listType.toUpper();
    c.cltyp.remove(QLatin1Char(' '));
    // Cut at the first "INDIV", so "ab cINDIV2" becomes "ABC"; a type of no known family keeps
    // this cltyp with empty type and material lists.
    if (const qsizetype at = c.cltyp.indexOf(QLatin1String("INDIV")); at >= 0) c.cltyp.truncate(at);
    const QString& t = c.cltyp;
    if (t.contains(QLatin1String("T-WAVE"))) {
        c.types = {"T-WAVE", "T-WAVE-DT", "T-WAVE-PT", "T-WAVE-SALO", "T-WAVE-SALO-DT"};
        c.materials = contactMaterials();
    } else if (t.contains(QLatin1String("NLUMIRA"))) {
        c.types = {"nLUMIRA", "nLUMIRA-DT", "nLUMIRA-PT", "nLUMIRA-SALO", "nLUMIRA-SALO-DT"};
        c.materials = contactMaterials();
    } else if (t.contains(QLatin1String("FERIT"))) {
        c.types = {"FERIT"};
        c.materials = {"Benz-G3X-UV", "Benz-G5X-UV", "Benz-G4X", "HW-67-UV", "BG-62"};
    } else if (t.contains(QLatin1String("SOLVANE"))) {
        // This family offers only the normalised type itself and leaves the materials empty.
        c.types = {t};
    } else if (t.contains(QLatin1String("TARLO"))) {
        c.types = {"TARLO", "TARLO-SALO", "TARLO-TS", "TARLO-TS-SALO", "TARLO-T", "TARLO-T-SALO"};
        c.materials = {"GM-49A-UV", "GM-58A-UV", "SIH-74-UV", "SIH-74"};
    }
    return c;
}

std::optional<QStringList> softMaterialsFor(const QString& chosenType) {
    if (chosenType == QLatin1String("FERIT-DT")) return QStringList{"Benz-G3X-UV", "Benz-G5X-UV", "Benz-G4X", "BG-62"};
    if (chosenType == QLatin1String("FERIT"))
        return QStringList{"Benz-G3X-UV", "Benz-G5X-UV", "Benz-G4X", "HW-67-UV", "BG-62"};
    // Any other type gives nullopt, and the dialog keeps its current material list.
    return std::nullopt;
}

bool softTypeIsToric(const QString& t) {
    // "-T" counts only without "-TS" in the same name, so a "-TS" type is not toric while
    // "-T-SALO" is; "DT" and "PT" match anywhere in the name.
    return t.contains(QLatin1String("DT")) || t.contains(QLatin1String("PT")) || t.contains(QLatin1String("Toric")) ||
           (t.contains(QLatin1String("-T")) && !t.contains(QLatin1String("-TS")));
}

int axisToOrder(double axis, double rotation) {
    double a = 0;
    // Rotation up to 90 is subtracted with a wrap below 0: axis 90 with rotation 10 gives 80, axis
    // 5 gives 175. Above 90 the lens turns the other way: axis 10 with rotation 100 gives 90, axis
    // 170 gives 70.
    if (rotation <= 90) {
        a = axis - rotation;
        if (a < 0) a += 180;
    } else {
        a = axis + 180 - rotation;
        if (a > 180) a -= 180;
    }
    // lround rounds halves away from zero, so 80.5 is ordered as 81.
    return static_cast<int>(std::lround(a));
}

int rotationStep(int rotation, bool up) {
    // 179 up gives 0, 0 down gives 179.
    if (up) return rotation + 1 > 179 ? 0 : rotation + 1;
    return rotation - 1 < 0 ? 179 : rotation - 1;
}

QStringList tarloTypesFor(const QStringList& offered, double cylinder) {
    // Offered types keep their order; any of the six the offer lacks are appended.
    QStringList types = offered;
    const QStringList all = softTypeChoice(QStringLiteral("TARLO")).types;
    for (const QString& t : all)
        if (!types.contains(t)) types << t;
    // At most 0.49 dioptres drops the four toric variants, at least 1.01 drops the two plain ones,
    // and between them all six stay, so -0.75 keeps the full list; removeAll also removes offered
    // entries.
    if (std::abs(cylinder) <= 0.49)
        for (const char* t : {"TARLO-TS", "TARLO-TS-SALO", "TARLO-T", "TARLO-T-SALO"}) types.removeAll(QLatin1String(t));
    if (std::abs(cylinder) >= 1.01)
        for (const char* t : {"TARLO", "TARLO-SALO"}) types.removeAll(QLatin1String(t));
    return types;
}

}  // namespace orva::ui
