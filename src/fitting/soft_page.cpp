// The soft-lens page: the proposal of the chosen soft type written into the
// page's texts, and the spin buttons that step those texts within each
// type's limits, value sets or categories.
#include <algorithm>
#include <array>

#include "engine/arith.h"
#include "engine/numbers.h"
#include "engine/proposal_soft.h"
#include "fitting/fitting_session.h"

namespace orva::fitting {

using engine::ext;

namespace {

// The values are the item indices of "RadioGroupWeich" and follow the order of kSoftTypes, so
// softType, the click item and the indices in LanguageAdjustments::removedSoftTypes all share this
// numbering (3 is Ferit, 2 is TARLO).
enum SoftType { tWave = 0, nLumira = 1, tarlo = 2, ferit = 3, solvane = 4 };

const std::vector<std::string> kSoftTypes = {"T-WAVE", "nLumira", "TARLO", "Ferit", "Solvane 54"};
const std::vector<std::string> kProfiles = {"A- steiler", "B- gerade", "C- flacher"};
// The prefix holds none of the letters S, N, F, E or X, so the category searches below see only
// what follows it.
const char* const kFeritPrefix = "Typ";

// Ferit base-curve categories and TARLO flattenings, smallest first.
const std::array<std::string, 5> kFeritCategories = {"ES", "S", "N", "F", "EF"};
const std::array<std::string, 4> kTarloFlattenings = {"XS", "S", "N", "F"};

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The category an edit text shows; later hits win, as the texts overlap.
int feritCategory(const std::string& text) {
    // Order matters because the codes contain each other. For "TypEF" the F test gives 3, then EF
    // gives 4. For "TypES" the S test gives 1, then ES resets to 0. A text with none of the
    // letters also gives 0, so Ferit stepping treats it as ES.
    int found = 0;
    if (contains(text, "S")) found = 1;
    if (contains(text, "N")) found = 2;
    if (contains(text, "F")) found = 3;
    if (contains(text, "EF")) found = 4;
    if (contains(text, "ES")) found = 0;
    return found;
}

// TARLO flattening: 0..3 for XS..F, 4 for "XF" (the step above F).
int tarloFlattening(const std::string& text) {
    // Same overlap handling as feritCategory: "XF" first hits F (3) and then XF (4), "XS" first
    // hits S (1) and then XS (0), and unmatched text reads as XS.
    int found = 0;
    if (contains(text, "S")) found = 1;
    if (contains(text, "N")) found = 2;
    if (contains(text, "F")) found = 3;
    if (contains(text, "XF")) found = 4;
    if (contains(text, "XS")) found = 0;
    return found;
}

// One spin rule: the amount added or taken per click, the bound checked before the click, and the
// number of decimals the result is written with.
struct NumberStep {
    ext step;
    double limit;  // upper limit going up, lower limit going down
    int decimals;
};

}  // namespace

// Rebuilds only this page's two groups, rows, profile picture and info label in d. Entries with
// the same names are removed first, so repeated calls replace rather than duplicate them. The
// profile controls carry true only for T-WAVE and nLumira.
void FittingSession::softRows(DisplayState& d) const {
    const auto& p = state_.softPage;
    const int t = p.softType;
    const bool profile = t == tWave || t == nLumira;
    d.groups.erase(std::remove_if(d.groups.begin(), d.groups.end(),
                                  [](const ChoiceGroup& g) {
                                      return g.name == "RadioGroupWeich" || g.name == "RadioGroupCSProfil";
                                  }),
                   d.groups.end());
    // Every soft type starts as offered. Indices named by the language adjustments are switched
    // off, and indices outside 0..4 are ignored.
    std::vector<bool> offered(kSoftTypes.size(), true);
    for (const int removed : languageAdjustments_.removedSoftTypes)
        if (removed >= 0 && static_cast<std::size_t>(removed) < offered.size())
            offered[static_cast<std::size_t>(removed)] = false;
    d.groups.push_back({"RadioGroupWeich", kSoftTypes, offered, t, true});
    d.groups.push_back({"RadioGroupCSProfil", kProfiles, std::vector<bool>(kProfiles.size(), true), p.profileIndex,
                        profile});
    // The d0 row carries true only for T-WAVE and the flattening row only for TARLO. r0 and dg
    // carry no flag here.
    d.rows = {{"r0", p.r0}, {"dg", p.dg}, {"d0", p.d0, t == tWave}, {"flattening", p.flattening, t == tarlo}};
    std::erase_if(d.pictures, [](const Picture& pic) { return pic.name == "ImageCSProfil"; });
    // The picture is always named after T-WAVE plus the profile index, e.g. index 1 gives
    // templatesFolder + "T-WAVE_1.bmp", for either profile type.
    d.pictures.push_back(
        {"ImageCSProfil", state_.templatesFolder + "T-WAVE_" + std::to_string(p.profileIndex) + ".bmp", profile});
    std::erase_if(d.labels, [](const Label& l) { return l.name == "LabelCSPInfo"; });
    d.labels.push_back(catalogueLabel("LabelCSPInfo", localisation::tid("_t_inf_CSPInfo"), profile));
}

// Runs the soft proposal on the cornea data and writes the chosen type's proposed values into the
// page texts. Any value the spin buttons stepped is overwritten. Each message of the proposal is
// shown before the texts change.
void FittingSession::refreshSoft(DisplayState& d) {
    auto& s = state_;
    auto& p = s.softPage;
    // An out-of-range type falls back to T-WAVE before the proposal is chosen.
    if (p.softType < tWave || p.softType > solvane) p.softType = tWave;
    engine::TWeidat w;
    for (const auto& m : engine::proposeSoft(s.cornea, w, p.softType == tarlo, separator_))
        show({m.id, m.german, MessageIcon::information, MessageButtons::ok});
    switch (p.softType) {
        case tWave:
            p.dg = w.sorelleDm;
            p.r0 = w.sorelleRad;
            p.d0 = w.sorelleD0;
            break;
        case nLumira:
            p.dg = w.lumiraDm;
            p.r0 = w.lumiraRad;
            break;
        case tarlo:
            p.dg = w.tarloDm;
            p.r0 = w.tarloRad;
            p.flattening = w.tarloEps;
            // TARLO's proposal clears the preset, but for "DEU" the line after the switch sets it
            // again.
            s.tarloPreset = false;
            break;
        case ferit:
            p.dg = w.feritDm;
            // Ferit's r0 text becomes "Typ" followed by the proposal's radius text; the spin
            // buttons step it by category.
            p.r0 = kFeritPrefix + w.feritRad;
            break;
        case solvane:
            p.dg = w.solvaneDm;
            p.r0 = w.solvaneRad;
            break;
        default: break;
    }
    // Showing the page presets TARLO for the German user interface.
    if (s.languageCode == "DEU") s.tarloPreset = true;
    // The click and spin handlers below set originCode 2; here 1 becomes 17 and 2 becomes 16.
    if (s.originCode == 1) s.originCode = 17;
    if (s.originCode == 2) s.originCode = 16;
    softRows(d);
}

// Ignored while events are disabled, for indices outside 0..4 and for types the language removed.
// A new type always starts on profile 1, "B- gerade".
DisplayState FittingSession::RadioGroupWeichClick(int item) {
    auto& s = state_;
    if (!s.eventsEnabled || item < tWave || item > solvane || !offered("RadioGroupWeich", item)) return display_;
    s.softPage.softType = item;
    s.softPage.profileIndex = 1;
    s.originCode = 2;
    return refresh();
}

// Only the rows are redrawn, without refresh(), so the page's texts keep their values.
DisplayState FittingSession::RadioGroupCSProfilClick(int item) {
    if (item < 0 || item > 2) return display_;
    state_.softPage.profileIndex = item;
    state_.originCode = 2;
    softRows(display_);
    return display_;
}

// Steps XS..F; up stops at F (3) and never reaches XF. Down from XF (4) goes to F and stays at XS.
// For example "N" up gives "F", and "F" up returns false. Only a real change sets originCode, but
// the rows are redrawn either way.
bool FittingSession::tarloFlatteningStep(bool up) {
    auto& p = state_.softPage;
    if (p.softType != tarlo) return false;
    const int now = tarloFlattening(p.flattening);
    int next = now;
    if (up && now < 3) next = now + 1;
    if (!up && now > 0) next = now == 4 ? 3 : now - 1;
    if (next != now) {
        p.flattening = kTarloFlattenings[static_cast<std::size_t>(next)];
        state_.originCode = 2;
    }
    softRows(display_);
    return next != now;
}

namespace {

// One step of a numeric soft text; false when it stays.
bool stepNumber(std::string& text, bool up, const NumberStep& rule, char separator) {
    const auto parsed = engine::numberFromText(text);
    // Unreadable text is left as it is.
    if (parsed.error) return false;
    const double v = parsed.value;
    // The 0.05 margin keeps a step from passing the bound. Going up with limit 9.6 and step 0.1,
    // 9.5 is below 9.55 and steps to 9.6, while 9.6 stays. A NaN value fails both comparisons and
    // stays too.
    if (up ? !(v < rule.limit - 0.05) : !(v > rule.limit + 0.05)) return false;
    // The sum is formed in ext and written back with the rule's decimals and the session's
    // separator.
    const ext next = static_cast<ext>(v) + (up ? rule.step : -rule.step);
    text = engine::formatFixed(next, 5, rule.decimals, separator);
    return true;
}

}  // namespace

// Chooses one rule by soft type and field. Solvane has two fixed pairs instead of steps. Ferit's
// r0 steps by category. Other r0 and every dg and d0 step numerically. A field that matches no
// branch, such as d0 of a non-T-WAVE type, changes nothing.
DisplayState FittingSession::SpinButtsorelleUpClick(const std::string& field) {
    auto& s = state_;
    auto& p = s.softPage;
    const int t = p.softType;
    const std::string sep(1, separator_);
    bool changed = false;
    if (t == solvane) {
        const auto r0 = engine::numberFromText(p.r0);
        const auto dg = engine::numberFromText(p.dg);
        // Either field being at the lower pair (r0 8.3 or dg 13.6) moves both texts to 8.6 / 14.2.
        // Any other value stays.
        if ((field == "r0" && !r0.error && r0.value == 8.3) || (field == "dg" && !dg.error && dg.value == 13.6)) {
            p.r0 = "8" + sep + "6";
            p.dg = "14" + sep + "2";
            changed = true;
        }
    } else if (field == "r0" && t == ferit) {
        // One category up, e.g. "TypN" becomes "TypF". At EF (4) nothing changes.
        const int c = feritCategory(p.r0);
        if (c < 4) {
            p.r0 = kFeritPrefix + kFeritCategories[static_cast<std::size_t>(c + 1)];
            changed = true;
        }
    } else if (field == "r0" && (t == tWave || t == nLumira)) {
        changed = stepNumber(p.r0, true, {0.1L, 9.6, 1}, separator_);
    } else if (field == "r0" && t == tarlo) {
        changed = stepNumber(p.r0, true, {0.05L, 9.6, 2}, separator_);
    } else if (field == "dg") {
        // This branch serves every non-Solvane type, Ferit and TARLO included, with the same 15.5
        // bound.
        changed = stepNumber(p.dg, true, {0.1L, 15.5, 1}, separator_);
    } else if (field == "d0" && t == tWave) {
        const auto dg = engine::numberFromText(p.dg);
        // d0 may rise to dg − 0.5, capped at 14.5. For dg 14.2 the limit is 13.7; an unreadable dg
        // gives 14.5.
        double limit = dg.error ? 14.5 : engine::st(static_cast<ext>(dg.value) - 0.5L);
        if (limit > 14.5) limit = 14.5;
        changed = stepNumber(p.d0, true, {0.1L, limit, 1}, separator_);
    }
    // Unchanged clicks leave originCode alone, but the rows are still redrawn.
    if (changed) s.originCode = 2;
    softRows(display_);
    return display_;
}

// Mirrors the up handler with lower bounds. Solvane steps from the upper pair back to 8.3 / 13.6,
// and Ferit steps from EF down to ES.
DisplayState FittingSession::SpinButtsorelleDownClick(const std::string& field) {
    auto& s = state_;
    auto& p = s.softPage;
    const int t = p.softType;
    const std::string sep(1, separator_);
    bool changed = false;
    if (t == solvane) {
        const auto r0 = engine::numberFromText(p.r0);
        const auto dg = engine::numberFromText(p.dg);
        if ((field == "r0" && !r0.error && r0.value == 8.6) || (field == "dg" && !dg.error && dg.value == 14.2)) {
            p.r0 = "8" + sep + "3";
            p.dg = "13" + sep + "6";
            changed = true;
        }
    } else if (field == "r0" && t == ferit) {
        const int c = feritCategory(p.r0);
        if (c > 0) {
            p.r0 = kFeritPrefix + kFeritCategories[static_cast<std::size_t>(c - 1)];
            changed = true;
        }
    } else if (field == "r0" && (t == tWave || t == nLumira)) {
        changed = stepNumber(p.r0, false, {0.1L, 7.4, 1}, separator_);
    } else if (field == "r0" && t == tarlo) {
        changed = stepNumber(p.r0, false, {0.05L, 7.2, 2}, separator_);
    } else if (field == "dg") {
        // dg's lower bound is 12.5. For T-WAVE it rises to d0 + 0.5 when that is higher, e.g. d0
        // 13.0 gives 13.5, keeping the gap the up handler keeps for d0. TARLO uses 12.0 and Ferit
        // 13.3 instead.
        double limit = 12.5;
        if (t == tWave) {
            const auto d0 = engine::numberFromText(p.d0);
            if (!d0.error && d0.value + 0.5 > limit) limit = engine::st(static_cast<ext>(d0.value) + 0.5L);
        }
        if (t == tarlo) limit = 12.0;
        if (t == ferit) limit = 13.3;
        changed = stepNumber(p.dg, false, {0.1L, limit, 1}, separator_);
    } else if (field == "d0" && t == tWave) {
        // d0 stops near 10.0 whatever dg is.
        changed = stepNumber(p.d0, false, {0.1L, 10.0, 1}, separator_);
    }
    if (changed) s.originCode = 2;
    softRows(display_);
    return display_;
}

}  // namespace orva::fitting
